// How the software renderer's kept copies are cut into blits, and turned once as SDL turns them.
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/sdl/BakedLook.h"
#include "engine/sdl/BlitParts.h"
#include "engine/sdl/CopyBudget.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/ScaledCopies.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::sdl::BakedLook;
using engine::sdl::BlitParts;
using engine::sdl::ImageLoader;
using engine::sdl::ScaledCopies;
using engine::sdl::SurfacePtr;

namespace {

std::uint8_t* pixelAt(SDL_Surface& s, int x, int y) {
    return static_cast<std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
}

using Painter = std::function<SDL_Color(int x, int y)>;

SurfacePtr painted(int w, int h, const Painter& paint) {
    SurfacePtr s = ImageLoader::createRgba(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = paint(x, y);
            std::uint8_t* p = pixelAt(*s, x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return s;
}

// Every pixel that can change what lies beneath is in exactly one part, no part reaches outside the
// picture or overlaps another, and every pixel of a part of one alpha (opaque or not) has that alpha.
void expectSound(SDL_Surface& s, const std::vector<BlitParts::Part>& parts, bool byColour) {
    std::vector<int> cover(static_cast<std::size_t>(s.w * s.h), 0);
    for (const BlitParts::Part& part : parts) {
        ASSERT_TRUE(part.rect.x >= 0 && part.rect.y >= 0 && part.rect.x + part.rect.w <= s.w &&
                    part.rect.y + part.rect.h <= s.h);
        for (int y = part.rect.y; y < part.rect.y + part.rect.h; ++y)
            for (int x = part.rect.x; x < part.rect.x + part.rect.w; ++x) {
                ++cover[static_cast<std::size_t>(y * s.w + x)];
                if (part.alpha != 0) {
                    EXPECT_EQ(pixelAt(s, x, y)[3], part.alpha) << "at " << x << "," << y;
                }
            }
    }
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const std::uint8_t* p = pixelAt(s, x, y);
            const bool shows = byColour ? (p[0] | p[1] | p[2]) != 0 : p[3] != 0;
            const int times = cover[static_cast<std::size_t>(y * s.w + x)];
            EXPECT_TRUE(times <= 1 && (!shows || times == 1)) << "at " << x << "," << y << ": " << times;
        }
}

struct PartsCase {
    std::string name;
    int w, h;
    Painter paint;
    bool byColour;
    std::vector<BlitParts::Part> expected;
};

bool between(int v, int from, int to) {
    return v >= from && v < to;
}

TEST(BlitParts, CutsBandsIntoClearOpaqueEvenAndBlendedRuns) {
    const SDL_Color soft{200, 100, 50, 128}, solid{10, 20, 30, 255}, clear{90, 90, 90, 0};
    const Uint8 blended = 0, opaque = 255;
    const std::vector<PartsCase> cases = {
        {"an opaque picture narrower than a run is one opaque part",
         20,
         40,
         [&](int, int) { return solid; },
         false,
         {{{0, 0, 20, 40}, opaque}}},
        {"a translucent panel of one alpha is one part of that alpha",
         100,
         40,
         [&](int, int) { return soft; },
         false,
         {{{0, 0, 100, 40}, 128}}},
        {"a wide opaque middle between narrow soft edges is copied apart, one part down the bands",
         200,
         40,
         [&](int x, int) { return between(x, 10, 190) ? solid : soft; },
         false,
         {{{0, 0, 10, 40}, blended}, {{10, 0, 180, 40}, opaque}, {{190, 0, 10, 40}, blended}}},
        {"a short opaque run between wide soft ones is blended",
         100,
         16,
         [&](int x, int) { return between(x, 40, 60) ? solid : soft; },
         false,
         {{{0, 0, 40, 16}, 128}, {{40, 0, 20, 16}, blended}, {{60, 0, 40, 16}, 128}}},
        {"one pixel short of opaque in one row keeps its column blended",
         64,
         16,
         [&](int x, int y) {
             return x == 30 && y == 7 ? SDL_Color{10, 20, 30, 254} : solid;
         },
         false,
         {{{0, 0, 31, 16}, blended}, {{31, 0, 33, 16}, opaque}}},
        {"rows of two alphas in one band are blended",
         64,
         16,
         [&](int, int y) {
             return SDL_Color{10, 20, 30, static_cast<Uint8>(y < 8 ? 100 : 120)};
         },
         false,
         {{{0, 0, 64, 16}, blended}}},
        {"a wide clear gap is left out, a narrow one blended, clear edges trimmed",
         300,
         16,
         [&](int x, int) {
             return between(x, 3, 50) || between(x, 150, 170) || between(x, 190, 297) ? soft : clear;
         },
         false,
         {{{3, 0, 47, 16}, 128}, {{150, 0, 40, 16}, blended}, {{190, 0, 107, 16}, 128}}},
        {"the lighten source: black changes nothing, and no part has one alpha",
         100,
         20,
         [&](int x, int y) {
             return between(x, 20, 80) && y >= 4 ? SDL_Color{60, 70, 80, 0} : SDL_Color{0, 0, 0, 0};
         },
         true,
         {{{20, 0, 60, 20}, blended}}},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr s = painted(c.w, c.h, c.paint);
        const std::vector<BlitParts::Part> parts = BlitParts::of(*s, c.byColour);
        expectSound(*s, parts, c.byColour);
        ASSERT_EQ(parts.size(), c.expected.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const SDL_Rect& got = parts[i].rect;
            const SDL_Rect& want = c.expected[i].rect;
            EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
                << "part " << i << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
            EXPECT_EQ(parts[i].alpha, c.expected[i].alpha) << "part " << i;
        }
    }
}

TEST(BlitParts, AnyPictureIsCoveredSoundly) {
    // A round soft-edged blob with an opaque core and a hole, across bands of every kind.
    SurfacePtr s = painted(150, 101, [](int x, int y) {
        const int dx = x - 70, dy = y - 48, d2 = dx * dx + dy * dy;
        const int a = d2 < 100 ? 0 : d2 < 1600 ? 255 : d2 < 2500 ? (2500 - d2) * 255 / 900 : 0;
        return SDL_Color{static_cast<Uint8>(x), static_cast<Uint8>(y), 90, static_cast<Uint8>(a)};
    });
    expectSound(*s, BlitParts::of(*s, false), false);
}

// What SDL's software renderer draws for a picture turned by an angle over a background, and the same
// picture turned once by turnBySdl and blitted upright where it says: the same pixels, smooth or not,
// mirrored or not, about the middle or another point, tinted and faded.
TEST(BakedLook, APictureTurnedOnceByTurnBySdlBlitsAsSdlsTurnedBlitDraws) {
    SurfacePtr picture = painted(40, 30, [](int x, int y) {
        const auto a = static_cast<Uint8>(x < 3 || y > 26 ? 0 : (x * 37 + y * 11) % 256);
        return SDL_Color{static_cast<Uint8>(x * 6), static_cast<Uint8>(250 - y * 8),
                         static_cast<Uint8>(x * y), a};
    });
    auto background = [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 2), 120, 255};
    };
    struct Turn {
        double angle;
        SDL_FPoint centre;
        SDL_RendererFlip flip;
        bool smooth;
        SDL_Color modulation;
    };
    const SDL_Color plain{255, 255, 255, 255};
    for (const Turn& t :
         {Turn{30, {20, 15}, SDL_FLIP_NONE, true, plain}, Turn{30, {20, 15}, SDL_FLIP_NONE, false, plain},
          Turn{-17.5, {5, 25}, SDL_FLIP_HORIZONTAL, true, SDL_Color{100, 200, 255, 180}},
          Turn{212, {20, 15}, SDL_FLIP_VERTICAL, false, SDL_Color{255, 255, 255, 90}}}) {
        SCOPED_TRACE("turned " + std::to_string(t.angle) + (t.smooth ? " smoothly" : ""));
        auto draw = [&](const std::function<void(SDL_Renderer*, SDL_Texture*, const SDL_FRect&)>& blit,
                        SDL_Surface& what) {
            SurfacePtr frame = painted(100, 100, background);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.get());
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, &what);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(texture, t.modulation.r, t.modulation.g, t.modulation.b);
            SDL_SetTextureAlphaMod(texture, t.modulation.a);
            blit(renderer, texture,
                 SDL_FRect{30, 35, static_cast<float>(what.w), static_cast<float>(what.h)});
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            return frame;
        };
        SurfacePtr bySdl = draw(
            [&](SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& at) {
                SDL_RenderCopyExF(r, tex, nullptr, &at, t.angle, &t.centre, t.flip);
            },
            *picture);
        SDL_Point topLeft{0, 0};
        SurfacePtr turned = BakedLook::turnBySdl(*picture, t.angle, t.centre, t.flip, t.smooth, topLeft);
        ASSERT_TRUE(turned);
        SurfacePtr kept = draw(
            [&](SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& at) {
                const SDL_Rect to{static_cast<int>(at.x) + topLeft.x, static_cast<int>(at.y) + topLeft.y,
                                  turned->w, turned->h};
                SDL_RenderCopy(r, tex, nullptr, &to);
            },
            *turned);
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += std::memcmp(pixelAt(*bySdl, x, y), pixelAt(*kept, x, y), 4) != 0;
        EXPECT_EQ(differing, 0);
    }
}

// Kept copies made on a software renderer of their own.
class OnARenderer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        harness = std::make_unique<testsupport::RenderHarness>(100, 100);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }
    SDL_Renderer* renderer() { return harness->renderer().sdlRenderer(); }

    std::unique_ptr<testsupport::RenderHarness> harness;
};

// Copies of a picture from a file whose pixels were freed after its upload, made as the frames ask.
class CopiesOfAFile : public OnARenderer {
protected:
    void SetUp() override {
        OnARenderer::SetUp();
        if (HasFatalFailure())
            return;
        const std::string path = ::testing::TempDir() + "kept_copy_reread.png";
        std::string error;
        ASSERT_TRUE(engine::Backend::current().savePng(
            rendertest::halves(40, 40, engine::Color4B(255, 0, 0, 255), engine::Color4B(0, 0, 255, 255))
                ->image(),
            path, &error))
            << error;
        texture = engine::TextureCache::instance().addImage(path);
        ASSERT_TRUE(texture);
        texture->releasePixels(); // as after its upload
    }
    void TearDown() override {
        copies.destroyAll();
        texture = nullptr;
        engine::TextureCache::instance().removeAllTextures();
        harness.reset();
    }
    bool kept(int size, std::uint64_t frame) {
        engine::Texture* reread = nullptr;
        const bool found = copies.find(renderer(), *texture, SDL_Rect{0, 0, 40, 40}, size, size,
                                       ScaledCopies::Look{}, budget, frame, &reread) != nullptr;
        if (reread)
            reread->releasePixels(); // as at the end of the frame
        return found;
    }

    engine::Ptr<engine::Texture> texture;
    ScaledCopies copies;
    engine::sdl::CopyBudget budget{32 << 20};
};

// A picture from a file is read again for its copies, then not again for a while, so that a pulsing
// label does not stall a frame on its atlas every time it comes back to a size. A size held frame
// after frame (a dialog come to rest after its entrance) is made well before that while; one asked
// for only now and then is not.
TEST_F(CopiesOfAFile, ALookHeldFrameAfterFrameHasItsPictureReadAgainSooner) {
    EXPECT_FALSE(kept(60, 1));
    EXPECT_TRUE(kept(60, 2)) << "read again for its first copy";
    std::uint64_t heldMadeAt = 0;
    for (std::uint64_t frame = 3; frame < 110; ++frame) {
        kept(60, frame);
        if (frame % 2 == 1) {
            EXPECT_FALSE(kept(50, frame)) << "asked for every other frame, in frame " << frame;
        }
        if (!heldMadeAt && kept(70, frame))
            heldMadeAt = frame;
    }
    EXPECT_GT(heldMadeAt, 3u);
    EXPECT_LT(heldMadeAt, 110u);
}

// A look refused early in a frame stays refused to its end, though the picture is read again later in
// it for another look: a frame painted again (whole, or where a copy came) draws from the same copies.
TEST_F(CopiesOfAFile, ALookRefusedInAFrameStaysRefusedInIt) {
    auto other = rendertest::solid(20, 20, engine::Color4B(200, 100, 50, 255));
    ScaledCopies otherCopies;
    auto otherKept = [&](std::uint64_t frame) {
        return otherCopies.find(renderer(), *other, SDL_Rect{0, 0, 20, 20}, 50, 50, ScaledCopies::Look{},
                                budget, frame, nullptr) != nullptr;
    };
    const int large = 1100; // more than a frame may make after another copy
    otherKept(1);
    kept(large, 1);
    kept(60, 1);
    EXPECT_TRUE(otherKept(2));
    EXPECT_FALSE(kept(large, 2)) << "a copy was made in this frame already";
    EXPECT_TRUE(kept(60, 2)) << "its picture read again";
    EXPECT_FALSE(kept(large, 2)) << "refused earlier in this frame";
    otherCopies.destroyAll();
}

// Copies of a 20 x 20 picture drawn at 30 x 30, turned by an angle about their middle.
class TurnedCopies : public OnARenderer {
protected:
    void SetUp() override {
        OnARenderer::SetUp();
        texture = rendertest::solid(20, 20, engine::Color4B(200, 100, 50, 255));
    }
    bool kept(ScaledCopies& copies, engine::sdl::CopyBudget& budget, double angle, std::uint64_t frame) {
        ScaledCopies::Look look;
        look.angle = angle;
        look.centre = SDL_FPoint{15, 15};
        return copies.find(renderer(), *texture, SDL_Rect{0, 0, 20, 20}, 30, 30, look, budget, frame,
                           nullptr) != nullptr;
    }

    engine::Ptr<engine::Texture> texture;
};

// A picture turning through angles it comes back to (a wobble, a spinner) would keep a turned copy
// for every angle: only two of one rectangle are kept, and an upright copy besides.
TEST_F(TurnedCopies, OnlyTwoAnglesOfARectangleAreKept) {
    ScaledCopies copies;
    engine::sdl::CopyBudget budget(32 << 20);
    const double angles[] = {0, 10, 20, 30, 40};
    int keptAtTheEnd = 0;
    for (std::uint64_t frame = 1; frame <= 20; ++frame)
        for (double angle : angles)
            keptAtTheEnd += kept(copies, budget, angle, frame) && frame == 20;
    EXPECT_EQ(keptAtTheEnd, 3) << "the upright copy and two turned ones";
    copies.destroyAll();
}

// A turned copy holds the box around the turned picture, larger than the size asked for: the budget
// counts what it holds, and a copy that does not fit is not kept.
TEST_F(TurnedCopies, ATurnedCopyIsCountedForTheBoxItHolds) {
    constexpr std::size_t asked = 30 * 30 * 4;
    for (const std::size_t limit : {asked + 100, asked * 4}) {
        SCOPED_TRACE("a budget of " + std::to_string(limit));
        ScaledCopies copies;
        engine::sdl::CopyBudget budget(limit);
        kept(copies, budget, 30, 1);
        const bool fits = limit > asked * 2;
        EXPECT_EQ(kept(copies, budget, 30, 2), fits);
        EXPECT_LE(budget.used(), budget.limit());
        if (fits) {
            EXPECT_GT(budget.used(), asked) << "the turned box is larger than 30 x 30";
        } else {
            EXPECT_EQ(budget.used(), 0u);
        }
        copies.destroyAll();
    }
}

} // namespace
