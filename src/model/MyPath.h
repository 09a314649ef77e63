#pragma once

#include <memory>
#include <vector>

// One flow: two fixed ends of one colour, the author's solution between them and what the player
// has drawn so far.
class MyPath {
public:
    int number = 0;            // 1-based position in the level string; labels the flow
    int color = 0;             // index into the flow palette
    int endA = -1;             // first square of the solution
    int endB = -1;             // last square of the solution (in the editor: follows the pipe)
    std::vector<int> squares;  // drawn squares, in drawing order
    std::vector<int> solution; // the level's square list, from endA to endB
    int targetEnd = -1;        // the end opposite the one where the current drawing started
    int breakIndex = -1;       // while crossed by a dragged flow: last index still shown
    bool hinted = false;       // laid by a hint and untouched since
    bool hidden = false;       // left out of the screenshot picture

    // The clone carries no solution, targetEnd or hidden mark: history snapshots keep only what
    // an undo must put back.
    std::unique_ptr<MyPath> Clone() const;
    static void CopyPath(const MyPath& from, MyPath& to);

    void Reverse();
    bool IsComplete() const;
    bool MatchesSolution() const;
    bool ContainsSquare(int square) const;
    int IndexOfSquare(int square) const;

    static bool ArePathsEqual(const std::vector<int>& a, const std::vector<int>& b);
};
