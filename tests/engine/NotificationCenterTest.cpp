/*
 * Checks which callbacks a post runs when observers are registered, removed or added before it or
 * from inside it. Each callback appends a word to the fixture's list, so comparing that list shows
 * both who was called and in what order. Owners are just the addresses of three ints, and an
 * observer is looked up by owner and name together.
 */
#include "../support/EngineHarness.h"

#include "engine/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter& center() { return NotificationCenter::instance(); }

    testsupport::EngineHarness harness;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0; // owners are identified by address
};

TEST_F(NotificationCenterTest, PostsReachOnlyObserversOfThatNameInOrderOfRegistration) {
    center().addObserver(&a, "ori_change", [&](Ref*) { calls.push_back("a"); });
    center().addObserver(&b, "other", [&](Ref*) { calls.push_back("b"); });
    center().addObserver(&c, "ori_change", [&](Ref*) { calls.push_back("c"); });
    // The same owner and name a second time adds nothing and does not replace the first callback:
    // the post gives "a", "c", and one removal is enough to silence this owner.
    center().addObserver(&a, "ori_change", [&](Ref*) { calls.push_back("a twice"); });
    center().postNotification("ori_change");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    center().removeObserver(&a, "ori_change");
    center().postNotification("ori_change");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalledAndAddedOnesWaitForTheNext) {
    center().addObserver(&a, "n", [&](Ref*) {
        calls.push_back("a");
        center().removeAllObservers(&b);
        center().removeObserver(&a, "n");
        center().addObserver(&c, "n", [&](Ref*) { calls.push_back("c"); });
    });
    // Registered after the first observer, so its turn would come later in the same post; by then
    // the first callback has removed it.
    center().addObserver(&b, "n", [&](Ref*) { calls.push_back("b"); });
    center().postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    center().postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(center().hasObserver(&a, "n"));
}

TEST_F(NotificationCenterTest, AnObserverMayPostFromInsideAPost) {
    center().addObserver(&a, "outer", [&](Ref*) {
        calls.push_back("outer");
        center().postNotification("inner");
    });
    center().addObserver(&b, "inner", [&](Ref*) {
        calls.push_back("inner");
        center().removeObserver(&b, "inner");
    });
    center().postNotification("outer");
    // The inner observer removed itself during the first round, so this post adds only "outer".
    center().postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer"}));
}

} // namespace
