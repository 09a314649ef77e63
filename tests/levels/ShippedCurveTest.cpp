#include "ParsedLevel.h"
#include "ShippedAssets.h"

#include "catalogue/CatalogueReader.h"
#include "levelgen/Catalogue.h"
#include "levelgen/HumanGrader.h"
#include "levelgen/LevelLook.h"
#include "levelgen/PackBuilder.h"
#include "levelgen/PageCurve.h"
#include "levelgen/WorkPool.h"

#include <gtest/gtest.h>

#include <map>

using namespace levelgen;

namespace {

struct ShippedPage {
    std::string pack;
    int number = 0; // from 1
    int size = 0;
    std::vector<std::string> levels;
};

std::vector<ShippedPage> shippedPages() {
    std::vector<ShippedPage> pages;
    for (const auto& group : CatalogueReader::ReadGroups(readShippedAsset("levels/level_groups.txt"))) {
        if (!group->hasLevels) {
            continue;
        }
        std::vector<std::string> lines = shippedLines(group->filePath);
        for (size_t first = 0; first + Catalogue::kLevelsPerPage <= lines.size(); first += Catalogue::kLevelsPerPage) {
            ShippedPage page{group->id, static_cast<int>(first / Catalogue::kLevelsPerPage) + 1, 0,
                             {lines.begin() + static_cast<std::ptrdiff_t>(first),
                              lines.begin() + static_cast<std::ptrdiff_t>(first + Catalogue::kLevelsPerPage)}};
            page.size = parsed(page.levels[0]).size;
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

} // namespace

// Each page is written from easy to hard, so its middle level is its median: grading the middle
// three of every page, as the packs were graded, shows that no page is easier than the one before
// it, in a pack or from one pack to the next, that the first pack ends beyond forced moves, and
// that every page's name is true of what it asks.
TEST(ShippedPacks, PagesClimbAndTheirNamesAreTrue) {
    std::vector<ShippedPage> pages = shippedPages();
    ASSERT_FALSE(pages.empty());
    constexpr int kAround = 1;
    const int sample = 2 * kAround + 1;
    std::vector<HumanGrade> grades(pages.size() * static_cast<size_t>(sample));
    WorkPool::run(grades.size(), 4, [&](size_t i) {
        const ShippedPage& page = pages[i / static_cast<size_t>(sample)];
        int index = PageCurve::kMedianIndex - kAround + static_cast<int>(i % static_cast<size_t>(sample));
        grades[i] = HumanGrader::grade(parsed(page.levels[static_cast<size_t>(index)]), PackBuilder::kMaxSearchBranches);
    });
    std::map<std::string, std::vector<int>> sizes;
    std::map<std::string, std::vector<HumanGrade>> medians;
    long previous = -1;
    for (size_t p = 0; p < pages.size(); ++p) {
        const ShippedPage& page = pages[p];
        const HumanGrade* around = &grades[p * static_cast<size_t>(sample)];
        const HumanGrade& median = around[kAround];
        std::string where = page.pack + " page " + std::to_string(page.number) + ": ";
        EXPECT_NE(median.rung, HumanGrade::Unsolved) << where;
        for (int i = 1; i < sample; ++i) {
            EXPECT_LE(around[i - 1].score(), around[i].score()) << where << "not written from easy to hard";
        }
        long climb = PageCurve::climbKey(median, page.size);
        EXPECT_GE(climb, previous) << where << median.text() << " is easier than the page before it";
        previous = climb;
        sizes[page.pack].push_back(page.size);
        medians[page.pack].push_back(median);
    }
    ASSERT_FALSE(medians["pack_a"].empty());
    EXPECT_GT(medians["pack_a"].back().rung, HumanGrade::Forced);
    std::vector<std::vector<std::string>> names;
    for (const PackPlan& pack : Catalogue::packs()) {
        names.push_back(PageCurve::names(sizes[pack.id], medians[pack.id]));
    }
    EXPECT_EQ(readShippedAsset("levels/level_groups.txt"), Catalogue::groupsFile(names));
}

// A whole border side as one straight run, frames nested in frames and parallel stripes make a
// board look dull at a glance: on every size at most one board in twenty may show one of them.
TEST(ShippedPacks, FewBoardsOfAnySizeLookDull) {
    struct Count {
        int boards = 0;
        int wholeSide = 0;
        int frames = 0;
        int stripes = 0;
    };
    std::map<int, Count> bySize;
    for (const ShippedPage& page : shippedPages()) {
        for (const std::string& line : page.levels) {
            LookMeasures look = LevelLook::measure(parsed(line));
            Count& count = bySize[page.size];
            ++count.boards;
            count.wholeSide += look.wholeSide ? 1 : 0;
            count.frames += look.concentricFrames ? 1 : 0;
            count.stripes += look.parallelStripes ? 1 : 0;
        }
    }
    for (const auto& [size, count] : bySize) {
        EXPECT_LE(count.wholeSide * 20, count.boards) << size << " x " << size << ": whole sides";
        EXPECT_LE(count.frames * 20, count.boards) << size << " x " << size << ": nested frames";
        EXPECT_LE(count.stripes * 20, count.boards) << size << " x " << size << ": parallel stripes";
    }
}
