/*
 * Checks the rules that decide when the player is prompted, what a rating answer stores, when a
 * new version is offered, and what is passed to the host and the log. The decisions rest on
 * preferences, frame globals and the clock, so the fixture stops the clock and sets the 2013
 * starting date by hand. The in-memory host records the calls it receives, and the tests compare
 * that record as text. The last test puts in a host that asks the registered picture writer to
 * draw.
 */
#include "../support/FrameFixture.h"

#include "engine/Log.h"
#include "frame/FrameHooks.h"

namespace {

// A host that draws the picture of a post itself, as the desktop host does.
class DrawingHost : public host::MemoryHost {
public:
    void PostScreenshot(const std::string& levelId, const std::string& message) override {
        // With no writer registered the first half is false and nothing is called, so the post is
        // noted as not drawn.
        drawn.push_back(postPictureWriter() && postPictureWriter()("pictures/" + levelId + ".png"));
        // The base class still handles the post, drawn or not.
        MemoryHost::PostScreenshot(levelId, message);
    }
    std::vector<bool> drawn;
};

class HostPolicies : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // tm_year counts from 1900, so 113 is 2013. Init fills this date in a real start, and
        // these tests do not run it.
        y2013.tm_year = 113;
        y2013.tm_mday = 1;
        // With the clock stopped, the time a test computes and the time the tested code reads are
        // the same second, which the one-second limits below need.
        FrameClock::stopAt(1700000000);
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        FrameFixture::TearDown();
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(HostPolicies, ThePromptStateAsksAgainOnlyAfterMoreThanADay) {
    struct Case {
        std::string stored;
        bool ask;
    };
    const int now = TarnoUtil::SecondsSince2013();
    // Exactly 86400 seconds is still too soon and 86401 is enough. For the damaged time, the
    // difference from now is about 343 million + 2147 million, more than a 32-bit int holds.
    const Case cases[] = {
        {"", true},
        {"Ignore", false},
        {std::to_string(now - 86400), false},
        {std::to_string(now - 86401), true},
        {std::to_string(now), false},
        {"-2147483648", true}, // a damaged time far in the past must not overflow
    };
    for (const Case& c : cases) {
        TarnoUtil::SetPrefString("RateApp", c.stored);
        EXPECT_EQ(TarnoUtil::NeedDisplayMessage("RateApp"), c.ask) << '"' << c.stored << '"';
    }
}

TEST_F(HostPolicies, RatingAnswers) {
    // Type 1 is not the rating dialog: the answer is refused, and neither the preferences nor the
    // host are touched.
    EXPECT_FALSE(TarnoUtil::HandleGenericDialog(1, 0));
    EXPECT_FALSE(host.prefs().contains("RateApp"));
    EXPECT_TRUE(host.calls().empty());

    // Answer 1 stores the present time, which puts the question off for a day; answer 2 stores the
    // word that ends it for good.
    EXPECT_TRUE(TarnoUtil::HandleGenericDialog(TarnoUtil::RatingDialogType, 1));
    EXPECT_EQ(host.prefs().getString("RateApp", ""), std::to_string(TarnoUtil::SecondsSince2013()));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(TarnoUtil::HandleGenericDialog(TarnoUtil::RatingDialogType, 2));
    EXPECT_EQ(host.prefs().getString("RateApp", ""), "Ignore");
    // Cleared first, so that the Ignore read afterwards must come from answer 0, which also opens
    // the store page.
    host.prefs().set("RateApp", std::string());
    EXPECT_TRUE(TarnoUtil::HandleGenericDialog(TarnoUtil::RatingDialogType, 0));
    EXPECT_EQ(host.prefs().getString("RateApp", ""), "Ignore");
    EXPECT_EQ(host.calls(), std::vector<std::string>{"GoToGooglePlayLink "});
}

TEST_F(HostPolicies, NewVersionComparesVersionNamesNumberByNumber) {
    struct Case {
        const char* current;
        const char* newest;
        int lines;
        bool offered;
    };
    // The first entry of the messages is the version, and at least six entries are needed: 1.3
    // over 1.2 is offered with 6 and not with 5. Parts compare as numbers, so 1.10 is newer than
    // 1.9, and a missing part counts as 0, so 1.3 equals 1.3.0.
    const Case cases[] = {
        {"1.2.3", "1.3", 6, true}, // 123 against 13 if the dots were dropped
        {"1.2", "1.3", 6, true},    {"1.2", "1.3", 5, false},  {"1.3", "1.3", 6, false},
        {"2.0", "1.9.9", 9, false}, // 20 against 199 if the dots were dropped
        {"1.3", "1.3.0", 6, false}, {"1.3", "1.3.1", 6, true}, {"1.10", "1.9", 6, false},
        {"1.3", "1.3\r", 6, false}, // a line of the host's text with a Windows line end
    };
    for (const Case& c : cases) {
        // Clears what the case before left in the globals, the messages among them.
        ResetFrameGlobals();
        VersionName = c.current;
        UpdateMessages.assign(c.lines, "");
        UpdateMessages[0] = c.newest;
        EXPECT_EQ(TarnoUtil::NewVersionAvailable(), c.offered) << c.current << " / " << c.newest;
    }
    PromptedNewVersion = true;
    EXPECT_FALSE(TarnoUtil::NewVersionAvailable());
}

TEST_F(HostPolicies, AdsAndPostsGoToTheHostAndTheLog) {
    TarnoUtil::ShowAd(10, 1230, 1);
    TarnoUtil::HideAd();
    TarnoUtil::ShowInterstitial();
    TarnoUtil::PostScreenshot("2-7", "I solved it");
    // The analytics event comes before the call it belongs to; showing or hiding a banner records
    // none.
    EXPECT_EQ(host.calls(),
              (std::vector<std::string>{"ShowAd 10 1230 1", "HideAd", "AnalyticsRecordEvent ShowInterstitial",
                                        "ShowInterstitial", "AnalyticsRecordEvent ShareFacebook",
                                        "PostScreenshot 2-7 I solved it"}));
    // Only the banner and the interstitial leave a log line; hiding and posting leave none.
    EXPECT_EQ(log, (std::vector<std::string>{"ShowAd 10 1230 1", "ShowInterstitial"}));
}

TEST_F(HostPolicies, APostIsDrawnByThePictureWriterRegisteredLast) {
    DrawingHost drawing;
    TarnoUtil::SetHost(&drawing);
    std::vector<std::string> drawnBy;
    TarnoUtil::PostScreenshot("1-1", "before any screen registered a writer");
    FrameHooks::SetPostPictureWriter([&](const std::string& path) {
        drawnBy.push_back("first " + path);
        return true;
    });
    TarnoUtil::PostScreenshot("1-2", "drawn");
    // Registering again replaces the first writer, which is not asked about 1-3.
    FrameHooks::SetPostPictureWriter([&](const std::string& path) {
        drawnBy.push_back("second " + path);
        return false;
    });
    TarnoUtil::PostScreenshot("1-3", "not drawn");
    // The fixture's host goes back in before the local one is destroyed.
    TarnoUtil::SetHost(&host);

    EXPECT_EQ(drawing.drawn, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(drawnBy, (std::vector<std::string>{"first pictures/1-2.png", "second pictures/1-3.png"}));
}
