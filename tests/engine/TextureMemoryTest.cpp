// Pictures from files give up their copy in memory once the renderer has uploaded them (issue 25,
// item 5) and read the file again whenever the pixels are needed: by readPixel, another renderer or
// a lighten upload. Pictures made in code and render textures keep theirs on the software renderer;
// on a GL renderer they give them up to an upload that can be read back.
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"

#include "engine/Backend.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::Color4B;

namespace {

// An 8 × 8 picture, red on the left half and blue on the right, written as a PNG file.
std::string writeHalves(const std::string& name) {
    std::string path = ::testing::TempDir() + name;
    auto t = rendertest::halves(8, 8, Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    std::string error;
    EXPECT_TRUE(engine::Backend::current().savePng(t->image(), path, &error)) << error;
    return path;
}

engine::Ptr<engine::Node> scaledSprite(engine::Texture* t,
                                       engine::BlendFunc blend = engine::BlendFunc::normal()) {
    auto root = engine::Node::create();
    auto s = engine::Sprite::createWithTexture(t);
    s->setAnchorPoint(engine::Vec2(0, 0));
    s->setScale(10);
    s->setBlendFunc(blend);
    root->addChild(s);
    return root;
}

// Every byte different from its neighbours, alpha 0 under colour included, so that a read-back in the
// wrong order, layout or alpha shows.
engine::Image pattern(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 5 + 3);
            p[2] = static_cast<std::uint8_t>(x * y + 11);
            p[3] = static_cast<std::uint8_t>(x + 2 * y);
        }
    return image;
}

std::vector<uint8_t> framePixels(const testsupport::RenderHarness& harness) {
    const SDL_Surface* frame = harness.frame();
    if (!frame)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(frame->pixels);
    return std::vector<uint8_t>(bytes, bytes + static_cast<std::ptrdiff_t>(frame->pitch) * frame->h);
}

// The framebuffers of the GL context current, asked directly: which one is bound and what is attached
// to one of them.
class GlFramebuffers {
public:
    GlFramebuffers()
        : getInteger_(reinterpret_cast<GetInteger>(SDL_GL_GetProcAddress("glGetIntegerv"))),
          bind_(reinterpret_cast<Bind>(SDL_GL_GetProcAddress("glBindFramebuffer"))),
          attachment_(
              reinterpret_cast<Attachment>(SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"))) {}
    bool ok() const { return getInteger_ && bind_ && attachment_; }
    int bound() const {
        int framebuffer = 0;
        getInteger_(kFramebufferBinding, &framebuffer);
        return framebuffer;
    }
    // The texture attached as framebuffer's colour, 0 for none.
    int attachedTo(int framebuffer) const {
        const int previous = bound();
        bind_(kFramebuffer, static_cast<unsigned>(framebuffer));
        int texture = -1;
        attachment_(kFramebuffer, kColourAttachment, kAttachedName, &texture);
        bind_(kFramebuffer, static_cast<unsigned>(previous));
        return texture;
    }

private:
    using GetInteger = void(SDLCALL*)(unsigned, int*);
    using Bind = void(SDLCALL*)(unsigned, unsigned);
    using Attachment = void(SDLCALL*)(unsigned, unsigned, unsigned, int*);
    static constexpr unsigned kFramebuffer = 0x8D40, kFramebufferBinding = 0x8CA6, kColourAttachment = 0x8CE0,
                              kAttachedName = 0x8CD1;
    GetInteger getInteger_;
    Bind bind_;
    Attachment attachment_;
};

class TextureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        harness = std::make_unique<testsupport::RenderHarness>(100, 100);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }
    void TearDown() override {
        harness.reset();
        engine::TextureCache::instance().removeAllTextures();
        engine::Director::reset();
    }
    std::unique_ptr<testsupport::RenderHarness> harness;
};

class GlTextureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        harness = std::make_unique<testsupport::RenderHarness>(100, 100, "opengles2");
        if (!harness->ok())
            GTEST_SKIP() << "no GL renderer: " << harness->error();
    }
    void TearDown() override {
        harness.reset();
        engine::Director::reset();
    }
    std::unique_ptr<testsupport::RenderHarness> harness;
};

} // namespace

// A render texture's pixels are made when first asked for: drawing into it replaces them anyway.
TEST_F(TextureMemoryTest, ARenderTextureHoldsNoPixelsUntilTheyAreAskedFor) {
    const std::size_t before = engine::Texture::bytesHeld();
    auto rt = engine::RenderTexture::create(64, 32);
    ASSERT_TRUE(rt);
    EXPECT_EQ(engine::Texture::bytesHeld(), before);
    EXPECT_TRUE(rt->getTexture()->hasPixels());
    uint8_t rgba[4] = {1, 1, 1, 1};
    ASSERT_TRUE(rt->readPixel(63, 31, rgba));
    EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(engine::Texture::bytesHeld(), before + 64 * 32 * 4);

    auto drawn = engine::RenderTexture::create(16, 16);
    ASSERT_TRUE(drawn && drawn->begin());
    drawn->render(scaledSprite(rendertest::solid(4, 4, Color4B(0, 255, 0, 255))));
    drawn->end();
    ASSERT_TRUE(drawn->readPixel(5, 5, rgba));
    EXPECT_EQ(rgba[1], 255);
}

// Sizes that are not a whole number of the read-back's bands, and one taller than a band.
TEST_F(GlTextureMemoryTest, APictureMadeInMemoryGivesItsPixelsToTheUploadAndGetsThemBackExactly) {
    for (auto [w, h] : {std::pair{37, 23}, std::pair{5, 150}}) {
        const engine::Image original = pattern(w, h);
        engine::Ptr<engine::Texture> t = engine::Texture::createWithImage(original);
        const std::size_t held = engine::Texture::bytesHeld();
        harness->draw(scaledSprite(t));
        EXPECT_TRUE(t->pixelsReleased()) << w << " x " << h;
        EXPECT_EQ(engine::Texture::bytesHeld(), held - original.pixels.size());

        uint8_t rgba[4] = {};
        ASSERT_TRUE(t->readPixel(w - 1, h - 1, rgba));
        EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4),
                  std::vector<uint8_t>(original.row(h - 1) + (w - 1) * 4, original.row(h - 1) + w * 4));
        EXPECT_EQ(t->image().pixels, original.pixels) << w << " x " << h;
        EXPECT_FALSE(t->pixelsReleased());
    }
}

// The lighten upload of a picture that gave up its pixels reads them back in the middle of a frame,
// inside a clip: what is drawn must be what pixels still in memory draw.
TEST_F(GlTextureMemoryTest, AFrameIsTheSameWhetherItsPicturesGaveUpTheirPixelsOrNot) {
    auto scene = [](engine::Texture* t) {
        auto root = engine::Node::create();
        root->addChild(engine::LayerColor::create(Color4B(90, 120, 60, 255), engine::Size(100, 100)));
        root->addChild(scaledSprite(t));
        auto clip = engine::ScrollView::create(engine::Size(50, 60));
        clip->setPosition(30, 20);
        auto lightened = engine::Sprite::createWithTexture(t);
        lightened->setScale(3);
        lightened->setPosition(20, 20);
        lightened->setBlendFunc(engine::BlendFunc::lighten());
        clip->addChild(lightened);
        auto after = engine::Sprite::createWithTexture(rendertest::solid(40, 40, Color4B(200, 30, 30, 160)));
        after->setPosition(40, 40);
        clip->addChild(after);
        root->addChild(clip);
        return root;
    };
    auto inMemory = [] { return engine::Texture::createWithImage(pattern(20, 20)); };
    auto givenUp = [&] {
        engine::Ptr<engine::Texture> t = inMemory();
        harness->draw(scaledSprite(t));
        EXPECT_TRUE(t->pixelsReleased());
        return t;
    };
    harness->draw(scene(inMemory()));
    const std::vector<uint8_t> fromMemory = framePixels(*harness);
    ASSERT_FALSE(fromMemory.empty());
    harness->draw(scene(givenUp()));
    const std::vector<uint8_t> fromUpload = framePixels(*harness);
    EXPECT_EQ(fromMemory.size(), fromUpload.size());
    EXPECT_EQ(rendertest::largestDifference(fromMemory, fromUpload), 0);

    // Drawn into a render texture, where the drawing after the read-back goes on in the same clip.
    auto intoPicture = [&](engine::Texture* t) {
        auto rt = engine::RenderTexture::create(100, 100);
        EXPECT_TRUE(rt && rt->begin());
        rt->render(scene(t));
        rt->end();
        return rt->getTexture()->image().pixels;
    };
    const std::vector<uint8_t> pictureFromMemory = intoPicture(inMemory());
    EXPECT_EQ(rendertest::largestDifference(pictureFromMemory, intoPicture(givenUp())), 0);
    EXPECT_EQ(pictureFromMemory.size(), 100u * 100 * 4);
}

// The pixels come back before the upload holding them goes: when another renderer draws the picture,
// and when the renderer itself goes.
TEST_F(GlTextureMemoryTest, PixelsGivenToAnUploadComeBackBeforeItGoes) {
    const engine::Image original = pattern(12, 10);
    engine::Ptr<engine::Texture> t = engine::Texture::createWithImage(original);
    harness->draw(scaledSprite(t));
    ASSERT_TRUE(t->pixelsReleased());

    testsupport::RenderHarness software(100, 100);
    ASSERT_TRUE(software.ok()) << software.error();
    software.draw(scaledSprite(t));
    EXPECT_EQ(t->image().pixels, original.pixels);
    const std::uint8_t* first = original.row(0);
    auto overBlack = [&](int c) { return static_cast<uint8_t>(first[c] * first[3] / 255); };
    // The top-left texel, straight alpha over black.
    EXPECT_TRUE(
        rendertest::near(software.pixel(5, 95), Color4B(overBlack(0), overBlack(1), overBlack(2), 255), 2));

    harness = std::make_unique<testsupport::RenderHarness>(100, 100, "opengles2");
    ASSERT_TRUE(harness->ok()) << harness->error();
    harness->draw(scaledSprite(t));
    ASSERT_TRUE(t->pixelsReleased());
    harness.reset();
    EXPECT_FALSE(t->pixelsReleased());
    EXPECT_EQ(t->image().pixels, original.pixels);
}

// What a render texture drew is saved as it was, once it has been shown and gave its pixels up.
TEST_F(GlTextureMemoryTest, ARenderTextureShownIsSavedAsItWasDrawn) {
    auto rt = engine::RenderTexture::create(40, 30);
    ASSERT_TRUE(rt && rt->begin());
    rt->render(scaledSprite(engine::Texture::createWithImage(pattern(4, 3))));
    rt->end();
    const engine::Image drawn = rt->getTexture()->image();
    harness->draw(rt.get());
    ASSERT_TRUE(rt->getTexture()->pixelsReleased());

    const std::string path = ::testing::TempDir() + "memory_gl_rt.png";
    ASSERT_TRUE(rt->saveToFile(path));
    engine::Image saved;
    std::string error;
    ASSERT_TRUE(engine::Backend::current().decodeImage(path, saved, &error)) << error;
    EXPECT_EQ(saved.pixels, drawn.pixels);
    std::filesystem::remove(path);
}

// The GL renderer draws into a target through a framebuffer it keeps for the target's size. A texture
// left attached to it stays alive in the driver after it is destroyed (megabytes for a board's picture),
// so none is, after drawing into a render texture or reading one back; drawing through it again works.
TEST_F(GlTextureMemoryTest, NoTextureStaysAttachedToTheFramebufferItWasDrawnThrough) {
    GlFramebuffers gl;
    ASSERT_TRUE(gl.ok());
    int framebuffer = 0;
    for (Color4B colour : {Color4B(0, 255, 0, 255), Color4B(255, 0, 255, 255)}) {
        auto rt = engine::RenderTexture::create(40, 30);
        ASSERT_TRUE(rt && rt->begin());
        rt->render(scaledSprite(rendertest::solid(4, 3, colour)));
        SDL_RenderFlush(harness->renderer().sdlRenderer());
        framebuffer = gl.bound();
        rt->end();
        EXPECT_EQ(gl.attachedTo(framebuffer), 0);
        harness->draw(rt.get()); // gives its pixels to an upload that is read back below
        uint8_t rgba[4] = {};
        ASSERT_TRUE(rt->readPixel(20, 15, rgba));
        EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4),
                  (std::vector<uint8_t>{colour.r, colour.g, colour.b, 255}));
        EXPECT_EQ(gl.attachedTo(framebuffer), 0) << "after the read-back";
    }
    EXPECT_NE(framebuffer, 0);
}

// A screen's pictures are decoded one at a time as they are uploaded, not all together as it is made,
// and each is held only until its upload.
TEST_F(TextureMemoryTest, APictureFromAFileIsReadWhenFirstDrawnAndHeldOnlyUntilItsUpload) {
    std::string path = writeHalves("memory_halves.png");
    const std::size_t before = engine::Texture::bytesHeld();
    engine::Ptr<engine::Texture> t = engine::TextureCache::instance().addImage(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixelsWide(), 8); // from the file's header
    EXPECT_TRUE(t->pixelsReleased());
    EXPECT_EQ(engine::Texture::bytesHeld(), before);

    harness->draw(scaledSprite(t));
    EXPECT_TRUE(t->pixelsReleased());
    EXPECT_EQ(engine::Texture::bytesHeld(), before);
    EXPECT_TRUE(rendertest::near(harness->pixel(20, 50), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(rendertest::near(harness->pixel(60, 50), Color4B(0, 0, 255, 255)));

    // Reading a pixel reads the file again.
    uint8_t rgba[4] = {};
    ASSERT_TRUE(t->readPixel(7, 0, rgba));
    EXPECT_EQ(rgba[2], 255);
    EXPECT_FALSE(t->pixelsReleased());
    EXPECT_EQ(engine::Texture::bytesHeld(), before + 8 * 8 * 4);
}

TEST_F(TextureMemoryTest, AnotherRendererAndTheLightenBlendReadTheFileAgain) {
    std::string path = writeHalves("memory_halves_again.png");
    engine::Ptr<engine::Texture> t = engine::TextureCache::instance().addImage(path);
    ASSERT_TRUE(t);
    harness->draw(scaledSprite(t));
    ASSERT_TRUE(t->pixelsReleased());

    harness = std::make_unique<testsupport::RenderHarness>(100, 100);
    ASSERT_TRUE(harness->ok()) << harness->error();
    harness->draw(scaledSprite(t));
    EXPECT_TRUE(rendertest::near(harness->pixel(20, 50), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(t->pixelsReleased());

    // Lighten over black leaves black; over grey it brightens the red channel.
    auto root = engine::Node::create();
    root->addChild(engine::LayerColor::create(Color4B(100, 100, 100, 255), engine::Size(100, 100)));
    root->addChild(scaledSprite(t, engine::BlendFunc::lighten()));
    harness->draw(root);
    EXPECT_TRUE(rendertest::near(harness->pixel(20, 50), Color4B(200, 100, 100, 255), 2));
    EXPECT_TRUE(t->pixelsReleased());
}

TEST_F(TextureMemoryTest, PicturesMadeInCodeAndRenderTexturesKeepTheirPixels) {
    auto made = rendertest::solid(4, 4, Color4B(0, 255, 0, 255));
    harness->draw(scaledSprite(made));
    EXPECT_FALSE(made->pixelsReleased());
    EXPECT_TRUE(made->hasPixels());

    auto rt = engine::RenderTexture::create(16, 16);
    ASSERT_TRUE(rt && rt->begin());
    rt->render(scaledSprite(made));
    rt->end();
    harness->draw(rt.get());
    EXPECT_FALSE(rt->getSprite()->getTexture()->pixelsReleased());
    EXPECT_TRUE(rt->saveToFile(::testing::TempDir() + "memory_rt.png"));
}

// A picture turned as it loads is a texture of its own and stays turned when the file is read again.
TEST_F(TextureMemoryTest, APictureTurnedAtLoadIsReadAgainTurned) {
    std::string path = writeHalves("memory_turned.png");
    engine::Ptr<engine::Texture> turned = engine::TextureCache::instance().addImage(path, 1);
    ASSERT_TRUE(turned);
    EXPECT_NE(turned.get(), engine::TextureCache::instance().addImage(path).get());
    EXPECT_EQ(turned.get(), engine::TextureCache::instance().addImage(path, 5).get());

    harness->draw(scaledSprite(turned));
    ASSERT_TRUE(turned->pixelsReleased());
    // Red on the left, turned clockwise, is red on top; y counts upward on the screen.
    EXPECT_TRUE(rendertest::near(harness->pixel(40, 60), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(rendertest::near(harness->pixel(40, 20), Color4B(0, 0, 255, 255)));
    uint8_t top[4] = {}, bottom[4] = {};
    ASSERT_TRUE(turned->readPixel(0, 0, top));
    ASSERT_TRUE(turned->readPixel(0, 7, bottom));
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(bottom[2], 255);
}

// A picture mixed toward a colour as it loads (a veil baked in) shows what the veil drawn over the
// picture shows, is a texture of its own, and stays mixed when the file is read again.
TEST_F(TextureMemoryTest, APictureMixedAtLoadLooksLikeItsVeilAndIsReadAgainMixed) {
    std::string path = writeHalves("memory_mixed.png");
    const engine::ColorMix veil{engine::Color3B(255, 255, 255), 25};
    engine::Ptr<engine::Texture> mixed = engine::TextureCache::instance().addImage(path, {.mix = veil});
    ASSERT_TRUE(mixed);
    EXPECT_NE(mixed.get(), engine::TextureCache::instance().addImage(path).get());
    EXPECT_EQ(mixed.get(), engine::TextureCache::instance().addImage(path, {.mix = veil}).get());
    EXPECT_NE(mixed.get(), engine::TextureCache::instance().addImage(path, {.mix = {veil.colour, 26}}).get());

    auto veiled = scaledSprite(engine::TextureCache::instance().addImage(path));
    auto over = engine::Sprite::createWithTexture(rendertest::solid(1, 1, Color4B(255, 255, 255, 255)));
    over->setPosition(50, 50);
    over->setScale(100);
    over->setOpacity(veil.amount);
    veiled->addChild(over);
    harness->draw(veiled);
    const Color4B left = harness->pixel(20, 50), right = harness->pixel(60, 50);

    harness->draw(scaledSprite(mixed));
    ASSERT_TRUE(mixed->pixelsReleased());
    EXPECT_TRUE(rendertest::near(harness->pixel(20, 50), left));
    EXPECT_TRUE(rendertest::near(harness->pixel(60, 50), right));
    uint8_t rgba[4] = {};
    ASSERT_TRUE(mixed->readPixel(0, 0, rgba));
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 25); // 0 moved a tenth of the way to 255, as the veil moves it
    EXPECT_EQ(rgba[3], 255);
}

// A picture drawn only with the lighten blend gives up its pixels too, and a plain draw reads them again.
TEST_F(TextureMemoryTest, APictureOnlyLightenedIsHeldOnceAfterItsUpload) {
    std::string path = writeHalves("memory_lightened.png");
    engine::Ptr<engine::Texture> t = engine::TextureCache::instance().addImage(path);
    ASSERT_TRUE(t);
    auto root = engine::Node::create();
    root->addChild(engine::LayerColor::create(Color4B(100, 100, 100, 255), engine::Size(100, 100)));
    root->addChild(scaledSprite(t, engine::BlendFunc::lighten()));
    harness->draw(root);
    EXPECT_TRUE(t->pixelsReleased());
    EXPECT_TRUE(rendertest::near(harness->pixel(20, 50), Color4B(200, 100, 100, 255), 2));
    harness->draw(scaledSprite(t));
    EXPECT_TRUE(rendertest::near(harness->pixel(60, 50), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(t->pixelsReleased());
}

// No screen stays alive in the background: the pictures and bitmap fonts only a screen left behind was
// drawing leave the caches (and their uploads with them) once a second scene change lands, while a
// picture both screens show stays the same texture, uploaded once. The screen just left keeps its own,
// so going back to it reads nothing again.
TEST_F(TextureMemoryTest, AScreenLeftReleasesThePicturesOnlyItDrewOneChangeLater) {
    const std::string shared = writeHalves("memory_shared.png"), own = writeHalves("memory_own.png");
    const std::string font = std::string(VELOOP_SOURCE_DIR) + "/tests/engine/fixtures/tiny.fnt";
    auto screen = [&](bool withOwn) {
        auto scene = engine::Scene::create();
        scene->addChild(scaledSprite(engine::TextureCache::instance().addImage(shared)));
        if (withOwn) {
            scene->addChild(scaledSprite(engine::TextureCache::instance().addImage(own)));
            scene->addChild(engine::BitmapFontLabel::create("AB", font));
        }
        return scene;
    };
    engine::Director& director = engine::Director::instance();
    auto show = [&](bool withOwn) {
        director.replaceScene(screen(withOwn));
        director.tick(1.0f / 60);
    };
    director.runWithScene(screen(true));
    director.tick(1.0f / 60);
    engine::TextureCache& cache = engine::TextureCache::instance();
    const engine::Texture* sharedTexture = cache.textureForKey(shared);
    const engine::Texture* ownTexture = cache.textureForKey(own);
    ASSERT_TRUE(sharedTexture && sharedTexture->upload());
    ASSERT_TRUE(ownTexture && ownTexture->upload());
    const std::size_t held = cache.size();

    show(false);
    EXPECT_EQ(cache.textureForKey(own), ownTexture) << "the screen just left keeps its pictures";
    show(true);
    EXPECT_EQ(cache.textureForKey(own), ownTexture) << "going back reads nothing again";
    EXPECT_TRUE(ownTexture->upload());

    show(false);
    show(false);
    EXPECT_EQ(cache.textureForKey(shared), sharedTexture);
    EXPECT_TRUE(sharedTexture->upload());
    EXPECT_EQ(cache.textureForKey(own), nullptr);
    show(false);
    EXPECT_EQ(cache.size(), held - 2); // the font's page went too, once the font had gone
}

// What an offscreen drawing loaded and nobody else holds goes after it; what was loaded before, and
// what something else holds, stays.
TEST_F(TextureMemoryTest, TexturesLoadedSinceAMarkAndHeldByNobodyElseAreDropped) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    const std::string before = writeHalves("memory_mark_before.png");
    const std::string held = writeHalves("memory_mark_held.png");
    const std::string passing = writeHalves("memory_mark_passing.png");
    ASSERT_TRUE(cache.addImage(before));
    const std::set<std::string> mark = cache.keys();
    engine::Ptr<engine::Texture> kept = cache.addImage(held);
    ASSERT_TRUE(kept && cache.addImage(passing));
    cache.removeUnusedSince(mark);
    EXPECT_TRUE(cache.textureForKey(before));
    EXPECT_EQ(cache.textureForKey(held), kept.get());
    EXPECT_EQ(cache.textureForKey(passing), nullptr);
}

// A file whose header reads but whose pixels do not (cut short on disk) gives a picture of its size
// that draws nothing: said once, when it is first needed, and nothing beneath it is lost. A JPEG is
// read row by row, and fails at the row where its data gives out.
TEST_F(TextureMemoryTest, APictureWhosePixelsCannotBeReadDrawsNothingAndSaysSoOnce) {
    const std::string jpeg = ::testing::TempDir() + "memory_cut_short.jpg";
    std::filesystem::copy_file(std::string(VELOOP_ASSETS_DIR) + "/gfx_sd/background.jpg", jpeg,
                               std::filesystem::copy_options::overwrite_existing);
    for (const auto& [path, keep] :
         {std::pair(writeHalves("memory_cut_short.png"), 40),
          std::pair(jpeg, static_cast<int>(std::filesystem::file_size(jpeg) / 2))}) {
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(keep)); // the size stays readable
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        engine::Ptr<engine::Texture> t = engine::TextureCache::instance().addImage(path);
        ASSERT_TRUE(t) << path;
        auto root = engine::Node::create();
        root->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255), engine::Size(100, 100)));
        root->addChild(scaledSprite(t));
        harness->draw(root);
        harness->draw(root);
        engine::setLogSink(nullptr);
        EXPECT_TRUE(rendertest::near(harness->pixel(20, 50), Color4B(0, 255, 0, 255))) << path;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find("cannot read " + path) != std::string::npos;
                                }),
                  1)
            << path;
    }
}

// The background's JPEG, turned, stretched, cut and veiled while its rows are read, comes out as the
// whole decoded picture does with the same recipe applied.
TEST_F(TextureMemoryTest, AJpegMadeAsItIsReadIsTheRecipeOfTheWholePicture) {
    const std::string path = std::string(VELOOP_ASSETS_DIR) + "/gfx_sd/background.jpg";
    const engine::ImageRecipe recipe{3, 720, 960, {120, 0, 480, 960}, {{20, 10, 40}, 100}};
    engine::Image whole, made;
    std::string error;
    ASSERT_TRUE(engine::Backend::current().decodeImage(path, whole, &error)) << error;
    ASSERT_TRUE(engine::Backend::current().decodeImageWith(path, recipe, made, &error)) << error;
    const engine::Image expected = recipe.applyTo(std::move(whole));
    ASSERT_EQ(made.width, 480);
    ASSERT_EQ(made.height, 960);
    EXPECT_TRUE(made.pixels == expected.pixels);
}
