#pragma once

#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/sdl/SdlHandles.h"

#include <cstdint>

namespace engine {

// A picture that sprites draw from. The pixels stay in memory (RGBA, straight alpha); the backend
// uploads them to its renderer on first use and keeps the upload until the pixels change.
class Texture : public Ref {
public:
    static Ptr<Texture> createWithSurface(sdl::SurfacePtr rgba);
    // A transparent picture of the given size, used as the target of a render texture; null when a
    // side is under 1 or over kMaxBlankSide pixels.
    static Ptr<Texture> createBlank(int width, int height);
    // Larger than any texture a GPU renderer takes, and a gigabyte of pixels already.
    static constexpr int kMaxBlankSide = 16384;
    ~Texture() override;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    SDL_Surface* surface() const { return surface_.get(); }
    // Replaces the pixels (same or new size); drops every upload.
    void replaceSurface(sdl::SurfacePtr rgba);
    // RGBA of one pixel, y counted from the top row of the picture.
    bool readPixel(int x, int y, uint8_t rgba[4]) const;

    // Backend state: the uploads made for one renderer. Owned by the backend's renderer code.
    struct Upload {
        std::uint64_t rendererId = 0;
        SDL_Texture* plain = nullptr;
        SDL_Texture* lightenSource = nullptr; // premultiplied, opaque: the source of the lighten blend
        SDL_Texture* target = nullptr;        // render target while drawing into this texture
    };
    Upload& upload() { return upload_; }
    void dropUploads();

private:
    explicit Texture(sdl::SurfacePtr rgba);
    sdl::SurfacePtr surface_;
    int width_ = 0, height_ = 0;
    Upload upload_;
};

} // namespace engine
