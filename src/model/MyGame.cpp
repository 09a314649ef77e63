/*
 * Holds a board's flows and covers their loading, undo history, completion counts and hints. The
 * live flows sit in paths, while history holds snapshots of them; historyPos counts from 1, so the
 * snapshot it names is at historyPos - 1. Loading, starting and resetting each end with
 * AddOldPathsList(true), which makes the opening state the first entry, and undo stops there. In
 * the editor a snapshot replaces the flow objects; in play it is copied into the existing ones, so
 * pointers to them stay valid.
 */
#include "model/MyGame.h"

#include "model/LevelStringReader.h"

#include <algorithm>
#include <cstdio>
#include <utility>

MyGame::MyGame(bool editorMode) : editorMode(editorMode), startTime(util::WallClockNow()) {}

// ---- level strings -------------------------------------------------------------------------------

bool MyGame::LoadGame(const std::string& level) {
    LevelDescription description;
    // The board is cleared whether or not the string was valid, so a failed load does not leave
    // the previous level in place.
    const bool valid = LevelStringReader::Read(level, description, lastError_);
    ClearBoard();
    if (valid) {
        // The reader writes the error only on failure, so a message from an earlier load has to be
        // removed here.
        lastError_.clear();
        rows = columns = description.size;
        int number = 1;
        for (const LevelDescription::Flow& flow : description.flows) {
            auto path = std::make_unique<MyPath>();
            path->number = number++;
            path->color = flow.color;
            path->endA = flow.squares.front();
            path->endB = flow.squares.back();
            path->solution = flow.squares;
            // The editor shows each flow as laid; in play it starts undrawn, with only its ends
            // and solution known.
            if (editorMode)
                path->squares = flow.squares;
            paths.push_back(std::move(path));
        }
    }
    // An invalid level gets a snapshot too, of the empty board, so history has an entry either
    // way.
    AddOldPathsList(true);
    return valid;
}

void MyGame::InitGame(int columns, int rows) {
    ClearBoard();
    this->columns = columns;
    this->rows = rows;
    AddOldPathsList(true);
}

// Leaves history itself alone; LoadGame and InitGame restart it once the new flows are in place.
void MyGame::ClearBoard() {
    paths.clear();
    currentPath = nullptr;
    lastMovedPath = nullptr;
    rows = columns = 0;
    historyPos = 0;
}

std::string MyGame::GetLevelString() const {
    // One number is enough because boards are square. The squares written below are those drawn,
    // not the solution.
    std::string text = std::to_string(rows);
    for (const auto& path : paths) {
        text += ';';
        text += std::to_string(path->color);
        text += '`';
        for (std::size_t i = 0; i < path->squares.size(); ++i) {
            if (i > 0)
                text += ',';
            text += std::to_string(path->squares[i]);
        }
    }
    return text;
}

// ---- squares and flows ---------------------------------------------------------------------------

GridPoint MyGame::SquareNoToPoint(int square) const {
    if (columns <= 0)
        return {};
    // On a board 5 wide, square 13 is column 3, row 2.
    return {square % columns, square / columns};
}

int MyGame::XYToSquareNo(int x, int y) const {
    return x + y * columns;
}

int MyGame::PointToSquareNo(GridPoint point) const {
    return point.y * columns + point.x;
}

int MyGame::SquareCount() const {
    return rows > 0 && columns > 0 ? rows * columns : 0;
}

bool MyGame::IsOnBoard(int square) const {
    return square >= 0 && square < SquareCount();
}

MyPath* MyGame::GetPathWithColor(int color) const {
    for (const auto& path : paths) {
        if (path->color == color)
            return path.get();
    }
    return nullptr;
}

MyPath* MyGame::AddPath(std::unique_ptr<MyPath> path) {
    paths.push_back(std::move(path));
    // The pointer survives later additions: when the vector grows it moves the owning pointers,
    // not the flows.
    return paths.back().get();
}

bool MyGame::RemovePath(const MyPath* path) {
    const auto found =
        std::find_if(paths.begin(), paths.end(), [&](const auto& p) { return p.get() == path; });
    if (found == paths.end())
        return false;
    // Both pointers are compared and cleared before erase destroys the flow.
    if (currentPath == path)
        currentPath = nullptr;
    if (lastMovedPath == path)
        lastMovedPath = nullptr;
    paths.erase(found);
    return true;
}

std::vector<std::unique_ptr<MyPath>> MyGame::TakePaths() {
    currentPath = nullptr;
    lastMovedPath = nullptr;
    return std::exchange(paths, {});
}

// ---- history -------------------------------------------------------------------------------------

void MyGame::AddOldPathsList(bool clear) {
    if (clear)
        history.clear();
    history.push_back(PathsSnapshot::Of(paths));
    historyPos = static_cast<int>(history.size());
}

bool MyGame::CanUndo() const {
    // Entry 1 is the opening state, so there is something to undo only beyond it.
    return historyPos > 1;
}

bool MyGame::CanReset() const {
    // The editor can reset whenever flows exist, even freshly loaded ones; play needs a recorded
    // step.
    return editorMode ? !paths.empty() : historyPos > 1;
}

void MyGame::Undo() {
    if (!CanUndo())
        return;
    --historyPos;
    UpdatePaths();
}

void MyGame::UpdatePaths() {
    // Position 0 occurs between ClearBoard and the next snapshot and names no entry.
    if (historyPos < 1 || historyPos > static_cast<int>(history.size()))
        return;
    const PathsSnapshot& snapshot = history[static_cast<std::size_t>(historyPos - 1)];
    if (editorMode) {
        // The editor adds and removes flows between snapshots, so the live list is rebuilt.
        currentPath = nullptr;
        lastMovedPath = nullptr;
        paths.clear();
        for (std::size_t j = 0; j < snapshot.size(); ++j)
            paths.push_back(snapshot.MakeClone(j));
        return;
    }
    // Flows are matched by position; the smaller count keeps both lists in range if flows were
    // added or removed since.
    const std::size_t count = std::min(snapshot.size(), paths.size());
    for (std::size_t j = 0; j < count; ++j)
        snapshot.CopyInto(j, *paths[j]);
}

// With clearPaths false the flows keep their ends, colour and solution and lose only the drawn
// squares and hint marks.
void MyGame::Reset(bool clearPaths) {
    if (clearPaths) {
        paths.clear();
    } else {
        for (const auto& path : paths) {
            path->squares.clear();
            path->hinted = false;
        }
    }
    historyPos = 0;
    moves = 0;
    movesUntilCheck = -1;
    currentPath = nullptr;
    lastMovedPath = nullptr;
    startTime = util::WallClockNow();
    // Comes last so that the new opening snapshot records the flows already cleared.
    AddOldPathsList(true);
}

// Shows the flows that HideScreenshotSquares hid.
void MyGame::RevertGame() {
    for (const auto& path : paths)
        path->hidden = false;
}

void MyGame::CountMove() {
    // Redrawing the flow moved last is not a new move. The test works only while lastMovedPath
    // still names the earlier flow.
    if (lastMovedPath == currentPath)
        return;
    ++moves;
    // -1 means the countdown has not begun. It starts at the number of flows, so with 6 flows the
    // first counted move leaves 5.
    if (movesUntilCheck == -1)
        movesUntilCheck = static_cast<int>(paths.size());
    --movesUntilCheck;
}

// ---- completion ----------------------------------------------------------------------------------

bool MyGame::AreAllPathsComplete() const {
    // A board without flows counts as complete.
    return std::all_of(paths.begin(), paths.end(), [](const auto& path) { return path->IsComplete(); });
}

int MyGame::CountSquaresWhere(bool ends, bool pipes, bool skipCurrent) const {
    // A mask gives the same answer as asking IsSquareOccupied square by square, in one pass.
    std::vector<unsigned char> covered(static_cast<std::size_t>(SquareCount()), 0);
    auto mark = [&](int square) {
        // Squares outside the board are skipped, as they have no place in the mask.
        if (IsOnBoard(square))
            covered[static_cast<std::size_t>(square)] = 1;
    };
    for (const auto& path : paths) {
        if (path->hidden || (skipCurrent && path.get() == currentPath))
            continue;
        if (ends) {
            mark(path->endA);
            mark(path->endB);
        }
        if (pipes) {
            for (const int square : path->squares)
                mark(square);
        }
    }
    return static_cast<int>(std::count(covered.begin(), covered.end(), 1));
}

bool MyGame::AreAllSquaresFilled() const {
    // The flow being dragged is left out, so squares that it alone covers count as empty until the
    // drag ends.
    return CountSquaresWhere(true, true, true) == SquareCount();
}

int MyGame::NoPathsComplete() const {
    return static_cast<int>(
        std::count_if(paths.begin(), paths.end(), [](const auto& path) { return path->IsComplete(); }));
}

int MyGame::GetJoinedPathCount() const {
    return NoPathsComplete();
}

int MyGame::GetCorrectPathCount() const {
    return static_cast<int>(
        std::count_if(paths.begin(), paths.end(), [](const auto& path) { return path->MatchesSolution(); }));
}

std::string MyGame::GetPipeComplete() const {
    const int total = SquareCount();
    // Counts drawn squares only, the open drag included; an end with no pipe on it adds nothing.
    // On a 5 by 5 board, 8 such squares give 32%.
    const int filled = CountSquaresWhere(false, true, false);
    const double share = total > 0 ? 100.0 * filled / total : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", share);
    return text;
}

int MyGame::GetShortestPath() const {
    // This value is returned when there are no flows; an undrawn flow gives 0.
    int shortest = 9999;
    for (const auto& path : paths)
        shortest = std::min(shortest, static_cast<int>(path->squares.size()));
    return shortest;
}

void MyGame::FreezeTimeTaken() {
    freezeTime = util::WallClockNow();
}

float MyGame::GetTimeTaken() const {
    // Needs FreezeTimeTaken first: the result is measured to that moment, not to now.
    return static_cast<float>(util::MillisecondsBetween(freezeTime, startTime)) / 1000.0f;
}

// ---- hints ---------------------------------------------------------------------------------------

std::vector<MyPath*> MyGame::PathsInLengthOrder() const {
    std::vector<MyPath*> ordered;
    ordered.reserve(paths.size());
    for (const auto& path : paths)
        ordered.push_back(path.get());
    // Longest solution first. The stable sort keeps flows of equal length in board order, so the
    // choice of hint is repeatable.
    std::stable_sort(ordered.begin(), ordered.end(), [](const MyPath* a, const MyPath* b) {
        return a->solution.size() > b->solution.size();
    });
    return ordered;
}

MyPath* MyGame::GetLongestPathWithoutHint() const {
    for (MyPath* path : PathsInLengthOrder()) {
        // A flow already hinted is passed over even if it has since been changed.
        if (!path->MatchesSolution() && !path->hinted)
            return path;
    }
    return nullptr;
}

MyPath* MyGame::Hint() {
    // Laying a flow recomputes every other flow's cut marks, the open drag's pending ones among them:
    // they would vanish unmade and leave the dragged flow on squares of the flows it crosses.
    if (currentPath != nullptr)
        return nullptr;
    // The flow the player moved last comes first if it is still wrong, even when it was hinted
    // before; otherwise the longest unhinted one is taken.
    MyPath* target = (lastMovedPath != nullptr && !lastMovedPath->MatchesSolution())
                         ? lastMovedPath
                         : GetLongestPathWithoutHint();
    if (target == nullptr)
        return nullptr;
    target->squares = target->solution;
    // Runs after the solution is laid, because the other flows are checked against the target's
    // new squares.
    CheckBreaks(*target, true, false);
    target->hinted = true;
    // Makes the player's next drag count as a move even on the same flow, and sends the next hint
    // to the longest flow.
    lastMovedPath = nullptr;
    ++moves;
    // Recorded after the change, so one undo takes back the whole hint.
    AddOldPathsList(false);
    return target;
}

void MyGame::HideScreenshotSquares() {
    const std::vector<MyPath*> ordered = PathsInLengthOrder();
    // Leaves two flows of middling length visible: of 6 in length order, those at 3 and 4 stay and
    // four are hidden. With one or two flows only one stays.
    const std::size_t middle = ordered.size() / 2;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (i != middle && i != middle + 1)
            ordered[i]->hidden = true;
    }
}
