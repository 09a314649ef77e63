#pragma once

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Size.h"

#include <cstdint>
#include <memory>

namespace engine {

// A picture that sprites draw from. The pixels stay in memory (RGBA, straight alpha; see Image); the
// renderer uploads them on first use and keeps the upload until the pixels change. A texture made by
// a backend without pixels (the null backend) has a size and no pixels: it draws nothing.
class Texture : public Ref {
public:
    // Null when the image has no size.
    static Ptr<Texture> createWithImage(Image rgba);
    // A transparent picture of the given size, used as the target of a render texture; null when a
    // side is under 1 or over kMaxBlankSide pixels.
    static Ptr<Texture> createBlank(int width, int height);
    // Larger than any texture a GPU renderer takes, and a gigabyte of pixels already.
    static constexpr int kMaxBlankSide = 16384;
    ~Texture() override;

    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    Size getContentSize() const {
        return Size(static_cast<float>(image_.width), static_cast<float>(image_.height));
    }

    const Image& image() const { return image_; }
    bool hasPixels() const { return image_.hasPixels(); }
    // Replaces the pixels (same or new size; an image without size is ignored); drops every upload.
    void replaceImage(Image rgba);
    // RGBA of one pixel, y counted from the top row of the picture; false outside or without pixels.
    bool readPixel(int x, int y, uint8_t rgba[4]) const;

    // Renderer state of this texture (the texture seam: upload on first draw, release when the pixels
    // change or the texture goes). A renderer derives its own, tagged with its owner id; the texture
    // only owns it and destroys it, which releases what it holds.
    class Upload {
    public:
        explicit Upload(std::uint64_t owner) : ownerId(owner) {}
        virtual ~Upload() = default;
        // The renderer that made it (an id from newOwnerId, never reused in a process).
        const std::uint64_t ownerId;
        static std::uint64_t newOwnerId();
    };
    Upload* upload() const { return upload_.get(); }
    void setUpload(std::unique_ptr<Upload> upload) { upload_ = std::move(upload); }
    void dropUploads() { upload_.reset(); }

private:
    explicit Texture(Image rgba);
    Image image_;
    std::unique_ptr<Upload> upload_;
};

} // namespace engine
