/*
 * Builds a centred row of dots, one per screen, and repaints them when the current screen changes.
 * create() settles how many dots there are and where they sit; after that only their textures
 * change, through SetColors(), which setCurrentScreen() runs after storing the new number. Screens
 * and dots count from 1 for callers, while the vector behind them counts from 0.
 */
#include "widgets/PageScrollProgress.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

using engine::Ptr;

namespace {

constexpr float kDotWidth = 61.0f;
constexpr float kDotGap = 20.0f;
constexpr const char* kWhiteDot = "progress_white.png";
constexpr const char* kBlackDot = "progress_black.png";

} // namespace

Ptr<PageScrollProgress> PageScrollProgress::create(int currentScreen, int screenCount) {
    Ptr<PageScrollProgress> progress = engine::make<PageScrollProgress>();
    progress->currentScreen = currentScreen;
    progress->screenCount = screenCount;
    float s = MyScale;
    float n = static_cast<float>(screenCount);
    float screenWidth = engine::Director::instance().getWinSize().width;
    // x is the centre of the first dot. At scale 1, three dots and two gaps take 223, so in a
    // window 1000 wide x starts at 388.5 + 30.5 = 419.
    float x = (screenWidth - (n * kDotWidth * s + (n - 1) * kDotGap * s)) / 2 + kDotWidth * s / 2;
    for (int i = 0; i < screenCount; ++i) {
        Ptr<engine::Sprite> dot = TarnoUtil::GetScaledSprite(kBlackDot, s, false);
        if (!dot) {
            // An empty sprite holds the place, so dot i stays at index i - 1.
            dot = engine::Sprite::create();
        }
        dot->setPosition(x, 0);
        progress->addChild(dot);
        progress->dots.push_back(dot);
        x += kDotWidth * s + kDotGap * s;
    }
    progress->SetColors();
    if (screenCount == 1) {
        progress->setVisible(false);
    }
    return progress;
}

void PageScrollProgress::setCurrentScreen(int screen) {
    currentScreen = screen;
    SetColors();
}

void PageScrollProgress::SetColors() {
    for (int i = 1; i <= static_cast<int>(dots.size()); ++i) {
        std::string path = TarnoUtil::GetFilePath(i == currentScreen ? kWhiteDot : kBlackDot, MyScale);
        // A dot whose image does not load keeps the texture it had.
        if (Ptr<engine::Texture> texture = engine::TextureCache::instance().addImage(path)) {
            dots[static_cast<std::size_t>(i - 1)]->setTexture(texture);
        }
    }
}

engine::Sprite* PageScrollProgress::getDot(int i) const {
    if (i < 1 || i > static_cast<int>(dots.size())) {
        return nullptr;
    }
    return dots[static_cast<std::size_t>(i - 1)].get();
}

bool PageScrollProgress::isDotWhite(int i) const {
    engine::Sprite* dot = getDot(i);
    return dot && dot->getTexture() &&
           dot->getTexture() ==
               engine::TextureCache::instance().addImage(TarnoUtil::GetFilePath(kWhiteDot, MyScale)).get();
}
