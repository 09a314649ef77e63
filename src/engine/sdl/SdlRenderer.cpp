#include "engine/sdl/SdlRenderer.h"

#include "engine/Log.h"
#include "engine/sdl/CoveredQuads.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/NativeTexture.h"
#include "engine/sdl/OutputBlend.h"
#include "engine/sdl/OutputVeil.h"
#include "engine/sdl/PatchedTexture.h"
#include "engine/sdl/PointBounds.h"
#include "engine/sdl/QuadGrid.h"
#include "engine/sdl/RectCopy.h"
#include "engine/sdl/RepaintAreas.h"
#include "engine/sdl/ScaledCopies.h"
#include "engine/sdl/TargetAttachment.h"
#include "engine/sdl/TexelCoverage.h"
#include "engine/sdl/TexelCoverageBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

namespace engine::sdl {
namespace {

std::unordered_map<std::uint64_t, SdlRenderer*>& liveRenderers() {
    static std::unordered_map<std::uint64_t, SdlRenderer*> renderers;
    return renderers;
}

// What the software renderer's kept copies may hold between them: about four screens of 1080 x 1920.
constexpr std::size_t kKeptCopyBytes = 32u << 20;

SDL_BlendMode lightenBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

void destroy(SDL_Texture*& t) {
    if (t)
        SDL_DestroyTexture(t);
    t = nullptr;
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out);
}

bool isOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255)
            return false;
    return image.hasPixels();
}

// Drawn at opacity 0 a quad leaves every pixel as it was, whatever the blend (each scales the source
// by its alpha); such quads are dropped before any work.
std::size_t dropTransparent(const TexturedQuad* quads, std::size_t count, std::vector<TexturedQuad>& kept) {
    kept.clear();
    for (std::size_t q = 0; q < count; ++q)
        if (quads[q].color.a != 0)
            kept.push_back(quads[q]);
    return kept.size();
}

// A one-pixel picture's colour as a draw tinted and faded it.
SDL_Color tinted(SDL_Color texel, SDL_Color tint) {
    auto modulate = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return SDL_Color{modulate(texel.r, tint.r), modulate(texel.g, tint.g), modulate(texel.b, tint.b),
                     modulate(texel.a, tint.a)};
}

// How far past the box around a draw's corners its pixels may reach: SDL rounds a destination to whole
// pixels, and linear filtering reaches half a pixel out.
constexpr int kBoundsMargin = 2;

bool upright(const SDL_FPoint* corners) {
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
           corners[1].x == corners[2].x;
}

// SDL's GL renderers keep what a target texture holds for as long as the texture lives; the Direct3D
// ones lose it whenever the device is reset (SDL_RENDER_TARGETS_RESET).
bool keepsTargetContents(const SDL_RendererInfo& info) {
    return (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 &&
           (std::strcmp(info.name, "opengl") == 0 || std::strcmp(info.name, "opengles2") == 0);
}

bool allOpaque(const TexturedQuad* quads, std::size_t count) {
    for (std::size_t q = 0; q < count; ++q)
        if (quads[q].color.a != 255)
            return false;
    return true;
}

} // namespace

// What this renderer keeps of a texture: its uploads, freed with it if the renderer still exists.
struct SdlRenderer::Upload : Texture::Upload {
    explicit Upload(std::uint64_t owner) : Texture::Upload(owner) {}
    ~Upload() override {
        if (auto owner = liveRenderers().find(ownerId); owner != liveRenderers().end()) {
            owner->second->lenders_.erase(this);
            owner->second->flushFrame(); // the held frame may draw from these
            scaled.destroyAll();
            lightenScaled.destroyAll();
            destroy(plain);
            if (patches)
                patches->destroy();
            destroy(lightenSource);
            destroy(target);
        }
    }
    bool keepsPixels() const override { return readable && plain && liveRenderers().count(ownerId); }
    bool readBack(Image& into) const override {
        auto owner = liveRenderers().find(ownerId);
        return readable && plain && owner != liveRenderers().end() && owner->second->readBack(plain, into);
    }
    SDL_Texture* plain = nullptr;
    bool readable = false;                // plain is a target texture: its pixels can be read back
    Texture* lender = nullptr;            // the texture that gave up its pixels to plain
    SDL_Texture* lightenSource = nullptr; // premultiplied: the source of the lighten blend
    Uint8 lightenAlpha = 255;             // its alpha, which the path it was made for wants
    SDL_Texture* target = nullptr;        // render target while drawing into this texture
    bool opaque = false;                  // every pixel of plain has alpha 255
    std::optional<SDL_Color> texel;       // the colour of a one-pixel picture
    ScaledCopies scaled;                  // of plain, for the software renderer
    ScaledCopies lightenScaled{ScaledCopies::Picture::LightenSource};
    // Where the pixels can change what lies beneath, for a GPU renderer.
    std::optional<TexelCoverage> coverage;
    // A GPU renderer's upload of only the pieces drawn, instead of plain (see PatchedTexture); whole once
    // the picture is better held whole.
    std::optional<PatchedTexture> patches;
    bool whole = false;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), id_(Texture::Upload::newOwnerId()), copyBudget_(kKeptCopyBytes) {
    liveRenderers().emplace(id_, this);
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    lendsPixels_ = known && !software_ && keepsTargetContents(info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    SDL_AddEventWatch(&SdlRenderer::watchEvents, this);
}

SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(&SdlRenderer::watchEvents, this);
    giveBackLentPixels();
    destroy(scratch_);
    dimStrip_.destroy();
    liveRenderers().erase(id_);
}

void SdlRenderer::setViewSize(Size points) {
    viewSize_ = points;
    updateScale();
}

void SdlRenderer::updateScale() {
    if (!targets_.empty())
        return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scaleX_ = viewSize_.width > 0 ? static_cast<float>(w) / viewSize_.width : 1.0f;
    scaleY_ = viewSize_.height > 0 ? static_cast<float>(h) / viewSize_.height : 1.0f;
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    return {p.x * scaleX_, (viewSize_.height - p.y) * scaleY_};
}

SDL_Rect SdlRenderer::outputBounds() const {
    if (!targets_.empty()) {
        const Texture* t = targets_.back().texture;
        return {0, 0, t->pixelsWide(), t->pixelsHigh()};
    }
    SDL_Rect r{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &r.w, &r.h);
    return r;
}

// The polygon's area, cut down by the share of its bounds that falls outside the clip and the output
// (exact for upright rectangles, which most drawing is).
void SdlRenderer::countBlended(const SDL_FPoint* corners, int n) {
    if (!targets_.empty())
        return;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& a = corners[i];
        const SDL_FPoint& b = corners[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const auto [minX, minY, maxX, maxY] = PointBounds::of(corners, n);
    const double bounds = static_cast<double>(maxX - minX) * (maxY - minY);
    if (bounds <= 0)
        return;
    SDL_Rect visible = outputBounds();
    if (!clips_.empty() && !intersect(SDL_Rect(visible), clips_.back(), visible))
        return;
    const double left = std::max<double>(minX, visible.x),
                 right = std::min<double>(maxX, visible.x + visible.w);
    const double top = std::max<double>(minY, visible.y),
                 bottom = std::min<double>(maxY, visible.y + visible.h);
    if (right <= left || bottom <= top)
        return;
    blendedPixels_ += std::fabs(area) / 2 * ((right - left) * (bottom - top) / bounds);
}

void SdlRenderer::beginFrame() {
    if (!targets_.empty())
        return;
    SDL_SetRenderTarget(renderer_, nullptr);
    updateScale();
    clips_.clear();
    applyClip();
    blendedPixels_ = 0;
    ++frameCount_;
    if (!software_) {
        frame_.begin(clearColor_);
        return;
    }
    // The clear is painted with the frame, where it is painted.
    record_.start(FrameRecord::Setting{outputBounds(), viewSize_.height, scaleX_, scaleY_, clearColor_});
    frameMode_ = FrameMode::Held;
}

void SdlRenderer::endFrame() {
    if (!targets_.empty())
        return;
    flushFrame();
    if (frameMode_ == FrameMode::Held)
        paintRecorded();
    else if (frameMode_ == FrameMode::Immediate)
        retireRecord(1);
    freeReread();
    if (present_)
        SDL_RenderPresent(renderer_);
}

// A window surface made again (a resize, a new display) holds none of the frame before. Should a GPU
// renderer that keeps its targets lose them after all, no picture gives its pixels up to them again.
int SDLCALL SdlRenderer::watchEvents(void* self, SDL_Event* event) {
    auto* renderer = static_cast<SdlRenderer*>(self);
    const bool reset = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
    if (reset && renderer->lendsPixels_.exchange(false))
        logWarning("renderer: its target textures were reset; pictures made in memory keep their pixels now");
    if (!renderer->software_)
        return 0;
    const bool windowChanged =
        event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           event->window.event == SDL_WINDOWEVENT_EXPOSED);
    if (windowChanged || reset)
        renderer->surfaceLost_ = true;
    return 0;
}

bool SdlRenderer::recordsFrame() const {
    return targets_.empty() && (frameMode_ == FrameMode::Held || frameMode_ == FrameMode::Immediate);
}

void SdlRenderer::recordDraw(Texture* texture, BlendFunc blend, const TexturedQuad* quads,
                             std::size_t count) {
    const std::optional<SDL_Rect> clip =
        clips_.empty() ? std::nullopt : std::optional<SDL_Rect>(clipInForce());
    FrameRecord::Draw& draw = record_.add(texture, blend, quads, count, clip, boundsOf(quads, count));
    if (frameMode_ == FrameMode::Immediate)
        paintDraw(record_, draw, nullptr);
}

// Quads drawn at opacity 0 change no pixel (see dropTransparent) and reach nothing.
SDL_Rect SdlRenderer::boundsOf(const TexturedQuad* quads, std::size_t count) const {
    PointBounds box;
    for (std::size_t q = 0; q < count; ++q)
        if (quads[q].color.a != 0)
            for (const auto& corner : quads[q].corners)
                box.add(toPixels(corner.position));
    SDL_Rect reach{0, 0, 0, 0};
    if (box.empty())
        return reach;
    const SDL_Rect touched = box.pixels();
    const SDL_Rect grown{touched.x - kBoundsMargin, touched.y - kBoundsMargin, touched.w + 2 * kBoundsMargin,
                         touched.h + 2 * kBoundsMargin};
    SDL_Rect visible = outputBounds();
    if (!clips_.empty() && !intersect(SDL_Rect(visible), clipInForce(), visible))
        return reach;
    if (!intersect(grown, visible, reach))
        reach = SDL_Rect{0, 0, 0, 0};
    return reach;
}

// Paints the parts of the output where this frame differs from the one it already shows: all of it
// when the output shows something else.
void SdlRenderer::paintRecorded() {
    frameMode_ = FrameMode::Painting;
    const FrameRecord::Setting& setting = record_.setting();
    RepaintAreas areas(setting.output);
    const bool lost = surfaceLost_.exchange(false);
    if (repaintWhole_ || lost || !beforePainted_ || !(before_.setting() == setting)) {
        areas.add(setting.output);
    } else {
        record_.compareWith(before_, areas);
        for (FrameRecord::Draw& draw : record_.draws())
            record_.inheritFrom(before_, draw);
        coverInexactDraws(areas);
    }
    paintAreas(areas);
    // A draw left as it was whose copy is made now would look otherwise painted whole: its place is
    // painted again in this frame, so that the frame shows what painting it whole would.
    RepaintAreas newLooks(setting.output);
    keepUnpaintedCopies(newLooks);
    if (!newLooks.empty()) {
        coverInexactDraws(newLooks);
        paintAreas(newLooks);
    }
    retireRecord(std::min(1.0, areas.share() + newLooks.share()));
}

// A draw that does not cut exactly is painted whole where an area reaches it; the area grown around it
// may reach others. (Those that changed lie wholly in an area already.)
void SdlRenderer::coverInexactDraws(RepaintAreas& areas) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const FrameRecord::Draw& draw : record_.draws())
            if ((!draw.cutsExactly || draw.turned) && areas.touches(draw.bounds) && !areas.holds(draw.bounds))
                grew = areas.add(draw.bounds) || grew;
    }
}

void SdlRenderer::paintAreas(const RepaintAreas& areas) {
    for (const SDL_Rect& area : areas.areas())
        paintArea(record_, area);
}

// The clips pushed so far stay in force afterwards (a frame painted in the middle goes on).
void SdlRenderer::paintArea(FrameRecord& record, const SDL_Rect& area) {
    const std::vector<SDL_Rect> pushed = std::exchange(clips_, {});
    applyClip();
    if (!replacedByFirstDraw(record, area)) {
        const Color4B clear = record.setting().clear;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &area);
    }
    for (FrameRecord::Draw& draw : record.draws())
        if (SDL_HasIntersection(&draw.bounds, &area))
            paintDraw(record, draw, &area);
    clips_ = pushed;
    applyClip();
}

// A screen's backdrop is an opaque picture copied over the whole window: the clear under it would be
// painted for nothing. Only a copy that writes every pixel of the area qualifies: opaque, unblended,
// upright and unclipped there (a picture not uploaded yet is not known to be opaque, and is cleared).
bool SdlRenderer::replacedByFirstDraw(const FrameRecord& record, const SDL_Rect& area) {
    const auto first = std::find_if(record.draws().begin(), record.draws().end(), [&](const auto& draw) {
        return SDL_HasIntersection(&draw.bounds, &area);
    });
    if (first == record.draws().end() || !first->texture || !(first->blend == BlendFunc::normal()) ||
        first->quadCount != 1 || first->turned || record.quadsOf(*first)[0].color.a != 255)
        return false;
    SDL_Rect inside;
    if (first->clip && (!intersect(*first->clip, area, inside) || !SDL_RectEquals(&inside, &area)))
        return false;
    const Texture::Upload* upload = first->texture->upload();
    if (!upload || upload->ownerId != id_ || !static_cast<const Upload*>(upload)->plain ||
        !static_cast<const Upload*>(upload)->opaque)
        return false;
    const std::optional<RectCopy> copy = record.placementOf(*first, 0);
    if (!copy || copy->angle != 0)
        return false;
    const SDL_FRect& to = copy->destination;
    return to.x <= static_cast<float>(area.x) && to.y <= static_cast<float>(area.y) &&
           to.x + to.w >= static_cast<float>(area.x + area.w) &&
           to.y + to.h >= static_cast<float>(area.y + area.h);
}

// Within an area, under the clip the draw was asked for with; painted as it comes, under the clip in
// force.
void SdlRenderer::paintDraw(const FrameRecord& record, FrameRecord::Draw& draw, const SDL_Rect* area) {
    if (!draw.painted) {
        draw.painted = true;
        draw.cutsExactly = true;
        draw.uses.clear();
    }
    if (area) {
        SDL_Rect clip = *area;
        if (draw.clip && !intersect(*area, *draw.clip, clip))
            return;
        clips_.assign(1, clip);
        applyClip();
    }
    painting_ = &draw;
    if (draw.texture)
        drawQuadsNow(*draw.texture, record.quadsOf(draw), draw.quadCount, draw.blend);
    else
        fillNow(record.quadsOf(draw)[0]);
    painting_ = nullptr;
}

// Kept copies are dropped when no draw has asked for them for a while, and made when one asks again in
// a later frame: the draws left as they were painted still ask for theirs, so that they are kept,
// and made for a draw that came to rest on its first frame. The places of those that got a copy now
// are added to newLooks.
void SdlRenderer::keepUnpaintedCopies(RepaintAreas& newLooks) {
    for (FrameRecord::Draw& draw : record_.draws()) {
        if (draw.painted || !draw.texture)
            continue;
        Upload* up = uploadOf(*draw.texture);
        const std::uint64_t made = copyBudget_.copiesMade();
        for (const FrameRecord::CopyUse& use : draw.uses)
            keptCopy(use.lightenSource ? up->lightenScaled : up->scaled, *draw.texture, use.source, use.width,
                     use.height, use.look);
        if (copyBudget_.copiesMade() != made)
            newLooks.add(draw.bounds);
    }
}

void SdlRenderer::retireRecord(double share) {
    std::swap(before_, record_);
    if (!lastFrameKept_)
        before_.releasePictures();
    beforePainted_ = true;
    frameMode_ = FrameMode::None;
    repaintedShare_ = share;
}

// Something reads the frame before it ends: what is held so far is painted whole, and the rest of the
// frame as it comes.
void SdlRenderer::paintHeldNow() {
    if (frameMode_ != FrameMode::Held)
        return;
    frameMode_ = FrameMode::Painting;
    surfaceLost_ = false;
    paintArea(record_, record_.setting().output);
    frameMode_ = FrameMode::Immediate;
}

bool SdlRenderer::repaintLastFrameWhole() {
    if (!software_ || !lastFrameKept_ || !beforePainted_ || frameMode_ != FrameMode::None ||
        !targets_.empty())
        return false;
    frameMode_ = FrameMode::Painting;
    for (FrameRecord::Draw& draw : before_.draws())
        draw.painted = false; // learns again how each cuts and what it draws from, once
    paintArea(before_, before_.setting().output);
    freeReread();
    frameMode_ = FrameMode::None;
    return true;
}

void SdlRenderer::flushHeld() {
    flushFrame();
    paintHeldNow();
}

// The draw being painted has pixels that depend on where a clip cuts it.
void SdlRenderer::cutsInexactly() {
    if (painting_)
        painting_->cutsExactly = false;
}

// The frame's held drawing goes to the frame, whatever is being drawn into now.
void SdlRenderer::flushFrame() {
    if (!frame_.holding())
        return;
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    if (current)
        SDL_SetRenderTarget(renderer_, nullptr);
    frame_.flush(renderer_);
    if (current)
        SDL_SetRenderTarget(renderer_, current);
    applyClip();
}

bool SdlRenderer::holdsFrame() const {
    return !software_ && targets_.empty() && !drawingScratch_;
}

// Every triangle of the GPU renderer goes through here, drawn with the texture's blend mode (or the
// draw blend mode without one); the frame's are held (FrameCommands).
void SdlRenderer::submitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    if (!holdsFrame()) {
        SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (texture)
        SDL_GetTextureBlendMode(texture, &mode);
    else
        SDL_GetRenderDrawBlendMode(renderer_, &mode);
    const bool lightens = mode == lightenBlendMode() || mode == SDL_BLENDMODE_MUL;
    const SDL_Rect clip = clips_.empty() ? SDL_Rect{} : clipInForce();
    frame_.add(texture, mode, lightens, lightens || mode == SDL_BLENDMODE_ADD,
               clips_.empty() ? nullptr : &clip, vertices, indices, static_cast<std::size_t>(indexCount));
}

// A black veil over the whole frame (the dim behind a dialog, a fade through black) darkens what the
// frame holds instead of being blended over every pixel.
bool SdlRenderer::veiledFrame(const SDL_FPoint* corners, SDL_Color colour) {
    if (!holdsFrame() || colour.r != 0 || colour.g != 0 || colour.b != 0)
        return false;
    SDL_Rect whole = outputBounds();
    if (!clips_.empty()) {
        SDL_Rect inside;
        if (!intersect(whole, clips_.back(), inside) || !SDL_RectEquals(&inside, &whole))
            return false;
    }
    const auto [minX, minY, maxX, maxY] = PointBounds::of(corners, 4);
    const bool covers = minX <= static_cast<float>(whole.x) && minY <= static_cast<float>(whole.y) &&
                        maxX >= static_cast<float>(whole.x + whole.w) &&
                        maxY >= static_cast<float>(whole.y + whole.h);
    veilBlended_.clear();
    if (!upright(corners) || !covers || !frame_.veil(colour.a, whole, veilBlended_))
        return false;
    for (const SDL_Rect& part : veilBlended_) {
        const float x0 = static_cast<float>(part.x), y0 = static_cast<float>(part.y);
        const float x1 = static_cast<float>(part.x + part.w), y1 = static_cast<float>(part.y + part.h);
        const SDL_FPoint rect[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        countBlended(rect, 4);
    }
    return true;
}

// The one quad built in vertices_, of a one-pixel picture: a veil when its colour, tinted, is black.
bool SdlRenderer::veiledByTexel(Texture& texture) {
    const std::optional<SDL_Color>& texel = uploadOf(texture)->texel;
    if (!texel)
        return false;
    const SDL_FPoint corners[4] = {vertices_[0].position, vertices_[1].position, vertices_[2].position,
                                   vertices_[3].position};
    return veiledFrame(corners, tinted(*texel, vertices_[0].color));
}

void SdlRenderer::fillRect(const AffineTransform& world, Size size, Color4B color) {
    if (color.a == 0)
        return; // changes no pixel
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    TexturedQuad quad{};
    for (int i = 0; i < 4; ++i)
        quad.corners[i].position = world.apply(corners[i]);
    quad.color = color;
    if (recordsFrame())
        recordDraw(nullptr, BlendFunc::normal(), &quad, 1);
    else
        fillNow(quad);
}

void SdlRenderer::fillNow(const TexturedQuad& quad) {
    const Color4B color = quad.color;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixels(quad.corners[i].position);
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    const SDL_FPoint pixels[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    if (veiledFrame(pixels, v[0].color))
        return;
    if (!upright(pixels))
        cutsInexactly(); // the triangle rasteriser's edges, left to SDL
    countBlended(pixels, 4);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    submitGeometry(nullptr, v, 4, idx, 6);
}

void SdlRenderer::pushClip(Rect worldRect) {
    SDL_FPoint a = toPixels(worldRect.origin);
    SDL_FPoint b = toPixels(Vec2(worldRect.getMaxX(), worldRect.getMaxY()));
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        SDL_Rect inner;
        if (!intersect(r, clips_.back(), inner))
            inner = SDL_Rect{0, 0, 0, 0};
        r = inner;
    }
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = clipInForce();
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Rect SdlRenderer::clipInForce() const {
    const SDL_Rect& r = clips_.back();
    return r.w > 0 && r.h > 0 ? r : SDL_Rect{-2, -2, 1, 1}; // an empty clip must still hide everything
}

SdlRenderer::Upload* SdlRenderer::uploadOf(Texture& texture) {
    Texture::Upload* up = texture.upload();
    if (up && up->ownerId == id_)
        return static_cast<Upload*>(up); // this renderer made it
    auto mine = std::make_unique<Upload>(id_);
    Upload* raw = mine.get();
    texture.setUpload(std::move(mine)); // frees another renderer's uploads
    return raw;
}

SDL_Texture* SdlRenderer::plainTexture(Texture& texture) {
    Upload* up = uploadOf(texture);
    // Known opaque without its pixels in memory: a JPEG, or a large PNG its survey for patches found so.
    const bool opaqueUnread = texture.opaqueByFile() || (up->opaque && !texture.sourceFile().empty());
    if (!up->plain && texture.pixelsReleased() && opaqueUnread) {
        up->opaque = true;
        up->plain = uploadInStrips(texture);
        if (up->plain)
            SDL_SetTextureScaleMode(up->plain, SDL_ScaleModeLinear);
    }
    if (!up->plain && texture.hasPixels()) {
        up->opaque = isOpaque(texture.image());
        keepCoverage(*up, texture);
        SurfacePtr pixels = ImageLoader::view(texture.image());
        const bool lends = lendsPixels_ && texture.sourceFile().empty();
        up->plain = lends ? readableTexture(pixels.get()) : nullptr;
        up->readable = up->plain != nullptr;
        if (!up->plain)
            up->plain = NativeTexture::fromSurface(renderer_, pixels.get(), up->opaque);
        pixels.reset();
        if (const Image& one = texture.image(); one.hasPixels() && one.width == 1 && one.height == 1)
            up->texel = SDL_Color{one.pixels[0], one.pixels[1], one.pixels[2], one.pixels[3]};
        if (up->plain) {
            SDL_SetTextureScaleMode(up->plain, SDL_ScaleModeLinear);
            // The upload holds them now; a picture from a file can read them again, one made in memory
            // gets them back from a readable upload.
            if (texture.releasePixels() && up->readable) {
                up->lender = &texture;
                lenders_.insert(up);
            }
        }
    }
    return up->plain;
}

// A target texture with the surface's pixels: a GPU renderer can read them back from it.
SDL_Texture* SdlRenderer::readableTexture(SDL_Surface* pixels) {
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32)
        return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pixels->w, pixels->h);
    if (t && SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch) != 0)
        destroy(t);
    if (!t)
        return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(pixels, &mode);
    SDL_SetTextureBlendMode(t, mode);
    return t;
}

// Whatever is being drawn goes on afterwards: the target and the clip in force come back.
bool SdlRenderer::readBack(SDL_Texture* texture, Image& into) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0)
        return false;
    Image out(w, h);
    if (!out.hasPixels())
        return false;
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0)
        return false;
    const bool read = readPixels(SDL_Rect{0, 0, w, h}, out.pixels.data(), out.pitch());
    if (texture != current)
        TargetAttachment::release(renderer_);
    SDL_SetRenderTarget(renderer_, current);
    applyClip();
    if (read)
        into = std::move(out);
    return read;
}

// Before the SDL renderer goes, and every upload of this one with it.
void SdlRenderer::giveBackLentPixels() {
    const std::vector<Upload*> lent(lenders_.begin(), lenders_.end());
    for (Upload* up : lent)
        up->lender->image();
    lenders_.clear();
}

// An opaque picture not in memory goes from its file to the GPU a strip at a time, never held whole
// beside its upload (the background: 8 MB at 1080 x 1920). Null where it cannot be read.
SDL_Texture* SdlRenderer::uploadInStrips(const Texture& texture) {
    Uint32 format = NativeTexture::formatFor(renderer_, true);
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        format = SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* native = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, texture.pixelsWide(),
                                            texture.pixelsHigh());
    if (!native)
        return nullptr;
    std::vector<std::uint8_t> converted;
    auto upload = [&](const Image& strip, int x, int y) {
        const SDL_Rect rect{x, y, strip.width, strip.height};
        const void* pixels = strip.pixels.data();
        if (format != SDL_PIXELFORMAT_RGBA32) {
            converted.resize(strip.byteSize());
            SDL_ConvertPixels(strip.width, strip.height, SDL_PIXELFORMAT_RGBA32, strip.pixels.data(),
                              strip.pitch(), format, converted.data(), strip.pitch());
            pixels = converted.data();
        }
        SDL_UpdateTexture(native, &rect, pixels, strip.pitch());
    };
    if (!texture.readStrips(kStripLines, upload)) {
        SDL_DestroyTexture(native);
        return nullptr;
    }
    return native;
}

// A large picture drawn only in small pieces (a font's glyphs) is uploaded as those pieces alone; false
// where it is, or has become, better uploaded whole.
bool SdlRenderer::drawPatched(Texture& texture, const TexturedQuad* quads, std::size_t count,
                              BlendFunc blend) {
    Upload* up = uploadOf(texture);
    if (up->whole || up->plain || !texture.hasPixels())
        return false;
    if (!up->patches) {
        const long texels = static_cast<long>(texture.pixelsWide()) * texture.pixelsHigh();
        up->opaque = texture.opaqueByFile();
        up->whole =
            texels < PatchedTexture::kSmallestPicture || up->opaque || !surveyForPatches(*up, texture);
        if (up->whole)
            return false;
        up->patches.emplace(texture.pixelsWide(), texture.pixelsHigh());
    }
    PatchedTexture& patches = *up->patches;
    auto giveUp = [&] {
        flushFrame();
        patches.destroy();
        up->patches.reset();
        up->whole = true;
        return false;
    };
    if (!PatchedTexture::cut(*up->coverage, quads, count, cutQuads_))
        return giveUp();
    if (!patches.holds(cutQuads_.data(), cutQuads_.size())) {
        auto picture = [&](const PatchedTexture::StripSink& sink) {
            return texture.readStrips(kStripLines, sink);
        };
        if (!patches.add(renderer_, picture, cutQuads_.data(), cutQuads_.size(), [this] { flushFrame(); }))
            return giveUp();
    }
    patches.moved(cutQuads_.data(), cutQuads_.size(), patchedQuads_);
    if (patchedQuads_.empty())
        return true;
    buildGeometry(patches.width(), patches.height(), patchedQuads_.data(), patchedQuads_.size(), false,
                  SDL_FPoint{0, 0});
    const SDL_BlendMode mode = blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    drawCovered(&patches.coverage(), patches.width(), patches.height(), patches.texture(), mode,
                blend == BlendFunc::normal());
    return true;
}

// Whether the picture is worth packing in pieces, found in one pass over its strips, so that a font
// page is never held whole: not where it is opaque throughout (it shows wherever it is drawn) or cannot
// be read; otherwise the upload keeps where it can change a pixel, to cut quads to.
bool SdlRenderer::surveyForPatches(Upload& upload, Texture& texture) {
    TexelCoverageBuilder coverage(texture.pixelsWide());
    int rowsRead = 0;
    bool inRows = true;
    const bool read = texture.readStrips(kStripLines, [&](const Image& strip, int x, int y) {
        inRows = inRows && x == 0 && y == rowsRead && strip.width == texture.pixelsWide();
        for (int row = 0; inRows && row < strip.height; ++row)
            coverage.add(strip.row(row));
        rowsRead += strip.height;
    });
    if (!read)
        return false;
    if (!inRows) { // a turned picture's strips are columns: it is surveyed whole
        upload.opaque = isOpaque(texture.image());
        keepCoverage(upload, texture);
        return !upload.opaque;
    }
    upload.opaque = coverage.opaque();
    if (!upload.opaque)
        upload.coverage = coverage.finish();
    return !upload.opaque;
}

SDL_Texture* SdlRenderer::lightenTexture(Texture& texture) {
    Upload* up = uploadOf(texture);
    const Uint8 alpha = lightenPath() == LightenPath::MultiplyTransparent ? 0 : 255;
    if (up->lightenSource && up->lightenAlpha != alpha) {
        flushFrame();
        destroy(up->lightenSource);
    }
    if (!up->lightenSource && texture.hasPixels()) {
        keepCoverage(*up, texture);
        up->lightenAlpha = alpha;
        up->lightenSource = lightenUpload(texture, alpha);
        if (up->lightenSource) {
            SDL_SetTextureScaleMode(up->lightenSource, SDL_ScaleModeLinear);
            texture.releasePixels(); // a plain upload later reads the file again
        }
    }
    return up->lightenSource;
}

// The lighten blend's source is made of the picture's own pixels where its file can give them again
// (a logo piece of 5 MB is then not held twice beside its upload), else of a copy.
SDL_Texture* SdlRenderer::lightenUpload(Texture& texture, Uint8 alpha) {
    Image own = texture.takePixels();
    if (!own.hasPixels()) {
        SurfacePtr pixels = ImageLoader::view(texture.image());
        SurfacePtr source = ImageLoader::lightenSource(pixels.get(), alpha);
        return source ? NativeTexture::fromSurface(renderer_, source.get()) : nullptr;
    }
    ImageLoader::makeLightenSource(own, alpha);
    SurfacePtr source = ImageLoader::view(own);
    return source ? NativeTexture::fromSurface(renderer_, source.get()) : nullptr;
}

// Worth it only where a quad's clear and opaque texels reach the GPU (the software renderer has its
// own ways past clear texels) and the picture is not opaque throughout (drawn as a copy already).
void SdlRenderer::keepCoverage(Upload& upload, Texture& texture) {
    if (!software_ && !upload.coverage && !upload.opaque)
        upload.coverage = TexelCoverage::of(texture.image());
}

SdlRenderer::LightenPath SdlRenderer::lightenPath() {
    if (forceEmulation_)
        return LightenPath::Emulated;
    if (lightenProbe_ < 0) {
        SDL_Texture* probe =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        LightenPath path = LightenPath::Emulated;
        if (probe && SDL_SetTextureBlendMode(probe, lightenBlendMode()) == 0)
            path = LightenPath::CustomBlend;
        else if (probe && SDL_SetTextureBlendMode(probe, SDL_BLENDMODE_MUL) == 0)
            path = LightenPath::MultiplyTransparent;
        if (probe)
            SDL_DestroyTexture(probe);
        lightenProbe_ = static_cast<int>(path);
    }
    return static_cast<LightenPath>(lightenProbe_);
}

void SdlRenderer::buildGeometry(Texture& texture, const TexturedQuad* quads, std::size_t count,
                                bool premultiplyColor, SDL_FPoint offset) {
    buildGeometry(texture.pixelsWide(), texture.pixelsHigh(), quads, count, premultiplyColor, offset);
}

void SdlRenderer::buildGeometry(int width, int height, const TexturedQuad* quads, std::size_t count,
                                bool premultiplyColor, SDL_FPoint offset) {
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(count * 4);
    indices_.reserve(count * 6);
    const float invW = 1.0f / static_cast<float>(std::max(1, width));
    const float invH = 1.0f / static_cast<float>(std::max(1, height));
    for (std::size_t q = 0; q < count; ++q) {
        const TexturedQuad& quad = quads[q];
        SDL_Color c{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        if (premultiplyColor) {
            auto scale = [&](Uint8 v) { return static_cast<Uint8>((v * quad.color.a + 127) / 255); };
            c = SDL_Color{scale(c.r), scale(c.g), scale(c.b), 255};
        }
        int base = static_cast<int>(vertices_.size());
        for (const auto& corner : quad.corners) {
            SDL_FPoint p = toPixels(corner.position);
            vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x + offset.x, p.y + offset.y}, c,
                                           SDL_FPoint{corner.texel.x * invW, corner.texel.y * invH}});
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
    }
}

// SDL's software renderer turns a pair of triangles that covers an axis-aligned rectangle into a plain
// copy, which loses a quarter turn of the texture. Such quads, when they cannot be blitted, go through
// as single triangles there.
bool SdlRenderer::isQuarterTurn(std::size_t quad) const {
    const SDL_Vertex* v = &vertices_[quad * 4];
    return std::fabs(v[0].position.x - v[1].position.x) < 0.5f &&
           std::fabs(v[0].position.y - v[1].position.y) >= 0.5f;
}

void SdlRenderer::renderGeometry(SDL_Texture* texture, Texture* stretchedFrom) {
    if (vertices_.empty())
        return;
    if (!software_) {
        submitGeometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
        return;
    }
    renderGeometrySoftware(texture, stretchedFrom);
}

// The software triangle rasteriser loses precision on large quads (the two halves stop meeting, or
// sample outside the texture), so every quad that is a rectangle of its texture goes through as a blit.
// Sheared quads are left to it, cut into cells small enough where needed.
void SdlRenderer::renderGeometrySoftware(SDL_Texture* texture, Texture* stretchedFrom) {
    int textureW = 0, textureH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    const std::size_t quads = vertices_.size() / 4;
    std::size_t runStart = 0;
    bool modulated = false;
    auto flushRun = [&](std::size_t end) {
        if (end > runStart)
            drawTriangles(texture, vertices_, indices_, runStart * 6, (end - runStart) * 6, false);
        runStart = end + 1;
    };
    for (std::size_t q = 0; q < quads; ++q) {
        const SDL_Vertex* corners = &vertices_[q * 4];
        if (std::optional<RectCopy> copy = RectCopy::fromQuad(corners, textureW, textureH)) {
            flushRun(q);
            if (fillFromTexel(*copy, texture, stretchedFrom) ||
                drawStretched(*copy, corners, texture, stretchedFrom))
                continue;
            SDL_SetTextureColorMod(texture, copy->color.r, copy->color.g, copy->color.b);
            SDL_SetTextureAlphaMod(texture, copy->color.a);
            modulated = true;
            if (copy->angle != 0 || std::lround(copy->destination.w) != copy->source.w ||
                std::lround(copy->destination.h) != copy->source.h)
                cutsInexactly();
            SDL_RenderCopyExF(renderer_, texture, &copy->source, &copy->destination, copy->angle,
                              &copy->centre, copy->flip);
            continue;
        }
        const int cells = QuadGrid::cellsPerSide(corners, textureW, textureH);
        if (cells == 1 && !isQuarterTurn(q))
            continue; // stays in the run
        flushRun(q);
        if (cells == 1) {
            drawTriangles(texture, vertices_, indices_, q * 6, 6, true);
        } else if (cells > 1) {
            gridVertices_.clear();
            gridIndices_.clear();
            QuadGrid::append(corners, cells, gridVertices_, gridIndices_);
            drawTriangles(texture, gridVertices_, gridIndices_, 0, gridIndices_.size(), isQuarterTurn(q));
        }
    }
    flushRun(quads);
    if (modulated) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

// A copy drawn from the texture's rectangle kept at its size and look (see ScaledCopies): stretched,
// tinted, faded, turned and mirrored once, then blitted pixel for pixel, which SDL clips exactly
// wherever it reaches past the output or the clip. A sprite whose opacity changes every frame (a fade)
// is drawn from the copy kept without its opacity, faded by the blit.
bool SdlRenderer::drawStretched(const RectCopy& copy, const SDL_Vertex* corners, SDL_Texture* texture,
                                Texture* stretchedFrom) {
    if (!stretchedFrom)
        return false;
    const int w = static_cast<int>(std::lround(copy.destination.w));
    const int h = static_cast<int>(std::lround(copy.destination.h));
    Upload* up = uploadOf(*stretchedFrom);
    ScaledCopies& copies = texture == up->lightenSource ? up->lightenScaled : up->scaled;
    if (copy.angle != 0 && copy.angle != 90)
        return drawTurnedBySdl(copy, corners, texture, copies, *stretchedFrom, w, h);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool quarterTurn = copy.angle == 90;
    // Where the copy's top-left corner lands: a quarter turn about (k, k) moves the box (RectCopy).
    const SDL_Point at{quarterTurn ? static_cast<int>(std::lround(copy.destination.x - copy.destination.h +
                                                                  2 * copy.centre.x))
                                   : static_cast<int>(std::lround(copy.destination.x)),
                       static_cast<int>(std::lround(copy.destination.y))};
    const bool sameSize = w == copy.source.w && h == copy.source.h;
    const ScaledCopies::Look look{copy.color, quarterTurn, copy.flip};
    auto isPlain = [&](const ScaledCopies::Look& l) {
        return sameSize && !l.quarterTurn && l.flip == SDL_FLIP_NONE && l.color.r == 255 &&
               l.color.g == 255 && l.color.b == 255 && l.color.a == 255;
    };
    if (isPlain(look)) // the texture itself is that copy
        return mode == SDL_BLENDMODE_BLEND && blendHeldPicture(*stretchedFrom, copy.source, at);
    if (const ScaledCopies::Stretched* kept = keptCopy(copies, *stretchedFrom, copy.source, w, h, look)) {
        blitKept(*kept, at, mode, SDL_Color{255, 255, 255, 255});
        return true;
    }
    ScaledCopies::Look unfaded = look;
    unfaded.color.a = 255;
    if (copy.color.a == 255 || isPlain(unfaded))
        return false;
    if (const ScaledCopies::Stretched* kept = keptCopy(copies, *stretchedFrom, copy.source, w, h, unfaded)) {
        blitKept(*kept, at, mode, SDL_Color{255, 255, 255, copy.color.a});
        return true;
    }
    return false;
}

// A translucent picture held in memory, at its own size over the window: blended from its pixels.
bool SdlRenderer::blendHeldPicture(Texture& texture, const SDL_Rect& source, SDL_Point at) {
    if (!targets_.empty() || drawingScratch_ || texture.pixelsReleased())
        return false;
    return OutputBlend::blend(renderer_, texture.image(), source, at);
}

const ScaledCopies::Stretched* SdlRenderer::keptCopy(ScaledCopies& copies, Texture& texture,
                                                     const SDL_Rect& source, int width, int height,
                                                     const ScaledCopies::Look& look) {
    if (painting_)
        painting_->uses.push_back(
            FrameRecord::CopyUse{&copies == &uploadOf(texture)->lightenScaled, source, width, height, look});
    Texture* reread = nullptr;
    const ScaledCopies::Stretched* kept =
        copies.find(renderer_, texture, source, width, height, look, copyBudget_, frameCount_, &reread);
    if (reread)
        reread_.emplace_back(reread);
    return kept;
}

// Pictures read again for their copies are freed again once the frame that needed them is drawn:
// every draw of a picture in that frame (a label's glyphs, each of a screen's buttons) makes its copies
// from one reading, and CopyBudget reads at most one picture again a frame.
void SdlRenderer::freeReread() {
    for (const Ptr<Texture>& texture : reread_)
        texture->releasePixels();
    reread_.clear();
}

// Pixel for pixel, so each part lands where it lies in the whole copy, tinted and faded by colour. Drawn
// plainly over the normal blend, its opaque parts replace what is beneath (row copies) and its parts
// of one alpha are faded as one from the copy without its alpha (see BlitParts).
void SdlRenderer::blitKept(const ScaledCopies::Stretched& kept, SDL_Point at, SDL_BlendMode mode,
                           SDL_Color colour) {
    const bool opaqueCopied = mode == SDL_BLENDMODE_BLEND && colour.a == 255;
    const bool evenFaded = kept.flat && opaqueCopied && colour.r == 255 && colour.g == 255 && colour.b == 255;
    SDL_SetTextureColorMod(kept.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(kept.texture, colour.a);
    if (evenFaded)
        SDL_SetTextureBlendMode(kept.flat, SDL_BLENDMODE_BLEND);
    // A frame painted in a small area blits every part of the draws that reach it: those outside it
    // change nothing and cost a blit each all the same.
    SDL_Rect reach = outputBounds();
    if (!clips_.empty() && !intersect(SDL_Rect(reach), clipInForce(), reach))
        return;
    for (const BlitParts::Part& part : kept.parts) {
        const SDL_Rect to{at.x + kept.offset.x + part.rect.x, at.y + kept.offset.y + part.rect.y, part.rect.w,
                          part.rect.h};
        if (!SDL_HasIntersection(&to, &reach))
            continue;
        if (evenFaded && part.even()) {
            SDL_SetTextureAlphaMod(kept.flat, part.alpha);
            SDL_RenderCopy(renderer_, kept.flat, &part.rect, &to);
            continue;
        }
        SDL_SetTextureBlendMode(kept.texture, part.opaque() && opaqueCopied ? SDL_BLENDMODE_NONE : mode);
        SDL_RenderCopy(renderer_, kept.texture, &part.rect, &to);
    }
}

// A turn of no quarter is SDL's: at rest, from a copy kept turned (SDL's turn, made once); until
// then, or for a blend other than the normal one, SDL turns the plain stretched copy, tinted and faded
// by the blit, every frame. It must lie wholly inside the output and the clip: SDL moves the source of
// a clipped turned blit, which neither copy would follow.
bool SdlRenderer::drawTurnedBySdl(const RectCopy& copy, const SDL_Vertex* corners, SDL_Texture* texture,
                                  ScaledCopies& copies, Texture& stretchedFrom, int width, int height) {
    SDL_Rect visible = outputBounds();
    if (!clips_.empty() && !intersect(SDL_Rect(visible), clips_.back(), visible))
        return false;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = corners[i].position;
        if (p.x < visible.x || p.y < visible.y || p.x > visible.x + visible.w || p.y > visible.y + visible.h)
            return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const SDL_Point at{static_cast<int>(copy.destination.x), static_cast<int>(copy.destination.y)};
    ScaledCopies::Look turnedLook;
    turnedLook.flip = copy.flip;
    turnedLook.angle = copy.angle;
    turnedLook.centre = copy.centre;
    if (mode == SDL_BLENDMODE_BLEND)
        if (const ScaledCopies::Stretched* turned =
                keptCopy(copies, stretchedFrom, copy.source, width, height, turnedLook)) {
            blitKept(*turned, at, mode, copy.color);
            return true;
        }
    if (width == copy.source.w && height == copy.source.h)
        return false;
    const ScaledCopies::Stretched* stretched =
        keptCopy(copies, stretchedFrom, copy.source, width, height, ScaledCopies::Look{});
    if (!stretched)
        return false;
    SDL_SetTextureBlendMode(stretched->texture, mode);
    SDL_SetTextureColorMod(stretched->texture, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(stretched->texture, copy.color.a);
    // The copy holds the box around its visible pixels: mirrored, the box lies mirrored in the whole,
    // and it turns about the same point.
    int boxW = 0, boxH = 0;
    SDL_QueryTexture(stretched->texture, nullptr, nullptr, &boxW, &boxH);
    const int left =
        copy.flip & SDL_FLIP_HORIZONTAL ? width - stretched->offset.x - boxW : stretched->offset.x;
    const int top = copy.flip & SDL_FLIP_VERTICAL ? height - stretched->offset.y - boxH : stretched->offset.y;
    const SDL_FRect box{copy.destination.x + static_cast<float>(left),
                        copy.destination.y + static_cast<float>(top), static_cast<float>(boxW),
                        static_cast<float>(boxH)};
    const SDL_FPoint centre{copy.centre.x - static_cast<float>(left),
                            copy.centre.y - static_cast<float>(top)};
    cutsInexactly();
    SDL_RenderCopyExF(renderer_, stretched->texture, nullptr, &box, copy.angle, &centre, copy.flip);
    return true;
}

// A one-pixel picture stretched over a rectangle (the dim behind every dialog and panel) is one colour:
// a blended fill gives its pixels without a window-sized stretched copy to keep and read every frame.
bool SdlRenderer::fillFromTexel(const RectCopy& copy, SDL_Texture* texture, Texture* stretchedFrom) {
    if (!stretchedFrom || copy.angle != 0 || copy.source.w != 1 || copy.source.h != 1)
        return false;
    const Upload* up = uploadOf(*stretchedFrom);
    if (!up->texel)
        return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE)
        return false;
    SDL_Color colour = tinted(*up->texel, copy.color);
    if (mode == SDL_BLENDMODE_NONE)
        colour.a = 255;
    const Uint8 alpha = colour.a;
    // Whole pixels as SDL's fill takes them.
    const SDL_Rect area{static_cast<int>(copy.destination.x), static_cast<int>(copy.destination.y),
                        std::max(static_cast<int>(copy.destination.w), 1),
                        std::max(static_cast<int>(copy.destination.h), 1)};
    const bool black = colour.r == 0 && colour.g == 0 && colour.b == 0;
    if (alpha != 255 && black && targets_.empty() && !drawingScratch_ &&
        OutputVeil::darken(renderer_, area, alpha))
        return true;
    if (alpha != 255 && dimStrip_.draw(renderer_, area, colour, alpha))
        return true;
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, alpha);
    SDL_RenderFillRect(renderer_, &area);
    return true;
}

// One triangle per call where a pair could be mistaken for an upright rectangle (see isQuarterTurn).
void SdlRenderer::drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                const std::vector<int>& indices, std::size_t first, std::size_t count,
                                bool oneByOne) {
    cutsInexactly(); // SDL may take a pair of them for a stretched blit
    const int vertexCount = static_cast<int>(vertices.size());
    const std::size_t step = oneByOne ? 3 : count;
    for (std::size_t i = first; i < first + count; i += step)
        SDL_RenderGeometry(renderer_, texture, vertices.data(), vertexCount, indices.data() + i,
                           static_cast<int>(std::min(step, first + count - i)));
}

void SdlRenderer::drawQuads(Texture& texture, const TexturedQuad* quads, std::size_t count, BlendFunc blend) {
    if (recordsFrame())
        recordDraw(&texture, blend, quads, count);
    else
        drawQuadsNow(texture, quads, count, blend);
}

void SdlRenderer::drawQuadsNow(Texture& texture, const TexturedQuad* quads, std::size_t count,
                               BlendFunc blend) {
    if (!allOpaque(quads, count)) {
        count = dropTransparent(quads, count, visibleQuads_);
        quads = visibleQuads_.data();
    }
    if (count == 0)
        return;
    if (blend.isLighten()) {
        const LightenPath path = lightenPath();
        if (path != LightenPath::Emulated) {
            SDL_Texture* t = lightenTexture(texture);
            if (!t)
                return;
            const SDL_BlendMode mode =
                path == LightenPath::CustomBlend ? lightenBlendMode() : SDL_BLENDMODE_MUL;
            buildGeometry(texture, quads, count, true, SDL_FPoint{0, 0});
            if (!software_) {
                drawCovered(texture, t, mode, false);
                return;
            }
            countBlendedQuads(quads, count);
            SDL_SetTextureBlendMode(t, mode);
            // Only the multiply blend's source is kept stretched (ScaledCopies::Picture).
            const bool keepStretched = path == LightenPath::MultiplyTransparent && targets_.empty();
            renderGeometry(t, keepStretched ? &texture : nullptr);
        } else {
            countBlendedQuads(quads, count);
            drawLightenEmulated(texture, quads, count);
        }
        return;
    }
    if (!software_ && patchesUsed_ && drawPatched(texture, quads, count, blend))
        return;
    SDL_Texture* t = plainTexture(texture);
    if (!t)
        return;
    // An opaque picture drawn opaque over the normal blend replaces what lies beneath: a plain copy.
    const bool copy = blend == BlendFunc::normal() && uploadOf(texture)->opaque && allOpaque(quads, count);
    const SDL_BlendMode mode = copy                 ? SDL_BLENDMODE_NONE
                               : blend.isAdditive() ? SDL_BLENDMODE_ADD
                                                    : SDL_BLENDMODE_BLEND;
    buildGeometry(texture, quads, count, false, SDL_FPoint{0, 0});
    if (count == 1 && blend == BlendFunc::normal() && veiledByTexel(texture))
        return;
    if (!software_ && !copy) {
        drawCovered(texture, t, mode, blend == BlendFunc::normal());
        return;
    }
    if (!copy)
        countBlendedQuads(quads, count);
    SDL_SetTextureBlendMode(t, mode);
    renderGeometry(t, targets_.empty() ? &texture : nullptr);
}

// The quads built in vertices_, drawn only over the texels that can change a pixel, the opaque ones
// without blending where opaqueAllowed (see CoveredQuads); only what is blended is counted.
void SdlRenderer::drawCovered(Texture& texture, SDL_Texture* t, SDL_BlendMode mode, bool opaqueAllowed) {
    const Upload* up = uploadOf(texture);
    drawCovered(up->coverage ? &*up->coverage : nullptr, texture.pixelsWide(), texture.pixelsHigh(), t, mode,
                opaqueAllowed);
}

void SdlRenderer::drawCovered(const TexelCoverage* coverage, int width, int height, SDL_Texture* t,
                              SDL_BlendMode mode, bool opaqueAllowed) {
    if (!coverageUsed_ || !coverage || coverage->isWhole()) {
        for (std::size_t v = 0; v + 4 <= vertices_.size(); v += 4)
            countBlendedVertices(&vertices_[v]);
        SDL_SetTextureBlendMode(t, mode);
        renderGeometry(t);
        return;
    }
    covered_.build(vertices_, width, height, *coverage, opaqueAllowed);
    const std::vector<SDL_Vertex>& vertices = covered_.vertices();
    const std::vector<int>& indices = covered_.indices();
    for (const CoveredQuads::Draw& draw : covered_.draws()) {
        if (!draw.opaque)
            for (std::size_t i = draw.firstIndex; i < draw.firstIndex + draw.indexCount; i += 6)
                countBlendedVertices(&vertices[static_cast<std::size_t>(indices[i])]);
        SDL_SetTextureBlendMode(t, draw.opaque ? SDL_BLENDMODE_NONE : mode);
        submitGeometry(t, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data() + draw.firstIndex, static_cast<int>(draw.indexCount));
    }
}

void SdlRenderer::countBlendedVertices(const SDL_Vertex* corners) {
    const SDL_FPoint pixels[4] = {corners[0].position, corners[1].position, corners[2].position,
                                  corners[3].position};
    countBlended(pixels, 4);
}

void SdlRenderer::countBlendedQuads(const TexturedQuad* quads, std::size_t count) {
    for (std::size_t q = 0; q < count; ++q) {
        SDL_FPoint pixels[4];
        for (int i = 0; i < 4; ++i)
            pixels[i] = toPixels(quads[q].corners[i].position);
        countBlended(pixels, 4);
    }
}

SDL_Texture* SdlRenderer::scratchTarget(int w, int h) {
    if (scratch_ && scratchW_ >= w && scratchH_ >= h)
        return scratch_;
    destroy(scratch_);
    scratchW_ = std::max(w, scratchW_);
    scratchH_ = std::max(h, scratchH_);
    scratch_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
    return scratch_;
}

// destination × (1 + source) in three passes: the premultiplied source is drawn alone into a scratch
// target, multiplied there by a copy of the destination, and the product is added back.
void SdlRenderer::drawLightenEmulated(Texture& texture, const TexturedQuad* quads, std::size_t count) {
    PointBounds bounds;
    for (std::size_t q = 0; q < count; ++q)
        for (const auto& corner : quads[q].corners)
            bounds.add(toPixels(corner.position));
    const SDL_Rect box = bounds.pixels();
    SDL_Rect area;
    if (!intersect(box, outputBounds(), area))
        return;
    if (!clips_.empty() && !intersect(SDL_Rect(area), clips_.back(), area))
        return;

    flushHeld(); // what lies beneath is read back
    cutsInexactly();
    SurfacePtr under = ImageLoader::createRgba(area.w, area.h);
    SDL_Texture* source = lightenTexture(texture);
    if (!under || !source ||
        SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, under->pixels, under->pitch) != 0)
        return;
    SDL_Texture* underTexture = SDL_CreateTextureFromSurface(renderer_, under.get());
    SDL_Texture* scratch = scratchTarget(area.w, area.h);
    if (!underTexture || !scratch) {
        destroy(underTexture);
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scratch);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    buildGeometry(texture, quads, count, true,
                  SDL_FPoint{static_cast<float>(-area.x), static_cast<float>(-area.y)});
    drawingScratch_ = true;
    renderGeometry(source);
    drawingScratch_ = false;
    SDL_SetTextureBlendMode(underTexture, SDL_BLENDMODE_MOD);
    SDL_Rect local{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer_, underTexture, nullptr, &local);

    SDL_SetRenderTarget(renderer_, previous);
    applyClip();
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_ADD);
    SDL_RenderCopy(renderer_, scratch, &local, &area);
    SDL_DestroyTexture(underTexture);
}

bool SdlRenderer::beginTarget(Texture& target) {
    Upload* up = uploadOf(target);
    if (!up->target)
        up->target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       target.pixelsWide(), target.pixelsHigh());
    if (!up->target)
        return false;
    targets_.push_back(
        TargetState{&target, SDL_GetRenderTarget(renderer_), viewSize_, scaleX_, scaleY_, clips_});
    SDL_SetRenderTarget(renderer_, up->target);
    viewSize_ = target.getContentSize();
    scaleX_ = scaleY_ = 1.0f;
    clips_.clear();
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::endTarget() {
    if (targets_.empty())
        return;
    TargetState state = targets_.back();
    // Blending onto transparent black leaves premultiplied colour behind; the texture keeps straight alpha.
    Image pixels = captureImage();
    ImageLoader::unpremultiply(pixels);
    TargetAttachment::release(renderer_); // the target is destroyed with the upload replaceImage drops
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, state.previous);
    viewSize_ = state.viewSize;
    scaleX_ = state.scaleX;
    scaleY_ = state.scaleY;
    clips_ = state.clips;
    applyClip();
    if (pixels.hasPixels())
        state.texture->replaceImage(std::move(pixels));
}

void SdlRenderer::finish() {
    if (targets_.empty())
        flushHeld();
    SDL_RenderFlush(renderer_);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

SurfacePtr SdlRenderer::capture() {
    if (targets_.empty())
        flushHeld();
    SDL_Rect area = outputBounds();
    SurfacePtr out = ImageLoader::createRgba(area.w, area.h);
    if (!out || !readPixels(area, out->pixels, out->pitch))
        return nullptr;
    return out;
}

Image SdlRenderer::captureImage() {
    if (targets_.empty())
        flushHeld();
    SDL_Rect area = outputBounds();
    Image out(area.w, area.h);
    if (!out.hasPixels() || !readPixels(area, out.pixels.data(), out.pitch()))
        return Image();
    return out;
}

// A GL renderer reads into a buffer of its own the size of what is asked, and the driver may stage it
// once more: a window or a board picture read at once holds two more copies of it for a moment. Read a
// band of rows at a time, each straight into its place, those copies stay small.
bool SdlRenderer::readPixels(const SDL_Rect& area, void* pixels, int pitch) {
    const int band = software_ ? area.h : kReadBandRows;
    auto* rows = static_cast<std::uint8_t*>(pixels);
    for (int top = 0; top < area.h; top += band) {
        const SDL_Rect part{area.x, area.y + top, area.w, std::min(band, area.h - top)};
        if (SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_RGBA32,
                                 rows + static_cast<std::ptrdiff_t>(top) * pitch, pitch) != 0)
            return false;
    }
    return true;
}

} // namespace engine::sdl
