#pragma once

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Size.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A picture that sprites draw from, in memory as RGBA with straight alpha (see Image); the renderer
// uploads it on first use and keeps the upload until the pixels change. A picture of a file
// (TextureCache names the file) is decoded when its pixels are first needed and may give up its copy
// in memory once it is uploaded: whatever needs the pixels again reads the file again, once. A picture
// made in memory may give up its copy too where its upload can give the pixels back (a GPU renderer
// reading its texture): whatever needs them again gets them from the upload, and an upload about to go
// gives them back first. A texture made by a backend without pixels (the null backend) has a size and
// no pixels: it draws nothing.
class Texture : public Ref {
public:
    // Null when the image has no size.
    static Ptr<Texture> createWithImage(Image rgba);
    // A picture of a file, of the size sized has (no pixels), whose pixels are read from the file when
    // they are first needed: pictures are then decoded one at a time as they are uploaded, not all
    // together while a screen is made. Null when sized has no size.
    // `opaque`: the file has no alpha (a recipe keeps it so), which a renderer may know without the pixels.
    static Ptr<Texture> createUnread(const Image& sized, std::string fullPath, ImageRecipe recipe,
                                     bool opaque = false);
    // A transparent picture of the given size, used as the target of a render texture; null when a
    // side is under 1 or over kMaxBlankSide pixels. Its pixels are made only when something asks for
    // them: drawing into it replaces them first.
    static Ptr<Texture> createBlank(int width, int height);
    // Larger than any texture a GPU renderer takes, and a gigabyte of pixels already.
    static constexpr int kMaxBlankSide = 16384;
    ~Texture() override;

    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    Size getContentSize() const {
        return Size(static_cast<float>(image_.width), static_cast<float>(image_.height));
    }

    // The pixels (read from the file again, or from the upload, if they were released).
    const Image& image() const;
    // The pixels handed over in strips (RecipeStrips), read from the file again if they were released
    // without being held whole (a renderer uploading a large picture): false, said once as image()
    // says it, when they cannot be read; the picture then has no pixels.
    bool readStrips(int lines, const std::function<void(const Image& strip, int x, int y)>& sink) const;
    // Opaque throughout, as its file says (a JPEG): known without reading the pixels.
    bool opaqueByFile() const { return opaqueFile_; }
    bool hasPixels() const { return released_ || blank_ || image_.hasPixels(); }
    // Replaces the pixels (same or new size; an image without size is ignored); drops every upload and
    // forgets the file.
    void replaceImage(Image rgba);

    // The file the pixels can be read from again (a full path), and what was made of them after
    // reading.
    void setSourceFile(std::string fullPath, ImageRecipe recipe = {}) {
        sourceFile_ = std::move(fullPath);
        sourceRecipe_ = recipe;
    }
    const std::string& sourceFile() const { return sourceFile_; }
    // Drops the pixels held in memory when they can be read from the file again or the upload can give
    // them back (a renderer calls it once it has uploaded them); false, and the pixels kept, otherwise.
    bool releasePixels();
    // Drops the renderer's uploads where the file can give the pixels again (a picture that will not
    // be drawn for a while: its next draw reads the file and uploads it again); false, and the uploads
    // kept, otherwise.
    bool releaseUploads();
    // The pixels themselves, where the file can give them again (the texture is then as if released):
    // a renderer that makes something else of them spares a copy. An image without pixels otherwise.
    Image takePixels();
    bool pixelsReleased() const { return released_; }
    // Bytes of pixels held in memory by every texture now alive (for memory figures).
    static std::size_t bytesHeld();
    // A number for the pixels the texture holds now, given to no other pixels in this process (a new
    // texture, or new pixels, take a new one): a renderer that repaints only what changed tells an
    // unchanged picture by it.
    std::uint64_t contentId() const { return contentId_; }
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
        // True when readBack can give the pixels as they were uploaded, so that the texture may let
        // go of its copy.
        virtual bool keepsPixels() const { return false; }
        // The uploaded pixels (RGBA, straight alpha, rows from the top) into the image given; false
        // when they cannot be read.
        virtual bool readBack(Image&) const { return false; }
    };
    Upload* upload() const { return upload_.get(); }
    // Both take the pixels back from the upload that goes, if it holds the only copy.
    void setUpload(std::unique_ptr<Upload> upload);
    void dropUploads() { setUpload(nullptr); }

private:
    explicit Texture(Image rgba);
    void setImage(Image rgba) const;
    void readFileAgain() const;
    void sayCannotRead(const std::string& error) const;
    void takeBackFromUpload() const;
    bool lentToUpload() const { return released_ && sourceFile_.empty(); }
    mutable Image image_;
    mutable bool released_ = false;
    mutable bool blank_ = false; // transparent throughout, pixels not made yet
    std::uint64_t contentId_;
    std::string sourceFile_;
    ImageRecipe sourceRecipe_;
    bool opaqueFile_ = false;
    std::unique_ptr<Upload> upload_;
};

} // namespace engine
