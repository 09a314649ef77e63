/*
 * Drives JniHost against a real Java virtual machine and looks at both sides: the values that
 * return to C++ and the calls and types that the Java classes recorded. The tests cover text
 * conversion, Java exceptions, local references, native threads and a bridge that is missing its
 * classes or the machine. The Java state and the bridge are shared by the process, so SetUp clears
 * the former, and a test that breaks the bridge has to boot it again before it ends.
 */
#include "android/JniHost.h"
#include "JniTestEnvironment.h"
#include "TestJvm.h"
#include "android/HostMethod.h"
#include "android/JniEnvironment.h"
#include "android/JniStaticCall.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kTarnoUtil = "tarno.veloop.TarnoUtil";
constexpr const char* kHostCalls = "tarno.veloop.HostCalls";
constexpr const char* kTakeString = "()Ljava/lang/String;";
constexpr const char* kGiveString = "(Ljava/lang/String;)V";

// Returns the calls recorded since the last take, one per line, and empties the list; some callers
// use it just to forget earlier calls.
std::string hostCalls() {
    return TestJvm::callString(kHostCalls, "take", kTakeString);
}
// Makes the Java method of that name throw from now on. An empty name matches no method and so
// switches the failure off.
void failIn(const char* method) {
    TestJvm::callVoid(kHostCalls, "failIn", kGiveString, method);
}

// CheckJNI prints a warning for every misuse it sees (an unchecked exception, too many local
// references, a wrong type); none may have happened. A leak repeats its warning many times over,
// so only the start is shown.
void expectNoVmWarnings() {
    const std::string output = TestJvm::takeOutput();
    EXPECT_TRUE(output.empty()) << output.substr(0, 600);
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestJvm::callVoid(kTarnoUtil, "clearStore", "()V");
        failIn("");
        hostCalls();
        JniTestEnvironment::takeLog();
        TestJvm::takeOutput();
    }

    void TearDown() override {
        // The failing method is remembered on the Java side and would otherwise strike in the next
        // test.
        failIn("");
        expectNoVmWarnings();
    }

    host::JniHost host;
};

TEST_F(JniHostTest, PreferencesOfEveryTypeRoundTripWithTheirJavaTypes) {
    // The length 11 is given because the text contains a zero byte, where a plain literal would
    // end. Zero and characters beyond FFFF are the two cases that JNI's modified UTF-8 encodes
    // differently from standard UTF-8, so a conversion that mixes them up fails here.
    host.SetPrefString("name", std::string("Zo\xC3\xAB \xF0\x9F\x8E\xB2\0x", 11));
    host.SetPrefString("empty", "");
    host.SetPrefInt("no_hints", -7);
    host.SetPrefInt("lowest", INT_MIN);
    host.SetPrefBool("play_music", true);
    host.SetPrefBool("play_sfx", false);

    // The Java side lists code points in hex, not bytes: the 11 bytes of the name are 7
    // characters, and the four bytes F0 9F 8E B2 are the single 1f3b2.
    EXPECT_EQ(TestJvm::callString(kTarnoUtil, "describePrefs", kTakeString),
              "empty=String:\n"
              "lowest=Integer:-2147483648\n"
              "name=String:5a 6f eb 20 1f3b2 0 78\n"
              "no_hints=Integer:-7\n"
              "play_music=Boolean:true\n"
              "play_sfx=Boolean:false\n");
    // The defaults differ from the stored values, so a lookup that missed would show.
    EXPECT_EQ(host.GetPrefString("name", "?"), std::string("Zo\xC3\xAB \xF0\x9F\x8E\xB2\0x", 11));
    EXPECT_EQ(host.GetPrefString("empty", "?"), "");
    EXPECT_EQ(host.GetPrefInt("no_hints", 0), -7);
    EXPECT_EQ(host.GetPrefInt("lowest", 0), INT_MIN);
    EXPECT_TRUE(host.GetPrefBool("play_music", false));
    EXPECT_FALSE(host.GetPrefBool("play_sfx", true));
}

TEST_F(JniHostTest, MissingPreferencesYieldTheDefaultsPassed) {
    EXPECT_EQ(host.GetPrefString("RateApp", "caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), -1);
    EXPECT_TRUE(host.GetPrefBool("play_music", true));
    // The getters did reach Java, so the defaults are not the result of a call that failed on the
    // way.
    EXPECT_EQ(hostCalls(), "GetPrefString RateApp\nGetPrefInt no_hints\nGetPrefBool play_music");
}

TEST_F(JniHostTest, CustomLevelsRoundTripAsOneText) {
    EXPECT_EQ(host.ReadCustomLevels(), "");
    const std::string levels = "5;0`0,1,2;1`3,4\n6;2`5,11\nn\xC3\xB8m \xF0\x9F\x8E\xB2\n";
    host.WriteCustomLevels(levels);
    // Here too the text is compared as code points: 35 3b 30 60 is "5;0`", a is the newline, and
    // f8 is the single character made from the bytes C3 B8.
    EXPECT_EQ(TestJvm::callString(kTarnoUtil, "customLevelsCodePoints", kTakeString),
              "35 3b 30 60 30 2c 31 2c 32 3b 31 60 33 2c 34 a 36 3b 32 60 35 2c 31 31 a 6e f8 6d 20 1f3b2 a");
    EXPECT_EQ(host.ReadCustomLevels(), levels);
}

TEST_F(JniHostTest, EveryHostMethodIsReachedWithItsArguments) {
    const struct {
        std::function<void()> call;
        const char* recorded;
    } cases[] = {
        {[&] { host.GoToGooglePlayLink(""); }, "GoToGooglePlayLink "},
        {[&] { host.AnalyticsRecordView("Game_1_2"); }, "AnalyticsRecordView Game_1_2"},
        {[&] { host.AnalyticsRecordEvent("Win_1_2"); }, "AnalyticsRecordEvent Win_1_2"},
        {[&] { host.ShowHourglass(true); }, "ShowHourglass true"},
        {[&] { host.ShowHourglass(false); }, "ShowHourglass false"},
        {[&] { host.ShowMoreApps(); }, "ShowMoreApps"},
        {[&] { host.ShowAd(12, 1230, 1); }, "ShowAd 12 1230 1"},
        {[&] { host.ShowAd(-1, 0, 0); }, "ShowAd -1 0 0"},
        {[&] { host.HideAd(); }, "HideAd"},
        {[&] { host.ShowInterstitial(); }, "ShowInterstitial"},
    };
    for (const auto& c : cases) {
        c.call();
        // Taking the record empties it, so each comparison sees the one call just made, and a call
        // that reached Java twice would fail. The space after GoToGooglePlayLink stands before its
        // empty argument.
        EXPECT_EQ(hostCalls(), c.recorded);
    }
    // An exception or a failed lookup on the way would have left a line in this log.
    EXPECT_EQ(JniTestEnvironment::takeLog(), "");
}

TEST_F(JniHostTest, AJavaExceptionIsLoggedClearedAndYieldsTheDefault) {
    const struct {
        const char* method;
        std::function<void()> check;
    } cases[] = {
        {"GetPrefString", [&] { EXPECT_EQ(host.GetPrefString("k", "fallback"), "fallback"); }},
        {"GetPrefInt", [&] { EXPECT_EQ(host.GetPrefInt("k", 17), 17); }},
        {"GetPrefBool", [&] { EXPECT_TRUE(host.GetPrefBool("k", true)); }},
        {"ReadCustomLevels", [&] { EXPECT_EQ(host.ReadCustomLevels(), ""); }},
        {"SetPrefInt", [&] { host.SetPrefInt("k", 3); }},
        {"ShowInterstitial", [&] { host.ShowInterstitial(); }},
    };
    // The key exists and levels are stored, so a default in the cases below can come from nothing
    // but the exception.
    host.SetPrefString("k", "stored");
    host.WriteCustomLevels("5;0`0,1\n");
    for (const auto& c : cases) {
        failIn(c.method);
        c.check();
        const std::string log = JniTestEnvironment::takeLog();
        // The line names the method and then the exception, as in ".GetPrefInt:
        // java.lang.IllegalStateException: host refused GetPrefInt".
        const std::string expected = std::string(".") + c.method +
                                     ": java.lang.IllegalStateException: host refused " + c.method + "\n";
        EXPECT_EQ(log.rfind("JNI exception in ", 0), 0u) << log;
        EXPECT_NE(log.find(expected), std::string::npos) << log;
    }
    // Normal calls work again at once, which they would not with an exception still pending.
    failIn("");
    EXPECT_EQ(host.GetPrefString("k", "fallback"), "stored") << "the failed SetPrefInt must not have stored";
    EXPECT_EQ(host.ReadCustomLevels(), "5;0`0,1\n");
}

TEST_F(JniHostTest, ManyCallsLeaveNoLocalReferenceBehind) {
    JNIEnv* env = TestJvm::env();
    // The sensor works: a frame holding more locals than it declared draws CheckJNI's warning.
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    // The frame asked for 16 references and gets 100.
    for (int i = 0; i < 100; ++i) {
        env->NewStringUTF("leak");
    }
    // Popping the frame frees the 100 strings, so the deliberate leak does not reach the loop
    // below.
    env->PopLocalFrame(nullptr);
    // Taking the output also removes the expected warning, which would otherwise fail the check at
    // the end.
    ASSERT_NE(TestJvm::takeOutput().find("JNI local refs"), std::string::npos);

    host.SetPrefString("k", "caf\xC3\xA9");
    host.WriteCustomLevels("5;0`0,1\n");
    failIn("GetPrefBool");
    // One reference leaked per round would add up to 10000, far more than the 100 that drew the
    // warning above.
    for (int i = 0; i < 10000; ++i) {
        host.SetPrefInt("n", i);
        ASSERT_EQ(host.GetPrefString("k", ""), "caf\xC3\xA9");
        ASSERT_EQ(host.GetPrefInt("n", -1), i);
        ASSERT_EQ(host.ReadCustomLevels(), "5;0`0,1\n");
        host.AnalyticsRecordEvent("Win_1_1");
        // Every twentieth round goes through the exception, 500 times in all; clearing it and
        // describing it create references of their own.
        if (i % 20 == 0) {
            ASSERT_FALSE(host.GetPrefBool("b", false)); // the exception path, with its description
        }
        // The Java side records each call, so the list is emptied now and then to keep it small.
        if (i % 1000 == 0) {
            hostCalls();
        }
    }
    expectNoVmWarnings();
}

TEST_F(JniHostTest, ANativeThreadIsAttachedUsesTheCachedClassesAndIsDetachedAtItsEnd) {
    host.SetPrefInt("no_hints", 4);
    int read = 0;
    bool systemLoaderSeesHostClass = true;
    // A new C++ thread is unknown to the virtual machine, so the first host call has to attach it.
    std::thread worker([&] {
        read = host.GetPrefInt("no_hints", -1);
        host.SetPrefBool("from_worker", true);
        JNIEnv* env = nullptr;
        // GetEnv succeeds on attached threads alone, so this shows that the thread stays attached
        // after the host calls have returned.
        ASSERT_EQ(TestJvm::vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
        // FindClass on a native thread without Java frames asks the system class loader, which
        // does not know the application's classes. The host calls above worked nevertheless,
        // because they use classes looked up earlier.
        jclass found = env->FindClass("tarno/veloop/TarnoUtil");
        systemLoaderSeesHostClass = found != nullptr;
        // The failed lookup leaves an exception pending, and few JNI calls are allowed until it is
        // cleared.
        env->ExceptionClear();
    });
    // join returns after the thread has ended, including the work done at its exit, so it must be
    // detached by the time the live threads are listed.
    worker.join();
    EXPECT_EQ(read, 4);
    EXPECT_TRUE(host.GetPrefBool("from_worker", false));
    EXPECT_FALSE(systemLoaderSeesHostClass) << "the test would not show that the class cache is needed";
    const std::string threads = TestJvm::callString(kHostCalls, "liveThreadNames", kTakeString);
    EXPECT_EQ(threads.find("veloop-native"), std::string::npos) << threads;
}

TEST_F(JniHostTest, AMissingMethodOrClassIsLoggedAndYieldsTheDefault) {
    // A host built without a method, or with another signature, is a NoSuchMethodError at lookup.
    host::HostMethod missing{host::HostClass::TarnoUtil, "GetPrefInt", "(Ljava/lang/String;)I"};
    host::JniStaticCall call(missing);
    const jvalue args[] = {{.l = call.string("no_hints")}};
    // The empty optional tells a failed call apart from a Java method that returned 0.
    EXPECT_EQ(call.callInt(args), std::nullopt);
    std::string log = JniTestEnvironment::takeLog();
    EXPECT_NE(log.find("TarnoUtil.GetPrefInt (Ljava/lang/String;)I: java.lang.NoSuchMethodError"),
              std::string::npos)
        << log;

    // Installed where the application's class loader is out of reach, the bridge finds no class.
    host.SetPrefInt("no_hints", 9);
    // The record of SetPrefInt is dropped here, so that the later check for no calls covers just
    // the time without classes.
    hostCalls();
    // This replaces the working bridge by one whose class lookups fail; the calls that follow log
    // a line and return without reaching Java.
    EXPECT_FALSE(host::JniEnvironment::install(TestJvm::vm()));
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), -1);
    host.PostScreenshot("1_1", "text");
    log = JniTestEnvironment::takeLog();
    for (const char* line :
         {"FindClass tarno/veloop/TarnoUtil: java.lang.NoClassDefFoundError: tarno/veloop/TarnoUtil\n",
          "FindClass tarno/veloop/AdManager: java.lang.NoClassDefFoundError",
          "JNI host class tarno/veloop/TarnoUtil is not available for GetPrefInt\n",
          "JNI host class tarno/veloop/FacebookManager is not available for PostScreenshot\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " not in\n" << log;
    }
    EXPECT_EQ(hostCalls(), "");

    // Later tests in the process need a working bridge. The 9 read next was stored before the
    // classes were lost: the value lives on the Java side and outlasts the bridge.
    JniTestEnvironment::bootBridge();
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 9);
}

TEST_F(JniHostTest, WithoutAVmCallsAreLoggedAndYieldDefaultsUntilTheBridgeIsBootedAgain) {
    host.SetPrefInt("no_hints", 9);
    host::JniEnvironment::uninstall();
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), -1);
    host.ShowMoreApps();
    // Two calls give two lines: the missing machine is noticed and logged anew at each call, for a
    // getter as well as for a method that returns nothing.
    EXPECT_EQ(JniTestEnvironment::takeLog(), "Failed to get the environment using GetEnv()\n"
                                             "Failed to get the environment using GetEnv()\n");

    JniTestEnvironment::bootBridge();
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 9);
    // Once the bridge is back, a call leaves no further line.
    EXPECT_EQ(JniTestEnvironment::takeLog(), "");
}

} // namespace
