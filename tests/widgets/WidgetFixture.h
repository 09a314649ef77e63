#pragma once

#include "../support/EngineHarness.h"
#include "../support/FrameFixture.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "widgets/WidgetGlobals.h"

#include <memory>

// A running scene with one layer to put widgets on, the build's art, the game's texts and fonts, and
// the director driven by hand.
class WidgetFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ResetWidgetGlobals();
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(1536, 2048));
        useScreen(1536, 2048, 4.7f);
        // A reference screen: one layout unit is one pixel, so travel thresholds are whole numbers.
        MyScale = MyScaleFull = 1.0f;
        TarnoUtil::InitStrings();
        TarnoUtil::InitFonts();
        TarnoUtil::SetPrefBool("play_sfx", false);
    }

    void TearDown() override {
        root = nullptr;
        harness.reset();
        ResetWidgetGlobals();
        FrameFixture::TearDown();
    }

    // Measures the window and builds a fresh stage for it.
    void useScreen(float width, float height, float deviceSize) {
        setScreen(width, height, deviceSize);
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        root = engine::Layer::create();
        scene->addChild(root);
        harness->runScene(scene);
    }

    engine::Vec2 centreOf(const engine::Node* node) const {
        engine::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    std::unique_ptr<testsupport::EngineHarness> harness;
    engine::Ptr<engine::Layer> root;
};
