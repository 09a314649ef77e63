#include "levelgen/Catalogue.h"
#include "levelgen/CurvePlacer.h"
#include "levelgen/PageCurve.h"

#include <gtest/gtest.h>

using namespace levelgen;

namespace {

// A pool whose levels grade from `first` uses of a rung upwards, one more per level; the level's
// size field keeps its rank in the pool so the test can tell which were taken.
std::vector<GradedLevel> pool(int count, HumanGrade::Rung rung, int first) {
    std::vector<GradedLevel> levels;
    for (int i = count - 1; i >= 0; --i) { // handed over hardest first: the placer sorts
        levels.push_back({Level{i, {}}, HumanGrade{rung, first + i}});
    }
    return levels;
}

long medianOfPage(const std::vector<GradedLevel>& run, int page) {
    return run[static_cast<size_t>(page * Catalogue::kLevelsPerPage + PageCurve::kMedianIndex)].grade.score();
}

long climbOfPage(const std::vector<GradedLevel>& run, int size, int page) {
    return PageCurve::climbKey(run[static_cast<size_t>(page * Catalogue::kLevelsPerPage + PageCurve::kMedianIndex)].grade,
                               size);
}

} // namespace

// Two pages whose pool reaches far above where the one page of the next run starts (runs of one
// size, so that only the uses tell them apart): the first gives up its hardest levels until no page
// is easier than the one before it.
TEST(CurvePlacer, TrimsARunThatWouldEndAboveWhereTheNextBegins) {
    std::vector<CurvePlacer::Run> runs = {
        {5, 60, HumanGrade::Forced, pool(120, HumanGrade::Forced, 1)},
        {5, 30, HumanGrade::Forced, pool(40, HumanGrade::Forced, 60)},
    };
    std::string error;
    std::vector<std::vector<GradedLevel>> placed = CurvePlacer::place(runs, &error);
    ASSERT_EQ(placed.size(), 2u) << error;
    ASSERT_EQ(placed[0].size(), 60u);
    ASSERT_EQ(placed[1].size(), 30u);
    for (const auto& run : placed) {
        for (size_t i = 1; i < run.size(); ++i) {
            EXPECT_LE(run[i - 1].grade.score(), run[i].grade.score()) << "easy to hard";
            EXPECT_NE(run[i - 1].level.size, run[i].level.size) << "a level taken twice";
        }
    }
    EXPECT_LE(medianOfPage(placed[0], 0), medianOfPage(placed[0], 1));
    EXPECT_LE(medianOfPage(placed[0], 1), medianOfPage(placed[1], 0));
    // The climb was made by trimming, not by squeezing everything together at the bottom.
    EXPECT_GT(medianOfPage(placed[0], 1), medianOfPage(placed[0], 0) + 20);
}

// Pools that overlap as those of neighbouring board sizes do: trimming one run's range to meet the
// next one also lowers its own easiest page, which must then still meet the run before it. Between
// sizes the stage counts first, then the size.
TEST(CurvePlacer, ClimbsThroughSeveralRunsWithNoDrop) {
    auto mixed = [](std::vector<std::pair<HumanGrade::Rung, int>> parts) {
        std::vector<GradedLevel> levels;
        for (auto [rung, count] : parts) {
            for (int i = 0; i < count; ++i) {
                levels.push_back({Level{static_cast<int>(levels.size()), {}}, HumanGrade{rung, 1 + i * 3 / count}});
            }
        }
        return levels;
    };
    using R = HumanGrade;
    std::vector<CurvePlacer::Run> runs = {
        {5, 60, R::Forced, mixed({{R::Forced, 120}, {R::WhatIf, 1}})},
        {6, 60, R::DeadEnds, mixed({{R::Forced, 400}, {R::DeadEnds, 40}, {R::Bottlenecks, 40}, {R::WhatIf, 35}})},
        {7, 60, R::Forced, mixed({{R::Forced, 170}, {R::DeadEnds, 28}, {R::Bottlenecks, 58}, {R::WhatIf, 73}})},
        {8, 60, R::Forced, mixed({{R::Forced, 55}, {R::DeadEnds, 9}, {R::Bottlenecks, 45}, {R::WhatIf, 107}})},
    };
    std::string error;
    std::vector<std::vector<GradedLevel>> placed = CurvePlacer::place(runs, &error);
    ASSERT_EQ(placed.size(), runs.size()) << error;
    long previous = -1;
    for (size_t r = 0; r < placed.size(); ++r) {
        for (int page = 0; page < 2; ++page) {
            long climb = climbOfPage(placed[r], runs[r].size, page);
            EXPECT_GE(climb, previous) << "size " << runs[r].size << " page " << page;
            previous = climb;
        }
    }
}

TEST(CurvePlacer, KeepsOutLevelsBelowTheLeastRungAndSaysWhenAPoolFallsShort) {
    std::vector<GradedLevel> mixed = pool(40, HumanGrade::Forced, 1);
    std::vector<GradedLevel> harder = pool(35, HumanGrade::DeadEnds, 1);
    mixed.insert(mixed.end(), harder.begin(), harder.end());
    std::string error;
    std::vector<std::vector<GradedLevel>> placed =
        CurvePlacer::place({{6, 30, HumanGrade::DeadEnds, mixed}}, &error);
    ASSERT_EQ(placed.size(), 1u) << error;
    for (const GradedLevel& level : placed[0]) {
        EXPECT_EQ(level.grade.rung, HumanGrade::DeadEnds);
    }
    EXPECT_TRUE(CurvePlacer::place({{6, 60, HumanGrade::DeadEnds, mixed}}, &error).empty());
    EXPECT_NE(error.find("only 35 of 60 levels of size 6"), std::string::npos) << error;
    // Bigger boards that all reach a lower stage than the smaller ones' easiest page cannot follow.
    EXPECT_TRUE(CurvePlacer::place({{7, 30, HumanGrade::Forced, pool(30, HumanGrade::DeadEnds, 1)},
                                    {8, 30, HumanGrade::Forced, pool(30, HumanGrade::Forced, 1)}},
                                   &error)
                    .empty());
    EXPECT_NE(error.find("size 7 end harder than those of size 8"), std::string::npos) << error;
}

TEST(PageCurve, NamesPagesBySizeAndStageAndNumbersRepeats) {
    std::vector<std::string> names =
        PageCurve::names({5, 5, 6, 6, 6}, {{HumanGrade::Forced, 3},
                                           {HumanGrade::Forced, 9},
                                           {HumanGrade::DeadEnds, 1},
                                           {HumanGrade::Search, PageCurve::kToughGuesses},
                                           {HumanGrade::Search, PageCurve::kToughGuesses + 1}});
    EXPECT_EQ(names, (std::vector<std::string>{"5x5 Gentle 1", "5x5 Gentle 2", "6x6 Easy", "6x6 Tough",
                                               "6x6 Expert"}));
}

TEST(PageCurve, ClimbsByStageThenSizeThenUses) {
    const HumanGrade manyForced{HumanGrade::Forced, 40};
    const HumanGrade oneDeadEnd{HumanGrade::DeadEnds, 1};
    const HumanGrade tough{HumanGrade::Search, PageCurve::kToughGuesses};
    const HumanGrade expert{HumanGrade::Search, PageCurve::kToughGuesses + 1};
    EXPECT_LT(PageCurve::climbKey(manyForced, 9), PageCurve::climbKey(oneDeadEnd, 5));
    EXPECT_LT(PageCurve::climbKey(oneDeadEnd, 5), PageCurve::climbKey(oneDeadEnd, 6));
    EXPECT_LT(PageCurve::climbKey({HumanGrade::Search, 3}, 12), PageCurve::climbKey(tough, 12));
    EXPECT_LT(PageCurve::climbKey(tough, 14), PageCurve::climbKey(expert, 13));
    EXPECT_LT(PageCurve::climbKey({HumanGrade::Search, 90}, 13), PageCurve::climbKey(expert, 14));
}
