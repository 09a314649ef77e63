/*
 * Shows that callbacks posted to a HostCallbackQueue wait until a thread drains it, then run on
 * that thread in the order they were posted. The last test follows the same path through the
 * shared queue: MemoryHost puts its answer to a post there, and the listener hears it on the next
 * drain.
 */
#include "host/HostCallbackQueue.h"
#include "host/MemoryHost.h"

#include <gtest/gtest.h>
#include <thread>

using host::HostCallbackQueue;

TEST(HostCallbackQueue, CallbacksFromOtherThreadsRunInOrderOnTheDrainingThread) {
    HostCallbackQueue queue;
    std::vector<int> seen;
    std::vector<std::thread::id> ranOn;
    std::thread producer([&] {
        for (int i = 0; i < 1000; ++i) {
            queue.post([&seen, &ranOn, i] {
                seen.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    // After the join the 1000 posts are queued and one thread is left, so the plain vectors need
    // no lock.
    producer.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(queue.drain(), 1000u);
    ASSERT_EQ(seen.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(seen[i], i);
        EXPECT_EQ(ranOn[i], std::this_thread::get_id());
    }
}

TEST(HostCallbackQueue, ACallbackPostedWhileDrainingWaitsForTheNextDrain) {
    HostCallbackQueue queue;
    int second = 0;
    queue.post([&] { queue.post([&] { ++second; }); });
    // The count is 1 because the inner callback arrives during the drain; a callback that keeps
    // posting thus can't hold one drain open forever.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(MemoryHost, KeepsTypesRecordsCallsAndAnswersPostsThroughTheQueue) {
    host::MemoryHost memory;
    memory.SetPrefInt("no_hints", 2);
    EXPECT_EQ(memory.GetPrefInt("no_hints", -1), 2);
    EXPECT_TRUE(memory.GetPrefBool("no_hints", true));
    memory.ShowAd(0, 10, 1);
    memory.AnalyticsRecordEvent("ShowInterstitial");
    std::string status;
    memory.setPostStatusListener([&](const std::string& s) { status = s; });
    // The queue is shared by the whole process, so leftovers from another test would run in the
    // drain below.
    HostCallbackQueue::instance().clear();
    memory.answerPostsWith("Y");
    memory.PostScreenshot("2-3", "msg");
    EXPECT_EQ(status, "");
    HostCallbackQueue::instance().drain();
    EXPECT_EQ(status, "Y");
    EXPECT_EQ(memory.calls(),
              (std::vector<std::string>{"ShowAd 0 10 1", "AnalyticsRecordEvent ShowInterstitial",
                                        "PostScreenshot 2-3 msg"}));
}
