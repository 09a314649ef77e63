#include "ParsedLevel.h"
#include "PathSearch.h"
#include "SmallBoardEnumerator.h"

#include "levelgen/FewLongFlows.h"
#include "levelgen/Rng.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace levelgen;
using namespace solver;

namespace {

// A random puzzle on a tiny board: random distinct ends, so most have no or several solutions.
Level randomPuzzle(Rng& rng, int size, int flows) {
    Level puzzle;
    puzzle.size = size;
    std::vector<int> squares(size * size);
    for (int i = 0; i < size * size; ++i) {
        squares[i] = i;
    }
    for (int i = 0; i < 2 * flows; ++i) {
        std::swap(squares[i], squares[i + rng.below(size * size - i)]);
    }
    for (int f = 0; f < flows; ++f) {
        puzzle.flows.push_back({f, {squares[2 * f], squares[2 * f + 1]}});
    }
    return puzzle;
}

void expectSolvesItsPuzzle(const Level& puzzle, const Level& solution) {
    EXPECT_EQ(LevelCheck::solutionProblem(solution), "");
    ASSERT_EQ(solution.flows.size(), puzzle.flows.size());
    for (size_t f = 0; f < puzzle.flows.size(); ++f) {
        EXPECT_EQ(solution.flows[f].color, puzzle.flows[f].color);
        EXPECT_EQ(solution.flows[f].firstEnd(), puzzle.flows[f].firstEnd());
        EXPECT_EQ(solution.flows[f].secondEnd(), puzzle.flows[f].secondEnd());
    }
}

} // namespace

TEST(Solver, ReportsNoneUniqueOrTwoDifferentSolutions) {
    struct Case {
        const char* puzzle;
        SolveResult::Outcome outcome;
    };
    const Case cases[] = {
        {"3;0,1,2;3,4,5;6,7,8", SolveResult::Outcome::Unique},
        {"3;0,2;3,5", SolveResult::Outcome::None},
        {"5;0,1,2,7;4,9,14,13,12", SolveResult::Outcome::Multiple},
        {"5;7`0,4;3`20,24", SolveResult::Outcome::None}, // corner-to-corner paths break the colouring
        {"4;0`0,3;1`12,15", SolveResult::Outcome::Multiple},
    };
    for (const Case& c : cases) {
        Level puzzle = parsed(c.puzzle);
        SolveResult result = Solver::solve(puzzle);
        EXPECT_EQ(result.outcome, c.outcome) << c.puzzle;
        for (const Level& solution : result.solutions) {
            expectSolvesItsPuzzle(puzzle, solution);
        }
        if (result.solutions.size() == 2) {
            EXPECT_NE(LevelString::format(result.solutions[0]), LevelString::format(result.solutions[1]));
        }
    }
}

// The one way to fill this board has flow 0 running alongside itself (squares 1 and 4 touch but are
// not consecutive); a solver that ruled such flows out would call the board unsolvable.
TEST(Solver, CountsFlowsThatRunAlongsideThemselves) {
    Level puzzle = parsed("3;0`2,4;1`6,5");
    ASSERT_EQ(SmallBoardEnumerator(puzzle).count(3), 1);
    SolveResult result = Solver::solve(puzzle);
    ASSERT_EQ(result.outcome, SolveResult::Outcome::Unique);
    EXPECT_EQ(LevelString::format(result.solutions[0]), "3;0`2,1,0,3,4;1`6,7,8,5");
}

// Compared with plain enumeration on many tiny random puzzles, including boards where the SAT
// models contain closed loops that must not count as pipes.
TEST(Solver, AgreesWithEnumerationOnTinyBoards) {
    Rng rng(7);
    int loopsCut = 0;
    int seen[3] = {0, 0, 0};
    for (int trial = 0; trial < 300; ++trial) {
        int size = 3 + rng.below(2);
        Level puzzle = randomPuzzle(rng, size, 1 + rng.below(size));
        int expected = SmallBoardEnumerator(puzzle).count(2);
        SolveResult result = Solver::solve(puzzle);
        ASSERT_EQ(static_cast<int>(result.solutions.size()), expected) << LevelString::format(puzzle);
        // The depth-first search that checks the solver on bigger boards is checked here in turn.
        ASSERT_EQ(static_cast<int>(PathSearch(puzzle, {}).run().solutions.size()), expected)
            << LevelString::format(puzzle);
        for (const Level& solution : result.solutions) {
            expectSolvesItsPuzzle(puzzle, solution);
        }
        if (expected > 0) {
            // Told one solution, the search for another must come to the same count.
            SolveResult knowing = Solver::solveKnowing(result.solutions[0]);
            ASSERT_EQ(static_cast<int>(knowing.solutions.size()), expected) << LevelString::format(puzzle);
            if (expected == 2) {
                expectSolvesItsPuzzle(puzzle, knowing.solutions[1]);
                EXPECT_NE(LevelString::format(knowing.solutions[1]),
                          LevelString::format(result.solutions[0]));
            }
        }
        loopsCut += result.loopsCut;
        ++seen[expected];
    }
    // The sample must exercise every outcome and the loop cutting, or it proves little.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(loopsCut, 0);
}

// Ends whose shades (as on a chessboard) cannot add up to the board's are refused before any
// search: the first board took the SAT search a quarter of a million conflicts to refute.
TEST(Solver, RefusesEndsThatCannotCoverTheBoardsShadesWithoutSearching) {
    for (const char* puzzle : {"14;0`64,49;1`63,119;2`118,105", "4;0`0,2", "5;0`1,3;1`5,7"}) {
        SolveResult result = Solver::solve(parsed(puzzle));
        EXPECT_EQ(result.outcome, SolveResult::Outcome::None) << puzzle;
        EXPECT_EQ(result.rounds, 0) << puzzle;
    }
}

// A known solution that does not hold is no help: its ends are solved afresh.
TEST(Solver, SolveKnowingFallsBackOnTheEndsOfABrokenSolution) {
    struct Case {
        const char* solution;
        SolveResult::Outcome outcome;
    };
    const Case cases[] = {
        {"3;0`0,1,2;1`3,5;2`6,7,8", SolveResult::Outcome::Unique},     // 3 to 5 jumps; square 4 uncovered
        {"3;0`0,1,2;1`3,4,5;2`6,7,4,8", SolveResult::Outcome::Unique}, // square 4 twice
        {"3;0`0,4,8;1`2,4,6", SolveResult::Outcome::None},             // the diagonals cross
    };
    for (const Case& c : cases) {
        SolveResult result = Solver::solveKnowing(parsed(c.solution));
        EXPECT_EQ(result.outcome, c.outcome) << c.solution;
        for (const Level& solution : result.solutions) {
            EXPECT_EQ(LevelCheck::solutionProblem(solution), "") << c.solution;
        }
    }
}

namespace {

// Twelve long flows on a big board: more search than any shipped level needs, even for the solver's
// first solution.
constexpr const char* kSlowBoard =
    "16;0`136,15;1`14,125;2`109,39;3`38,32;4`48,116;5`115,243;6`227,217;7`216,255;8`239,236;9`235,166;"
    "10`167,97;11`98,90";

} // namespace

// Past its effort limit the solver answers Undecided instead of searching on. Its own count of
// conflicts and the SAT solver's may differ by a few, never by a multiple.
TEST(Solver, AnswersUndecidedPastItsEffortLimit) {
    // The last limit ends in the middle of the race between the plain and the corridor search.
    for (long effort : {1L, 200L, 3000L, 6000L}) {
        SolveResult result = Solver::solve(parsed(kSlowBoard), {effort});
        EXPECT_EQ(result.outcome, SolveResult::Outcome::Undecided) << effort;
        EXPECT_LT(result.effort, 2 * effort + 10) << effort;
        EXPECT_LE(result.rounds, effort) << effort;
    }
    // A small board is decided well within a small limit.
    EXPECT_EQ(Solver::solve(parsed("3;0,1,2;3,4,5;6,7,8"), {50}).outcome, SolveResult::Outcome::Unique);
}

TEST(Solver, StopsWhenAskedFromAnotherThread) {
    std::atomic<bool> stop{true};
    EXPECT_EQ(Solver::solve(parsed(kSlowBoard), {SolveLimit::kUnlimited, &stop}).outcome,
              SolveResult::Outcome::Undecided);

    // Without the stop this search takes about 230 ms; the stop comes after 10, well inside it even
    // on a loaded machine, yet from another thread while the search runs.
    stop = false;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stop = true;
    });
    SolveResult result = Solver::solve(parsed(kSlowBoard), {SolveLimit::kUnlimited, &stop});
    stopper.join();
    EXPECT_EQ(result.outcome, SolveResult::Outcome::Undecided);
}

// Checked against a search of its own kind (a depth-first growth of the flows), on boards too big
// to enumerate: few long flows, and the same flows with their ends moved at random, which mostly
// leaves no solution at all.
TEST(Solver, AgreesWithADepthFirstSearchOnFewLongFlows) {
    Rng rng(26);
    int seen[3] = {0, 0, 0};
    for (int trial = 0; trial < 60; ++trial) {
        bool movedEnds = trial % 3 == 2;
        int size = movedEnds ? 5 + rng.below(2) : 6 + rng.below(3);
        Level puzzle = movedEnds ? randomPuzzle(rng, size, 2 + rng.below(3))
                                 : FewLongFlows::make(size, 2 + rng.below(3), rng.next());
        SolveResult depthFirst = PathSearch(puzzle, {20000000}).run();
        ASSERT_NE(depthFirst.outcome, SolveResult::Outcome::Undecided) << LevelString::format(puzzle);
        SolveResult result = Solver::solve(puzzle);
        ASSERT_EQ(result.outcome, depthFirst.outcome) << LevelString::format(puzzle);
        for (const Level& solution : result.solutions) {
            expectSolvesItsPuzzle(puzzle, solution);
        }
        for (const Level& solution : depthFirst.solutions) {
            expectSolvesItsPuzzle(puzzle, solution);
        }
        ++seen[result.solutions.size()];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
}

// Big open boards of few long flows, which once took seconds each and often more than the effort a
// player's level gets, are decided within a small effort, from a few flows to as many as leave 13
// squares each. Every answer is checked on its own: two different solutions of the puzzle are proof
// enough that it has several.
TEST(Solver, DecidesBigBoardsOfFewLongFlowsWithinASmallEffort) {
    struct Case {
        int size;
        int flows;
    };
    for (Case c : {Case{14, 10}, Case{17, 9}, Case{17, 5}, Case{17, 14}, Case{17, 19}, Case{17, 22}}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            Level puzzle = FewLongFlows::make(c.size, c.flows, seed);
            SolveResult result = Solver::solve(puzzle, {20000});
            ASSERT_EQ(result.outcome, SolveResult::Outcome::Multiple) << LevelString::format(puzzle);
            expectSolvesItsPuzzle(puzzle, result.solutions[0]);
            expectSolvesItsPuzzle(puzzle, result.solutions[1]);
            EXPECT_NE(LevelString::format(result.solutions[0]), LevelString::format(result.solutions[1]));
        }
    }
}

// Boards of few long flows with exactly one solution are rare; this one was found among random ones.
TEST(Solver, ProvesAFewLongFlowsUnique) {
    Level puzzle = parsed("6;0`14,29;1`28,25;2`31,17");
    EXPECT_EQ(PathSearch(puzzle, {}).run().outcome, SolveResult::Outcome::Unique);
    EXPECT_EQ(Solver::solve(puzzle).outcome, SolveResult::Outcome::Unique);
}

// A level built in code, as a game screen builds one from its board, may be anything; the solver
// names the fault instead of reading outside its board.
TEST(Solver, CallsAPuzzleThatIsNoPuzzleInvalid) {
    struct Case {
        Level puzzle;
        const char* reason;
    };
    const Case cases[] = {
        {{1, {{0, {0, 0}}}}, "too small"},
        {{40, {{0, {0, 1}}}}, "too big for a level string"},
        {{3, {}}, "no flows"},
        {{3, {{0, {4}}}}, "one end only"},
        {{3, {{0, {}}}}, "no squares at all"},
        {{3, {{0, {0, 9}}}}, "an end past the board"},
        {{3, {{0, {-1, 4}}}}, "an end before the board"},
        {{3, {{0, {0, 4}}, {1, {4, 8}}}}, "a square that ends two flows"},
        {{3, {{0, {5, 5}}}}, "a flow that starts where it ends"},
    };
    for (const Case& c : cases) {
        for (const SolveResult& result : {Solver::solve(c.puzzle), Solver::solveKnowing(c.puzzle)}) {
            EXPECT_EQ(result.outcome, SolveResult::Outcome::Invalid) << c.reason;
            EXPECT_NE(result.problem, "") << c.reason;
            EXPECT_TRUE(result.solutions.empty()) << c.reason;
        }
    }
}
