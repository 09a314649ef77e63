#include "widgets/BackgroundLayer.h"

#include "engine/CallFuncN.h"
#include "engine/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/TextureCache.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "widgets/MyPlanet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr float kDriftStep = 50.0f;

// Uniform in [0, 1) from the game's 48-bit generator, seeded at start-up.
float random01() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

} // namespace

Ptr<BackgroundLayer> BackgroundLayer::create() {
    return create(engine::ColorMix{});
}

Ptr<BackgroundLayer> BackgroundLayer::create(engine::ColorMix veil) {
    Ptr<BackgroundLayer> layer = engine::make<BackgroundLayer>();
    layer->veil_ = veil;
    layer->init();
    return layer;
}

void BackgroundLayer::init() {
    AddBackground(this, "background.jpg", veil_);
    if (Ptr<engine::Sprite> planet = TarnoUtil::GetScaledSprite("background_planet_1.png", MyScale, false)) {
        if (veil_.amount != 0)
            planet->setTexture(engine::TextureCache::instance().addImage(
                TarnoUtil::GetScaled("background_planet_1.png", MyScale)->path, {.mix = veil_}));
        planet->setPosition(IsPortrait ? Vec2(0.71f * Width, 0.79f * Height)
                                       : Vec2(0.79f * Width, 0.29f * Height));
        addChild(planet);
    }
    for (int i = 0; i < kDriftingPlanets; ++i) {
        AddPlanet(false);
    }
}

void BackgroundLayer::AddBackground(engine::Node* parent, const std::string& imageName,
                                    engine::ColorMix veil) {
    if (!parent) {
        return;
    }
    Ptr<MyScaled> scaled = TarnoUtil::GetScaled(imageName, MyScale);
    const std::string path = engine::FileUtils::fullPath(scaled->path);
    // Upright on a portrait screen the picture is seen a quarter turn anticlockwise (three clockwise).
    // It is turned and stretched to the size it covers the window at once, as it loads, rather than
    // in every frame, and held at that size, which is less than the file's; of it only the part the
    // window shows is kept (a new window size makes the screens, and so this picture, again). A file
    // whose size cannot be read is left to the texture cache, which says why it cannot load it.
    const bool portrait = IsPortrait;
    engine::ImageRecipe recipe{.quarterTurns = portrait ? 3 : 0, .mix = veil};
    engine::Vec2 centre(Width / 2, Height / 2);
    engine::ImageHeader::Size file;
    if (engine::ImageHeader::readSize(path, file, nullptr) && file.width > 0 && file.height > 0) {
        const float s = std::max(DimensionBig / static_cast<float>(file.width),
                                 DimensionSmall / static_cast<float>(file.height));
        const int across = static_cast<int>(std::lround(s * static_cast<float>(file.width)));
        const int down = static_cast<int>(std::lround(s * static_cast<float>(file.height)));
        recipe.width = portrait ? down : across;
        recipe.height = portrait ? across : down;
        recipe.cut = ShownPart(recipe.width, recipe.height);
        // The kept part sits where it sat in the whole picture centred on the window.
        centre = engine::Vec2(
            Width / 2 + static_cast<float>(recipe.cut.x) + recipe.cut.width / 2.0f - recipe.width / 2.0f,
            Height / 2 - static_cast<float>(recipe.cut.y) - recipe.cut.height / 2.0f + recipe.height / 2.0f);
    }
    Ptr<engine::Texture> texture = engine::TextureCache::instance().addImage(path, recipe);
    Ptr<engine::Sprite> picture = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!picture) {
        return;
    }
    picture->setPosition(centre.x, centre.y);
    parent->addChild(picture, 0);
}

// The whole pixels of a picture of that size centred on the window that the window shows.
engine::PixelCut BackgroundLayer::ShownPart(int pictureWidth, int pictureHeight) {
    auto span = [](int picture, float window) {
        const double first = std::floor(std::max(0.0, (picture - static_cast<double>(window)) / 2));
        const double end = std::ceil(std::min<double>(picture, (picture + static_cast<double>(window)) / 2));
        return std::pair<int, int>(static_cast<int>(first), static_cast<int>(end - first));
    };
    const auto [x, width] = span(pictureWidth, Width);
    const auto [y, height] = span(pictureHeight, Height);
    return engine::PixelCut{x, y, width, height};
}

void BackgroundLayer::AddPlanet(bool fromEdge) {
    Ptr<MyPlanet> planet = MyPlanet::create();
    int n = static_cast<int>(std::floor(random01() * 3)) + 2;
    planet->imageName = "background_planet_" + std::to_string(n) + ".png";

    Ptr<MyScaled> scaled = TarnoUtil::GetScaled(planet->imageName, MyScale);
    if (Ptr<engine::Texture> texture =
            engine::TextureCache::instance().addImage(scaled->path, {.mix = veil_})) {
        planet->setTexture(texture);
    }
    planet->sizeFactor = random01() * 0.8f + 1;
    planet->setScale(scaled->scale * planet->sizeFactor);
    planet->radius = planet->getContentSize().width * planet->getScaleX() / 2;

    float px = random01() * Width;
    float py = random01() * Height;
    Vec2 p(px, py);

    float a = random01() * 360;
    float u = std::sin(a) * kDriftStep * MyScale;
    float v = std::cos(a) * kDriftStep * MyScale;
    if (std::fabs(std::trunc(u)) < std::fabs(std::trunc(v))) {
        std::swap(u, v);
    }
    planet->dx = u;
    planet->dy = v;

    if (fromEdge) {
        int side = static_cast<int>(std::floor(random01() * 4));
        switch (side) {
        case 0:
            p.x = -planet->radius;
            planet->dx = std::fabs(planet->dx);
            break;
        case 1:
            p.x = Width + planet->radius;
            planet->dx = -std::fabs(planet->dx);
            break;
        case 2:
            p.y = -planet->radius;
            planet->dy = std::fabs(planet->dy);
            break;
        default:
            p.y = Height + planet->radius;
            planet->dy = -std::fabs(planet->dy);
            break;
        }
    }
    planet->startPoint = p;
    planet->stepTime = random01() * 1.2f + 1.4f;
    planet->setPosition(p);
    addChild(planet, 0);
    animCallback(planet);
}

void BackgroundLayer::animCallback(engine::Node* node) {
    auto* planet = dynamic_cast<MyPlanet*>(node);
    if (!planet) {
        return;
    }
    Ptr<engine::Node> keep(node);
    if (planet->hasLeft(Width, Height)) {
        removeChild(planet, true);
        AddPlanet(true);
        return;
    }
    planet->runAction(engine::Sequence::create(
        {engine::MoveBy::create(planet->stepTime, Vec2(planet->dx, planet->dy)),
         // Reached through the parent, so a step that ends after the layer is gone calls nothing.
         engine::CallFuncN::create([](engine::Node* n) {
             if (auto* layer = dynamic_cast<BackgroundLayer*>(n->getParent())) {
                 layer->animCallback(n);
             }
         })}));
}
