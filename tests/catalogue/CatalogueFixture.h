/*
 * Gives catalogue tests a clean start and undoes it afterwards, since the globals, asset root,
 * clock, notification centre and log sink are shared by the whole process. Derived fixtures call
 * this SetUp before changing any of these, so that the saved asset root is the one from before the
 * test.
 */
#pragma once

#include "../support/FrameFixture.h"
#include "catalogue/CatalogueGlobals.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// A catalogue test: the frame fixture's memory host, empty catalogue globals, an asset folder of
// the test's own, the clock stopped, and a record of the notifications posted and lines logged.
class CatalogueFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ResetCatalogueGlobals();
        previousAssetRoot_ = engine::FileUtils::instance().getAssetRoot();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders.
        assetRoot_ =
            std::filesystem::path(testing::TempDir()) /
            ("catalogue_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(assetRoot_);
        std::filesystem::create_directories(assetRoot_ / "levels");
        engine::FileUtils::instance().setAssetRoot(assetRoot_.string());
        engine::FileUtils::instance().clearMissingLog();
        // The epoch is set by start-up, which these tests do not run.
        y2013 = std::tm{};
        // tm_year counts from 1900, so 113 is 2013. The day has to be set because days start at 1,
        // while the zeroed month already means January.
        y2013.tm_year = 113;
        y2013.tm_mday = 1;
        FrameClock::stopAt(1700000000);
        for (const char* name :
             {"unlocked_packs_changed", "hint_balance_changed", "facebook_status_changed"}) {
            engine::NotificationCenter::instance().addObserver(
                this, name, [this, name](engine::Ref*) { posted.push_back(name); });
        }
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }

    void TearDown() override {
        // The sink and the observers capture this fixture, so they are dropped before it goes
        // away.
        engine::setLogSink({});
        engine::NotificationCenter::instance().removeAllObservers(this);
        FrameClock::useSystemClock();
        engine::FileUtils::instance().setAssetRoot(previousAssetRoot_);
        std::filesystem::remove_all(assetRoot_);
        ResetCatalogueGlobals();
        FrameFixture::TearDown();
    }

    void writeAsset(const std::string& name, const std::string& text) {
        std::ofstream(assetRoot_ / name, std::ios::binary) << text;
    }

    // The fallback text lets a test tell a key that was never written from one holding an empty
    // string.
    std::string pref(const std::string& key) { return host.GetPrefString(key, "<absent>"); }

    std::vector<std::string> posted;
    std::vector<std::string> logged;

private:
    std::filesystem::path assetRoot_;
    std::string previousAssetRoot_;
};
