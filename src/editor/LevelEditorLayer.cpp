/*
 * Builds the editor scene around a MyGame and turns touches, button callbacks and dialog answers
 * into changes of that model. SceneWith creates the controls first, then hands over the model, and
 * ShowGame binds it to the board. After a change the handlers redraw the board and call
 * SetButtons, which derives the palette and the buttons from the model again. Saving validates the
 * level, stores its string and starts a solver check, which a scheduled callback polls until an
 * answer comes or the check is stopped.
 */
#include "editor/LevelEditorLayer.h"

#include "board/MyBoard.h"
#include "catalogue/MyLevel.h"
#include "editor/EditorGlobals.h"
#include "editor/UniquenessCheck.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"
#include "frame/FrameGlobals.h"
#include "frame/SceneNo.h"
#include "frame/TarnoUtil.h"
#include "game/PauseLayer.h"
#include "game/TutorialLayer.h"
#include "model/MyGame.h"
#include "model/MyPath.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/SliderControl.h"
#include "widgets/WidgetGlobals.h"

#include <algorithm>
#include <optional>
#include <string>

using engine::Ptr;
using engine::Vec2;

namespace {

// Touches and node positions count y from the bottom, the palette cells and board lookups from the
// top. With Height 1000 a touch at y 300 becomes 700, and a second flip gives 300 again.
Vec2 FromTop(Vec2 viewPoint) {
    return Vec2(viewPoint.x, Height - viewPoint.y);
}

std::unique_ptr<MyGame> EmptyLevel(int size) {
    auto game = std::make_unique<MyGame>(true);
    game->InitGame(size, size);
    return game;
}

// The editor's sizes only: a stored level of another size (or none at all) opens as an empty board
// rather than as a board the slider cannot show.
std::unique_ptr<MyGame> LoadedLevel(const std::string& level) {
    // rows is read only after LoadGame has succeeded; a level of size 5 or 14 still passes, one of
    // 4 or 15 does not.
    auto game = std::make_unique<MyGame>(true);
    if (game->LoadGame(level) && game->rows >= LevelEditorLayer::kMinBoardSize &&
        game->rows <= LevelEditorLayer::kMaxBoardSize)
        return game;
    engine::log("level editor: cannot edit \"%s\" (%s); an empty board instead", level.c_str(),
                game->lastError().c_str());
    // SceneWith has not yet set EditorBoardSize at this point, so the empty board gets the size
    // used before.
    return EmptyLevel(EditorBoardSize);
}

// The level as saved, whole pipes included, for the solver.
solver::Level SolverLevel(const MyGame& game) {
    solver::Level level{game.rows, {}};
    for (const auto& path : game.paths)
        level.flows.push_back({path->color, path->squares});
    return level;
}

// Returns a key into MyStrings, not the text itself. An undecided search and a refused level share
// the last key; the difference is only logged, by PollUniquenessCheck.
const char* SolutionsNote(const solver::SolveResult& result) {
    switch (result.outcome) {
    case solver::SolveResult::Outcome::Unique:
        return "msg_solutions_unique";
    case solver::SolveResult::Outcome::Multiple:
        return "msg_solutions_multiple";
    case solver::SolveResult::Outcome::None:
        return "msg_solutions_none";
    case solver::SolveResult::Outcome::Undecided:
    case solver::SolveResult::Outcome::Invalid:
        break;
    }
    return "msg_solutions_undecided";
}

// The saved dialog's text with the note under it: no blank line, so that the longest note still
// leaves the frame inside a landscape screen.
std::string SavedText(const std::string& noteKey) {
    return MyStrings["msg_saved_level_text"] + "|" + MyStrings[noteKey];
}

// Scheduling and unscheduling must use the same key, or StopUniquenessCheck would leave the poll
// running.
const std::string kUniquenessPoll = "uniqueness_poll";

} // namespace

// ---- entry points -----------------------------------------------------------------------------------

Ptr<engine::Scene> LevelEditorLayer::sceneNew() {
    // With -1 the first save creates a new level instead of replacing the one edited last.
    EditorLevelNo = -1;
    return SceneWith(EmptyLevel(EditorBoardSize));
}

Ptr<engine::Scene> LevelEditorLayer::scene(int n) {
    EditorLevelNo = n;
    const std::vector<std::string> lines = TarnoUtil::split(MyLevel::ReadCustomLevels(), "\n");
    // Levels are numbered from 1, so level 3 is lines[2]. The test for n >= 1 comes first and
    // keeps a negative n away from the unsigned cast; a number outside the list yields an empty
    // string.
    const std::string level = n >= 1 && static_cast<std::size_t>(n) <= lines.size() ? lines[n - 1] : "";
    return SceneWith(LoadedLevel(level));
}

Ptr<engine::Scene> LevelEditorLayer::sceneLast() {
    if (!EditorLevelString.empty())
        return SceneWith(LoadedLevel(EditorLevelString));
    // Without a level held aside, the one being edited comes back as stored; a save then replaces
    // the right line instead of writing a blank board over it.
    if (EditorLevelNo != -1)
        return scene(EditorLevelNo);
    return sceneNew();
}

Ptr<engine::Scene> LevelEditorLayer::SceneWith(std::unique_ptr<MyGame> game) {
    // Has to come before initUI, which reads the global for the size button's text and the
    // slider's start value: a stored 7x7 level sets it to 7.
    EditorBoardSize = game->rows;
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->setTag(static_cast<int>(SceneNo::LevelEditor));
    Ptr<LevelEditorLayer> layer = engine::make<LevelEditorLayer>();
    layer->initUI();
    // Has to come before ShowGame, which gives the board a raw pointer to the model and asks the
    // model about undo and reset.
    layer->game = std::move(game);
    layer->ShowGame();
    scene->addChild(layer);
    return scene;
}

LevelEditorLayer::LevelEditorLayer() {
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

// Defined here because the header only forward-declares MyGame and UniquenessCheck, and unique_ptr
// needs the complete types to delete them.
LevelEditorLayer::~LevelEditorLayer() = default;

// The layer keeps ownership of the model, so the same one can be shown again on the new board
// built after a rotation. initUI must have run, since both the board and the buttons are used
// here.
void LevelEditorLayer::ShowGame() {
    board->InitGame(game.get(), boardRect, true);
    SetButtons();
}

void LevelEditorLayer::onEnter() {
    engine::Layer::onEnter();
    // The callback captures this, so onExit has to remove the observer before the layer can go
    // away.
    engine::NotificationCenter::instance().addObserver(this, "ori_change",
                                                       [this](engine::Ref*) { orientationChanged(); });
}

void LevelEditorLayer::onExit() {
    // Ends the polling and joins the worker, so no search runs on behalf of a screen that has been
    // left.
    StopUniquenessCheck();
    engine::NotificationCenter::instance().removeObserver(this, "ori_change");
    engine::Layer::onExit();
}

void LevelEditorLayer::orientationChanged() {
    if (!TarnoUtil::IsValidOrientationChange())
        return;
    // Open overlays are not built again; the pause panel's banner goes with it.
    if (pauseLayer && pauseLayer->isShowing)
        TarnoUtil::HideAd();
    // The tutorial is shown once a player; an open one comes back in the new layout.
    const bool tutorialOpen = tutorial && tutorial->IsOpen();
    // The saved dialog goes with the old layout, and the answer it waited for with it.
    StopUniquenessCheck();
    // initUI clears the palette cells, which would leave this pointer dangling. A drag in progress
    // ends without placing a flow, and the SetButtons call in ShowGame gives the colour back to
    // its cell.
    dragGroup = nullptr;
    dragSprite = nullptr;
    removeAllChildren(true);
    // The layout works from the screen's measures and orientation, so they are refreshed before
    // initUI runs.
    TarnoUtil::GetDimensions();
    initUI();
    ShowGame();
    if (tutorialOpen)
        tutorial->Show();
}

// ---- placing a colour -------------------------------------------------------------------------------

bool LevelEditorLayer::touchBegan(engine::Touch* touch) {
    // One colour at a time: a second finger is refused while the first still carries a colour.
    if (dragGroup)
        return false;
    DraggableGroup* group = GetGroupUnder(FromTop(touch->getLocation()));
    if (!group || !group->IsFree())
        return false;
    // Only the cell changes here, from 1 to 0, which makes it faint; the model learns of the
    // colour in DropColour.
    dragGroup = group;
    // The colour leaves its cell while the finger carries it.
    dragGroup->SetRemaining(dragGroup->remaining - 1);
    // Without a picture the drag still works, because touchEnded asks only for dragGroup.
    dragSprite = TarnoUtil::GetScaledSprite(EndImage(group->color), board->endScale, false);
    if (dragSprite) {
        dragSprite->setPosition(touch->getLocation());
        addChild(dragSprite, 50);
    }
    return true;
}

void LevelEditorLayer::touchMoved(engine::Touch* touch) {
    if (!dragGroup || !dragSprite)
        return;
    // Over a square the picture snaps to its centre, elsewhere it follows the finger. The centre
    // is already a view position and is not flipped, unlike the point passed to the lookup.
    const MySquareDraw* square = board->GetSquare(FromTop(touch->getLocation()));
    dragSprite->setPosition(square ? square->centre : touch->getLocation());
}

void LevelEditorLayer::touchEnded(engine::Touch* touch) {
    if (!dragGroup)
        return;
    // Must run before EndColourDrag, which clears the dragGroup that DropColour takes the colour
    // from.
    DropColour(FromTop(touch->getLocation()));
    EndColourDrag();
}

// Ends the drag without a drop: no path was added, so SetButtons makes the cell free again.
void LevelEditorLayer::touchCancelled(engine::Touch*) {
    if (dragGroup)
        EndColourDrag();
}

// A drop beside the board or on an occupied square adds no path. The palette needs no repair here,
// as the EndColourDrag that follows recomputes it from the model.
void LevelEditorLayer::DropColour(Vec2 fromTop) {
    const MySquareDraw* square = board->GetSquare(fromTop);
    if (!square)
        return;
    if (game->IsSquareOccupied(square->square, true, true, true)) {
        dialog->Show(DialogSquareUsed, "", "msg_square_used", "msg_ok", false, false);
        return;
    }
    auto flow = std::make_unique<MyPath>();
    // Numbers start at 1 and the count is taken before AddPath: with two paths on the board the
    // new one gets 3.
    flow->number = static_cast<int>(game->paths.size()) + 1;
    flow->color = dragGroup->color;
    // A new flow is a single square that serves as both of its ends. ValidateLevel refuses the
    // level while such a short path is on it.
    flow->endA = flow->endB = square->square;
    flow->squares = {square->square};
    game->AddPath(std::move(flow));
    board->DrawBoard();
    game->AddOldPathsList(false);
}

// Common end of a dropped and a cancelled drag. SetButtons then looks the colour up in the model:
// a placed colour stays faint, any other gets its 1 back.
void LevelEditorLayer::EndColourDrag() {
    dragGroup = nullptr;
    if (dragSprite)
        dragSprite->removeFromParent(true);
    dragSprite = nullptr;
    SetButtons();
}

// ---- flows dragged off the board --------------------------------------------------------------------

void LevelEditorLayer::ShowDeleteButton(Vec2 at) {
    const engine::Size size = deleteButton->boundingBox().size;
    const float halfW = size.width / 2, halfH = size.height / 2;
    // Keeps the whole button on the screen: with Width 400 and a button 100 wide, x 20 becomes 50
    // and x 390 becomes 350. std::clamp needs its lower bound not to exceed the upper one, so on a
    // screen narrower than the button the max makes both bounds equal.
    at.x = std::clamp(at.x, halfW, std::max(halfW, Width - halfW));
    at.y = std::clamp(at.y, halfH, std::max(halfH, Height - halfH));
    deleteButton->setPosition(at);
    deleteButton->setVisible(true);
    // Lies one level below the button, so that a tap beside it reaches CloseOverlays.
    catchAll->setVisible(true);
}

void LevelEditorLayer::DeleteDraggedFlow() {
    // Not an undo step: the next undo shows the board as it was before the flow's last drag.
    game->RemovePath(game->lastMovedPath);
    deleteButton->setVisible(false);
    catchAll->setVisible(false);
    board->DrawBoard();
    // With the path gone, this also frees its colour in the palette.
    SetButtons();
}

// ---- buttons ----------------------------------------------------------------------------------------

void LevelEditorLayer::Undo() {
    // A step back can change which colours are on the board, so the palette is refreshed along
    // with the two buttons.
    game->Undo();
    board->DrawBoard();
    SetButtons();
}

void LevelEditorLayer::Reset() {
    game->Reset(true);
    board->DrawBoard();
    SetButtons();
}

void LevelEditorLayer::ShowPause() {
    pauseLayer->Show(true);
}

void LevelEditorLayer::ChangeBoardSize() {
    slider->SetValue(EditorBoardSize, false);
    catchAll->setVisible(true);
    slider->setVisible(true);
}

// Serves both the slider and the delete button, which share the catch-all; hiding the one that is
// not open changes nothing.
void LevelEditorLayer::CloseOverlays() {
    catchAll->setVisible(false);
    deleteButton->setVisible(false);
    slider->setVisible(false);
}

// One callback serves several widgets, told apart by comparing the sender with the members. A
// sender that matches none of them is ignored.
void LevelEditorLayer::menuCallback(engine::Ref* sender) {
    if (sender == sizeButton.get()) {
        if (TarnoUtil::GetPrefBool("showed_change_board_size", false)) {
            ChangeBoardSize();
        } else {
            dialog->Show(DialogChangeBoardSize, "", "msg_change_board_size", "msg_ok|msg_cancel", false,
                         false);
            // Set as soon as the question is shown, whatever the answer, so later taps open the
            // slider directly.
            TarnoUtil::SetPrefBool("showed_change_board_size", true);
        }
    } else if (sender == slider.get()) {
        // The global is set before ShowGame because the size button's text is made from it. The
        // model object stays the same and is initialised anew at the chosen size, and the slider
        // stays open until the catch-all or the back key closes it.
        EditorBoardSize = slider->GetValue();
        game->InitGame(EditorBoardSize, EditorBoardSize);
        ShowGame();
    } else if (sender == menuSprite.get()) {
        ShowPause();
    } else if (sender == undoButton.get()) {
        Undo();
    } else if (sender == resetButton.get()) {
        Reset();
    } else if (sender == catchAll.get()) {
        CloseOverlays();
    } else if (sender == deleteButton.get()) {
        DeleteDraggedFlow();
    } else if (sender == dialog.get()) {
        HandleDialog();
    }
}

// DialogCurrent tells which question was answered, and clickedNo 0 is its first button, OK. The
// notices about a used square or an invalid level need no action, so they fall through.
void LevelEditorLayer::HandleDialog() {
    if (DialogCurrent == DialogChangeBoardSize && dialog->clickedNo == 0)
        ChangeBoardSize();
    else if (DialogCurrent == DialogSavedLevel && dialog->clickedNo == 0) {
        // Nobody is left to read the answer.
        StopUniquenessCheck();
        TarnoUtil::PrevScene(1);
    }
}

void LevelEditorLayer::menuObjCallback(engine::Node* node, int* data) {
    if (!data)
        return;
    // The sender is checked before the value, since each one has its own codes: from the board, 1
    // asks for a refresh of the buttons and 2 for the delete button at the touched point.
    if (node == board.get()) {
        if (*data == 1)
            SetButtons();
        else if (*data == 2)
            ShowDeleteButton(board->touchPoint);
    } else if (node == pauseLayer.get()) {
        if (*data == PauseLayer::kSave)
            Save();
        else if (*data == PauseLayer::kMainMenu)
            TarnoUtil::PrevScene(10);
        else if (*data == PauseLayer::kHelp)
            tutorial->Show();
    }
}

// One press takes one step: with the slider open and no panel behind it, the first press closes
// the slider and the second opens the pause panel. While a dialog is showing the key does nothing
// here.
void LevelEditorLayer::keyBackClicked() {
    if (dialog->isShowing)
        return;
    // The slider and the delete button sit above the panel; back closes them as a tap beside does.
    if (catchAll->isVisible())
        CloseOverlays();
    else if (pauseLayer->isShowing)
        pauseLayer->Hide();
    else
        ShowPause();
}

// ---- validation and saving --------------------------------------------------------------------------

bool LevelEditorLayer::ValidateLevel() {
    // The checks stop at the first failure, so the player sees one message at a time. Counting
    // comes first, which means the shortest path is only asked for when at least three paths
    // exist.
    if (game->paths.size() <= 2) {
        ShowValidationError("msg_validate_3_colors");
        return false;
    }
    // A single short flow is enough to fail: lengths of 3, 5 and 2 give a shortest path of 2.
    if (game->GetShortestPath() <= 2) {
        ShowValidationError("msg_validate_path_length_3");
        return false;
    }
    if (!game->AreAllSquaresFilled()) {
        ShowValidationError("msg_validate_all_squares");
        return false;
    }
    return true;
}

void LevelEditorLayer::ShowValidationError(const std::string& key) {
    dialog->Show(DialogInvalidLevel, "msg_invalid_level", key, "msg_ok", false, false);
}

void LevelEditorLayer::Save() {
    if (!ValidateLevel())
        return;
    const std::string level = game->GetLevelString();
    // Keeping the returned number makes the next save replace this level instead of adding another
    // copy.
    if (EditorLevelNo == -1)
        EditorLevelNo = MyLevel::SaveNewLevel(level);
    else
        MyLevel::SaveLevel(EditorLevelNo, level);
    ShowSavedLevel();
}

void LevelEditorLayer::ShowSavedLevel() {
    dialog->Show(DialogSavedLevel, "msg_saved_level", SavedText("msg_solutions_checking"), "msg_ok", false,
                 false);
    // Started after the dialog is up, because the answer is written only into a saved-level dialog
    // that is showing.
    StartUniquenessCheck();
}

// ---- how many solutions the saved level has ---------------------------------------------------------

// Only a note for the player: the level is stored whatever the answer.
void LevelEditorLayer::StartUniquenessCheck() {
    // A second save may come while an earlier search still runs; its poll and worker are ended
    // first, so at most one check exists.
    StopUniquenessCheck();
    uniquenessCheck = std::make_unique<UniquenessCheck>(SolverLevel(*game));
    // The text is laid out again once the dialog has come in, never while it slides.
    schedule(kUniquenessPoll, [this](float) { PollUniquenessCheck(); }, 0, engine::kRepeatForever,
             DialogLayer::kEntranceSeconds);
}

void LevelEditorLayer::PollUniquenessCheck() {
    // With threads this returns at once, and an empty result just means waiting for the next tick.
    const std::optional<solver::SolveResult> result = uniquenessCheck->poll();
    if (!result)
        return;
    if (result->outcome == solver::SolveResult::Outcome::Invalid)
        engine::log("level editor: the solver refused the saved level: %s", result->problem.c_str());
    // The result is held by value, so it outlives the check destroyed here.
    StopUniquenessCheck();
    engine::log("level editor: the saved level's note: %s", SolutionsNote(*result));
    // The dialog may have been closed or replaced during the search; the answer then goes to the
    // log alone.
    if (dialog->isShowing && DialogCurrent == DialogSavedLevel)
        dialog->SetText(SavedText(SolutionsNote(*result)));
}

void LevelEditorLayer::StopUniquenessCheck() {
    // The poll goes first because it dereferences uniquenessCheck, which the next line empties.
    // That reset also signals the worker to stop and waits for it; with no check present it does
    // nothing.
    unschedule(kUniquenessPoll);
    uniquenessCheck.reset();
}
