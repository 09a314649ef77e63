/*
 * Checks three text assets, read from the source tree as raw bytes, for what a reader of them
 * relies on: a usable text for each listed key, achievement counts that rise, and credits that
 * name each listed component. The tests share no state and can run in any order. Only the key test
 * goes through a parsed table; the other two work on the lines or the whole text directly.
 */
#include "ShippedAssets.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The game's reading of the text table: key and text split at "=", no trimming.
std::map<std::string, std::string> textTable() {
    std::map<std::string, std::string> table;
    for (const std::string& line : shippedLines("strings-en.txt")) {
        size_t eq = line.find('=');
        // Splits at the first '=' and skips lines with nothing after it: "msg_ok=OK" has eq 6 and
        // gives "msg_ok" and "OK", while "msg_ok=" has size 7, so 7 < 7 fails and the key stays
        // out. Every stored text therefore has at least one character. A repeated key keeps its
        // last text.
        if (eq != std::string::npos && eq + 1 < line.size()) {
            table[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return table;
}

} // namespace

TEST(ShippedTexts, EveryKeyTheGameLooksUpHasACleanText) {
    // Kept by hand, so a key missing from this list goes unchecked.
    const char* keys[] = {"msg_ok",
                          "msg_cancel",
                          "msg_no",
                          "msg_yes",
                          "msg_no_thanks",
                          "msg_never",
                          "msg_update",
                          "msg_quit",
                          "msg_play_again",
                          "msg_keep_playing",
                          "msg_get_hint",
                          "msg_unlock",
                          "msg_rate",
                          "msg_rate_text",
                          "msg_new_version",
                          "msg_new_version_text",
                          "msg_almost_there",
                          "msg_almost_there_text",
                          "msg_times_up",
                          "msg_new_record",
                          "msg_reset_progress",
                          "msg_reset_progress_text",
                          "msg_progress_reset",
                          "msg_progress_not_saved",
                          "msg_progress_not_saved_text",
                          "msg_delete_level",
                          "msg_delete_level_text",
                          "msg_saved_level",
                          "msg_saved_level_text",
                          "msg_invalid_level",
                          "msg_square_used",
                          "msg_change_board_size",
                          "msg_validate_3_colors",
                          "msg_validate_all_squares",
                          "msg_validate_path_length_3",
                          "msg_beat_8",
                          "msg_beat_9",
                          "msg_beat_10",
                          "msg_select_group_msg",
                          "you_solved",
                          "board",
                          "boards",
                          "in",
                          "seconds",
                          "time_30",
                          "time_60",
                          "time_120",
                          "time_240",
                          "tutorial_game",
                          "tutorial_level_editor"};
    std::map<std::string, std::string> table = textTable();
    for (const char* key : keys) {
        // Must come before table[key], which would insert an empty text for a missing key and make
        // front() and back() below undefined.
        ASSERT_TRUE(table.count(key)) << key;
        const std::string& text = table[key];
        // Lines are split at '\n' alone from a file opened in binary mode, so CRLF endings would
        // leave a '\r' here.
        EXPECT_EQ(text.find('\r'), std::string::npos) << key;
        EXPECT_EQ(text.find('='), std::string::npos) << key << ": the game drops text after a second '='";
        EXPECT_NE(text.front(), ' ') << key;
        EXPECT_NE(text.back(), ' ') << key;
    }
}

TEST(ShippedTexts, AchievementLadderClimbs) {
    std::vector<std::string> lines = shippedLines("achievements.txt");
    // An unreadable file yields no lines, which the loop alone would let pass.
    ASSERT_GE(lines.size(), 3u);
    int previous = 0;
    for (const std::string& line : lines) {
        size_t bar = line.find('|');
        // Fatal because npos + 1 wraps to 0, and the whole line would then be read as the number.
        ASSERT_NE(bar, std::string::npos) << line;
        EXPECT_GT(bar, 0u) << line;
        int count = std::atoi(line.substr(bar + 1).c_str());
        // Strict, so equal counts fail. As atoi gives 0 for text that is no number, starting
        // previous at 0 makes such a line fail too, even the first.
        EXPECT_GT(count, previous) << line;
        previous = count;
    }
}

TEST(ShippedTexts, CreditsNameTheFontsAndLibraries) {
    std::string credits = readShippedAsset("credits.txt");
    for (const char* name :
         {"Veloop", "Liberation Sans", "Comfortaa", "Lobster", "League Spartan", "SDL2", "SDL2_image",
          "SDL2_ttf", "SDL2_mixer", "Cairo", "CaDiCaL", "GoogleTest", "Google Benchmark"}) {
        EXPECT_NE(credits.find(name), std::string::npos) << name;
    }
}
