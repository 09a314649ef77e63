/*
 * Runs TextStoreHost on a small in-memory store that can be switched to refuse writes. A page
 * reload is played by building a second host on the same store, which then sees what was really
 * saved. Trouble with saving and answers to posts pass through the shared HostCallbackQueue, so
 * the tests drain it before they look at what the listeners heard.
 */
#include "host/HostCallbackQueue.h"
#include "host/TextStoreHost.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::TextStoreHost;

// A browser's local storage in miniature: keys it refuses to take stand for a full quota.
class FakeStore : public host::TextStore {
public:
    std::optional<std::string> get(const std::string& key) override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // An empty result means the text was stored; otherwise it is the reason for the refusal, and
    // the old text stays. The counter includes refused writes.
    std::string set(const std::string& key, const std::string& text) override {
        ++writes;
        if (full)
            return "the storage quota is used up";
        texts[key] = text;
        return {};
    }

    std::map<std::string, std::string> texts;
    bool full = false;
    int writes = 0;
};

class TextStoreHostTest : public ::testing::Test {
protected:
    // The queue outlives each test. Clearing it on both sides keeps callbacks that refer to a
    // finished test's locals from running in another test.
    TextStoreHostTest() { host::HostCallbackQueue::instance().clear(); }
    ~TextStoreHostTest() override { host::HostCallbackQueue::instance().clear(); }

    host::HostLog logInto() {
        return [this](const std::string& line) { log.push_back(line); };
    }

    FakeStore store;
    std::vector<std::string> log;
};

TEST_F(TextStoreHostTest, EveryWriteIsInTheStoreAtOnceAndANewPageReadsItBack) {
    {
        TextStoreHost first(store, logInto());
        EXPECT_FALSE(first.hadPreferences());
        first.SetPrefString("progress", "pack_a|1|0|12.5");
        first.SetPrefInt("no_hints", 4);
        first.SetPrefBool("play_music", false);
        first.WriteCustomLevels("5;0`0,1\n");
        // Four setters make four writes, so nothing is held back for a later moment that a closed
        // page would not reach.
        EXPECT_EQ(store.writes, 4);
    }
    TextStoreHost reloaded(store, logInto());
    EXPECT_TRUE(reloaded.hadPreferences());
    EXPECT_EQ(reloaded.GetPrefString("progress", ""), "pack_a|1|0|12.5");
    EXPECT_EQ(reloaded.GetPrefInt("no_hints", 0), 4);
    EXPECT_FALSE(reloaded.GetPrefBool("play_music", true));
    EXPECT_EQ(reloaded.ReadCustomLevels(), "5;0`0,1\n");
    EXPECT_TRUE(log.empty());
}

TEST_F(TextStoreHostTest, DamagedPreferencesAreKeptAsideAndTheGameStartsWithDefaults) {
    // The text breaks off after the comma, so it can't be parsed.
    store.texts[TextStoreHost::preferencesKey] = "{\"no_hints\": 4,";
    TextStoreHost host(store, logInto());
    EXPECT_FALSE(host.hadPreferences());
    EXPECT_EQ(host.GetPrefInt("no_hints", 3), 3);
    EXPECT_EQ(store.texts[std::string(TextStoreHost::preferencesKey) + TextStoreHost::damagedSuffix],
              "{\"no_hints\": 4,");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("kept as veloop/preferences.json.damaged"), std::string::npos) << log[0];

    host.SetPrefInt("no_hints", 5);
    // With the damaged text kept under its own key, the normal key may be written again, and a new
    // host reads the 5 from it.
    EXPECT_EQ(TextStoreHost(store, {}).GetPrefInt("no_hints", 0), 5);
}

TEST_F(TextStoreHostTest, DamagedPreferencesThatCannotBeKeptAsideAreNeverOverwritten) {
    store.texts[TextStoreHost::preferencesKey] = "not json";
    // The store is full just while the host is built, so the attempt to keep the damaged text
    // aside fails.
    store.full = true;
    TextStoreHost host(store, logInto());
    // There is room again, but the host must remember that no copy exists: the value 5 lives in
    // memory and the damaged text stays the only stored one.
    store.full = false;
    host.SetPrefInt("no_hints", 5);
    EXPECT_EQ(host.GetPrefInt("no_hints", 0), 5);
    EXPECT_EQ(store.texts[TextStoreHost::preferencesKey], "not json");
}

TEST_F(TextStoreHostTest, AFullStoreIsReportedOnceUntilSavingWorksAgain) {
    TextStoreHost host(store, logInto());
    std::vector<std::string> troubles;
    host.setSavingTroubleListener([&](const std::string& reason) { troubles.push_back(reason); });
    store.full = true;
    host.SetPrefInt("no_hints", 1);
    host.SetPrefInt("no_hints", 2);
    host.WriteCustomLevels("5;0`0,1\n");
    host::HostCallbackQueue::instance().drain();
    // The two equal reasons come from different stores: the two failed preference saves count
    // once, the custom levels once.
    EXPECT_EQ(troubles, (std::vector<std::string>{"the storage quota is used up", "the storage quota is used up"}));
    EXPECT_EQ(log.size(), 2u); // one line for the preferences, one for the custom levels

    store.full = false;
    // This save succeeds and ends the trouble with the preferences, so the refused 4 is reported
    // as a third one.
    host.SetPrefInt("no_hints", 3);
    store.full = true;
    host.SetPrefInt("no_hints", 4);
    host::HostCallbackQueue::instance().drain();
    EXPECT_EQ(troubles.size(), 3u);
    // What was kept last is what a reload finds.
    store.full = false;
    // The refused 4 never reached the store, so the reload finds the 3 saved before it.
    EXPECT_EQ(TextStoreHost(store, {}).GetPrefInt("no_hints", 0), 3);
}

TEST_F(TextStoreHostTest, APostIsAnsweredAsFailedOnTheGameThread) {
    TextStoreHost host(store, logInto());
    std::vector<std::string> statuses;
    host.setPostStatusListener([&](const std::string& status) { statuses.push_back(status); });
    host.PostScreenshot("a12", "Just finished");
    // The answer "N" is queued, so the listener is not called from inside PostScreenshot.
    EXPECT_TRUE(statuses.empty());
    host::HostCallbackQueue::instance().drain();
    EXPECT_EQ(statuses, std::vector<std::string>{"N"});
    EXPECT_FALSE(host.HasStorePages());
}

} // namespace
