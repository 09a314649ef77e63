/*
 * Drives the native game entries the way a Java host does and checks the outcome on three sides:
 * the engine's Director and scene tree, the pixels of an offscreen surface, and the log, host
 * calls and VM output. Most steps go through the Java GameHost class, which calls back into the
 * bound natives; a few call the entries directly with a null class. Natives must be bound and the
 * surface created before a launch, which the fixture does once for the suite. Helpers look up the
 * current screen afresh, since each tap may replace the scene.
 */
#include "../../support/OffscreenGles.h"

#include "../JniTestEnvironment.h"
#include "../TestJvm.h"
#include "../../support/NodeFinder.h"

#include "android/NativeEntries.h"
#include "board/MyBoard.h"
#include "board/MySquareDraw.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "frame/FrameGlobals.h"
#include "menus/LandingLayer.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::NodeFinder;

namespace {

constexpr const char* kGameHost = "tarno.veloop.GameHost";
constexpr const char* kNativeGame = "tarno.veloop.NativeGame";
constexpr int kWidth = 480;
constexpr int kHeight = 800;
// Same 3:5 shape as the full surface, with a twenty-fifth of its pixels.
constexpr int kSmallWidth = 96;
constexpr int kSmallHeight = 160;
const std::string kLevelFile = std::string(VELOOP_SOURCE_DIR) + "/assets/levels/pack_a.txt";

JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// What the VM would bind by name when the application loads the shared library.
void bindNativeGame() {
    // Touch ids, then x and y positions, as parallel arrays. The four touch entries share this
    // signature.
    const char* touches = "([I[F[F)V";
    const JNINativeMethod methods[] = {
        nativeMethod("start", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_start)),
        nativeMethod("surfaceChanged", "(IIF)V", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_surfaceChanged)),
        nativeMethod("frame", "(F)V", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_frame)),
        nativeMethod("touchesBegan", touches, reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_touchesBegan)),
        nativeMethod("touchesMoved", touches, reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_touchesMoved)),
        nativeMethod("touchesEnded", touches, reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_touchesEnded)),
        nativeMethod("touchesCancelled", touches,
                     reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_touchesCancelled)),
        nativeMethod("backKey", "()V", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_backKey)),
        nativeMethod("background", "()V", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_background)),
        nativeMethod("foreground", "()V", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_foreground)),
        nativeMethod("end", "()V", reinterpret_cast<void*>(&Java_tarno_veloop_NativeGame_end)),
    };
    JNIEnv* env = TestJvm::env();
    ASSERT_EQ(env->RegisterNatives(TestJvm::hostClass(kNativeGame), methods, std::size(methods)), JNI_OK);
}

jclass gameHost() {
    return TestJvm::hostClass(kGameHost);
}

// A failed ASSERT here leaves only this helper, not the test that called it. The same holds for
// the other void helpers.
void frames(int count) {
    JNIEnv* env = TestJvm::env();
    env->CallStaticVoidMethod(gameHost(), env->GetStaticMethodID(gameHost(), "frames", "(I)V"), count);
    ASSERT_FALSE(env->ExceptionCheck());
}

// Seconds of game time, stepped by the Java host.
void settle(double seconds = 1.5) {
    // Sixty frames to the second, rounded down: the default 1.5 gives 90 frames and 3.5 gives 210.
    frames(static_cast<int>(seconds * 60));
}

engine::Scene* running() {
    return engine::Director::instance().getRunningScene();
}

// Gives the running scene's first child if it is a T, and null when there is no scene, no child or
// a child of another type. Tests therefore use null to mean that this screen is not showing. The
// pointer belongs to the scene, so fetch it again after anything that may change scenes.
template <class T> T* screen() {
    engine::Scene* scene = running();
    return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren()[0].get()) : nullptr;
}

// A view point (y up) as the host's pixels (y down).
engine::Vec2 hostPixels(engine::Vec2 view) {
    // With a height of 800, a view y of 100 becomes 700. The full surface height is built in, so
    // this does not fit the small surface.
    return {view.x, static_cast<float>(kHeight) - view.y};
}

void tapAndSettle(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Rect box = node->boundingBox();
    // A bounding box is expressed in the parent's coordinates, so the parent converts its middle
    // to world space; converting through the node itself would apply its own transform twice. The
    // node must therefore have a parent.
    engine::Vec2 at = hostPixels(node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    JNIEnv* env = TestJvm::env();
    env->CallStaticVoidMethod(gameHost(), env->GetStaticMethodID(gameHost(), "tap", "(FF)V"), at.x, at.y);
    ASSERT_FALSE(env->ExceptionCheck());
    settle();
}

// Tells the host where the board's squares are on its surface.
void giveSquaresToHost(const MyBoard& board) {
    JNIEnv* env = TestJvm::env();
    const auto count = static_cast<jsize>(board.squareDraws.size());
    std::vector<jfloat> xs, ys;
    // Both arrays follow the order of squareDraws, so a position in them is the index of the
    // square.
    for (const auto& square : board.squareDraws) {
        engine::Vec2 at = hostPixels(square->centre);
        xs.push_back(at.x);
        ys.push_back(at.y);
    }
    jfloatArray jxs = env->NewFloatArray(count);
    jfloatArray jys = env->NewFloatArray(count);
    env->SetFloatArrayRegion(jxs, 0, count, xs.data());
    env->SetFloatArrayRegion(jys, 0, count, ys.data());
    env->CallStaticVoidMethod(gameHost(), env->GetStaticMethodID(gameHost(), "setSquares", "([F[F)V"), jxs, jys);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(jxs);
    env->DeleteLocalRef(jys);
}

// Returns what the host reports about starting. EXPECT is used because ASSERT needs a function
// that returns void. Deleting the local reference first is fine even with an exception pending, as
// JNI allows that call then.
bool launch(const std::string& assets) {
    JNIEnv* env = TestJvm::env();
    jstring root = env->NewStringUTF(assets.c_str());
    jboolean started = env->CallStaticBooleanMethod(
        gameHost(), env->GetStaticMethodID(gameHost(), "launch", "(Ljava/lang/String;IIF)Z"), root, kWidth, kHeight,
        1.5f);
    env->DeleteLocalRef(root);
    EXPECT_FALSE(env->ExceptionCheck());
    return started == JNI_TRUE;
}

// Returns the host's flow count for the level it read from the file. The squares must have been
// handed over with giveSquaresToHost first, because the host plays by touching them.
int playFirstLevel() {
    JNIEnv* env = TestJvm::env();
    jstring file = env->NewStringUTF(kLevelFile.c_str());
    jint flows = env->CallStaticIntMethod(
        gameHost(), env->GetStaticMethodID(gameHost(), "playFirstLevel", "(Ljava/lang/String;)I"), file);
    env->DeleteLocalRef(file);
    EXPECT_FALSE(env->ExceptionCheck());
    return flows;
}

// Distinct colours on a coarse grid of the surface, which must all be opaque: the host's view would
// otherwise show what lies behind it.
std::size_t coloursOnSurface(const OffscreenGles& surface, int width = kWidth, int height = kHeight,
                             int spacing = 40) {
    std::set<std::uint32_t> colours;
    // Starting at 5 with a spacing of 40, a 480 by 800 surface gives 12 columns and 20 rows, so
    // 240 samples. The low byte of each pixel is its alpha.
    for (int y = 5; y < height; y += spacing) {
        for (int x = 5; x < width; x += spacing) {
            const std::uint32_t rgba = surface.pixel(x, y);
            EXPECT_EQ(rgba & 0xff, 0xffu) << "at " << x << "," << y;
            colours.insert(rgba);
        }
    }
    return colours.size();
}

std::string hostCalls() {
    return TestJvm::callString("tarno.veloop.HostCalls", "take", "()Ljava/lang/String;");
}

// The surface is shared by the whole suite, and SetUp stops a test early if it could not be
// created.
class NativeGameTest : public ::testing::Test {
protected:
    // The global environment's SetUp has already run by now, so the VM that binding needs is up.
    static void SetUpTestSuite() {
        bindNativeGame();
        surface = std::make_unique<OffscreenGles>(kWidth, kHeight);
    }
    // Released here rather than during static destruction at process exit.
    static void TearDownTestSuite() { surface.reset(); }
    void SetUp() override { ASSERT_EQ(surface->problem(), ""); }

    static std::unique_ptr<OffscreenGles> surface;
};

std::unique_ptr<OffscreenGles> NativeGameTest::surface;

TEST_F(NativeGameTest, AHostThatGetsThingsWrongIsToldAndNothingStarts) {
    JNIEnv* env = TestJvm::env();
    // Drops earlier lines, so the searches below see only what this test caused.
    JniTestEnvironment::takeLog();
    EXPECT_FALSE(launch("/no/such/assets"));
    Java_tarno_veloop_NativeGame_frame(env, nullptr, 0.016f);
    Java_tarno_veloop_NativeGame_touchesBegan(env, nullptr, nullptr, nullptr, nullptr);
    // Two ids and two y values but a single x: the lengths disagree, and the entry must reject the
    // call instead of reading past the shorter array.
    jintArray ids = env->NewIntArray(2);
    jfloatArray xs = env->NewFloatArray(1);
    jfloatArray ys = env->NewFloatArray(2);
    Java_tarno_veloop_NativeGame_touchesMoved(env, nullptr, ids, xs, ys);
    env->DeleteLocalRef(ids);
    env->DeleteLocalRef(xs);
    env->DeleteLocalRef(ys);
    const std::string log = JniTestEnvironment::takeLog();
    EXPECT_NE(log.find("native touch ignored: a null array"), std::string::npos) << log;
    EXPECT_NE(log.find("native touch ignored: 2 ids with 1 x and 2 y"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot start: the assets folder /no/such/assets does not exist"), std::string::npos) << log;
    EXPECT_NE(log.find("native frame ignored: the game has not started"), std::string::npos) << log;
    // No scene may be left behind by the failed launch or by the frame and touches that followed
    // it.
    EXPECT_EQ(running(), nullptr);
    EXPECT_EQ(TestJvm::takeOutput(), "");
}

// The whole game through the entries, as a phone runs it: start, the splash, the menus by touch, the
// first level of the first pack solved with the host's fingers, background and back, many frames,
// the end.
TEST_F(NativeGameTest, APhoneHostPlaysTheFirstLevelToTheWin) {
    // A player who has seen the game's tutorial, which would otherwise cover the first level.
    TestJvm::callVoid("tarno.veloop.TarnoUtil", "clearStore", "()V");
    JNIEnv* env = TestJvm::env();
    jstring key = env->NewStringUTF("showed_tutorial_game");
    // Called directly because callVoid passes only a single string, while this setter also takes a
    // boolean.
    env->CallStaticVoidMethod(TestJvm::hostClass("tarno.veloop.TarnoUtil"),
                              env->GetStaticMethodID(TestJvm::hostClass("tarno.veloop.TarnoUtil"), "SetPrefBool",
                                                     "(Ljava/lang/String;Z)V"),
                              key, JNI_TRUE);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(key);
    ASSERT_TRUE(launch(VELOOP_ASSETS_DIR));
    EXPECT_EQ(engine::Director::instance().getWinSize(), engine::Size(kWidth, kHeight));
    EXPECT_FLOAT_EQ(Density, 1.5f);
    // 210 frames, enough to get past the splash.
    settle(3.5);
    ASSERT_NE(screen<LandingLayer>(), nullptr) << "the splash leads to the main menu";
    // A blank or single-coloured surface would give one colour among the 240 samples, so more than
    // 10 shows that real content was drawn.
    EXPECT_GT(coloursOnSurface(*surface), 10u) << "the main menu was drawn into the host's surface";

    tapAndSettle(screen<LandingLayer>()->getPlayButton());
    tapAndSettle(screen<SelectGroupLayer>()->faceOf("Play"));
    // The branch depends on stored progress. A locked pack shows a button that opens a dialog, and
    // the dialog's first button accepts the offer; after that the pack can be tapped like an
    // unlocked one.
    if (!MyLevel::IsPackUnlocked(GroupLookup.at("pack_a"))) {
        // A new player takes the free offer.
        tapAndSettle(screen<SelectGroupLayer>()->getGroupSprites().at("pack_a").lockedButton.get());
        ASSERT_TRUE(screen<SelectGroupLayer>()->getDialog()->isShowing);
        tapAndSettle(screen<SelectGroupLayer>()->getDialog()->getButtons()[0].get());
    }
    tapAndSettle(screen<SelectGroupLayer>()->faceOf("pack_a"));
    ASSERT_NE(screen<SelectLevelLayer>(), nullptr);
    // Level sprites are told apart by tag, so the first sprite tagged 1 is the one for level 1.
    tapAndSettle(NodeFinder::first(screen<SelectLevelLayer>()->getScrollLayer(), [](const engine::Node& n) {
        return dynamic_cast<const MySprite*>(&n) && n.getTag() == 1;
    }));
    auto* board = NodeFinder::firstOf<MyBoard>(running());
    ASSERT_NE(board, nullptr) << "level 1 is open";
    // Has to wait until the board is open, because the square centres are read from the live
    // board.
    giveSquaresToHost(*board);
    // The result is thrown away on purpose: it takes what the host recorded on the way through the
    // menus, so the Win_ event looked for below comes from playing.
    hostCalls();

    const int flows = playFirstLevel();
    EXPECT_GT(flows, 0);
    EXPECT_NE(hostCalls().find("AnalyticsRecordEvent Win_"), std::string::npos) << "the level was won";

    // In the background nothing moves; back in front the game goes on.
    Java_tarno_veloop_NativeGame_background(env, nullptr);
    const double before = engine::Director::instance().getElapsedTime();
    settle(1.0);
    // An exact comparison is right here, since 60 frames in the background must not add even a
    // fraction to the clock.
    EXPECT_EQ(engine::Director::instance().getElapsedTime(), before);
    Java_tarno_veloop_NativeGame_foreground(env, nullptr);
    // Without this, pixels left from before the pause could satisfy the colour check.
    surface->clear();
    settle(1.0);
    EXPECT_GT(engine::Director::instance().getElapsedTime(), before);
    EXPECT_GT(coloursOnSurface(*surface), 10u) << "drawn again after coming back";

    // The back key first closes the end-of-level panel over the won board, then leaves the game
    // for the level list.
    Java_tarno_veloop_NativeGame_backKey(env, nullptr);
    settle();
    // Null means that another screen is still showing: the first press must not have gone back to
    // the level list.
    EXPECT_EQ(screen<SelectLevelLayer>(), nullptr);
    Java_tarno_veloop_NativeGame_backKey(env, nullptr);
    settle();
    EXPECT_NE(screen<SelectLevelLayer>(), nullptr);

    // Every frame's locals are released: a native caller that never returns to Java would collect
    // any that were left, and CheckJNI reports a frame that outgrows what it declared. The host's
    // surface is re-created small first (split screen), with a context of its own, which keeps
    // software rasterising quick.
    OffscreenGles small(kSmallWidth, kSmallHeight);
    ASSERT_EQ(small.problem(), "");
    // Comes after the small surface exists, so that the frames below are drawn into it at its own
    // size.
    Java_tarno_veloop_NativeGame_surfaceChanged(env, nullptr, kSmallWidth, kSmallHeight, 1.5f);
    // Room for 16 local references is declared for the entire loop. Leaking one per frame would
    // exceed that by the seventeenth of the 10000 frames, and the empty-output check at the end
    // would catch the warning.
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    for (int i = 0; i < 10000; ++i)
        Java_tarno_veloop_NativeGame_frame(env, nullptr, 1.0f / 60.0f);
    env->PopLocalFrame(nullptr);
    // A spacing of 8 on 96 by 160 again gives 12 by 20 samples, so the threshold of 10 means the
    // same as at full size.
    EXPECT_GT(coloursOnSurface(small, kSmallWidth, kSmallHeight, 8), 10u) << "the new surface is drawn";

    Java_tarno_veloop_NativeGame_end(env, nullptr);
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    EXPECT_EQ(running(), nullptr);
    // Covers everything the VM printed since the output was last taken, not just the final call.
    EXPECT_EQ(TestJvm::takeOutput(), "") << "no CheckJNI warning";
}

} // namespace
