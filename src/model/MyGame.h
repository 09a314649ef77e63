#pragma once

#include "model/GridPoint.h"
#include "model/MonotoneRouteFinder.h"
#include "model/MyPath.h"
#include "model/PathsSnapshot.h"
#include "util/WallClock.h"

#include <memory>
#include <string>
#include <vector>

// One square board with its flows: loading and writing level strings, editing flows by touch,
// moves, undo, completion and hints. Square s lies in column s mod N and row s div N.
//
// `paths` owns the flows. Pointers to them (currentPath, lastMovedPath, what Hint returns, and
// the views' own) stay valid while the flow is in `paths`; operations that replace the flows
// (LoadGame, InitGame, Reset(true), UpdatePaths in the editor, RemovePath, TakePaths) clear
// currentPath and lastMovedPath when they would point at a flow that is gone.
class MyGame {
public:
    explicit MyGame(bool editorMode);
    MyGame(const MyGame&) = delete;
    MyGame& operator=(const MyGame&) = delete;

    int rows = 0;
    int columns = 0;
    std::vector<std::unique_ptr<MyPath>> paths;
    MyPath* currentPath = nullptr;
    MyPath* lastMovedPath = nullptr;
    std::vector<PathsSnapshot> history;
    int historyPos = 0;
    const bool editorMode;
    int moves = 0;
    int movesUntilCheck = -1;
    int touchResult = 0;
    util::WallClockTime startTime;
    util::WallClockTime freezeTime;
    float timeTaken = 0.0f;
    bool perfect = false;

    // Level strings. LoadGame returns false for a string that is not a valid level; the board is
    // then left empty (size 0, no flows) and lastError() says what was wrong.
    bool LoadGame(const std::string& level);
    const std::string& lastError() const { return lastError_; }
    void InitGame(int columns, int rows);
    std::string GetLevelString() const;

    GridPoint SquareNoToPoint(int square) const;
    int XYToSquareNo(int x, int y) const;
    int PointToSquareNo(GridPoint point) const;
    bool IsOnBoard(int square) const;
    MyPath* GetPathWithColor(int color) const;

    // The editor and the tutorial put flows on the board and take them off.
    MyPath* AddPath(std::unique_ptr<MyPath> path);
    bool RemovePath(const MyPath* path);
    std::vector<std::unique_ptr<MyPath>> TakePaths();

    // Editing by touch. While a drag is open (currentPath set) TouchDown takes nothing and returns
    // false: every drag ends with its own TouchUp.
    bool TouchDown(int square);
    void TouchMove(int square);
    void TouchUp();
    void CorrectEnds();
    bool CheckBreaks(MyPath& moving, bool cut, bool setEnd);
    bool IsSquareOccupied(int square, bool ends, bool pipes, bool skipCurrent) const;
    int GetSquareIndexOnPath(int square, const MyPath& path) const;
    bool IsSquareOnPath(int square, const MyPath& path) const;
    static std::vector<GridPoint> GetLine(int x0, int y0, int x1, int y1, bool xFirstOnTie);

    // Moves, undo and completion.
    void AddOldPathsList(bool clear);
    void Undo();
    bool CanUndo() const;
    bool CanReset() const;
    void UpdatePaths();
    void Reset(bool clearPaths);
    void RevertGame();
    bool AreAllPathsComplete() const;
    bool AreAllSquaresFilled() const;
    int NoPathsComplete() const;
    int GetJoinedPathCount() const;
    int GetCorrectPathCount() const;
    std::string GetPipeComplete() const;
    int GetShortestPath() const;
    void FreezeTimeTaken();
    float GetTimeTaken() const; // seconds from startTime to freezeTime, in whole milliseconds

    // Hints.
    MyPath* Hint();
    MyPath* GetLongestPathWithoutHint() const;
    void HideScreenshotSquares();

private:
    int SquareCount() const;
    void ClearBoard();
    void TakeFlowFromEnd(MyPath& path, int square);
    void TakeFlowFromMiddle(MyPath& path, int square, int index);
    void ExtendTowards(MyPath& path, int square);
    std::vector<GridPoint> ChooseFillInLine(GridPoint head, GridPoint target);
    bool IsStopForDraggedFlow(int square) const;
    void MarkObstaclesForDraggedFlow();
    void MarkMovingSquares(const MyPath& moving);
    int FirstSquareOnMoving(const MyPath& path) const;
    void CountMove();
    std::vector<MyPath*> PathsInLengthOrder() const;
    int CountSquaresWhere(bool ends, bool pipes, bool skipCurrent) const;

    std::string lastError_;
    MonotoneRouteFinder routeFinder_;
    // Scratch masks, one entry per square, reused by every drag step to keep TouchMove free of
    // searches through the flows.
    std::vector<unsigned char> obstacles_;
    std::vector<unsigned char> onDraggedFlow_;
    std::vector<GridPoint> route_;
    std::vector<unsigned int> movingStamp_;
    unsigned int stamp_ = 0;
};
