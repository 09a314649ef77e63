/*
 * Command line front end that solves, generates, grades and draws levels. main picks a command by
 * its name and argument count, so each command can read its required arguments without checking
 * that they exist, and its return value becomes the exit code. Results go to standard output and
 * complaints to standard error, which keeps the output fit for piping. The commands that read
 * level files share one reader, which checks each solution before passing the level on.
 */
#include "levelgen/Catalogue.h"
#include "levelgen/Generator.h"
#include "levelgen/HumanGrader.h"
#include "levelgen/LookReport.h"
#include "levelgen/PackBuilder.h"
#include "levelgen/PageCurve.h"
#include "levelgen/SolverNames.h"
#include "levelgen/WorkPool.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace levelgen;

// The usage text prints this same constant, so the help follows any change to the default.
constexpr long kDefaultSolveEffort = SolveLimit::kPlayerLevelEffort;

void usage() {
    std::cerr << "usage:\n"
                 "  levelgen solve LEVEL [EFFORT]   how many solutions LEVEL has (prints up to two), or\n"
                 "                                  undecided past EFFORT units of solver work (default "
              << kDefaultSolveEffort << ")\n"
              << "  levelgen generate SIZE SEED [DIFFICULTY 0-100]\n"
                 "  levelgen packs ASSETS_DIR [THREADS]   regenerate the catalogue and every pack\n"
                 "  levelgen stats FILE...          how the solved boards in level files look, per size\n"
                 "  levelgen grade [-j THREADS] FILE...   how hard the levels of level files feel, per page\n"
                 "  levelgen show LEVEL             draws a solved level as text, one letter per flow\n";
}

// Accepts the text only when strtol consumes it to the end, so "12x" gives nothing. Empty text
// needs its own test because strtol stops at once on the terminator and would pass for 0. A value
// too large for long comes back clamped to its limit, so range checks are left to the callers.
std::optional<long> number(const std::string& text) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// The exit code tells the outcomes apart for scripts: 0 unique, 1 bad input, 2 multiple, 3 none, 4
// undecided. The outcome word comes first on standard output, with any solutions on the lines
// after it.
int solveCommand(const std::vector<std::string>& args) {
    std::string error;
    std::optional<Level> puzzle = LevelString::parse(args[0], &error);
    if (!puzzle) {
        std::cerr << "levelgen: bad level: " << error << "\n";
        return 1;
    }
    std::optional<long> effort = args.size() > 1 ? number(args[1]) : std::optional<long>(kDefaultSolveEffort);
    if (!effort || *effort < 1) {
        std::cerr << "levelgen: EFFORT must be a number of at least 1\n";
        return 1;
    }
    SolveResult result = Solver::solve(*puzzle, {*effort});
    switch (result.outcome) {
    case SolveResult::Outcome::None:
        std::cout << "none\n";
        return 3;
    case SolveResult::Outcome::Unique:
        std::cout << "unique\n" << LevelString::format(result.solutions[0]) << "\n";
        return 0;
    case SolveResult::Outcome::Multiple:
        std::cout << "multiple\n";
        for (const Level& solution : result.solutions) {
            std::cout << LevelString::format(solution) << "\n";
        }
        return 2;
    case SolveResult::Outcome::Invalid:
        std::cerr << "levelgen: bad level: " << result.problem << "\n";
        return 1;
    // Leaves the switch for the shared ending below, the one outcome that does not return from its
    // own case.
    case SolveResult::Outcome::Undecided:
        break;
    }
    std::cout << "undecided\n";
    std::cerr << "levelgen: no answer within an effort of " << *effort
              << "; give a larger EFFORT to search longer\n";
    return 4;
}

int generateCommand(const std::vector<std::string>& args) {
    std::optional<long> size = number(args[0]);
    std::optional<long> seed = number(args[1]);
    std::optional<long> difficulty = args.size() > 2 ? number(args[2]) : std::optional<long>(50);
    // The ranges are tested on the long values, before the casts below could narrow them. A
    // missing DIFFICULTY counts as 50, while one that is not a number leaves the optional empty
    // and is refused.
    if (!size || *size < 5 || *size > 14 || !seed || *seed < 0 || !difficulty || *difficulty < 0 ||
        *difficulty > 100) {
        std::cerr << "levelgen: SIZE must be 5-14, SEED a number of at least 0, DIFFICULTY 0-100\n";
        return 1;
    }
    std::optional<GeneratedLevel> made = Generator::generate(
        static_cast<int>(*size), static_cast<uint64_t>(*seed), static_cast<int>(*difficulty));
    if (!made) {
        std::cerr << "levelgen: no unique level found for this seed\n";
        return 3;
    }
    // Only the level itself goes to standard output; the figures about it go to standard error, so
    // redirecting the output yields a clean level line.
    std::cout << LevelString::format(made->level) << "\n";
    std::cerr << "flows " << made->level.flows.size() << ", grade " << made->grade << ", attempts "
              << made->attempts << "\n";
    return 0;
}

int packsCommand(const std::vector<std::string>& args) {
    // Eight threads when none are given; text that is not a number is refused instead of falling
    // back to that default.
    std::optional<long> threads = args.size() > 1 ? number(args[1]) : std::optional<long>(8);
    if (!threads || *threads < 1 || *threads > 64) {
        std::cerr << "levelgen: THREADS must be 1-64\n";
        return 1;
    }
    std::string error;
    if (!PackBuilder(static_cast<int>(*threads)).writeAll(args[0], &error, &std::cerr)) {
        std::cerr << "levelgen: " << error << "\n";
        return 1;
    }
    return 0;
}

// Hands every level of a level file to `take`, in order. Every line must be a level with its whole
// solution; a bad line stops the report, so that a figure never silently leaves boards out.
bool forEachSolvedLevel(const std::string& file, const std::function<void(const Level&)>& take) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "levelgen: cannot read " << file << "\n";
        return false;
    }
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // Blank lines are skipped but still counted, so the number in an error message matches the
        // line in the file.
        if (line.empty()) {
            continue;
        }
        std::string error;
        std::optional<Level> level = LevelString::parse(line, &error);
        // A level that parses can still lack a proper solution, so both checks feed the same
        // message. parse must leave a message whenever it returns no level, since error alone
        // decides whether level is read below.
        if (level && error.empty()) {
            error = LevelCheck::solutionProblem(*level);
        }
        if (!error.empty()) {
            std::cerr << "levelgen: " << file << ":" << lineNo << ": " << error << "\n";
            return false;
        }
        take(*level);
    }
    return true;
}

// One report gathers the levels of all the files and is printed only at the end, so a bad line in
// any of them means no figures at all.
int statsCommand(const std::vector<std::string>& files) {
    LookReport report;
    for (const std::string& file : files) {
        if (!forEachSolvedLevel(file, [&report](const Level& level) { report.add(level); })) {
            return 1;
        }
    }
    std::cout << report.text();
    return 0;
}

// Takes the page by value because it is sorted here, while the caller's grades stay in level
// order. The page must not be empty, as the median and the hardest grade are read from it
// directly.
void printPageGrades(const std::string& file, int pageNo, std::vector<HumanGrade> page) {
    std::cout << file << " page " << pageNo << ":";
    for (int r = HumanGrade::Forced; r <= HumanGrade::Unsolved; ++r) {
        auto count =
            std::count_if(page.begin(), page.end(), [r](const HumanGrade& g) { return g.rung == r; });
        // The separator test relies on the first rung having the value 0.
        std::cout << (r == 0 ? " " : ", ") << HumanGrade::name(static_cast<HumanGrade::Rung>(r)) << " "
                  << count;
    }
    std::sort(page.begin(), page.end(),
              [](const HumanGrade& a, const HumanGrade& b) { return a.score() < b.score(); });
    // With an even count this is the upper of the two middle grades: of 30 levels, index 15, the
    // sixteenth easiest.
    const HumanGrade& median = page[page.size() / 2];
    std::cout << "; median " << median.text() << " (" << PageCurve::stage(median) << "), hardest "
              << page.back().text() << std::endl;
}

// Per page of a level file: how many levels needed each rung of the deduction ladder at most, and
// the median and hardest grade, so that a page's name can be checked against what it asks of a
// player. Guesses are capped as when the packs are built: "unsolved" also means more guesses than a
// person makes.
int gradeCommand(std::vector<std::string> files) {
    std::optional<long> threads = 8;
    // The option is recognised only in first place and with a value after it. Both are then
    // erased, so what remains is purely file names, and "-j 4" without files ends in the message
    // below.
    if (files.size() >= 2 && files[0] == "-j") {
        threads = number(files[1]);
        files.erase(files.begin(), files.begin() + 2);
    }
    if (!threads || *threads < 1 || *threads > 64 || files.empty()) {
        std::cerr << "levelgen: grade takes [-j THREADS] FILE..., THREADS 1-64\n";
        return 1;
    }
    // Files are finished one at a time: a bad line prevents any grades for its own file, but pages
    // of earlier files have already been printed.
    for (const std::string& file : files) {
        std::vector<Level> levels;
        if (!forEachSolvedLevel(file, [&levels](const Level& level) { levels.push_back(level); })) {
            return 1;
        }
        // Sized before the threads start, so each job writes only its own element, the vector
        // never moves, and no lock is needed. The grades keep level order, which the paging below
        // depends on.
        std::vector<HumanGrade> grades(levels.size());
        WorkPool::run(levels.size(), static_cast<int>(*threads),
                      [&](size_t i) { grades[i] = HumanGrader::grade(levels[i], PackBuilder::kMaxSearchBranches); });
        // The last page may be short: if a page held 30 levels, 70 levels would print as pages of
        // 30, 30 and 10.
        for (size_t first = 0; first < grades.size(); first += Catalogue::kLevelsPerPage) {
            size_t last = std::min(grades.size(), first + Catalogue::kLevelsPerPage);
            printPageGrades(file, static_cast<int>(first / Catalogue::kLevelsPerPage) + 1,
                            {grades.begin() + static_cast<std::ptrdiff_t>(first),
                             grades.begin() + static_cast<std::ptrdiff_t>(last)});
        }
    }
    return 0;
}

// Each flow is the letter of its colour, capital at its two ends, so frames and border runs show at
// a glance.
int showCommand(const std::string& text) {
    std::string error;
    std::optional<Level> level = LevelString::parse(text, &error);
    if (level && error.empty()) {
        error = LevelCheck::solutionProblem(*level);
    }
    if (!error.empty()) {
        std::cerr << "levelgen: bad level: " << error << "\n";
        return 1;
    }
    std::string board(level->squareCount(), '.');
    for (size_t f = 0; f < level->flows.size(); ++f) {
        const std::vector<int>& squares = level->flows[f].squares;
        const int color = level->flows[f].color;
        if (squares.empty()) {
            continue;
        }
        // Colours 0 to 25 map to letters, so colour 2 is drawn as c with C at its ends. Any other
        // colour is drawn as # throughout, ends included.
        bool lettered = color >= 0 && color < 26;
        for (int square : squares) {
            board[square] = lettered ? static_cast<char>('a' + color) : '#';
        }
        // Must follow the loop, which has just written small letters over the ends too. A flow of
        // one square shows a single capital.
        board[squares.front()] = board[squares.back()] = lettered ? static_cast<char>('A' + color) : '#';
    }
    for (int row = 0; row < level->size; ++row) {
        std::cout << board.substr(row * level->size, level->size) << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Drops the program name, so args[0] is the command. Each test below checks the count before
    // reading args[0], which keeps an empty command line from being indexed; it falls through to
    // the usage text.
    std::vector<std::string> args(argv + 1, argv + argc);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "solve") {
        return solveCommand({args.begin() + 1, args.end()});
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "generate") {
        return generateCommand({args.begin() + 1, args.end()});
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == "packs") {
        return packsCommand({args.begin() + 1, args.end()});
    }
    if (args.size() == 2 && args[0] == "show") {
        return showCommand(args[1]);
    }
    if (args.size() >= 2 && args[0] == "grade") {
        return gradeCommand({args.begin() + 1, args.end()});
    }
    if (args.size() >= 2 && args[0] == "stats") {
        return statsCommand({args.begin() + 1, args.end()});
    }
    usage();
    return 1;
}
