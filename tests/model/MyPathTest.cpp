/*
 * Checks one MyPath by itself, without a board: whether its pipe joins the ends, whether it
 * follows the solution, and what reversing and cloning do to its fields. The flows come from one
 * helper, which takes the ends from the solution, so a case only has to vary the drawn squares.
 */
#include "model/MyPath.h"

#include <gtest/gtest.h>

using Squares = std::vector<int>;

namespace {

// The solution must not be empty, since front and back are read from it. They are read before the
// move empties the parameter.
MyPath Flow(Squares squares, Squares solution) {
    MyPath path;
    path.number = 3;
    path.color = 5;
    path.endA = solution.front();
    path.endB = solution.back();
    path.squares = std::move(squares);
    path.solution = std::move(solution);
    return path;
}

} // namespace

TEST(MyPath, CompleteAndCorrectAreDifferentQuestions) {
    struct Case {
        Squares squares;
        bool complete;
        bool matches;
    };
    // Complete asks only whether the pipe runs from one end to the other. Matching also needs the
    // same squares between them, in either direction.
    const Squares solution{0, 1, 2, 7};
    const Case cases[] = {
        {{0, 1, 2, 7}, true, true},  {{7, 2, 1, 0}, true, true}, // drawn from endB
        {{0, 5, 6, 7}, true, false},                             // joined another way
        {{0, 1, 2}, false, false},   {{0}, false, false},        {{}, false, false},
    };
    for (const Case& c : cases) {
        const MyPath path = Flow(c.squares, solution);
        EXPECT_EQ(path.IsComplete(), c.complete) << ::testing::PrintToString(c.squares);
        EXPECT_EQ(path.MatchesSolution(), c.matches) << ::testing::PrintToString(c.squares);
    }
}

TEST(MyPath, ReverseTwiceRestoresEverything) {
    MyPath path = Flow({0, 1, 2}, {0, 1, 2, 7});
    path.targetEnd = 7;
    // The target moves to the opposite end along with the swap, here from 7 to 0, so it still
    // names the end the pipe grows towards. The solution keeps its own order.
    path.Reverse();
    EXPECT_EQ(path.squares, (Squares{2, 1, 0}));
    EXPECT_EQ(path.endA, 7);
    EXPECT_EQ(path.endB, 0);
    EXPECT_EQ(path.targetEnd, 0);
    EXPECT_EQ(path.solution, (Squares{0, 1, 2, 7}));
    path.Reverse();
    EXPECT_EQ(path.squares, (Squares{0, 1, 2}));
    EXPECT_EQ(path.endA, 0);
    EXPECT_EQ(path.endB, 7);
    EXPECT_EQ(path.targetEnd, 7);
}

TEST(MyPath, CloneLeavesOutSolutionTargetAndHiddenMark) {
    MyPath path = Flow({0, 1}, {0, 1, 2});
    path.targetEnd = 2;
    // Index 0 differs from the unmarked value -1, so the check below proves that the mark is
    // copied.
    path.breakIndex = 0;
    path.hinted = true;
    path.hidden = true;
    const auto clone = path.Clone();
    EXPECT_EQ(clone->number, 3);
    EXPECT_EQ(clone->color, 5);
    EXPECT_EQ(clone->endA, 0);
    EXPECT_EQ(clone->endB, 2);
    EXPECT_EQ(clone->squares, (Squares{0, 1}));
    EXPECT_EQ(clone->breakIndex, 0);
    EXPECT_TRUE(clone->hinted);
    EXPECT_TRUE(clone->solution.empty());
    EXPECT_EQ(clone->targetEnd, -1);
    EXPECT_FALSE(clone->hidden);
}
