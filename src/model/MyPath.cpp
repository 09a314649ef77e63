/*
 * Looks up squares by linear scan and handles a flow as a whole: copying it, turning it round, and
 * judging whether it is joined or solved.
 */
#include "model/MyPath.h"

#include <algorithm>

std::unique_ptr<MyPath> MyPath::Clone() const {
    auto clone = std::make_unique<MyPath>();
    CopyPath(*this, *clone);
    return clone;
}

void MyPath::CopyPath(const MyPath& from, MyPath& to) {
    to.number = from.number;
    to.color = from.color;
    to.endA = from.endA;
    to.endB = from.endB;
    to.squares = from.squares;
    to.breakIndex = from.breakIndex;
    to.hinted = from.hinted;
}

// Reversing 3,4,5 with ends 3 and 5 gives 5,4,3 with ends 5 and 3; the target moves to the
// opposite end as well.
void MyPath::Reverse() {
    std::reverse(squares.begin(), squares.end());
    const int oldA = endA;
    const int oldB = endB;
    endA = oldB;
    endB = oldA;
    targetEnd = (targetEnd == oldB) ? oldA : oldB;
}

bool MyPath::IsComplete() const {
    // One square can be both ends at once, as in the editor, and must not count as joined.
    if (squares.size() < 2)
        return false;
    const int first = squares.front();
    const int last = squares.back();
    return (first == endA && last == endB) || (first == endB && last == endA);
}

bool MyPath::MatchesSolution() const {
    if (ArePathsEqual(squares, solution))
        return true;
    // Drawing from either end counts. Sizes are compared first because std::equal would otherwise
    // read past a shorter solution.
    return squares.size() == solution.size() && std::equal(squares.begin(), squares.end(), solution.rbegin());
}

bool MyPath::ContainsSquare(int square) const {
    return IndexOfSquare(square) >= 0;
}

int MyPath::IndexOfSquare(int square) const {
    const auto found = std::find(squares.begin(), squares.end(), square);
    return found == squares.end() ? -1 : static_cast<int>(found - squares.begin());
}

bool MyPath::ArePathsEqual(const std::vector<int>& a, const std::vector<int>& b) {
    return a == b;
}
