/*
 * Calls the native entries from Java and checks what they do to the game's global state. An entry
 * may run on any Java thread, so it posts its work to the shared HostCallbackQueue; the test
 * thread plays the game thread, sees the globals unchanged, drains the queue and then sees the
 * effect. SetUp empties the Java store, the recorded calls, the globals, the queue and the logs,
 * because these outlive a test.
 */
#include "JniTestEnvironment.h"
#include "TestJvm.h"
#include "catalogue/CatalogueGlobals.h"
#include "engine/NotificationCenter.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "host/Host.h"
#include "host/HostCallbackQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kTarnoUtil = "tarno.veloop.TarnoUtil";
constexpr const char* kFacebookManager = "tarno.veloop.FacebookManager";
constexpr const char* kHostCalls = "tarno.veloop.HostCalls";
// In a JNI signature the parentheses hold the parameter types and the return type follows: this
// one takes nothing and returns a String, the next takes a String and returns nothing.
constexpr const char* kTakeString = "()Ljava/lang/String;";
constexpr const char* kGiveString = "(Ljava/lang/String;)V";

host::HostCallbackQueue& queue() {
    return host::HostCallbackQueue::instance();
}

std::string storedPrefs() {
    return TestJvm::callString(kTarnoUtil, "describePrefs", kTakeString);
}

// Calls the host's own native method, as the application would.
void callJniInit(const char* versionName, float density, float deviceSize, bool otherApp, bool newUser) {
    JNIEnv* env = TestJvm::env();
    jclass tarnoUtil = TestJvm::hostClass(kTarnoUtil);
    jmethodID jniInit = env->GetStaticMethodID(tarnoUtil, "jniInit", "(Ljava/lang/String;FFZZ)V");
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_NE(jniInit, nullptr);
    // The slots follow the signature: String, two floats, two booleans. Each must be set through
    // the union member of its type, since JNI reads them by the signature without converting.
    jvalue args[5];
    args[0].l = env->NewStringUTF(versionName);
    args[1].f = density;
    args[2].f = deviceSize;
    args[3].z = otherApp ? JNI_TRUE : JNI_FALSE;
    args[4].z = newUser ? JNI_TRUE : JNI_FALSE;
    env->CallStaticVoidMethodA(tarnoUtil, jniInit, args);
    ASSERT_FALSE(env->ExceptionCheck());
    // No Java method returns from here and would free the local reference, so it is released by
    // hand.
    env->DeleteLocalRef(args[0].l);
}

class JniEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestJvm::callVoid(kTarnoUtil, "clearStore", "()V");
        // Taking the recorded calls also empties the list, so the result is dropped. The logs are
        // emptied last, after the steps that might still write to them.
        TestJvm::callString(kHostCalls, "take", kTakeString);
        ResetFrameGlobals();
        ResetCatalogueGlobals();
        queue().clear();
        JniTestEnvironment::takeLog();
        TestJvm::takeOutput();
        gameThread = std::this_thread::get_id();
    }

    void TearDown() override {
        // The observers capture this fixture and the notification center outlives it, so they must
        // go before the object does.
        engine::NotificationCenter::instance().removeAllObservers(this);
        // The answer is kept on the Java side, so it goes back to "Y" for the next test.
        TestJvm::callVoid(kFacebookManager, "answerPostsWith", kGiveString, "Y");
        const std::string output = TestJvm::takeOutput();
        // The virtual machine prints its warnings about JNI misuse, so any output fails the test.
        EXPECT_TRUE(output.empty()) << output.substr(0, 600);
    }

    // Records on which thread each notification of that name was delivered.
    void observe(const std::string& name) {
        engine::NotificationCenter::instance().addObserver(this, name, [this, name](engine::Ref*) {
            delivered.push_back(name);
            // Once a delivery came on another thread the flag stays false, whatever follows.
            deliveredOnGameThread = deliveredOnGameThread && std::this_thread::get_id() == gameThread;
        });
    }

    std::thread::id gameThread;
    std::vector<std::string> delivered;
    bool deliveredOnGameThread = true;
};

TEST_F(JniEntriesTest, JniInitSetsTheGlobalsOnTheGameThreadAndConvertsCoinsOnce) {
    callJniInit("1.4.2", 2.625f, 5.2f, true, false);
    EXPECT_EQ(VersionName, "") << "nothing may change before the game thread drains the queue";
    ASSERT_EQ(queue().drain(), 1u);

    EXPECT_EQ(VersionName, "1.4.2");
    EXPECT_FLOAT_EQ(Density, 2.625f);
    EXPECT_FLOAT_EQ(DeviceSize, 5.2f);
    EXPECT_TRUE(HasInstalledAnotherApp);
    EXPECT_FALSE(IsNewUser);
    EXPECT_NE(JniTestEnvironment::takeLog().find("cp1 jniInit 1.4.2 2.625000 5.200000 Y N\n"),
              std::string::npos);
    // An existing user with no coins stored and the other application had 300 coins: 6 hints.
    EXPECT_EQ(NoHints, 6);
    EXPECT_NE(CoinsToHintsUpgrade.find("300"), std::string::npos);
    // The flag is stored beside the 6 hints, as that is what a later start can see.
    EXPECT_EQ(storedPrefs(), "HasConvertedCoinsToHints=Boolean:true\nno_hints=Integer:6\n");

    // The count is set to 2 by hand so that a second conversion would show in the store.
    TarnoUtil::SetPrefInt("no_hints", 2);
    // The new values are still taken over on a second jniInit; the conversion alone is skipped.
    callJniInit("1.4.3", 1.0f, 9.7f, false, true);
    ASSERT_EQ(queue().drain(), 1u);
    EXPECT_EQ(VersionName, "1.4.3");
    EXPECT_TRUE(IsNewUser);
    EXPECT_NE(JniTestEnvironment::takeLog().find("cp1 jniInit 1.4.3 1.000000 9.700000 N Y\n"),
              std::string::npos);
    EXPECT_EQ(storedPrefs(), "HasConvertedCoinsToHints=Boolean:true\nno_hints=Integer:2\n")
        << "the conversion runs once per installation";
}

TEST_F(JniEntriesTest, UpdateMessagesArriveOneLineEach) {
    TestJvm::callVoid(kTarnoUtil, "SendUpdateMessages", kGiveString, "1.5\nNew packs!\n\nBug fixes\n");
    EXPECT_TRUE(UpdateMessages.empty());
    ASSERT_EQ(queue().drain(), 1u);
    // The empty line in the middle stays an entry, while the newline at the end closes the last
    // line and does not begin another: four entries, not five.
    EXPECT_EQ(UpdateMessages, (std::vector<std::string>{"1.5", "New packs!", "", "Bug fixes"}));

    TestJvm::callVoid(kTarnoUtil, "SendUpdateMessages", kGiveString, "");
    queue().drain();
    // An empty text gives an empty list, not a list with one empty line.
    EXPECT_TRUE(UpdateMessages.empty()) << "a new message list replaces the old one";

    TestJvm::callVoid(kTarnoUtil, "SendUpdateMessages", kGiveString, "1.6");
    // Both calls are queued and run in one drain in their order, so the list of 1.6 is replaced by
    // the empty one.
    TestJvm::callVoid(kTarnoUtil, "SendUpdateMessages", kGiveString, nullptr);
    queue().drain();
    EXPECT_TRUE(UpdateMessages.empty()) << "a null text from the host reads as no messages";
}

TEST_F(JniEntriesTest, APostAnsweredOnAJavaThreadTakesEffectOnTheGameThread) {
    observe("facebook_status_changed");
    observe("hint_balance_changed");

    TarnoUtil::GetHost()->PostScreenshot("1_5", "Solved in 7 moves");
    // The answer is given on a Java thread. Without this wait the checks below could pass just
    // because it had not come yet.
    TestJvm::callVoid(kFacebookManager, "awaitAnswers", "()V");
    EXPECT_EQ(TestJvm::callString(kHostCalls, "take", kTakeString), "PostScreenshot 1_5 Solved in 7 moves");
    EXPECT_EQ(FacebookStatus, "") << "the answer must wait for the game thread";
    EXPECT_TRUE(delivered.empty());

    ASSERT_EQ(queue().drain(), 1u);
    // The stored status is "YH" when the post earned hints; the later "Y" shows a post that
    // succeeded without earning any.
    EXPECT_EQ(FacebookStatus, "YH");
    EXPECT_EQ(NoHints, 4) << "the first grant of 3 hints plus the free one";
    // The order counts: the status is announced before the hint balance.
    EXPECT_EQ(delivered, (std::vector<std::string>{"facebook_status_changed", "hint_balance_changed"}));
    EXPECT_TRUE(deliveredOnGameThread);

    // Within three hours a second post earns nothing; a failed post only reports itself.
    const struct {
        const char* answer;
        const char* status;
    } later[] = {{"Y", "Y"}, {"N", "N"}};
    for (const auto& post : later) {
        delivered.clear();
        EXPECT_EQ(TestJvm::callString(kFacebookManager, "answerNow", "(Ljava/lang/String;)Ljava/lang/String;",
                                      post.answer),
                  "social-network");
        ASSERT_EQ(queue().drain(), 1u);
        EXPECT_EQ(FacebookStatus, post.status);
        EXPECT_EQ(NoHints, 4);
        // Without a grant there is no notice of a changed hint balance.
        EXPECT_EQ(delivered, (std::vector<std::string>{"facebook_status_changed"}));
    }
    EXPECT_TRUE(deliveredOnGameThread);
}

} // namespace
