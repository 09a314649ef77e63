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
constexpr int kMostFrames = 1000000;
constexpr int kMostCoordinate = 16383;
constexpr int kMostSquare = 9999;
constexpr int kLeastWindowSide = 16;
constexpr int kMostWindowSide = 16384;

struct ScreenName {
    const char* name;
    SceneNo screen;
};

constexpr ScreenName kScreens[] = {
    {"Landing", SceneNo::Landing},         {"Settings", SceneNo::Settings},
    {"Credits", SceneNo::Credits},         {"Achievements", SceneNo::Achievements},
    {"SelectGroup", SceneNo::SelectGroup}, {"SelectLevel", SceneNo::SelectLevel},
    {"Game", SceneNo::Game},               {"CustomLevels", SceneNo::CustomLevels},
    {"LevelEditor", SceneNo::LevelEditor}, {"TimeTrial", SceneNo::TimeTrial},
};

Words split(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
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

bool parsePair(std::string_view text, char separator, int min, int max, int& a, int& b) {
    std::size_t at = text.find(separator);
    return at != std::string_view::npos && util::ReadStrictInt(text.substr(0, at), min, max, a) &&
           util::ReadStrictInt(text.substr(at + 1), min, max, b);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool parseScreen(std::string_view text, int& screen) {
    for (const ScreenName& s : kScreens) {
        if (equalsIgnoringCase(text, s.name)) {
            screen = static_cast<int>(s.screen);
            return true;
        }
    }
    return util::ReadStrictInt(text, -1, 1000000, screen);
}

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
    if (parsePair(word, ',', 0, kMostSquare, step.x, step.y)) {
        step.place = ScriptStep::Place::ColumnRow;
        return true;
    }
    step.place = ScriptStep::Place::Square;
    return util::ReadStrictInt(word, 0, kMostSquare, step.x);
}

const char* kPointHelp = "a window point X,Y in pixels, or square S, or square COLUMN,ROW";

struct StepName {
    const char* name;
    Kind kind;
};

constexpr StepName kTouchSteps[] = {{"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
constexpr StepName kBareSteps[] = {
    {"back", Kind::Back}, {"background", Kind::Background}, {"foreground", Kind::Foreground}};

} // namespace

const char* ScriptReader::syntax() {
    return "  down X,Y | move X,Y | up X,Y   the finger at a window point (pixels from the top left)\n"
           "  down square S | square C,R     ... or on a square of the board shown (from 0, row by row;\n"
           "                                 or column and row from the top left)\n"
           "  drag P P ... | drag square S S ...   down on the first point, through each, up on the last\n"
           "  back | background | foreground the back key; the window losing and getting back focus\n"
           "  resize WxH                     a new window size (the game takes it for a rotation)\n"
           "  wait N                         N frames of 1/60 s\n"
           "  wait-screen SCREEN [N]         until the screen (Game, SelectLevel, ... or its number) is\n"
           "                                 current; fails after N frames (default 600)\n"
           "  screenshot NAME                the last frame as NAME.png\n"
           "  expect-log TEXT                a log line holding TEXT since the last expect-log\n";
}

std::optional<std::vector<ScriptStep>> ScriptReader::readFile(const std::string& path, std::string& error) {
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
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!readLine(line, number, steps, error)) {
            error = fileName + ":" + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
    }
    if (steps.empty()) {
        error = fileName + ": the script has no steps";
        return std::nullopt;
    }
    return steps;
}

bool ScriptReader::readLine(std::string_view line, int number, std::vector<ScriptStep>& steps,
                            std::string& error) {
    line = trim(line.substr(0, line.find('#')));
    Words words = split(line);
    if (words.empty())
        return true;
    ScriptStep step;
    step.line = number;
    step.source = std::string(line);
    const std::string_view name = words[0];
    const std::size_t arguments = words.size() - 1;

    for (const StepName& s : kTouchSteps) {
        if (name != s.name)
            continue;
        step.kind = s.kind;
        const bool onBoard = arguments == 2 && words[1] == "square";
        if (arguments != (onBoard ? 2u : 1u) || !parsePlace(words[arguments], onBoard, step)) {
            error = std::string(s.name) + " wants " + kPointHelp + ", not " + quoted(trim(line.substr(name.size())));
            return false;
        }
        steps.push_back(step);
        return true;
    }
    for (const StepName& s : kBareSteps) {
        if (name != s.name)
            continue;
        if (arguments != 0) {
            error = std::string(s.name) + " takes no arguments";
            return false;
        }
        step.kind = s.kind;
        steps.push_back(step);
        return true;
    }
    if (name == "drag") {
        const bool onBoard = arguments >= 1 && words[1] == "square";
        const std::size_t first = onBoard ? 2 : 1;
        if (words.size() - first < 2) {
            error = "drag wants two points or more: drag X,Y X,Y ... or drag square S S ...";
            return false;
        }
        for (std::size_t i = first; i < words.size(); ++i) {
            step.kind = i == first ? Kind::Down : Kind::Move;
            if (!parsePlace(words[i], onBoard, step)) {
                error = "drag: " + quoted(words[i]) + " is not " +
                        (onBoard ? "a square S or COLUMN,ROW" : "a window point X,Y");
                return false;
            }
            steps.push_back(step);
        }
        step.kind = Kind::Up;
        steps.push_back(step);
        return true;
    }
    if (name == "resize") {
        step.kind = Kind::Resize;
        if (arguments != 1 || !parsePair(words[1], 'x', kLeastWindowSide, kMostWindowSide, step.width, step.height)) {
            error = "resize wants WIDTHxHEIGHT in pixels (16 to 16384)";
            return false;
        }
    } else if (name == "wait") {
        step.kind = Kind::Wait;
        if (arguments != 1 || !util::ReadStrictInt(words[1], 1, kMostFrames, step.frames)) {
            error = "wait wants a number of frames from 1";
            return false;
        }
    } else if (name == "wait-screen") {
        step.kind = Kind::WaitScreen;
        step.frames = kDefaultScreenWait;
        if (arguments < 1 || arguments > 2 || !parseScreen(words[1], step.screen) ||
            (arguments == 2 && !util::ReadStrictInt(words[2], 1, kMostFrames, step.frames))) {
            error = "wait-screen wants a screen (a name such as Game or SelectLevel, or a number) and at "
                    "most a number of frames";
            return false;
        }
    } else if (name == "screenshot") {
        step.kind = Kind::Screenshot;
        if (arguments != 1 || !isPictureName(words[1])) {
            error = "screenshot wants one name of letters, digits, '-' and '_' (the picture is NAME.png)";
            return false;
        }
        step.text = std::string(words[1]);
    } else if (name == "expect-log") {
        step.kind = Kind::ExpectLog;
        if (arguments == 0) {
            error = "expect-log wants the text a log line holds";
            return false;
        }
        step.text = std::string(trim(line.substr(name.size())));
    } else {
        error = "unknown step " + quoted(name) +
                " (steps: down, move, up, drag, back, background, foreground, resize, wait, wait-screen, "
                "screenshot, expect-log)";
        return false;
    }
    steps.push_back(step);
    return true;
}
