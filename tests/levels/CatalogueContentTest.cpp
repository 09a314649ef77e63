/*
 * Checks the level catalogue and level files that ship with the game, reading the group list
 * through the game's own CatalogueReader. The tests cover the ids and types the game relies on,
 * the agreement between each pack's declared level count and its file, and the supply of distinct
 * boards for time trials. Each test parses the catalogue anew, so they share no state.
 */
#include "ShippedAssets.h"

#include "catalogue/CatalogueReader.h"
#include "levelgen/Catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

std::vector<std::unique_ptr<MyLevelGroup>> shippedGroups() {
    return CatalogueReader::ReadGroups(readShippedAsset("levels/level_groups.txt"));
}

// The game's time-trial rule: longer than 5 characters, a size item and at least three flows, the
// size read from the first field of the first item.
int timeTrialSize(const std::string& line) {
    // Items are separators plus one. "5;a;b;c" has three semicolons, so four items, and gives 5;
    // "5;a;b" has three items and gives -1. Text that does not start with a number gives 0, not
    // -1.
    size_t items = 1;
    for (char c : line) {
        items += c == ';' ? 1 : 0;
    }
    if (line.size() <= 5 || items <= 3) {
        return -1;
    }
    return std::atoi(line.substr(0, line.find_first_of(";,")).c_str());
}

} // namespace

TEST(ShippedCatalogue, HasTheEntriesTheGameNames) {
    std::map<std::string, const MyLevelGroup*> byId;
    // Kept in a named variable because byId holds bare pointers into these groups.
    std::vector<std::unique_ptr<MyLevelGroup>> groups = shippedGroups();
    for (const auto& group : groups) {
        EXPECT_TRUE(byId.emplace(group->id, group.get()).second) << "duplicate id " << group->id;
    }
    for (const char* top : {"Play", "Custom", "TimeTrial", "Achievements"}) {
        // Must come before the lookups below: operator[] on a missing id would insert a null
        // pointer, which the next line would dereference.
        ASSERT_TRUE(byId.count(top)) << top;
        EXPECT_EQ(byId[top]->type, GroupType::Top) << top;
        EXPECT_FALSE(byId[top]->hasLevels) << top;
    }
    for (const char* pack : {"pack_a", "pack_b", "pack_c", "pack_p4", "pack_p5"}) {
        ASSERT_TRUE(byId.count(pack)) << pack;
        EXPECT_EQ(byId[pack]->type, GroupType::Pack) << pack;
        EXPECT_TRUE(byId[pack]->hasLevels) << pack;
    }
    EXPECT_FALSE(byId["pack_a"]->IsPaid());
    EXPECT_TRUE(byId["pack_p5"]->IsPaid());
}

TEST(ShippedCatalogue, PacksHaveDistinctSafePrefixesAndFullPages) {
    std::set<std::string> prefixes;
    int total = 0;
    for (const auto& group : shippedGroups()) {
        if (!group->hasLevels) {
            continue;
        }
        // Prefixes are one character, unique across packs, and may be neither "!" nor "T".
        EXPECT_EQ(group->prefix.size(), 1u) << group->id;
        EXPECT_NE(group->prefix, "!") << group->id;
        EXPECT_NE(group->prefix, "T") << group->id;
        EXPECT_TRUE(prefixes.insert(group->prefix).second) << group->id;
        EXPECT_FALSE(group->pages.empty()) << group->id;
        for (const MyLevelPage& page : group->pages) {
            EXPECT_FALSE(page.name.empty()) << group->id;
        }
        std::vector<std::string> lines = shippedLines(group->filePath);
        // The count declared in the catalogue must equal the number of lines in the file, so
        // adding or removing a level means changing both.
        EXPECT_EQ(static_cast<int>(lines.size()), group->levelCount) << group->id;
        total += static_cast<int>(lines.size());
    }
    EXPECT_GE(total, 1000);
}

TEST(ShippedCatalogue, OffersEnoughTimeTrialBoardsOfEverySizeAndNoRepeats) {
    // Counts boards by size, with -1 collecting the lines that do not qualify. The set of seen
    // lines spans all packs, so a board repeated in another pack fails too.
    std::map<int, int> candidates;
    std::set<std::string> seen;
    for (const auto& group : shippedGroups()) {
        if (!group->hasLevels) {
            continue;
        }
        for (const std::string& line : shippedLines(group->filePath)) {
            ++candidates[timeTrialSize(line)];
            EXPECT_TRUE(seen.insert(line).second) << group->id << " repeats " << line;
        }
    }
    for (int size = 5; size <= 9; ++size) {
        EXPECT_GE(candidates[size], 100) << size;
    }
    // Reading an absent key yields 0, so this passes when no line was rejected.
    EXPECT_EQ(candidates[-1], 0);
}

// The tutorial draws on the first board of the first free pack, the editor variant five flows.
TEST(ShippedCatalogue, FirstStarterBoardHasFiveFlows) {
    std::vector<std::string> lines = shippedLines("levels/pack_a.txt");
    ASSERT_FALSE(lines.empty());
    // Five separators make six items: the size item and five flows.
    EXPECT_GE(std::count(lines[0].begin(), lines[0].end(), ';'), 5);
}
