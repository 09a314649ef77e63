/*
 * Holds a picture's pixels, lets go of them and gets them back on demand. released_ and blank_
 * mark an image_ that has a size but no pixels; image() clears the mark and fills them in, from
 * the file when sourceFile_ is set, from the upload otherwise. After a failed read the size stays,
 * the pixels are missing and the read is not tried again. heldBytes() sums the pixel bytes of the
 * textures alive, so code that changes image_ must keep it in step. image_ and both marks are
 * mutable because const readers set off the refill.
 */
#include "engine/Texture.h"

#include "engine/Backend.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {
namespace {

std::size_t& heldBytes() {
    static std::size_t bytes = 0;
    return bytes;
}

std::uint64_t newContentId() {
    static std::atomic<std::uint64_t> last{0};
    // The first id is 1, and the atomic increment keeps ids distinct across threads.
    return ++last;
}

} // namespace

Ptr<Texture> Texture::createWithImage(Image rgba) {
    if (rgba.empty())
        return nullptr;
    return Ptr<Texture>(new Texture(std::move(rgba)));
}

Ptr<Texture> Texture::createUnread(const Image& sized, std::string fullPath, ImageRecipe recipe,
                                   bool opaque) {
    if (sized.empty())
        return nullptr;
    Ptr<Texture> texture(new Texture(Image(sized.width, sized.height, false)));
    texture->setSourceFile(std::move(fullPath), recipe);
    // Marks the pixels as owed by the file, so the first image() or readStrips() reads them.
    texture->released_ = true;
    texture->opaqueFile_ = opaque;
    return texture;
}

Ptr<Texture> Texture::createBlank(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxBlankSide || height > kMaxBlankSide)
        return nullptr;
    Ptr<Texture> texture(new Texture(Image(width, height, false)));
    texture->blank_ = true;
    return texture;
}

Texture::Texture(Image rgba) : contentId_(newContentId()) {
    setImage(std::move(rgba));
}

Texture::~Texture() {
    upload_.reset(); // nothing needs the pixels back
    heldBytes() -= image_.pixels.size();
}

void Texture::setImage(Image rgba) const {
    // The old size comes off before image_ is overwritten, while it can still be read: replacing
    // 100 x 50 RGBA pixels with 10 x 10 takes off 20000 bytes and adds 400.
    heldBytes() -= image_.pixels.size();
    image_ = std::move(rgba);
    heldBytes() += image_.pixels.size();
}

const Image& Texture::image() const {
    if (blank_) {
        blank_ = false;
        setImage(Image(image_.width, image_.height)); // zeroed: transparent black
    }
    if (released_) {
        // Cleared before the read, so a failure is logged once and later calls return an image
        // with a size and no pixels.
        released_ = false;
        if (sourceFile_.empty())
            takeBackFromUpload();
        else
            readFileAgain();
    }
    return image_;
}

void Texture::readFileAgain() const {
    Image again;
    std::string error;
    const bool read = Backend::current().decodeImageWith(sourceFile_, sourceRecipe_, again, &error);
    // Pixels of another size are refused, since pixelsWide() and pixelsHigh() have already
    // reported this one.
    if (read && again.width == image_.width && again.height == image_.height)
        setImage(std::move(again));
    else
        sayCannotRead(error);
}

void Texture::sayCannotRead(const std::string& error) const {
    logWarning("texture: cannot read %s: %s", sourceFile_.c_str(),
               error.empty() ? "its size changed" : error.c_str());
}

void Texture::takeBackFromUpload() const {
    Image again;
    if (upload_ && upload_->readBack(again) && again.width == image_.width && again.height == image_.height &&
        again.hasPixels())
        setImage(std::move(again));
    else
        logWarning("texture: the renderer cannot give back the pixels of a %d x %d picture", image_.width,
                   image_.height);
}

void Texture::setUpload(std::unique_ptr<Upload> upload) {
    // image() has to run while upload_ still points to the old upload, because the only copy of
    // the pixels is read from there.
    if (lentToUpload())
        image();
    upload_ = std::move(upload);
}

bool Texture::readStrips(int lines, const std::function<void(const Image& strip, int x, int y)>& sink) const {
    if (!released_) {
        if (image_.hasPixels())
            sink(image_, 0, 0);
        return image_.hasPixels();
    }
    // Strips outside the picture, or too few to fill it, mean the file is not the one it was.
    std::size_t filled = 0;
    bool inside = true;
    // Once a strip falls outside, inside stays false and the sink gets nothing more, though
    // earlier strips have already reached it. The areas must also add up: a 100 x 50 picture needs
    // filled to end at 5000.
    auto within = [&](const Image& strip, int x, int y) {
        inside = inside && x >= 0 && y >= 0 && x + strip.width <= image_.width &&
                 y + strip.height <= image_.height;
        if (!inside)
            return;
        filled += static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(strip.height);
        sink(strip, x, y);
    };
    std::string error;
    const bool read = Backend::current().decodeImageStrips(sourceFile_, sourceRecipe_, lines, within, &error);
    if (read && inside &&
        filled == static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height))
        return true;
    released_ = false; // read once: what cannot be read draws nothing from now on
    sayCannotRead(error);
    return false;
}

void Texture::replaceImage(Image rgba) {
    if (rgba.empty())
        return;
    upload_.reset(); // the old pixels are not wanted back
    released_ = false;
    blank_ = false;
    sourceFile_.clear();
    setImage(std::move(rgba));
    contentId_ = newContentId();
}

Image Texture::takePixels() {
    if (sourceFile_.empty() || released_ || !image_.hasPixels())
        return Image();
    // Counted off before the move empties the vector; image_ then gets its size back without
    // pixels.
    heldBytes() -= image_.pixels.size();
    Image taken = std::move(image_);
    image_ = Image(taken.width, taken.height, false);
    released_ = true;
    return taken;
}

bool Texture::releasePixels() {
    const bool canComeBack = !sourceFile_.empty() || (upload_ && upload_->keepsPixels());
    if (!canComeBack || released_ || !image_.hasPixels())
        return false;
    heldBytes() -= image_.pixels.size();
    // Swapping with an empty vector frees the memory, which clear() would keep as capacity.
    std::vector<std::uint8_t>().swap(image_.pixels); // keeps the size
    released_ = true;
    return true;
}

bool Texture::releaseUploads() {
    // Without a file the upload may hold the only copy of the pixels, so it stays.
    if (sourceFile_.empty() || !upload_)
        return false;
    upload_.reset();
    return true;
}

std::size_t Texture::bytesHeld() {
    return heldBytes();
}

bool Texture::readPixel(int x, int y, uint8_t rgba[4]) const {
    const Image& pixels = image();
    if (!pixels.hasPixels() || x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
        return false;
    // Four bytes a pixel: x = 3 starts 12 bytes into the row.
    std::copy_n(pixels.row(y) + x * 4, 4, rgba);
    return true;
}

std::uint64_t Texture::Upload::newOwnerId() {
    static std::uint64_t next = 1;
    return next++;
}

} // namespace engine
