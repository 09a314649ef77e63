#include "board/WholePixelTiles.h"

#include "engine/Image.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

using engine::Image;
using engine::Rect;
using engine::TexturedQuad;

bool near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// An upright rectangle showing its texels the right way round: a tile.
bool isTile(const TexturedQuad& q) {
    const auto& c = q.corners;
    const bool upright = near(c[0].position.y, c[1].position.y) && near(c[1].position.x, c[2].position.x) &&
                         near(c[2].position.y, c[3].position.y) && near(c[3].position.x, c[0].position.x) &&
                         c[1].position.x > c[0].position.x && c[3].position.y > c[0].position.y;
    const bool unturned = c[0].texel.y == c[1].texel.y && c[1].texel.x == c[2].texel.x &&
                          c[2].texel.y == c[3].texel.y && c[3].texel.x == c[0].texel.x &&
                          c[1].texel.x > c[0].texel.x && c[0].texel.y > c[3].texel.y;
    return upright && unturned;
}

// How much of each source pixel (first, then the following ones) one copy pixel covers, along one axis.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Footprint> footprints(float from, float length, int count, int sourceSize) {
    std::vector<Footprint> out(static_cast<std::size_t>(count));
    const float step = length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float a = from + step * static_cast<float>(i), b = a + step;
        Footprint& f = out[static_cast<std::size_t>(i)];
        f.first = std::clamp(static_cast<int>(std::floor(a)), 0, sourceSize - 1);
        for (int s = f.first; s < sourceSize && static_cast<float>(s) < b; ++s)
            f.weights.push_back(
                std::max(0.0f, std::min(b, static_cast<float>(s + 1)) - std::max(a, static_cast<float>(s))));
    }
    return out;
}

using Premultiplied = std::array<float, 4>;

Premultiplied premultiplied(const Image& image, int x, int y) {
    const std::uint8_t* p = image.row(y) + static_cast<std::ptrdiff_t>(x) * 4;
    const float a = p[3] / 255.0f;
    return Premultiplied{p[0] * a, p[1] * a, p[2] * a, a};
}

// One row of the copy: what each of its pixels covers of the source, summed by area.
void sumRow(const Image& source, const std::vector<Footprint>& across, const Footprint& down,
            std::vector<Premultiplied>& row) {
    std::fill(row.begin(), row.end(), Premultiplied{});
    for (std::size_t j = 0; j < down.weights.size(); ++j) {
        const int y = down.first + static_cast<int>(j);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const Footprint& fx = across[x];
            for (std::size_t i = 0; i < fx.weights.size(); ++i) {
                const Premultiplied p = premultiplied(source, fx.first + static_cast<int>(i), y);
                const float w = fx.weights[i] * down.weights[j];
                for (std::size_t k = 0; k < 4; ++k)
                    row[x][k] += p[k] * w;
            }
        }
    }
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// The sums of a row, each over area source pixels, back to straight alpha.
void writeRow(const std::vector<Premultiplied>& row, float area, std::uint8_t* out) {
    for (const Premultiplied& p : row) {
        for (std::size_t k = 0; k < 3; ++k)
            out[k] = p[3] > 0 ? toByte(p[k] / p[3]) : 0;
        out[3] = toByte(p[3] / area * 255.0f);
        out += 4;
    }
}

// texels of source made width x height pixels, each the mean of the source it covers (colours weighed by
// their alpha, so that transparent pixels lend no colour to the edges).
Image averaged(const Image& source, const Rect& texels, int width, int height) {
    const std::vector<Footprint> across =
        footprints(texels.getMinX(), texels.size.width, width, source.width);
    const std::vector<Footprint> down =
        footprints(texels.getMinY(), texels.size.height, height, source.height);
    const float area =
        (texels.size.width / static_cast<float>(width)) * (texels.size.height / static_cast<float>(height));
    Image out(width, height);
    std::vector<Premultiplied> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        sumRow(source, across, down[static_cast<std::size_t>(y)], row);
        writeRow(row, area, out.row(y));
    }
    return out;
}

} // namespace

WholePixelTiles::WholePixelTiles(engine::SpriteBatch& batch) : batch_(batch) {}

void WholePixelTiles::draw(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) {
    if (!batch_.isVisible())
        return;
    collect(&batch_, parentWorld.concat(batch_.nodeToParentTransform()));
    std::vector<float> xs, ys;
    for (const Item& item : items_) {
        if (!item.node && isTile(item.quad)) {
            const auto& c = item.quad.corners;
            xs.insert(xs.end(), {c[0].position.x, c[1].position.x});
            ys.insert(ys.end(), {c[0].position.y, c[3].position.y});
        }
    }
    const PixelEdges across(std::move(xs)), up(std::move(ys));
    std::vector<Piece> run;
    for (const Item& item : items_) {
        if (item.node) {
            drawRun(renderer, run);
            item.node->visit(renderer, item.world);
        } else {
            run.push_back(pieceFor(item.quad, across, up));
        }
    }
    drawRun(renderer, run);
    if (source_)
        batch_.getTexture()->releasePixels(); // read again for the copies; the batch's upload has them
}

// In drawing order, as the batch gathers them.
void WholePixelTiles::collect(engine::Node* node, const engine::AffineTransform& world) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        const engine::AffineTransform childWorld = world.concat(child->nodeToParentTransform());
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite && sprite->getTexture() == batch_.getTexture()) {
            items_.push_back({sprite->quad(childWorld), nullptr, {}});
            collect(sprite, childWorld);
        } else {
            items_.push_back({{}, child.get(), world});
        }
    }
}

WholePixelTiles::Piece WholePixelTiles::pieceFor(const TexturedQuad& quad, const PixelEdges& across,
                                                 const PixelEdges& up) {
    const auto& c = quad.corners;
    engine::Texture* copy = nullptr;
    int left = 0, right = 0, bottom = 0, top = 0;
    if (isTile(quad)) {
        left = across.at(c[0].position.x), right = across.at(c[1].position.x);
        bottom = up.at(c[0].position.y), top = up.at(c[3].position.y);
        const Rect texels(c[0].texel.x, c[3].texel.y, c[1].texel.x - c[0].texel.x,
                          c[0].texel.y - c[3].texel.y);
        if (right > left && top > bottom)
            copy = copyFor(texels, right - left, top - bottom);
    }
    if (!copy)
        return {batch_.getTexture(), quad};
    const float l = static_cast<float>(left), r = static_cast<float>(right);
    const float b = static_cast<float>(bottom), t = static_cast<float>(top);
    const float w = static_cast<float>(copy->pixelsWide()), h = static_cast<float>(copy->pixelsHigh());
    TexturedQuad q;
    q.corners[0] = {engine::Vec2(l, b), engine::Vec2(0, h)};
    q.corners[1] = {engine::Vec2(r, b), engine::Vec2(w, h)};
    q.corners[2] = {engine::Vec2(r, t), engine::Vec2(w, 0)};
    q.corners[3] = {engine::Vec2(l, t), engine::Vec2(0, 0)};
    q.color = quad.color;
    return {copy, q};
}

engine::Texture* WholePixelTiles::copyFor(const Rect& texels, int width, int height) {
    const CopyKey key{
        texels.getMinX(), texels.getMinY(), texels.size.width, texels.size.height, width, height};
    if (auto found = copies_.find(key); found != copies_.end())
        return found->second.get();
    if (!source_)
        source_ = &batch_.getTexture()->image();
    if (!source_->hasPixels() || texels.getMinX() < 0 || texels.getMinY() < 0 ||
        texels.getMaxX() > static_cast<float>(source_->width) ||
        texels.getMaxY() > static_cast<float>(source_->height))
        return nullptr;
    engine::Ptr<engine::Texture> copy =
        engine::Texture::createWithImage(averaged(*source_, texels, width, height));
    return copies_.emplace(key, copy).first->second.get();
}

// Tiles of neighbouring sizes have copies of their own, and the grid alternates between them: drawn in
// order, every tile would be a draw with a texture of its own, and a GPU driver records its whole state
// again for each (tens of kilobytes apiece). Where no two pieces of the run overlap the order cannot
// show, so the run goes as one draw per copy; otherwise it goes in order.
void WholePixelTiles::drawRun(engine::Renderer& renderer, std::vector<Piece>& run) {
    if (!anyOverlap(run))
        std::stable_sort(run.begin(), run.end(), [order = firstUses(run)](const Piece& a, const Piece& b) {
            return order.at(a.texture) < order.at(b.texture);
        });
    std::vector<TexturedQuad> quads;
    for (std::size_t i = 0; i < run.size(); ++i) {
        quads.push_back(run[i].quad);
        if (i + 1 == run.size() || run[i + 1].texture != run[i].texture) {
            renderer.drawQuads(*run[i].texture, quads.data(), quads.size(), batch_.getBlendFunc());
            quads.clear();
        }
    }
    run.clear();
}

std::map<engine::Texture*, std::size_t> WholePixelTiles::firstUses(const std::vector<Piece>& run) {
    std::map<engine::Texture*, std::size_t> order;
    for (const Piece& piece : run)
        order.emplace(piece.texture, order.size());
    return order;
}

// Pairwise over the bounds of the pieces: a run is one layer of a board's squares, a few hundred at most.
bool WholePixelTiles::anyOverlap(const std::vector<Piece>& run) {
    std::vector<Rect> bounds;
    for (const Piece& piece : run) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& corner : piece.quad.corners) {
            x0 = std::min(x0, corner.position.x), x1 = std::max(x1, corner.position.x);
            y0 = std::min(y0, corner.position.y), y1 = std::max(y1, corner.position.y);
        }
        bounds.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    for (std::size_t i = 0; i < bounds.size(); ++i)
        for (std::size_t j = i + 1; j < bounds.size(); ++j)
            if (bounds[i].getMinX() < bounds[j].getMaxX() && bounds[j].getMinX() < bounds[i].getMaxX() &&
                bounds[i].getMinY() < bounds[j].getMaxY() && bounds[j].getMinY() < bounds[i].getMaxY())
                return true;
    return false;
}
