/*
 * Pins down the text table parser and the small helpers for formatting, splitting, comparing,
 * geometry, time and colours, mostly by calling them with literal values. The parser, the palette,
 * the font list and the geometry work through globals such as MyStrings, MyColors and Height, so
 * those tests reset the globals before they begin. The expected values fix the edge cases: what is
 * cut off, what is rounded and what is dropped.
 */
#include "frame/FrameClock.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include <gtest/gtest.h>

// A later line replaces an earlier one with the same key, and a third piece is ignored, so a=b=c
// gives b. Lines with no value define nothing. Spaces and a carriage return are kept as part of
// the key or value.
TEST(TextTable, LinesDefineKeysByTheirFirstTwoPieces) {
    ResetFrameGlobals();
    MyStrings["stale"] = "from before";
    MyStrings.clear();
    TarnoUtil::ParseStrings("msg_ok=OK\na=b=c\nnothing\nempty=\n dup = one \ndup=two\nmsg_rate=Rate|us\r\n"
                            "msg_ok=Fine");
    EXPECT_EQ(
        MyStrings,
        (std::map<std::string, std::string>{
            {"msg_ok", "Fine"}, {"a", "b"}, {" dup ", " one "}, {"dup", "two"}, {"msg_rate", "Rate|us\r"}}));
    // Reading a missing key through operator[] also inserts it, so this has to come after the
    // comparison of the whole map.
    EXPECT_EQ(MyStrings["missing"], "");
}

TEST(Helpers, FormatsAndSmallOperations) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // Hours, minutes and whole seconds are cut, not rounded: 3725 s is 1 h 2 min 5 s and shows as
    // 1h 02m, and 59.99 shows as 0:59. GetTimeSecs does round, 3.26 to 3.3. StrReplace doesn't
    // search its own replacements again, or aa would never finish growing.
    const Case cases[] = {
        {TarnoUtil::GetTimeHoursMins(3725), "1h 02m"},
        {TarnoUtil::GetTimeHoursMins(59), "0h 00m"},
        {TarnoUtil::GetTimeHoursMins(36000 + 59 * 60 + 59), "10h 59m"},
        {TarnoUtil::GetTimeMinsSecs(125.9f), "2:05"},
        {TarnoUtil::GetTimeMinsSecs(59.99f), "0:59"},
        {TarnoUtil::GetTimeMinsSecs(600), "10:00"},
        {TarnoUtil::GetTimeSecs(3.26f), "3.3s"},
        {TarnoUtil::GetTimeSecs(0), "0.0s"},
        {TarnoUtil::StrReplace("1.2.3", ".", ""), "123"},
        {TarnoUtil::StrReplace("aa", "a", "aa"), "aaaa"},
        {TarnoUtil::StrReplace("", "a", "b"), ""},
        {TarnoUtil::StrReplace("abc", "", "x"), "abc"},
        {TarnoUtil::StrReplace("a|b||c", "|", "\n"), "a\nb\n\nc"},
        {TarnoUtil::IntToString(-42), "-42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
    // An empty piece between separators is kept, but one after the last separator is dropped.
    EXPECT_EQ(TarnoUtil::split("a||b", "|"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(TarnoUtil::split("a|b|", "|"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TarnoUtil::split("", "|").empty());
    std::vector<std::string> into{"x"};
    // This overload appends to the vector it is given, so the x already there stays in front.
    EXPECT_EQ(TarnoUtil::split("y;z", ";", into), (std::vector<std::string>{"x", "y", "z"}));

    // The larger number comes first, so sorting with this order is descending.
    EXPECT_EQ(TarnoUtil::CompareNumbers(5, 3), -1);
    EXPECT_EQ(TarnoUtil::CompareNumbers(3, 5), 1);
    EXPECT_EQ(TarnoUtil::CompareNumbers(4, 4), 0);
    EXPECT_EQ(TarnoUtil::EnsureBetween(7, 0, 5), 5);
    EXPECT_EQ(TarnoUtil::EnsureBetween(-1, 0, 5), 0);
    // With crossed bounds the upper one wins: the result is 2, although the lower bound is 6.
    EXPECT_EQ(TarnoUtil::EnsureBetween(3, 6, 2), 2);
    EXPECT_EQ(TarnoUtil::indexOf({4, 7, 7}, 7), 1);
    EXPECT_EQ(TarnoUtil::indexOf({4, 7}, 5), -1);
    EXPECT_TRUE(TarnoUtil::contains({4, 7}, 4));
    EXPECT_FALSE(TarnoUtil::contains({}, 4));
}

TEST(Helpers, GeometryMeasuresLayoutRectanglesFromTheTop) {
    ResetFrameGlobals();
    Height = 1000;
    // Layout y runs downward and results are measured from the bottom, so the lower edge is 1000 -
    // 800 = 200. Each quarter of the height then adds 150, which gives 350 for one quarter.
    engine::Rect rect(100, 200, 400, 600); // y downward: top edge 200, lower edge 800
    EXPECT_FLOAT_EQ(TarnoUtil::GetX(rect, 1, 4), 200);
    EXPECT_FLOAT_EQ(TarnoUtil::GetY(rect, 0, 4), 200); // the lower edge, seen from below
    EXPECT_FLOAT_EQ(TarnoUtil::GetY(rect, 4, 4), 800); // the top edge
    EXPECT_FLOAT_EQ(TarnoUtil::GetY(rect, 1, 4), 350);
    EXPECT_EQ(TarnoUtil::GetPoint(rect, 1, 2, 1, 2), engine::Vec2(300, 500));
    EXPECT_FLOAT_EQ(TarnoUtil::GetDistance({0, 0}, {3, 4}), 5);
}

TEST(Helpers, TimeDifferencesAndSecondsSince2013) {
    ResetFrameGlobals();
    // The pairs are seconds and microseconds, and the result is in milliseconds. The gap is
    // 500.001 ms, and both directions drop the fraction toward zero.
    EXPECT_EQ(TarnoUtil::GetTimeDiff({10, 500000}, {9, 999999}), 500);
    EXPECT_EQ(TarnoUtil::GetTimeDiff({9, 999999}, {10, 500000}), -500);
    // tm_year counts from 1900, so 113 is 2013. The clock is stopped at noon on 2 January, one and
    // a half days after the start.
    y2013.tm_year = 113;
    y2013.tm_mday = 1;
    std::tm noon{};
    noon.tm_year = 113;
    noon.tm_mday = 2;
    noon.tm_hour = 12;
    FrameClock::stopAt(std::mktime(&noon));
    EXPECT_EQ(TarnoUtil::SecondsSince2013(), 86400 + 12 * 3600);
    ResetFrameGlobals();
}

TEST(Colors, PaletteAndConversions) {
    ResetFrameGlobals();
    TarnoUtil::InitColors();
    // A second call must not add the palette again; the count stays at 16.
    TarnoUtil::InitColors();
    ASSERT_EQ(MyColors.size(), 16u);
    EXPECT_EQ(MyColors[0].color, engine::Color3B(198, 12, 98));
    EXPECT_EQ(MyColors[0].endImage, "end_01.png");
    EXPECT_EQ(MyColors[15].color, engine::Color3B(2, 152, 113));
    EXPECT_EQ(MyColors[15].endImage, "end_16.png");

    EXPECT_EQ(TarnoUtil::ColorFromString("ff8000"), engine::Color3B(255, 128, 0));
    EXPECT_EQ(TarnoUtil::ColorFromString("FF8000"), engine::Color3B(255, 128, 0));
    EXPECT_EQ(TarnoUtil::ColorFromString("not a colour"), engine::Color3B(0, 0, 0));
    EXPECT_EQ(TarnoUtil::ColorFromInt(0x0A0B0C), engine::Color3B(10, 11, 12));
    EXPECT_EQ(TarnoUtil::ColorGetV({237, 237, 237}), 237);
    // The value matches the mean of the three channels with the fraction cut: 418 / 3 = 139.33.
    EXPECT_EQ(TarnoUtil::ColorGetV({0, 165, 253}), 139);
    EXPECT_TRUE(TarnoUtil::CheckColor(engine::Color3B::white(), 255, 255, 255));
    EXPECT_FALSE(TarnoUtil::CheckColor(engine::Color3B::white(), 255, 255, 254));

    TarnoUtil::InitFonts();
    EXPECT_EQ(MyFonts,
              (std::vector<std::string>{"fonts/amaranth.ttf", "fonts/curse.ttf", "fonts/coolvetica.ttf"}));
}
