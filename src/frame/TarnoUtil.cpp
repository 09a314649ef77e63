/*
 * Runs the frame's one-time start-up, derives the screen metrics and turns image names into files
 * and node scales. Init mixes its own steps with the catalogue's in a fixed order and needs both
 * the steps and the host installed beforehand. The sprite and batch helpers all go through
 * GetScaled, so the choice of asset set is made in one place.
 */
#include "frame/TarnoUtil.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
bool initDone = false;
} // namespace

bool TarnoUtil::HasRunInit() {
    return initDone;
}

void TarnoUtil::ForgetInitForTesting() {
    initDone = false;
}

void TarnoUtil::Init() {
    // The start hook can run again while the process lives (the platform re-creates the
    // application's window), and with it the first screen. The shared state is already built, and
    // building it again would fill the catalogue and the font table twice.
    if (initDone) {
        engine::log("TarnoUtil::Init has already run; the second call is ignored");
        return;
    }
    // Aborts the program if no steps were set. The steps are called below without a check, and an
    // empty std::function throws std::bad_function_call.
    const FrameHooks::StartupSteps& steps = FrameHooks::GetStartupSteps();
    GetHost(); // fails here, before anything is half built, if there is none
    // Set before the steps run, so a call to Init from inside one of them returns at once.
    initDone = true;

    srand48(static_cast<long>(std::time(nullptr)) * 1000);
    y2013 = std::tm{};
    // tm_year counts from 1900, so 113 is 2013; tm_mon counts from 0, so 0 is January.
    y2013.tm_year = 113;
    y2013.tm_mon = 0;
    y2013.tm_mday = 1;
    GetDimensions();
    steps.getLevels();
    InitStrings();
    InitColors();
    InitFonts();
    FixSharedPrefs();
    steps.getUnlockedPacks();
    steps.getProgress();
    steps.getAchievementList();
    steps.getAchievements();
    steps.getNoHints();
    steps.getTimeNextInterstitial();
}

// DeviceSize has to be set before this runs, since it picks the divisor. With a short side of 1536
// and a DeviceSize of 10, a is 1, MyScaleFull is 1, MyScale is about 0.77 and ButtonWidth about
// 346.
void TarnoUtil::GetDimensions() {
    engine::Size window = engine::Director::instance().getWinSize();
    Width = window.width;
    Height = window.height;
    DimensionSmall = std::min(Width, Height);
    DimensionBig = std::max(Width, Height);
    IsPortrait = Width < Height;
    float a = DimensionSmall / 1536.0f;
    // The larger limit is tested first; the other way round, a size of 8 or more would already
    // match 5.5.
    if (DeviceSize >= 8.0f) {
        SizeAdjust = 1.3f;
        MyScale = a / 1.3f;
        MyScaleFull = a;
    } else if (DeviceSize >= 5.5f) {
        SizeAdjust = 1.15f;
        MyScale = a / 1.15f;
        MyScaleFull = a;
    } else {
        MyScale = MyScaleFull = static_cast<float>(static_cast<double>(a) * 1.15);
    }
    ButtonWidth = MyScale * 450;
    ButtonHeight = MyScale * 200;
    EndWidth = 247.0f;
    LineWidth = 199.0f;
}

engine::Ptr<MyScaled> TarnoUtil::GetScaled(const std::string& name, float scale) {
    // These two images come from gfx at any scale, so their scale is never doubled.
    if (name == "pixel.png" || name == "share_game2.png") {
        return engine::make<MyScaled>("gfx/" + name, scale);
    }
    if (scale <= 0.5f) {
        // The low-resolution set is drawn at half size, so its nodes are scaled up by two.
        return engine::make<MyScaled>("gfx_sd/" + name, 2 * scale);
    }
    // For example, 0.8 stays 0.8 here, while 0.4 takes the gfx_sd file with a node scale of 0.8.
    // Exactly 0.5 still counts as low resolution.
    return engine::make<MyScaled>("gfx_hd/" + name, scale);
}

std::string TarnoUtil::GetFilePath(const std::string& name, float scale) {
    return GetScaled(name, scale)->path;
}

// Uses the same limit as GetScaled, so for images from the two resolution sets this factor undoes
// the doubling: 0.8 * 0.5 is the 0.4 asked for.
float TarnoUtil::GetScaleAdj(float scale) {
    return scale <= 0.5f ? 0.5f : 1.0f;
}

engine::Ptr<engine::Sprite> TarnoUtil::GetScaledSprite(const std::string& name, float scale, bool unitScale) {
    engine::Ptr<MyScaled> scaled = GetScaled(name, scale);
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(scaled->path);
    if (sprite) {
        // unitScale divides the requested scale out again and leaves only the correction for the
        // asset set: 2 for a gfx_sd file, 1 otherwise. The scale must not be zero then.
        sprite->setScale(unitScale ? scaled->scale / scale : scaled->scale);
    }
    return sprite;
}

engine::Ptr<engine::NineSliceSprite> TarnoUtil::GetScaled9Sprite(const std::string& name, float scale,
                                                                 bool unitScale, bool halveOnSmall) {
    engine::Ptr<MyScaled> scaled = GetScaled(name, scale);
    engine::Ptr<engine::NineSliceSprite> sprite = engine::NineSliceSprite::create(scaled->path);
    if (sprite) {
        // The halving depends on the global MyScale, not on the scale passed in, so the two can
        // fall on different sides of 0.5.
        float c = halveOnSmall && MyScale <= 0.5f ? 0.5f : 1.0f;
        sprite->setScale(unitScale ? scaled->scale * c / scale : scaled->scale * c);
    }
    return sprite;
}

engine::Ptr<engine::SpriteBatch> TarnoUtil::GetScaledBatchNode(const std::string& name, float scale) {
    engine::Ptr<MyScaled> scaled = GetScaled(name, scale);
    engine::Ptr<engine::SpriteBatch> batch = engine::SpriteBatch::create(scaled->path);
    if (batch) {
        // The scale is handed over as the batch's asset scale; the node's own scale is not set
        // here.
        batch->setAssetScale(scaled->scale);
    }
    return batch;
}
