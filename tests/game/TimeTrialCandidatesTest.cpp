/*
 * Checks which level lines a time trial may draw from: first the rule for one line, then the lines
 * of a whole text, then all packs of a catalogue. A line begins with its board size, followed by
 * one item for each flow, all separated by semicolons. The last test writes real level files to a
 * temporary folder and points the engine's asset root there while it collects.
 */
#include "game/TimeTrialCandidates.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/MyLevelGroup.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct Line {
    const char* text;
    int size;
    bool candidate;
};

} // namespace

TEST(TimeTrialCandidates, ALineIsABoardOfTheSizeWithAtLeastThreeFlows) {
    // Each rejected line fails for a reason of its own, so a rule that is dropped or loosened
    // shows up as one particular row.
    const Line lines[] = {
        {"5;0`0,1;1`2,3;2`4,9", 5, true},
        {"5;0`0,1;1`2,3;2`4,9", 6, false}, // another size
        {"7;0`0,1;1`2,3;2`4,9;3`5,6", 7, true},
        {"5;0`0,1;1`2,3", 5, false}, // two flows
        {"5;;;", 5, false},          // too short to be a board
        {"5;aa;bb", 5, false},       // long enough, but only two items after the size
        {"", 5, false},
        {"10;0`0,1;1`2,3;2`4,9", 1, false}, // the whole number, not its first digit
        {"5,5;0`0,1;1`2,3;2`4,9", 5, true}, // the size item's first field
        {"x;0`0,1;1`2,3;2`4,9", 5, false},
    };
    for (const Line& line : lines)
        EXPECT_EQ(TimeTrialCandidates::IsCandidate(line.text, line.size), line.candidate)
            << "\"" << line.text << "\" for size " << line.size;
}

TEST(TimeTrialCandidates, TheLinesOfATextKeepTheirOrderWithoutLineEnds) {
    // Mixes both kinds of line end, a blank line and a line of another size, so the two expected
    // lines are neither neighbours nor ended alike.
    const std::string text = "5;0`0,1;1`2,3;2`4,9\r\n6;0`0,1;1`2,3;2`4,9\n\n5;0`1,2;1`3,4;2`5,6\n";
    EXPECT_EQ(TimeTrialCandidates::FromText(text, 5),
              (std::vector<std::string>{"5;0`0,1;1`2,3;2`4,9", "5;0`1,2;1`3,4;2`5,6"}));
    EXPECT_TRUE(TimeTrialCandidates::FromText(text, 9).empty());
    // An empty list gives an empty string, so a caller can ask without checking first.
    EXPECT_EQ(TimeTrialCandidates::PickRandom({}), "");
}

// A small catalogue of its own: two packs with level files, a tile without levels and a pack line
// too short to have levels, whose file would match.
TEST(TimeTrialCandidates, EveryPackWithLevelsInCatalogueOrderAndNothingElse) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "veloop_tt_candidates";
    std::filesystem::create_directories(root / "levels");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    auto write = [&root](const char* name, const std::string& text) {
        std::ofstream(root / "levels" / name) << text;
    };
    write("one.txt", "5;0`0,1;1`2,3;2`4,9\n6;0`0,1;1`2,3;2`4,9\n");
    // The last line has the right size but only two flows, so it must be missing from the result
    // for size 5.
    write("two.txt", "6;0`1,2;1`3,4;2`5,6\n5;0`1,2;1`3,4;2`5,6\n5;0`1;1`2\n");
    write("nolevels.txt", "5;0`9,8;1`7,6;2`5,4\n");
    // The \"short\" line stops one field before the others. Its file holds a valid board of size
    // 5, so that board would appear among the fives if the pack were read.
    const std::string catalogue = "Top|TimeTrial|F5A623|Time Trial|Race the clock\n"
                                  "Pack|one|55D16B|One|First|a|one.txt|Y|5x5\n"
                                  "Pack|short|55D16B|Short|No pages|s|nolevels.txt|Y\n"
                                  "Pack|two|55D16B|Two|Second|b|two.txt|N|6x6\n";
    std::vector<std::unique_ptr<MyLevelGroup>> groups = CatalogueReader::ReadGroups(catalogue);
    // The tile and the short pack do become groups; leaving them out is therefore the work of
    // Collect, not of the reader.
    ASSERT_EQ(groups.size(), 4u);

    engine::FileUtils& files = engine::FileUtils::instance();
    // The asset root belongs to a shared instance, so it is put back before the checks and later
    // tests find it unchanged.
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(root.string());
    std::vector<std::string> fives = TimeTrialCandidates::Collect(groups, 5);
    std::vector<std::string> sixes = TimeTrialCandidates::Collect(groups, 6);
    std::vector<std::string> nines = TimeTrialCandidates::Collect(groups, 9);
    files.setAssetRoot(previousRoot);
    std::filesystem::remove_all(root);

    // Packs come in catalogue order and lines in file order: the first is from one.txt, the second
    // from two.txt.
    EXPECT_EQ(fives, (std::vector<std::string>{"5;0`0,1;1`2,3;2`4,9", "5;0`1,2;1`3,4;2`5,6"}));
    EXPECT_EQ(sixes, (std::vector<std::string>{"6;0`0,1;1`2,3;2`4,9", "6;0`1,2;1`3,4;2`5,6"}));
    EXPECT_TRUE(nines.empty());
}
