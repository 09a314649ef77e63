/*
 * Checks the script reader from text to steps: what each kind of line becomes, and how a bad line
 * or an empty script is refused. The good scripts go through readOk(), and the tests then look at
 * the fields of the steps that come back. One line may yield several steps, so the tests also
 * check that each step remembers its source line. A last test covers the frame time report.
 */
#include "ScriptReader.h"
#include "FrameStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ScriptStep::Kind;
using Place = ScriptStep::Place;

// A refused script fails the test with the reader's own message and gives an empty list. That is
// why callers assert the number of steps before they index into them.
std::vector<ScriptStep> readOk(const std::string& text) {
    std::string error;
    auto steps = ScriptReader::read(text, "ok.txt", error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

TEST(ScriptReader, MalformedLinesNameTheFileTheLineAndTheReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is a fragment that the message must contain, not the whole message. The rows
    // cover wrong letter case, missing and surplus arguments, and numbers that are zero, negative,
    // fractional or too large.
    const Case cases[] = {
        {"jump 3", "unknown step \"jump\""},
        {"Wait 3", "unknown step \"Wait\""},
        {"down", "down wants a window point X,Y"},
        {"down 10", "down wants a window point X,Y"},
        {"down 10,", "not \"10,\""},
        {"down -1,5", "not \"-1,5\""},
        {"up 10,20 30,40", "up wants"},
        {"move square", "move wants"},
        {"down square 2,x", "not \"square 2,x\""},
        {"down square -3", "down wants"},
        {"down square 99999", "down wants"},
        {"drag square 4", "drag wants two points or more"},
        {"drag 1,2 square", "drag: \"square\" is not a window point X,Y"},
        {"drag square 1 2,2 z", "drag: \"z\" is not a square"},
        {"back now", "back takes no arguments"},
        {"resize 1280", "resize wants WIDTHxHEIGHT"},
        {"resize 8x8", "resize wants WIDTHxHEIGHT"},
        {"wait", "wait wants a number of frames"},
        {"wait 0", "wait wants a number of frames"},
        {"wait 2.5", "wait wants a number of frames"},
        {"wait 99999999999", "wait wants a number of frames"},
        {"wait-screen", "wait-screen wants a screen"},
        {"wait-screen Nowhere", "wait-screen wants a screen"},
        {"wait-screen Game 0", "wait-screen wants a screen"},
        {"wait-screen Game 10 20", "wait-screen wants a screen"},
        {"screenshot", "screenshot wants one name"},
        {"screenshot ../escape", "screenshot wants one name"},
        {"screenshot a b", "screenshot wants one name"},
        {"expect-log", "expect-log wants the text"},
        {"tap", "tap wants \"TEXT\""},
        {"tap Play",
         "tap wants \"TEXT\" as a button shows it, or icon NAME of the picture it shows, not \"Play\""},
        {"tap \"Play", "not \"\"Play\""},
        {"tap \"\"", "tap wants"},
        {"tap \"Play\" \"Game\"", "tap wants"},
        {"tap icon", "tap wants"},
        {"tap icon undo reset", "tap wants"},
        {"tap-if-shown Close", "tap-if-shown wants \"TEXT\""},
    };
    for (const Case& c : cases) {
        // The bad line comes third, after a comment and a good step, so the number is counted.
        const std::string text = "# a journey\nwait 1\n" + std::string(c.line) + "\nwait 1\n";
        std::string error;
        // Expectations rather than assertions, so one failing row does not hide the rows after it;
        // the line is printed to tell them apart.
        EXPECT_FALSE(ScriptReader::read(text, "journey.txt", error)) << c.line;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the file and line.
        EXPECT_EQ(error.rfind("journey.txt:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptReader, AFileThatCannotBeReadOrHoldsNoStepIsRefused) {
    std::string error;
    EXPECT_FALSE(ScriptReader::readFile("/no/such/folder/journey.txt", error));
    EXPECT_EQ(error, "cannot read the script /no/such/folder/journey.txt: No such file or directory");
    // A comment, an empty line and a line of spaces all count as nothing, which leaves no step at
    // all.
    EXPECT_FALSE(ScriptReader::read("# only a comment\n\n   \n", "empty.txt", error));
    EXPECT_EQ(error, "empty.txt: the script has no steps");
}

TEST(ScriptReader, TouchesTakeWindowPointsOrBoardSquares) {
    // The three ways to name a place: a window point, a square by its number, and a square by
    // column and row. The middle line also has a trailing comment and a Windows line ending, and
    // neither may end up in the step's source.
    auto steps = readOk("down 10,20\nmove square 7   # a comment\r\nup square 2,3\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, Kind::Down);
    EXPECT_EQ(steps[0].place, Place::Window);
    EXPECT_EQ(steps[0].x, 10);
    EXPECT_EQ(steps[0].y, 20);
    EXPECT_EQ(steps[1].kind, Kind::Move);
    EXPECT_EQ(steps[1].place, Place::Square);
    EXPECT_EQ(steps[1].x, 7);
    EXPECT_EQ(steps[1].source, "move square 7");
    EXPECT_EQ(steps[2].kind, Kind::Up);
    EXPECT_EQ(steps[2].place, Place::ColumnRow);
    EXPECT_EQ(steps[2].x, 2);
    EXPECT_EQ(steps[2].y, 3);
    EXPECT_EQ(steps[2].line, 3);
}

TEST(ScriptReader, ADragIsADownMovesAndAnUpOnOneLine) {
    // A drag over three points gives a down at the first, a move to each of the other two and an
    // up: four steps, five with the wait.
    auto steps = readOk("wait 1\ndrag square 17 16 1,2\n");
    ASSERT_EQ(steps.size(), 5u);
    const Kind kinds[] = {Kind::Wait, Kind::Down, Kind::Move, Kind::Move, Kind::Up};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].line, 2);
    EXPECT_EQ(steps[1].x, 17);
    EXPECT_EQ(steps[3].place, Place::ColumnRow);
    // The finger lifts where it last was.
    EXPECT_EQ(steps[4].place, Place::ColumnRow);
    EXPECT_EQ(steps[4].x, 1);
    EXPECT_EQ(steps[4].y, 2);
}

TEST(ScriptReader, ATapIsADownAndAnUpOnTheControlShowingATextOrAPicture) {
    // The space inside the quotes belongs to the text, while the comment after them is cut off.
    // Each tap yields two steps, so the second line's begin at index 2.
    auto steps = readOk("tap \"Play Game\"  # the main menu\ntap icon undo\n");
    ASSERT_EQ(steps.size(), 4u);
    const Kind kinds[] = {Kind::Down, Kind::Up, Kind::Down, Kind::Up};
    const Place places[] = {Place::ControlText, Place::ControlText, Place::ControlIcon, Place::ControlIcon};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, kinds[i]) << i;
        EXPECT_EQ(steps[i].place, places[i]) << i;
    }
    EXPECT_EQ(steps[0].text, "Play Game");
    EXPECT_EQ(steps[0].source, "tap \"Play Game\"");
    // The limit a plain tap gets, as the script has no way to give one here.
    EXPECT_EQ(steps[0].frames, 300);
    // The up step carries the name as well as its down step does.
    EXPECT_EQ(steps[3].text, "undo");
    EXPECT_EQ(steps[3].line, 2);
    EXPECT_FALSE(steps[0].optional);
    // For an overlay that may not come: a shorter wait, and no failure when it does not.
    steps = readOk("tap-if-shown \"Got it\"\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[0].optional);
    EXPECT_EQ(steps[0].frames, 60);
    EXPECT_EQ(steps[1].kind, Kind::Up);
}

TEST(ScriptReader, ScreensByNameOrNumberWithAFrameLimit) {
    // A screen may be given by name, in lower case too, or by number. The second argument is the
    // frame limit, and 600 applies without one.
    auto steps = readOk("wait-screen Game\nwait-screen selectlevel 30\nwait-screen -1 5\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].screen, 6);
    EXPECT_EQ(steps[0].frames, 600);
    EXPECT_EQ(steps[1].screen, 5);
    EXPECT_EQ(steps[1].frames, 30);
    EXPECT_EQ(steps[2].screen, -1);
    EXPECT_EQ(ScriptReader::screenName(5), "SelectLevel (5)");
    // A number that has no name is printed bare.
    EXPECT_EQ(ScriptReader::screenName(-1), "-1");
}

TEST(ScriptReader, TheOtherStepsKeepTheirArguments) {
    // The expected log text runs to the end of its line, spaces included, whereas a screenshot
    // takes a single word.
    auto steps = readOk("resize 1280x720\nscreenshot solved-1\nexpect-log board solved in 7 moves\n"
                        "back\nbackground\nforeground\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].width, 1280);
    EXPECT_EQ(steps[0].height, 720);
    EXPECT_EQ(steps[1].text, "solved-1");
    EXPECT_EQ(steps[2].text, "board solved in 7 moves");
    EXPECT_EQ(steps[3].kind, Kind::Back);
    EXPECT_EQ(steps[4].kind, Kind::Background);
    EXPECT_EQ(steps[5].kind, Kind::Foreground);
}

TEST(FrameStats, PercentilesByNearestRank) {
    FrameStats stats;
    // Without samples there is no percentile to take, so the report says so in words.
    EXPECT_EQ(stats.report(), "frame time: no frame was drawn");
    // 1 to 100 ms in a shuffled order: the median is 50, the 99th 99, the slowest 100.
    for (int i = 0; i < 100; ++i)
        stats.add(((i * 37) % 100 + 1) / 1000.0);
    // 37 and 100 share no factor, so i * 37 % 100 takes each value from 0 to 99 once. Nearest rank
    // picks a real sample: the 50th and 99th smallest of 100, with no averaging between
    // neighbours.
    EXPECT_EQ(stats.report(), "frame time over 100 frames: p50 50.00 ms, p99 99.00 ms, max 100.00 ms");
    FrameStats one;
    one.add(0.004);
    // With one sample each rank falls on it, so all three figures agree.
    EXPECT_EQ(one.report(), "frame time over 1 frames: p50 4.00 ms, p99 4.00 ms, max 4.00 ms");
}

} // namespace
