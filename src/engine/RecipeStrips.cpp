#include "engine/RecipeStrips.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

// The last two rows read from the source: the rows a line of the result needs are neighbours, and
// they only move forward as the lines are made in the order run() makes them.
class RecipeStrips::RowWindow {
public:
    explicit RowWindow(ImageRows& source)
        : source_(source), rows_{std::vector<std::uint8_t>(static_cast<std::size_t>(source.width()) * 4),
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(source.width()) * 4)} {}

    // Row `index` of the source, reading on to it. A row behind the two held, or one the source fails
    // to give, reads as clear pixels and marks the window failed.
    const std::uint8_t* row(int index) {
        for (int slot = 0; slot < 2; ++slot) {
            if (held_[slot] == index)
                return rows_[static_cast<std::size_t>(slot)].data();
        }
        if (failed_ || index < read_)
            return failure();
        while (read_ <= index) {
            const int slot = read_ % 2;
            if (!source_.next(rows_[static_cast<std::size_t>(slot)].data()))
                return failure();
            held_[static_cast<std::size_t>(slot)] = read_++;
        }
        return rows_[static_cast<std::size_t>(index % 2)].data();
    }
    bool failed() const { return failed_; }

private:
    const std::uint8_t* failure() {
        failed_ = true;
        clear_.assign(rows_[0].size(), 0);
        return clear_.data();
    }

    bool failed_ = false;
    std::vector<std::uint8_t> clear_;
    ImageRows& source_;
    std::array<std::vector<std::uint8_t>, 2> rows_;
    std::array<int, 2> held_{-1, -1};
    int read_ = 0;
};

namespace {

struct Sample {
    int first, second;
    double weight; // of the second
};

// Where a scaled draw samples pixel `at` of `size` pixels stretched from `from`: the two neighbours
// and the second's share, at pixel centres.
Sample sampleAt(int at, int from, int size) {
    const double factor = static_cast<double>(from) / size;
    const double s = std::max(0.0, (at + 0.5) * factor - 0.5);
    const int first = std::clamp(static_cast<int>(s), 0, from - 1);
    return Sample{first, std::clamp(first + 1, 0, from - 1), s - first};
}

} // namespace

RecipeStrips::RecipeStrips(const ImageRecipe& recipe, int sourceWidth, int sourceHeight)
    : turns_(((recipe.quarterTurns % 4) + 4) % 4), sourceWidth_(sourceWidth), sourceHeight_(sourceHeight),
      mix_(recipe.mix) {
    const bool sideways = turns_ % 2 == 1;
    turnedWidth_ = sideways ? sourceHeight : sourceWidth;
    turnedHeight_ = sideways ? sourceWidth : sourceHeight;
    stretch_ = recipe.width > 0 && recipe.height > 0 &&
               (recipe.width != turnedWidth_ || recipe.height != turnedHeight_);
    stretchedWidth_ = stretch_ ? recipe.width : turnedWidth_;
    stretchedHeight_ = stretch_ ? recipe.height : turnedHeight_;
    // The cut as cutOut clips it.
    const PixelCut& cut = recipe.cut;
    int x0 = 0, y0 = 0, x1 = stretchedWidth_, y1 = stretchedHeight_;
    if (cut.any()) {
        x0 = std::clamp(cut.x, 0, stretchedWidth_), y0 = std::clamp(cut.y, 0, stretchedHeight_);
        x1 = std::clamp(cut.x + cut.width, x0, stretchedWidth_);
        y1 = std::clamp(cut.y + cut.height, y0, stretchedHeight_);
    }
    cutX_ = x0, cutY_ = y0, cutWidth_ = x1 - x0, cutHeight_ = y1 - y0;
}

// A turned picture's line (its row, or its column when it lies sideways) is one row of the source.
int RecipeStrips::sourceRowOf(int turnedLine) const {
    return turns_ == 0 || turns_ == 3 ? turnedLine : sourceHeight_ - 1 - turnedLine;
}

int RecipeStrips::sourceColumnOf(int turnedAlong) const {
    return turns_ == 0 || turns_ == 1 ? turnedAlong : sourceWidth_ - 1 - turnedAlong;
}

void RecipeStrips::copyTurned(RowWindow& rows, int turnedAlong, int turnedLine, std::uint8_t* out) const {
    const std::uint8_t* row = rows.row(sourceRowOf(turnedLine));
    std::copy_n(row + sourceColumnOf(turnedAlong) * 4, 4, out);
}

// As `stretched` samples the turned picture at (x, y) of the stretched one, with its arithmetic.
void RecipeStrips::sampleStretched(RowWindow& rows, int stretchedAlong, int stretchedLine,
                                   std::uint8_t* out) const {
    const bool sideways = turns_ % 2 == 1;
    const int x = sideways ? stretchedLine : stretchedAlong, y = sideways ? stretchedAlong : stretchedLine;
    const Sample sx = sampleAt(x, turnedWidth_, stretchedWidth_);
    const Sample sy = sampleAt(y, turnedHeight_, stretchedHeight_);
    // The turned picture's pixel (tx, ty): its line is the row of the source it comes from.
    auto at = [&](int tx, int ty) {
        const int line = sideways ? tx : ty, along = sideways ? ty : tx;
        return rows.row(sourceRowOf(line)) + sourceColumnOf(along) * 4;
    };
    const std::uint8_t* p[4] = {at(sx.first, sy.first), at(sx.second, sy.first), at(sx.first, sy.second),
                                at(sx.second, sy.second)};
    blendBilinear(p, sx.weight, sy.weight, out);
}

// One line of the result (a row, or a column when the picture lies sideways), each pixel `step`
// bytes after the one before.
void RecipeStrips::makeLine(RowWindow& rows, int line, std::uint8_t* out, int step) const {
    const bool sideways = turns_ % 2 == 1;
    const int lineAt = line + (sideways ? cutX_ : cutY_);
    const int alongFrom = sideways ? cutY_ : cutX_, along = sideways ? cutHeight_ : cutWidth_;
    if (!stretch_ && turns_ == 0) { // a run of one source row (a font page's strips), copied at once
        const std::uint8_t* row = rows.row(lineAt) + static_cast<std::ptrdiff_t>(alongFrom) * 4;
        std::copy_n(row, static_cast<std::size_t>(along) * 4, out);
    } else {
        for (int i = 0; i < along; ++i) {
            std::uint8_t* pixel = out + static_cast<std::ptrdiff_t>(i) * step;
            if (stretch_)
                sampleStretched(rows, alongFrom + i, lineAt, pixel);
            else
                copyTurned(rows, alongFrom + i, lineAt, pixel);
        }
    }
    if (mix_.amount == 0)
        return;
    const int keep = 255 - mix_.amount;
    const int add[3] = {mix_.colour.r * mix_.amount, mix_.colour.g * mix_.amount,
                        mix_.colour.b * mix_.amount};
    for (int i = 0; i < along; ++i, out += step)
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<std::uint8_t>((out[c] * keep + add[c] + 127) / 255);
}

bool RecipeStrips::run(ImageRows& source, int lines, const Sink& sink, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (source.width() != sourceWidth_ || source.height() != sourceHeight_ || sourceWidth_ <= 0 ||
        sourceHeight_ <= 0)
        return fail("the picture's size changed");
    const bool sideways = turns_ % 2 == 1;
    const int count = sideways ? cutWidth_ : cutHeight_;
    if (count <= 0 || (sideways ? cutHeight_ : cutWidth_) <= 0)
        return true;
    lines = std::max(1, lines);
    // The source is read from its top: the lines of a result turned once or twice come from its
    // bottom first.
    const bool backwards = turns_ == 1 || turns_ == 2;
    RowWindow rows(source);
    for (int done = 0; done < count;) {
        const int n = std::min(lines, count - done);
        const int first = backwards ? count - done - n : done;
        Image strip(sideways ? n : cutWidth_, sideways ? cutHeight_ : n);
        for (int k = 0; k < n; ++k) {
            const int line = backwards ? first + n - 1 - k : first + k;
            std::uint8_t* out = sideways ? strip.pixels.data() + (line - first) * 4 : strip.row(line - first);
            makeLine(rows, line, out, sideways ? strip.pitch() : 4);
        }
        if (rows.failed())
            return fail(source.error().empty() ? "the picture's rows came out of order" : source.error());
        sink(strip, sideways ? first : 0, sideways ? 0 : first);
        done += n;
    }
    return true;
}

bool RecipeStrips::read(const ImageRecipe& recipe, ImageRows& source, Image& out, std::string* error) {
    RecipeStrips strips(recipe, source.width(), source.height());
    Image whole(strips.width(), strips.height());
    const bool ok = strips.run(
        source, 64,
        [&whole](const Image& strip, int x, int y) {
            for (int row = 0; row < strip.height; ++row)
                std::copy_n(strip.row(row), strip.pitch(), whole.row(y + row) + x * 4);
        },
        error);
    if (ok)
        out = std::move(whole);
    return ok;
}

} // namespace engine
