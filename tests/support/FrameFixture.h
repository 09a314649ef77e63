#pragma once

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "frame/FrameClock.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "host/HostCallbackQueue.h"
#include "host/MemoryHost.h"

#include <gtest/gtest.h>

// A test of game code above the frame: fresh frame globals, no hooks, a fresh director, an empty
// engine key-value store, and a MemoryHost installed as the host. Header-only, so that any test program
// linking the frame can use it.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFrameGlobals();
        FrameHooks::Clear();
        engine::Director::reset();
        engine::KeyValueStore::instance().clear();
        host::HostCallbackQueue::instance().clear();
        TarnoUtil::SetHost(&host);
    }

    void TearDown() override {
        host::HostCallbackQueue::instance().clear();
        TarnoUtil::SetHost(nullptr);
        FrameHooks::Clear();
        ResetFrameGlobals();
    }

    // The window in pixels and the device's physical size as the host reports it, then measured.
    void setScreen(float width, float height, float deviceSize = 4.7f) {
        engine::Director::instance().setWinSize({width, height});
        DeviceSize = deviceSize;
        TarnoUtil::GetDimensions();
    }

    host::MemoryHost host;
};
