#pragma once

#include "ImageRecipe.h"

#include <string>
#include <vector>

namespace assetgen {

// Draws the catalogue into an assets folder: "gfx_hd/" at full size, "gfx_sd/" at half size, shared
// images once in "gfx/". Work is spread over threads; every file depends only on its own painter, so
// the output is the same whatever the scheduling.
class ImageRenderer {
public:
    struct Counts {
        int hd = 0, sd = 0, shared = 0;
    };

    explicit ImageRenderer(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    // False with the reasons in *errors when any image failed.
    bool renderAll(const std::vector<ImageRecipe>& images, unsigned threads, Counts* counts,
                   std::string* errors);

    // Draws one image at the given pixel size (the painter sees full-resolution units).
    static bool renderOne(const ImageRecipe& recipe, int width, int height, const std::string& path,
                          std::string* error);

private:
    std::string assetsDir_;
};

} // namespace assetgen
