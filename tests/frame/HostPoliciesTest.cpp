#include "../support/FrameFixture.h"

#include "engine/Log.h"

namespace {

class HostPolicies : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        y2013.tm_year = 113;
        y2013.tm_mday = 1;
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
    EXPECT_FALSE(TarnoUtil::HandleGenericDialog(1, 0));
    EXPECT_FALSE(host.prefs().contains("RateApp"));
    EXPECT_TRUE(host.calls().empty());

    EXPECT_TRUE(TarnoUtil::HandleGenericDialog(TarnoUtil::RatingDialogType, 1));
    EXPECT_EQ(host.prefs().getString("RateApp", ""), std::to_string(TarnoUtil::SecondsSince2013()));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(TarnoUtil::HandleGenericDialog(TarnoUtil::RatingDialogType, 2));
    EXPECT_EQ(host.prefs().getString("RateApp", ""), "Ignore");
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
    const Case cases[] = {
        {"1.2.3", "1.3", 6, true}, // 123 against 13 if the dots were dropped
        {"1.2", "1.3", 6, true},    {"1.2", "1.3", 5, false},  {"1.3", "1.3", 6, false},
        {"2.0", "1.9.9", 9, false}, // 20 against 199 if the dots were dropped
        {"1.3", "1.3.0", 6, false}, {"1.3", "1.3.1", 6, true}, {"1.10", "1.9", 6, false},
        {"1.3", "1.3\r", 6, false}, // a line of the host's text with a Windows line end
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(host.calls(),
              (std::vector<std::string>{"ShowAd 10 1230 1", "HideAd", "AnalyticsRecordEvent ShowInterstitial",
                                        "ShowInterstitial", "AnalyticsRecordEvent ShareFacebook",
                                        "PostScreenshot 2-7 I solved it"}));
    EXPECT_EQ(log, (std::vector<std::string>{"ShowAd 10 1230 1", "ShowInterstitial"}));
}
