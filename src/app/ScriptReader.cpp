/*
 * Turns script text into a flat list of ScriptStep values. The text is cut into lines, each line
 * loses its comment and is split into words, and the first word picks a row of kSteps whose reader
 * checks the arguments and appends the steps. One line can yield several steps: a tap becomes two,
 * a drag one for each point plus the final up. The first bad line ends the reading, and the steps
 * gathered so far are dropped. Words are views into the script text, while the steps own copies of
 * what they keep, so they outlive it.
 */
#include "ScriptReader.h"

#include "frame/SceneNo.h"
#include "util/StrictNumber.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using Kind = ScriptStep::Kind;
using Words = std::vector<std::string_view>;

constexpr int kDefaultScreenWait = 600; // ten seconds of game time
// Long enough for any entrance animation; a control that needs longer is a fault worth seeing.
constexpr int kTapWait = 300;
// An overlay that shows itself comes with its screen or not at all.
constexpr int kOptionalTapWait = 60;
// At 60 frames a second this is a little over four and a half hours.
constexpr int kMostFrames = 1000000;
// The last pixel of the widest window resize accepts: 16384 - 1. Whether a point lies in the
// actual window is known only when the step runs.
constexpr int kMostCoordinate = 16383;
constexpr int kMostSquare = 9999;
constexpr int kLeastWindowSide = 16;
constexpr int kMostWindowSide = 16384;

struct ScreenName {
    const char* name;
    SceneNo screen;
};

// Used in both directions: parseScreen turns a name into its number, screenName a number into its
// name. A screen without a row here can still be given in a script by its number.
constexpr ScreenName kScreens[] = {
    {"Landing", SceneNo::Landing},
    {"Settings", SceneNo::Settings},
    {"Credits", SceneNo::Credits},
    {"Achievements", SceneNo::Achievements},
    {"SelectGroup", SceneNo::SelectGroup},
    {"SelectLevel", SceneNo::SelectLevel},
    {"Game", SceneNo::Game},
    {"CustomLevels", SceneNo::CustomLevels},
    {"LevelEditor", SceneNo::LevelEditor},
    {"TimeTrial", SceneNo::TimeTrial},
};

// The words are views into line, so the characters behind it must outlive them.
Words split(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast is needed because std::isspace is undefined for negative values, which a plain
        // char holds for bytes above 127 on many platforms.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Blanks at the end of the line leave start at the end too, and no empty word is added.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Cuts at the first separator only: "3,4,5" leaves "4,5" as the text for b. The same range applies
// to both numbers. On false, a may already have been written, so callers must not use the pair
// then.
bool parsePair(std::string_view text, char separator, int min, int max, int& a, int& b) {
    std::size_t at = text.find(separator);
    return at != std::string_view::npos && util::ReadStrictInt(text.substr(0, at), min, max, a) &&
           util::ReadStrictInt(text.substr(at + 1), min, max, b);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Names are tried before numbers and match in any case, so "game" and "Game" are the same screen.
// The number is not checked against the table.
bool parseScreen(std::string_view text, int& screen) {
    for (const ScreenName& s : kScreens) {
        if (equalsIgnoringCase(text, s.name)) {
            screen = static_cast<int>(s.screen);
            return true;
        }
    }
    return util::ReadStrictInt(text, -1, 1000000, screen);
}

// Letting through neither '.' nor a path separator keeps the picture inside the screenshot
// directory, since the runner joins this name to that directory and adds ".png".
bool isPictureName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A touch's point: "X,Y" in window pixels or, after the word "square", "S" or "C,R" on the board.
bool parsePlace(std::string_view word, bool onBoard, ScriptStep& step) {
    if (!onBoard) {
        step.place = ScriptStep::Place::Window;
        return parsePair(word, ',', 0, kMostCoordinate, step.x, step.y);
    }
    // A pair is tried first and a single number second: "2,3" gives column 2 and row 3, while "14"
    // gives square 14 in x. For a square y keeps whatever it held, so place must be looked at
    // before y is used. The board's real size is checked by the runner, as no board exists yet.
    if (parsePair(word, ',', 0, kMostSquare, step.x, step.y)) {
        step.place = ScriptStep::Place::ColumnRow;
        return true;
    }
    step.place = ScriptStep::Place::Square;
    return util::ReadStrictInt(word, 0, kMostSquare, step.x);
}

const char* kPointHelp = "a window point X,Y in pixels, or square S, or square COLUMN,ROW";

// One line, split into words, with the step it becomes as far as the line alone says.
struct Line {
    // Both text and words point into the script being read, so a Line is good only while that text
    // lives. The text is already trimmed and free of its comment.
    std::string_view text;
    Words words;
    ScriptStep step;

    // Needs at least one word, or the unsigned subtraction wraps round; readLine turns blank lines
    // away before a reader is called.
    std::size_t arguments() const { return words.size() - 1; }
    // Everything after the step's name with its inner spacing intact, which joining the words
    // again would lose. It relies on text starting with words[0], as it does once trimmed.
    std::string_view argumentText() const { return trim(text.substr(words[0].size())); }
};

// Each reader appends the steps of a line, or says in error what is wrong with it.
using Reader = bool (*)(Line& line, std::vector<ScriptStep>& steps, std::string& error);

bool readTouch(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    // "down square 5" has two arguments and the point is the last; "down 10,20" has one. A lone
    // "down square" counts as a window point and fails to parse as one.
    const bool onBoard = line.arguments() == 2 && line.words[1] == "square";
    if (line.arguments() != (onBoard ? 2u : 1u) || !parsePlace(line.words.back(), onBoard, line.step)) {
        error = std::string(line.words[0]) + " wants " + kPointHelp + ", not " + quoted(line.argumentText());
        return false;
    }
    steps.push_back(line.step);
    return true;
}

bool readBare(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    if (line.arguments() != 0) {
        error = std::string(line.words[0]) + " takes no arguments";
        return false;
    }
    steps.push_back(line.step);
    return true;
}

bool readDrag(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    const Words& words = line.words;
    const bool onBoard = words.size() > 1 && words[1] == "square";
    const std::size_t first = onBoard ? 2 : 1;
    // Counts the step's name, the optional "square" and two points: "drag square 5" has 3 words
    // where 4 are needed.
    if (words.size() < first + 2) {
        error = "drag wants two points or more: drag X,Y X,Y ... or drag square S S ...";
        return false;
    }
    ScriptStep& step = line.step;
    // One step object is reused for every point and copied into the list each time. "drag 10,10
    // 50,10 90,10" gives a down at 10,10, moves to 50,10 and 90,10, and an up at 90,10. Points
    // before a bad one have been appended by the time the error is found, which does no harm
    // because read() then returns no steps.
    for (std::size_t i = first; i < words.size(); ++i) {
        step.kind = i == first ? Kind::Down : Kind::Move;
        if (!parsePlace(words[i], onBoard, step)) {
            error = "drag: " + quoted(words[i]) + " is not " +
                    (onBoard ? "a square S or COLUMN,ROW" : "a window point X,Y");
            return false;
        }
        steps.push_back(step);
    }
    // Only the kind changes, so the finger lifts exactly where the last move left it.
    step.kind = Kind::Up;
    steps.push_back(step);
    return true;
}

// tap "TEXT" or tap icon NAME: a down on the control and an up where it went down.
bool readTap(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    ScriptStep& step = line.step;
    const std::string_view argument = line.argumentText();
    // The whole argument text is examined because a label may hold blanks: tap "New Game" is three
    // words. Three characters are the least for two quotes with something between them, and a
    // further quote inside is refused.
    if (argument.size() >= 3 && argument.front() == '"' && argument.back() == '"' &&
        argument.substr(1, argument.size() - 2).find('"') == std::string_view::npos) {
        step.place = ScriptStep::Place::ControlText;
        step.text = std::string(argument.substr(1, argument.size() - 2));
    } else if (line.arguments() == 2 && line.words[1] == "icon") {
        step.place = ScriptStep::Place::ControlIcon;
        step.text = std::string(line.words[2]);
    } else {
        error = std::string(line.words[0]) +
                " wants \"TEXT\" as a button shows it, or icon NAME of the picture it shows, not " +
                quoted(argument);
        return false;
    }
    // The two tap steps share this reader, so the line's first word is what tells them apart.
    step.optional = line.words[0] == "tap-if-shown";
    // For a tap, frames is the longest wait for the control, not a pause. Both halves carry the
    // same values, but the runner waits only on the down.
    step.frames = step.optional ? kOptionalTapWait : kTapWait;
    step.kind = Kind::Down;
    // The down and the up must stay next to each other and be exactly two: the runner skips an
    // optional tap by moving two steps on.
    steps.push_back(step);
    step.kind = Kind::Up;
    steps.push_back(step);
    return true;
}

bool readResize(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    ScriptStep& step = line.step;
    // The separator is a small x: "800x600" gives width 800 and height 600. The limits repeated in
    // the message must change together with the constants.
    if (line.arguments() != 1 ||
        !parsePair(line.words[1], 'x', kLeastWindowSide, kMostWindowSide, step.width, step.height)) {
        error = "resize wants WIDTHxHEIGHT in pixels (16 to 16384)";
        return false;
    }
    steps.push_back(step);
    return true;
}

bool readWait(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    // Zero is refused, so a wait lets at least one frame pass. The argument count is tested first,
    // since words[1] exists only then.
    if (line.arguments() != 1 || !util::ReadStrictInt(line.words[1], 1, kMostFrames, line.step.frames)) {
        error = "wait wants a number of frames from 1";
        return false;
    }
    steps.push_back(line.step);
    return true;
}

bool readWaitScreen(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    ScriptStep& step = line.step;
    // Set first and overwritten only by a second argument: "wait-screen Game" allows 600 frames,
    // "wait-screen Game 120" allows 120.
    step.frames = kDefaultScreenWait;
    const std::size_t arguments = line.arguments();
    if (arguments < 1 || arguments > 2 || !parseScreen(line.words[1], step.screen) ||
        (arguments == 2 && !util::ReadStrictInt(line.words[2], 1, kMostFrames, step.frames))) {
        error = "wait-screen wants a screen (a name such as Game or SelectLevel, or a number) and at most "
                "a number of frames";
        return false;
    }
    steps.push_back(step);
    return true;
}

bool readScreenshot(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    if (line.arguments() != 1 || !isPictureName(line.words[1])) {
        error = "screenshot wants one name of letters, digits, '-' and '_' (the picture is NAME.png)";
        return false;
    }
    line.step.text = std::string(line.words[1]);
    steps.push_back(line.step);
    return true;
}

bool readExpectLog(Line& line, std::vector<ScriptStep>& steps, std::string& error) {
    if (line.arguments() == 0) {
        error = "expect-log wants the text a log line holds";
        return false;
    }
    // Takes the rest of the line unquoted, so quotes typed in the script become part of the text
    // looked for. The runner compares it case by case as it stands, inner blanks included.
    line.step.text = std::string(line.argumentText());
    steps.push_back(line.step);
    return true;
}

// A step's spelling, the kind its line starts out with and the reader that checks its arguments.
// Readers for drag and tap change the kind as they append.
struct StepSyntax {
    const char* name;
    Kind kind;
    Reader read;
};

// A new step needs a row here, its own lines in syntax() and, for a new kind, handling in the
// runner. The name must match the whole word in the same case, so the order of the rows matters
// only for the list in the unknown-step message.
constexpr StepSyntax kSteps[] = {
    {"down", Kind::Down, readTouch},
    {"move", Kind::Move, readTouch},
    {"up", Kind::Up, readTouch},
    {"drag", Kind::Down, readDrag},
    {"tap", Kind::Down, readTap},
    {"tap-if-shown", Kind::Down, readTap},
    {"back", Kind::Back, readBare},
    {"background", Kind::Background, readBare},
    {"foreground", Kind::Foreground, readBare},
    {"resize", Kind::Resize, readResize},
    {"wait", Kind::Wait, readWait},
    {"wait-screen", Kind::WaitScreen, readWaitScreen},
    {"screenshot", Kind::Screenshot, readScreenshot},
    {"expect-log", Kind::ExpectLog, readExpectLog},
};

std::string stepNames() {
    std::string names;
    for (const StepSyntax& s : kSteps)
        names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

} // namespace

std::string ScriptReader::screenName(int screen) {
    for (const ScreenName& s : kScreens) {
        if (static_cast<int>(s.screen) == screen)
            return std::string(s.name) + " (" + std::to_string(screen) + ")";
    }
    return std::to_string(screen);
}

// The limits 300, 60 and 600 are typed into this text and do not follow kTapWait, kOptionalTapWait
// and kDefaultScreenWait by themselves; change both together.
const char* ScriptReader::syntax() {
    return "  down X,Y   move X,Y   up X,Y   the finger at a window point (pixels from the top left)\n"
           "  down square S   down square C,R ... or on square S of the board shown (from 0, row by\n"
           "                                 row), or at column C and row R (from 0, top left)\n"
           "  drag X,Y X,Y ...   drag square S S ...\n"
           "                                 down on the first point, through each, up on the last\n"
           "  tap \"TEXT\"   tap icon NAME     down and up on the enabled button showing TEXT (whole, any\n"
           "                                 case) or the picture NAME (file name without extension),\n"
           "                                 once it has come and stands still (up to 300 frames)\n"
           "  tap-if-shown \"TEXT\" ...        the same when the button comes within 60 frames, else\n"
           "                                 nothing: for an overlay shown only the first time\n"
           "  back   background   foreground the back key; the window losing and getting back focus\n"
           "  resize WxH                     a new window size (the game takes it for a rotation)\n"
           "  wait N                         N frames of 1/60 s\n"
           "  wait-screen SCREEN [N]         until the screen (Game, SelectLevel, ... or its number) is\n"
           "                                 current; fails after N frames (default 600)\n"
           "  screenshot NAME                the last frame as NAME.png\n"
           "  expect-log TEXT                a log line holding TEXT since the last expect-log found one\n"
           "Every input is followed by one frame.\n";
}

std::optional<std::vector<ScriptStep>> ScriptReader::readFile(const std::string& path, std::string& error) {
    // Binary mode leaves a carriage return at the end of lines written on Windows; trimming in
    // readLine takes it off as whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.str(), path, error);
}

std::optional<std::vector<ScriptStep>> ScriptReader::read(std::string_view text, const std::string& fileName,
                                                          std::string& error) {
    std::vector<ScriptStep> steps;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Without a further newline end is npos, and substr then takes all that is left, so the
        // last line needs no newline. One that is there does not count as an extra empty line.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted too, which keeps the numbers the same as in a text
        // editor.
        ++number;
        if (!readLine(line, number, steps, error)) {
            error = fileName + ":" + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
    }
    // Reached by a script that is empty or holds only comments; running it would otherwise pass
    // without having tested anything.
    if (steps.empty()) {
        error = fileName + ": the script has no steps";
        return std::nullopt;
    }
    return steps;
}

bool ScriptReader::readLine(std::string_view text, int number, std::vector<ScriptStep>& steps,
                            std::string& error) {
    Line line;
    // The comment is cut before quotes are looked at, so a '#' ends the line even inside a tap's
    // TEXT. Without a '#', find gives npos and the whole line stays.
    line.text = trim(text.substr(0, text.find('#')));
    line.words = split(line.text);
    if (line.words.empty())
        return true;
    for (const StepSyntax& s : kSteps) {
        if (line.words[0] != s.name)
            continue;
        line.step.kind = s.kind;
        // Number and source are set before the reader runs, because it copies line.step into the
        // list; every step of a drag or tap thus names the line it came from when it fails.
        line.step.line = number;
        line.step.source = std::string(line.text);
        return s.read(line, steps, error);
    }
    error = "unknown step " + quoted(line.words[0]) + " (steps: " + stepNames() + ")";
    return false;
}
