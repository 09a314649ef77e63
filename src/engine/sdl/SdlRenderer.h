#pragma once

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/sdl/CopyBudget.h"
#include "engine/sdl/CoveredQuads.h"
#include "engine/sdl/DimStrip.h"
#include "engine/sdl/FrameCommands.h"
#include "engine/sdl/FrameRecord.h"
#include "engine/sdl/RectCopy.h"
#include "engine/sdl/ScaledCopies.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine::sdl {

// engine::Renderer on an SDL_Renderer (not owned; destroy this first). Maps view coordinates (y up,
// in points) to the output's pixels, uploads textures on demand, draws quads with SDL_RenderGeometry
// (or, on the software renderer, as blits wherever a quad is a rectangle of its texture) and draws the
// lighten blend natively: as a custom blend mode where the SDL renderer takes one, else as SDL's
// multiply blend with a transparent source (src × dst + dst × (1 − 0) is dst × (1 + src)); it is
// emulated only on a renderer with neither. On a GPU renderer a quad is drawn only over the texels that
// can change a pixel, and over its opaque ones without blending (CoveredQuads); the frame's drawing is
// held until it ends, so that a black veil over all of it darkens it instead (FrameCommands). On the
// software renderer, whose output keeps its pixels from frame to frame, the frame's draws are held
// too and only the parts of the output where they differ from the frame before are painted again
// (FrameRecord, RepaintAreas): a screen at rest with one small animation costs that animation.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    // The size of the view in points; output pixels are spread over it.
    void setViewSize(Size points);
    Size viewSize() const { return viewSize_; }
    // Colour the frame starts with.
    void setClearColor(Color4B color) { clearColor_ = color; }
    // With false, endFrame leaves the picture for captureFrame and does not present it.
    void setPresentEnabled(bool on) { present_ = on; }

    void beginFrame() override;
    void endFrame() override;
    void fillRect(const AffineTransform& world, Size size, Color4B color) override;
    void pushClip(Rect worldRect) override;
    void popClip() override;
    void drawQuads(Texture& texture, const TexturedQuad* quads, std::size_t count, BlendFunc blend) override;
    bool beginTarget(Texture& target) override;
    void endTarget() override;

    // The pixels of the current target (the frame, or a render texture being drawn), RGBA.
    SurfacePtr capture();
    Image captureImage();
    // Waits until every queued drawing command has reached the pixels (for timing).
    void finish();
    // How the lighten blend is drawn here; tests force the emulation to compare it with the others.
    enum class LightenPath { CustomBlend, MultiplyTransparent, Emulated };
    LightenPath lightenPath();
    void setLightenEmulationForced(bool forced) { forceEmulation_ = forced; }
    // With false, a GPU renderer draws every quad whole and blended (tests compare the two).
    void setCoverageUsed(bool used) { coverageUsed_ = used; }
    // With false, a GPU renderer uploads pictures it has not drawn yet whole (see PatchedTexture).
    void setPatchesUsed(bool used) { patchesUsed_ = used; }
    // Pixels of the frame's output covered by blended drawing since beginFrame (each layer counted
    // again); opaque copies, and texels left out or drawn without blending, are not counted. Divided
    // by the output's area: the blended overdraw.
    double blendedPixels() const { return blendedPixels_; }
    // With true, the software renderer paints every frame whole (benchmarks and tests compare the two).
    void setRepaintWhole(bool whole) { repaintWhole_ = whole; }
    // The share of the output the last software frame painted (1: all of it).
    double repaintedShare() const { return repaintedShare_; }
    // Frames begun on the output (not counting drawing into textures).
    std::uint64_t frameCount() const { return frameCount_; }
    // Paints the last software frame again, whole, from the draws it was asked for: what painting only
    // where it changed must have given (tests compare the two). Its pictures are held for it only while
    // setLastFrameKept(true): otherwise a frame lets go of them once painted, so that the pictures of
    // a screen left are released with the screen. False when there is no such frame.
    void setLastFrameKept(bool kept) { lastFrameKept_ = kept; }
    bool repaintLastFrameWhole();

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    std::uint64_t id() const { return id_; }

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

private:
    struct TargetState {
        Texture* texture;
        SDL_Texture* previous;
        Size viewSize;
        float scaleX, scaleY;
        std::vector<SDL_Rect> clips;
    };

    struct Upload;
    // A software frame's draws: held until it ends, painted while it ends, or painted as they come
    // once something had to see the frame before its end (a read-back).
    enum class FrameMode { None, Held, Painting, Immediate };
    static int SDLCALL watchEvents(void* self, SDL_Event* event);
    bool recordsFrame() const;
    void recordDraw(Texture* texture, BlendFunc blend, const TexturedQuad* quads, std::size_t count);
    SDL_Rect boundsOf(const TexturedQuad* quads, std::size_t count) const;
    void paintRecorded();
    void coverInexactDraws(RepaintAreas& areas);
    void paintAreas(const RepaintAreas& areas);
    void paintArea(FrameRecord& record, const SDL_Rect& area);
    bool replacedByFirstDraw(const FrameRecord& record, const SDL_Rect& area);
    void paintDraw(const FrameRecord& record, FrameRecord::Draw& draw, const SDL_Rect* area);
    void keepUnpaintedCopies(RepaintAreas& newLooks);
    void retireRecord(double share);
    void paintHeldNow();
    void flushHeld();
    void cutsInexactly();
    void fillNow(const TexturedQuad& quad);
    void drawQuadsNow(Texture& texture, const TexturedQuad* quads, std::size_t count, BlendFunc blend);
    SDL_FPoint toPixels(Vec2 p) const;
    SDL_Texture* plainTexture(Texture& texture);
    SDL_Texture* readableTexture(SDL_Surface* pixels);
    bool readBack(SDL_Texture* texture, Image& into);
    void giveBackLentPixels();
    SDL_Texture* uploadInStrips(const Texture& texture);
    SDL_Texture* lightenUpload(Texture& texture, Uint8 alpha);
    SDL_Texture* lightenTexture(Texture& texture);
    Upload* uploadOf(Texture& texture);
    void buildGeometry(Texture& texture, const TexturedQuad* quads, std::size_t count, bool premultiplyColor,
                       SDL_FPoint offset);
    void buildGeometry(int width, int height, const TexturedQuad* quads, std::size_t count,
                       bool premultiplyColor, SDL_FPoint offset);
    bool drawPatched(Texture& texture, const TexturedQuad* quads, std::size_t count, BlendFunc blend);
    bool surveyForPatches(Upload& upload, Texture& texture);
    // stretchedFrom: the texture whose plain upload is drawn, for its stretched copies (or null).
    void renderGeometry(SDL_Texture* texture, Texture* stretchedFrom = nullptr);
    void renderGeometrySoftware(SDL_Texture* texture, Texture* stretchedFrom);
    bool fillFromTexel(const RectCopy& copy, SDL_Texture* texture, Texture* stretchedFrom);
    bool drawStretched(const RectCopy& copy, const SDL_Vertex* corners, SDL_Texture* texture,
                       Texture* stretchedFrom);
    bool drawTurnedBySdl(const RectCopy& copy, const SDL_Vertex* corners, SDL_Texture* texture,
                         ScaledCopies& copies, Texture& stretchedFrom, int width, int height);
    bool blendHeldPicture(Texture& texture, const SDL_Rect& source, SDL_Point at);
    const ScaledCopies::Stretched* keptCopy(ScaledCopies& copies, Texture& texture, const SDL_Rect& source,
                                            int width, int height, const ScaledCopies::Look& look);
    void freeReread();
    void blitKept(const ScaledCopies::Stretched& kept, SDL_Point at, SDL_BlendMode mode, SDL_Color colour);
    void drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices, std::size_t first, std::size_t count, bool oneByOne);
    bool isQuarterTurn(std::size_t quad) const;
    void drawLightenEmulated(Texture& texture, const TexturedQuad* quads, std::size_t count);
    SDL_Rect outputBounds() const;
    void countBlended(const SDL_FPoint* corners, int n);
    void countBlendedQuads(const TexturedQuad* quads, std::size_t count);
    void countBlendedVertices(const SDL_Vertex* corners);
    void keepCoverage(Upload& upload, Texture& texture);
    void drawCovered(Texture& texture, SDL_Texture* t, SDL_BlendMode mode, bool opaqueAllowed);
    void drawCovered(const TexelCoverage* coverage, int width, int height, SDL_Texture* t, SDL_BlendMode mode,
                     bool opaqueAllowed);
    bool holdsFrame() const;
    void flushFrame();
    void submitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount);
    bool veiledFrame(const SDL_FPoint* corners, SDL_Color colour);
    bool veiledByTexel(Texture& texture);
    SDL_Rect clipInForce() const;
    SDL_Texture* scratchTarget(int w, int h);
    bool readPixels(const SDL_Rect& area, void* pixels, int pitch);
    static constexpr int kReadBandRows = 64;
    // Rows (or columns) of a picture uploaded from its file at a time: 300 KB of a 1080-pixel side.
    static constexpr int kStripLines = 64;
    void applyClip();
    void updateScale();

    SDL_Renderer* renderer_;
    std::uint64_t id_;
    Size viewSize_;
    float scaleX_ = 1, scaleY_ = 1;
    Color4B clearColor_{0, 0, 0, 255};
    bool present_ = true;
    bool forceEmulation_ = false;
    bool coverageUsed_ = true;
    bool patchesUsed_ = true;
    bool software_ = false;
    // A GPU renderer whose target textures keep their contents: pictures made in memory give up their
    // pixels to readable uploads (lenders_), and get them back when they need them or the renderer goes.
    std::atomic<bool> lendsPixels_{false};
    std::unordered_set<Upload*> lenders_;
    int lightenProbe_ = -1; // a LightenPath once tried
    double blendedPixels_ = 0;
    std::vector<SDL_Rect> clips_;
    std::vector<TargetState> targets_;
    std::vector<TexturedQuad> visibleQuads_;
    std::vector<TexturedQuad> cutQuads_, patchedQuads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> gridVertices_;
    std::vector<int> gridIndices_;
    CoveredQuads covered_;
    FrameCommands frame_;         // the frame's drawing on a GPU renderer, until it ends
    bool drawingScratch_ = false; // into the lighten emulation's scratch target, not the frame
    std::vector<SDL_Rect> veilBlended_;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    // Software renderer: what its kept copies may hold, the frame being drawn (for their use), and
    // the strip a translucent fill is blitted from.
    CopyBudget copyBudget_;
    std::uint64_t frameCount_ = 0;
    DimStrip dimStrip_;
    std::vector<Ptr<Texture>> reread_;
    // Software renderer: this frame's draws and the frame before's (see FrameRecord).
    FrameRecord record_, before_;
    bool beforePainted_ = false; // before_ is what the output shows
    FrameMode frameMode_ = FrameMode::None;
    FrameRecord::Draw* painting_ = nullptr;
    std::atomic<bool> surfaceLost_{false}; // the window's surface was made again
    bool repaintWhole_ = false;
    bool lastFrameKept_ = false;
    double repaintedShare_ = 1;
};

} // namespace engine::sdl
