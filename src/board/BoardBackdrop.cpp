#include "board/BoardBackdrop.h"

#include "board/WholePixelTiles.h"
#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using engine::AffineTransform;
using engine::Image;
using engine::Rect;

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // rows from the top; x1, y1 past the end
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The world box of a node and everything under it that is shown.
void growBox(engine::Node* node, const AffineTransform& parentWorld, Rect& box, bool& any) {
    if (!node->isVisible())
        return;
    const AffineTransform world = parentWorld.concat(node->nodeToParentTransform());
    const engine::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const Rect r = world.apply(Rect(0, 0, size.width, size.height));
        if (any) {
            const float x0 = std::min(box.getMinX(), r.getMinX()), y0 = std::min(box.getMinY(), r.getMinY());
            box = Rect(x0, y0, std::max(box.getMaxX(), r.getMaxX()) - x0,
                       std::max(box.getMaxY(), r.getMaxY()) - y0);
        } else {
            box = r;
        }
        any = true;
    }
    for (const auto& child : node->getChildren())
        growBox(child, world, box, any);
}

// The colour premultiplied by alpha and alpha opaque: the lighten blend's source term, ready to be
// scaled as the renderer scales it.
Image premultipliedOpaque(Image out) {
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        const unsigned a = out.pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            out.pixels[i + c] = static_cast<std::uint8_t>((out.pixels[i + c] * a + 127) / 255);
        out.pixels[i + 3] = 255;
    }
    return out;
}

class BlankTest {
public:
    BlankTest(const Image& image, bool byColour) : image_(image), byColour_(byColour) {}
    bool at(int x, int y) const {
        const std::uint8_t* p = image_.row(y) + static_cast<std::ptrdiff_t>(x) * 4;
        return byColour_ ? (p[0] | p[1] | p[2]) == 0 : p[3] == 0;
    }
    bool row(int y, int x0, int x1) const {
        for (int x = x0; x < x1; ++x)
            if (!at(x, y))
                return false;
        return true;
    }
    bool column(int x, int y0, int y1) const {
        for (int y = y0; y < y1; ++y)
            if (!at(x, y))
                return false;
        return true;
    }

private:
    const Image& image_;
    bool byColour_;
};

// The smallest box holding every pixel that is not blank.
PixelBox usedBox(const Image& image, const BlankTest& blank) {
    PixelBox b{0, 0, image.width, image.height};
    while (b.y0 < b.y1 && blank.row(b.y0, 0, image.width))
        ++b.y0;
    while (b.y1 > b.y0 && blank.row(b.y1 - 1, 0, image.width))
        --b.y1;
    while (b.x0 < b.x1 && blank.column(b.x0, b.y0, b.y1))
        ++b.x0;
    while (b.x1 > b.x0 && blank.column(b.x1 - 1, b.y0, b.y1))
        --b.x1;
    return b;
}

// A blank box around the middle of used, grown a side at a time while the next line is blank; empty
// when the middle pixel is not blank.
PixelBox blankMiddle(const PixelBox& used, const BlankTest& blank) {
    const int cx = (used.x0 + used.x1) / 2, cy = (used.y0 + used.y1) / 2;
    if (used.empty() || !blank.at(cx, cy))
        return {};
    PixelBox h{cx, cy, cx + 1, cy + 1};
    for (bool grew = true; grew;) {
        grew = false;
        if (h.y0 > used.y0 && blank.row(h.y0 - 1, h.x0, h.x1))
            --h.y0, grew = true;
        if (h.y1 < used.y1 && blank.row(h.y1, h.x0, h.x1))
            ++h.y1, grew = true;
        if (h.x0 > used.x0 && blank.column(h.x0 - 1, h.y0, h.y1))
            --h.x0, grew = true;
        if (h.x1 < used.x1 && blank.column(h.x1, h.y0, h.y1))
            ++h.x1, grew = true;
    }
    return h;
}

// used without hole: the bands above and below it and the pieces left and right of it.
std::vector<PixelBox> aroundHole(const PixelBox& used, const PixelBox& hole) {
    if (hole.empty())
        return {used};
    std::vector<PixelBox> pieces = {{used.x0, used.y0, used.x1, hole.y0},
                                    {used.x0, hole.y1, used.x1, used.y1},
                                    {used.x0, hole.y0, hole.x0, hole.y1},
                                    {hole.x1, hole.y0, used.x1, hole.y1}};
    std::erase_if(pieces, [](const PixelBox& b) { return b.empty(); });
    return pieces;
}

Image cut(const Image& image, const PixelBox& b) {
    Image out(b.x1 - b.x0, b.y1 - b.y0);
    for (int y = b.y0; y < b.y1; ++y)
        std::copy_n(image.row(y) + static_cast<std::ptrdiff_t>(b.x0) * 4, out.pitch(), out.row(y - b.y0));
    return out;
}

bool isWholePixels(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

} // namespace

BoardBackdrop::BoardBackdrop(engine::Sprite* outline, std::vector<engine::Node*> layers) : outline_(outline) {
    for (engine::Node* layer : layers) {
        if (layer)
            layers_.emplace_back(layer);
    }
}

bool BoardBackdrop::draw(engine::Renderer& renderer, const AffineTransform& world) {
    // A board scaled to nothing (the first frames of its pop-in) has nothing to put in pictures: painting
    // them would read the outline's file and fail again on every such frame.
    if (world.a * world.d - world.b * world.c == 0)
        return false;
    std::vector<bool> shown = layersShown();
    if (shown != gridShown_)
        gridPicture_.reset();
    gridShown_ = std::move(shown);
    std::optional<engine::Vec2> shift = shiftFor(world);
    if (!shift) {
        const bool atRest = lastSeen_ && *lastSeen_ == world;
        lastSeen_ = world;
        if (!atRest)
            return false;
        outlinePicture_ = paintOutline(renderer, world);
        // The outline is drawn itself again only when the board next moves, from its file: its upload,
        // megabytes made for the lighten blend, would wait unused until then (and beside the grid's
        // drawing, the largest there is).
        if (outlinePicture_)
            outline_->getTexture()->releaseUploads();
        gridPicture_ = paintGrid(renderer, world);
        paintedFor_ = world;
        shift = engine::Vec2(0, 0);
        sourcesReleased_ = false;
    } else if (!gridPicture_) {
        const AffineTransform at = AffineTransform::translation(-shift->x, -shift->y).concat(world);
        gridPicture_ = paintGrid(renderer, at);
        sourcesReleased_ = false;
    }
    if (!gridPicture_ || (outline_ && !outlinePicture_)) {
        outlinePicture_.reset();
        gridPicture_.reset();
        return false;
    }
    if (outlinePicture_)
        show(renderer, *outlinePicture_, *shift);
    show(renderer, *gridPicture_, *shift);
    return true;
}

// How far the pictures must move for world, if they still hold for it: the same scale and turn, moved
// by whole pixels.
std::optional<engine::Vec2> BoardBackdrop::shiftFor(const AffineTransform& world) const {
    if (!gridPicture_ && !outlinePicture_)
        return std::nullopt;
    const AffineTransform& p = paintedFor_;
    const engine::Vec2 shift(world.tx - p.tx, world.ty - p.ty);
    if (world.a != p.a || world.b != p.b || world.c != p.c || world.d != p.d || !isWholePixels(shift.x) ||
        !isWholePixels(shift.y))
        return std::nullopt;
    return engine::Vec2(std::round(shift.x), std::round(shift.y));
}

std::optional<BoardBackdrop::Picture> BoardBackdrop::paintOutline(engine::Renderer& renderer,
                                                                  const AffineTransform& world) const {
    if (!outline_ || !outline_->getTexture() || !outline_->isVisible())
        return std::nullopt;
    engine::Texture& outline = *outline_->getTexture();
    if (!outline.image().hasPixels()) // read again from its file for this
        return std::nullopt;
    // Drawn in the source term's own colours, so that scaling mixes them as the lighten blend would. A
    // picture from a file gives its own pixels for them (they are read again when next needed).
    Image own = outline.takePixels();
    engine::Ptr<engine::Texture> source = engine::Texture::createWithImage(
        premultipliedOpaque(own.hasPixels() ? std::move(own) : outline.image()));
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithTexture(source);
    if (!sprite)
        return std::nullopt;
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(0, 0);
    sprite->setContentSize(outline_->getContentSize());
    return paint(renderer, {{sprite.get(), world.concat(outline_->nodeToParentTransform())}}, Blank::NoColour,
                 outline_->getBlendFunc());
}

std::optional<BoardBackdrop::Picture> BoardBackdrop::paintGrid(engine::Renderer& renderer,
                                                               const AffineTransform& world) const {
    std::vector<Part> parts;
    for (const auto& layer : layers_)
        parts.emplace_back(layer.get(), world);
    return paint(renderer, parts, Blank::Transparent, engine::BlendFunc::normal());
}

// Draws the parts into a picture over their world box (grown to whole pixels) and cuts it into the
// pieces that change what lies beneath: the part that is not blank, less a blank middle.
std::optional<BoardBackdrop::Picture> BoardBackdrop::paint(engine::Renderer& renderer,
                                                           const std::vector<Part>& parts, Blank blank,
                                                           engine::BlendFunc blend) const {
    Rect box;
    bool any = false;
    for (const auto& [node, parentWorld] : parts)
        growBox(node, parentWorld, box, any);
    if (!any)
        return std::nullopt;
    const float x0 = std::floor(box.getMinX()), y0 = std::floor(box.getMinY());
    const int w = static_cast<int>(std::ceil(box.getMaxX()) - x0);
    const int h = static_cast<int>(std::ceil(box.getMaxY()) - y0);
    engine::Ptr<engine::Texture> canvas = engine::Texture::createBlank(w, h);
    if (!canvas || !renderer.beginTarget(*canvas))
        return std::nullopt;
    const AffineTransform toPicture = AffineTransform::translation(-x0, -y0);
    for (const auto& [node, parentWorld] : parts) {
        if (auto* batch = dynamic_cast<engine::SpriteBatch*>(node))
            WholePixelTiles(*batch).draw(renderer, toPicture.concat(parentWorld));
        else
            node->visit(renderer, toPicture.concat(parentWorld));
    }
    renderer.endTarget();

    const Image& pixels = canvas->image();
    if (!pixels.hasPixels())
        return std::nullopt;
    // Only the pieces are kept, each a picture of its own: the canvas and its offscreen target go.
    Picture picture;
    picture.origin = engine::Vec2(x0, y0);
    const BlankTest test(pixels, blank == Blank::NoColour);
    const PixelBox used = usedBox(pixels, test);
    for (const PixelBox& b : aroundHole(used, blankMiddle(used, test))) {
        engine::Ptr<engine::Sprite> piece =
            engine::Sprite::createWithTexture(engine::Texture::createWithImage(cut(pixels, b)));
        if (!piece)
            return std::nullopt;
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(static_cast<float>(b.x0), static_cast<float>(h - b.y1));
        piece->setBlendFunc(blend);
        picture.pieces.push_back(piece);
    }
    return picture;
}

void BoardBackdrop::releaseSources() {
    if (sourcesReleased_ || !gridPicture_)
        return;
    auto release = [](auto& self, engine::Node* node) -> void {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture())
            sprite->getTexture()->releaseUploads();
        if (auto* batch = dynamic_cast<engine::SpriteBatch*>(node); batch && batch->getTexture())
            batch->getTexture()->releaseUploads();
        for (const auto& child : node->getChildren())
            self(self, child.get());
    };
    for (const auto& layer : layers_)
        release(release, layer.get());
    sourcesReleased_ = true;
}

std::vector<bool> BoardBackdrop::layersShown() const {
    std::vector<bool> shown;
    auto walk = [&shown](auto& self, const engine::Node* node) -> void {
        shown.push_back(node->isVisible());
        for (const auto& child : node->getChildren())
            self(self, child.get());
    };
    for (const auto& layer : layers_)
        walk(walk, layer.get());
    return shown;
}

void BoardBackdrop::show(engine::Renderer& renderer, const Picture& picture, engine::Vec2 shift) {
    const AffineTransform at =
        AffineTransform::translation(picture.origin.x + shift.x, picture.origin.y + shift.y);
    for (const auto& piece : picture.pieces)
        piece->visit(renderer, at);
}

BoardBackdrop::SourcesSkipped::SourcesSkipped(BoardBackdrop& backdrop) {
    auto skip = [this](engine::Node* node) {
        if (!node)
            return;
        restore_.emplace_back(node, node->isVisible());
        node->setVisible(false);
    };
    skip(backdrop.outline_.get());
    for (const auto& layer : backdrop.layers_)
        skip(layer.get());
}

BoardBackdrop::SourcesSkipped::~SourcesSkipped() {
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
        it->first->setVisible(it->second);
}
