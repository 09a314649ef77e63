// The finger's side of MyGame: taking a flow, drawing it, cutting back and cutting other flows.
#include "model/MyGame.h"

#include <cstdlib>

bool MyGame::TouchDown(int square) {
    // One flow is dragged at a time: a second finger taking another flow would drop the first drag's
    // pending cuts unmade and leave two flows on one square. It takes nothing, and the caller passes it
    // on to whatever lies beneath.
    if (currentPath != nullptr)
        return false;
    touchResult = 0;
    if (!IsOnBoard(square))
        return false;
    for (const auto& path : paths) {
        if (square == path->endA || square == path->endB) {
            TakeFlowFromEnd(*path, square);
            return true;
        }
        const int index = path->IndexOfSquare(square);
        if (index >= 0) {
            TakeFlowFromMiddle(*path, square, index);
            return true;
        }
    }
    return false;
}

void MyGame::TakeFlowFromEnd(MyPath& path, int square) {
    currentPath = &path;
    path.hinted = false;
    if (!editorMode)
        path.squares.clear();
    else if (square == path.endA)
        path.Reverse(); // the pipe grows from the touched end, which becomes endB
    if (!path.ContainsSquare(square))
        path.squares.push_back(square);
    path.targetEnd = (square == path.endA) ? path.endB : path.endA;
}

void MyGame::TakeFlowFromMiddle(MyPath& path, int square, int index) {
    currentPath = &path;
    path.hinted = false;
    if (editorMode && index + 1 <= static_cast<int>(path.squares.size()) / 2) {
        // Keep the longer part: the squares before the touched one are the ones dropped.
        path.Reverse();
        index = path.IndexOfSquare(square);
    }
    path.squares.resize(static_cast<std::size_t>(index) + 1);
    if (!editorMode) {
        // A pipe laid by a hint or put back by an undo may start at the other end than the last
        // drawing did; the far end is the one the pipe does not start from.
        if (path.squares.front() == path.endA)
            path.targetEnd = path.endB;
        else if (path.squares.front() == path.endB)
            path.targetEnd = path.endA;
    }
    CorrectEnds();
}

void MyGame::TouchMove(int square) {
    if (currentPath == nullptr || !IsOnBoard(square))
        return;
    MyPath& path = *currentPath;
    const int index = path.IndexOfSquare(square);
    const int headIndex = static_cast<int>(path.squares.size()) - 1;
    if (index >= 0 && index < headIndex) {
        path.squares.resize(static_cast<std::size_t>(index) + 1);
        CheckBreaks(path, false, false);
    } else if (index < 0) {
        ExtendTowards(path, square);
    }
    CorrectEnds();
}

void MyGame::ExtendTowards(MyPath& path, int square) {
    if (path.squares.empty() || !IsOnBoard(path.squares.back()))
        return;
    MarkObstaclesForDraggedFlow();
    const GridPoint head = SquareNoToPoint(path.squares.back());
    const std::vector<GridPoint> line = ChooseFillInLine(head, SquareNoToPoint(square));
    for (std::size_t k = 1; k < line.size(); ++k) {
        const int next = PointToSquareNo(line[k]);
        if (IsStopForDraggedFlow(next))
            break;
        // A joined flow does not grow past its far end.
        if (!editorMode && IsOnBoard(path.targetEnd) &&
            onDraggedFlow_[static_cast<std::size_t>(path.targetEnd)])
            break;
        path.squares.push_back(next);
        onDraggedFlow_[static_cast<std::size_t>(next)] = 1;
        CheckBreaks(path, false, false);
    }
}

std::vector<GridPoint> MyGame::ChooseFillInLine(GridPoint head, GridPoint target) {
    std::vector<GridPoint> line = GetLine(head.x, head.y, target.x, target.y, false);
    if (line.size() >= 2 && onDraggedFlow_[static_cast<std::size_t>(PointToSquareNo(line[1]))])
        line = GetLine(head.x, head.y, target.x, target.y, true);
    bool anyFree = false;
    for (std::size_t k = 1; k < line.size() && !anyFree; ++k)
        anyFree = !IsStopForDraggedFlow(PointToSquareNo(line[k]));
    // The straight line only decides when no monotone route gets past the obstacles.
    if (anyFree && routeFinder_.FindMiddleRoute(head, target, obstacles_, columns, route_))
        line = route_;
    return line;
}

bool MyGame::IsStopForDraggedFlow(int square) const {
    const auto s = static_cast<std::size_t>(square);
    return onDraggedFlow_[s] != 0 || obstacles_[s] != 0;
}

void MyGame::MarkObstaclesForDraggedFlow() {
    const auto count = static_cast<std::size_t>(SquareCount());
    obstacles_.assign(count, 0);
    onDraggedFlow_.assign(count, 0);
    auto mark = [&](std::vector<unsigned char>& mask, int square) {
        if (IsOnBoard(square))
            mask[static_cast<std::size_t>(square)] = 1;
    };
    for (const auto& path : paths) {
        if (path->hidden || path.get() == currentPath)
            continue;
        mark(obstacles_, path->endA);
        mark(obstacles_, path->endB);
        if (editorMode) {
            for (const int square : path->squares)
                mark(obstacles_, square);
        }
    }
    for (const int square : currentPath->squares)
        mark(onDraggedFlow_, square);
}

void MyGame::TouchUp() {
    if (currentPath == nullptr)
        return;
    if (CheckBreaks(*currentPath, true, editorMode))
        touchResult = 2;
    if (currentPath->IsComplete())
        touchResult = 1;
    CountMove();
    lastMovedPath = currentPath;
    currentPath = nullptr;
    AddOldPathsList(false);
}

void MyGame::CorrectEnds() {
    if (!editorMode)
        return;
    for (const auto& path : paths)
        path->endB = path->squares.empty() ? path->endA : path->squares.back();
}

void MyGame::MarkMovingSquares(const MyPath& moving) {
    // Stamping instead of clearing keeps each call proportional to the squares drawn, not the board.
    const auto count = static_cast<std::size_t>(SquareCount());
    if (movingStamp_.size() != count || ++stamp_ == 0) {
        movingStamp_.assign(count, 0);
        stamp_ = 1;
    }
    for (const int square : moving.squares) {
        if (IsOnBoard(square))
            movingStamp_[static_cast<std::size_t>(square)] = stamp_;
    }
}

int MyGame::FirstSquareOnMoving(const MyPath& path) const {
    for (std::size_t k = 0; k < path.squares.size(); ++k) {
        const int square = path.squares[k];
        if (IsOnBoard(square) && movingStamp_[static_cast<std::size_t>(square)] == stamp_)
            return static_cast<int>(k);
    }
    return -1;
}

bool MyGame::CheckBreaks(MyPath& moving, bool cut, bool setEnd) {
    MarkMovingSquares(moving);
    bool changed = false;
    for (const auto& path : paths) {
        if (path.get() == &moving)
            continue;
        const int oldBreak = path->breakIndex;
        path->breakIndex = -1;
        const int crossing = FirstSquareOnMoving(*path);
        if (crossing >= 0) {
            path->hinted = false;
            if (cut) {
                path->squares.resize(static_cast<std::size_t>(crossing));
                if (setEnd)
                    path->endB = path->squares.empty() ? path->endA : path->squares.back();
            } else {
                path->breakIndex = crossing - 1;
            }
        }
        if (path->breakIndex != oldBreak)
            changed = true;
    }
    return changed;
}

bool MyGame::IsSquareOccupied(int square, bool ends, bool pipes, bool skipCurrent) const {
    for (const auto& path : paths) {
        if (path->hidden || (skipCurrent && path.get() == currentPath))
            continue;
        if (ends && (square == path->endA || square == path->endB))
            return true;
        if (pipes && path->ContainsSquare(square))
            return true;
    }
    return false;
}

int MyGame::GetSquareIndexOnPath(int square, const MyPath& path) const {
    return path.IndexOfSquare(square);
}

bool MyGame::IsSquareOnPath(int square, const MyPath& path) const {
    return path.ContainsSquare(square);
}

std::vector<GridPoint> MyGame::GetLine(int x0, int y0, int x1, int y1, bool xFirstOnTie) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int e = 0;
    int x = x0;
    int y = y0;
    std::vector<GridPoint> line;
    line.reserve(static_cast<std::size_t>(dx + dy + 1));
    for (int n = 0; n < dx + dy + 1; ++n) {
        line.push_back({x, y});
        const int a = e + dy;
        const int b = e - dx;
        const bool stepX = xFirstOnTie ? std::abs(a) <= std::abs(b) : std::abs(a) < std::abs(b);
        if (stepX) {
            x += sx;
            e = a;
        } else {
            y += sy;
            e = b;
        }
    }
    return line;
}
