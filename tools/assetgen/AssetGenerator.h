#pragma once

#include <string>

namespace assetgen {

// Produces the whole generated part of an assets folder: images, TrueType copies, bitmap fonts and
// sounds, each family on its own threads.
class AssetGenerator {
public:
    struct Options {
        std::string assetsDir;
        std::string oggenc = "oggenc";
        std::string lame = "lame";
    };

    explicit AssetGenerator(Options options) : options_(std::move(options)) {}
    // Prints a summary line on success; false with the reasons in *error otherwise.
    bool run(std::string* error) const;

private:
    bool buildBitmapFonts(int* made, std::string* error) const;

    Options options_;
};

} // namespace assetgen
