#pragma once

#include "engine/Image.h"
#include "engine/ImageRows.h"

#include <functional>
#include <string>

namespace engine {

// What a recipe makes of a picture (ImageRecipe::applyTo, to the byte), made while the picture's rows
// are read: only two of its rows and one strip of the result are held at a time, where applyTo holds
// the decoded picture beside each step's result. A turned picture's rows become columns of the result,
// so strips are then columns.
class RecipeStrips {
public:
    RecipeStrips(const ImageRecipe& recipe, int sourceWidth, int sourceHeight);

    // The size of the result.
    int width() const { return cutWidth_; }
    int height() const { return cutHeight_; }

    // Part of the result and where it goes (x, y from its top left).
    using Sink = std::function<void(const Image& strip, int x, int y)>;
    // Reads every row of the source (of the size given at construction) and hands the whole result
    // over in strips of up to `lines` rows or columns; false with the reason when the source fails
    // or is not of that size.
    bool run(ImageRows& source, int lines, const Sink& sink, std::string* error);

    // The whole result in one picture.
    static bool read(const ImageRecipe& recipe, ImageRows& source, Image& out, std::string* error);

private:
    class RowWindow;
    void makeLine(RowWindow& rows, int line, std::uint8_t* out, int step) const;
    void sampleStretched(RowWindow& rows, int stretchedAlong, int stretchedLine, std::uint8_t* out) const;
    void copyTurned(RowWindow& rows, int turnedAlong, int turnedLine, std::uint8_t* out) const;
    int sourceRowOf(int turnedLine) const;
    int sourceColumnOf(int turnedAlong) const;

    int turns_;
    int sourceWidth_, sourceHeight_;
    int turnedWidth_, turnedHeight_;
    bool stretch_;
    int stretchedWidth_, stretchedHeight_;
    int cutX_, cutY_, cutWidth_, cutHeight_;
    ColorMix mix_;
};

} // namespace engine
