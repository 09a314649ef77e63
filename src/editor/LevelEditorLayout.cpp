/*
 * Computes the editor's layout, builds its widgets and brings them into line with the model.
 * initUI fills the board and palette rectangles and the named points for the current orientation,
 * then creates the nodes from them; it runs again after a rotation, once the old children are
 * removed. The rectangles measure y from the top, the points and node positions from the bottom,
 * hence the many subtractions from Height. SetButtons and ShowNoRemaining only read the model, so
 * they can be repeated after any change.
 */
#include "board/MyBoard.h"
#include "editor/EditorGlobals.h"
#include "editor/LevelEditorLayer.h"
#include "engine/BlendFunc.h"
#include "engine/Log.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "game/PauseLayer.h"
#include "game/TutorialLayer.h"
#include "model/MyGame.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/SliderControl.h"

#include <algorithm>

using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {

// Portrait has no separate heading, so the button carries the word itself: "SIZE 7x7" there, "7x7"
// in landscape.
std::string SizeText() {
    const std::string size =
        TarnoUtil::IntToString(EditorBoardSize) + "x" + TarnoUtil::IntToString(EditorBoardSize);
    return IsPortrait ? "SIZE " + size : size;
}

// The side of the board's square: the smaller screen dimension with a margin of -5 on each side.
float BoardSide() {
    return DimensionSmall + 10 * MyScale;
}

// On a narrow phone the slider's frame, placed at its layout point, would stick out on the left.
Vec2 OnScreen(Vec2 at, const engine::Node& slider) {
    // The children's boxes give the slider's real extent, so the widest one counts. With a half
    // width of 300 on a screen 1000 wide, x 220 moves to 300; a slider wider than the screen keeps
    // its place, as the clamp's bounds would cross.
    float half = 0;
    for (const auto& child : slider.getChildren())
        half = std::max(half, child->boundingBox().size.width / 2);
    if (Width >= 2 * half)
        at.x = std::clamp(at.x, half, Width - half);
    return at;
}

} // namespace

void LevelEditorLayer::initUI() {
    // Only landscape sets "board_size"; without the clearing it would linger after a turn to
    // portrait.
    points.clear();
    if (IsPortrait)
        LayOutPortrait();
    else
        LayOutLandscape();

    addChild(BackgroundLayer::create());
    board = MyBoard::create(this, &LevelEditorLayer::menuObjCallback, true, false);
    board->setPosition(boardRect.getMidX(), Height - boardRect.getMidY());
    addChild(board);
    AddControls();
    AddDraggableGroups();
    AddOverlays();
    tutorial->ShowIfNeeded();
}

void LevelEditorLayer::LayOutPortrait() {
    const float s = MyScale;
    const float b = BoardSide();
    const float bandBoard = 0.95f * b;
    const float free = Height - 180 * s - bandBoard - 300 * s;
    const float y1 = 90 * s + 0.3f * free;
    const float y2 = (180 * s + bandBoard) / 2 + y1 + 0.1f * free;
    const float y3 = (bandBoard + 300 * s) / 2 + y2 + 0.2f * free;
    const float x0 = Width / 2 - 270 * s;
    auto at = [](float x, float yFromTop) { return Vec2(x, Height - yFromTop); };
    points["board_size_value"] = at(x0, y1);
    points["slider"] = at(std::max(440 * s, x0), y1 + 260 * s);
    points["undo"] = at(x0 + 550 * s, y1);
    points["reset"] = at(x0 + 770 * s, y1);
    // The band counts only 0.95 of the side, so the full square reaches 2.5 percent of b beyond it
    // at the top and at the bottom.
    boardRect = Rect((Width - b) / 2, y2 - b / 2, b, b);
    // True when less than 150 * s remains below the palette. The cells then move in from the
    // sides, more on the left, where the menu picture occupies the bottom corner.
    const bool crowded = y3 + 300 * s > Height;
    const float leftInset = crowded ? 220 * s : 80 * s;
    const float rightInset = crowded ? 150 * s : 80 * s;
    paletteRect = Rect(leftInset, y3 - 150 * s, Width - leftInset - rightInset, 300 * s);
}

// Centres the control column, the gap and the board as one group. With s 1 on a 1920 by 1080
// screen, b is 1090 and the gap 120, so the column starts at 115 and the board at 715, leaving 115
// on the right too. On squarer screens the gap shrinks and finally turns negative.
void LevelEditorLayer::LayOutLandscape() {
    const float s = MyScale;
    const float b = BoardSide();
    const float column = 480 * s;
    const float aspect = Width / Height;
    const float gap = aspect > 1.5f ? 120 * s : aspect > 1.34f ? 60 * s : -20 * s;
    const float left = (Width - column - gap - b) / 2;
    boardRect = Rect(left + column + gap, -5 * s, b, b);
    const float x0 = left + column / 2;
    // Moves the points and the palette together; a change here must reach both, as the palette
    // rectangle adds it separately.
    const float shift = (Height - 1000 * s) / 2 - 40 * s;
    auto at = [shift](float x, float yFromTop) { return Vec2(x, Height - (yFromTop + shift)); };
    points["board_size"] = at(x0, 0);
    points["board_size_value"] = at(x0, 120 * s);
    points["slider"] = at(std::max(440 * s, x0), 380 * s);
    points["undo"] = at(x0 - 100 * s, 920 * s);
    points["reset"] = at(x0 + 100 * s, 920 * s);
    paletteRect = Rect(left, 290 * s + shift, column, column);
}

void LevelEditorLayer::AddControls() {
    const float s = MyScale;
    // Portrait creates no label, so the one from an earlier landscape layout must not stay
    // referenced.
    sizeLabel = nullptr;
    if (!IsPortrait) {
        sizeLabel = engine::TtfLabel::create("BOARD SIZE", MyFonts[1], 150 * s);
        sizeLabel->setBlendFunc(engine::BlendFunc::lighten());
        // At this size the script font is wider than the column; it would run under the board.
        const float room = 440 * s;
        // Shrinks only: a label 550 wide with room for 440 is scaled to 0.8, a narrower one keeps
        // its size.
        const float wide = sizeLabel->getContentSize().width;
        if (wide > room)
            sizeLabel->setScale(room / wide);
        sizeLabel->setPosition(points["board_size"]);
        addChild(sizeLabel);
    }
    sizeButton = MyButton::create(this, &LevelEditorLayer::menuCallback, "blank.png",
                                  engine::Color3B::white(), "arrow_down.png", SizeText(), MyFonts[0],
                                  SizeAdjust * 98, IsPortrait ? 900 * s : 640 * s, 250 * s, -1, false);
    sizeButton->setPosition(points["board_size_value"]);
    addChild(sizeButton);

    slider =
        SliderControl::SliderWithFiles("slider_track.png", "slider_knob.png", kMinBoardSize, kMaxBoardSize,
                                       EditorBoardSize, this, &LevelEditorLayer::menuCallback);
    if (slider) {
        // Needs the finished slider, because OnScreen measures its children.
        slider->setPosition(OnScreen(points["slider"], *slider));
        slider->setVisible(false);
        addChild(slider, 201);
    }

    menuSprite = MySprite::create(this, &LevelEditorLayer::menuCallback, "menu.png", s);
    menuSprite->setAnchorPoint(Vec2(0, 0));
    menuSprite->setPosition(0, 0);
    addChild(menuSprite);

    auto roundButton = [this](const std::string& icon, const std::string& point) {
        Ptr<MyButton> button = MyButton::create(this, &LevelEditorLayer::menuCallback, "button_round.png",
                                                engine::Color3B::white(), icon, "", "", 0, 0, 0, -1, false);
        // Indexing a map with an unknown name would insert a default point, so both layouts have
        // to set "undo" and "reset".
        button->setPosition(points[point]);
        addChild(button);
        return button;
    };
    undoButton = roundButton("undo.png", "undo");
    resetButton = roundButton("reset.png", "reset");
}

// Arranges the 16 colours as 8 by 2 in portrait and 4 by 4 in landscape, centred in the palette.
// The smallest of three limits sets the cell: in a 920 by 300 palette with a board 1090 wide they
// are 115, 150 and about 136, so cells are 115.
void LevelEditorLayer::AddDraggableGroups() {
    const int columns = IsPortrait ? 8 : 4;
    const int rows = kColourCount / columns;
    const float cell =
        std::min({paletteRect.size.width / static_cast<float>(columns),
                  paletteRect.size.height / static_cast<float>(rows), boardRect.size.width / 8});
    const float left = paletteRect.getMidX() - cell * static_cast<float>(columns) / 2;
    const float top = paletteRect.getMidY() - cell * static_cast<float>(rows) / 2;
    engine::log("level editor: scale %.4f, palette %d x %d cells of %.1f from %.1f,%.1f", MyScale, columns,
                rows, cell, left, top);
    groups.clear();
    for (int c = 0; c < kColourCount; ++c) {
        // Colours fill the grid row by row: with 8 columns, colour 9 lands in column 1 of row 1,
        // both counted from 0.
        const float x = left + cell * static_cast<float>(c % columns);
        const float y = top + cell * static_cast<float>(c / columns);
        Ptr<engine::Sprite> sprite = TarnoUtil::GetScaledSprite(EndImage(c), cell / EndWidth, false);
        if (sprite) {
            sprite->setPosition(x + cell / 2, Height - (y + cell / 2));
            addChild(sprite);
        }
        // The cell is added even without a picture, so it can still be dragged. Its count of 1 is
        // provisional until SetButtons consults the model.
        groups.push_back(std::make_unique<DraggableGroup>(c, 1, Rect(x, y, cell, cell), sprite));
    }
}

void LevelEditorLayer::AddOverlays() {
    dialog = DialogLayer::create(this, &LevelEditorLayer::menuCallback);
    addChild(dialog);
    // Below the pause panel: "Help" hides the panel first, then opens the tutorial.
    tutorial = TutorialLayer::create(TutorialLayer::Editor);
    addChild(tutorial, 10);
    pauseLayer = PauseLayer::create(this, &LevelEditorLayer::menuObjCallback);
    addChild(pauseLayer, 100);
    catchAll = CatchAllLayer::create(100, this, &LevelEditorLayer::menuCallback);
    catchAll->setVisible(false);
    // Sits above the pause panel but below the slider and the delete button, both at 201, which
    // stay reachable while it catches taps beside them.
    addChild(catchAll, 200);
    deleteButton = MyButton::create(this, &LevelEditorLayer::menuCallback, "button_rectangle_red.png",
                                    engine::Color3B::white(), "", "DELETE", MyFonts[0], 70, ButtonWidth,
                                    ButtonHeight, -1, false);
    deleteButton->setVisible(false);
    addChild(deleteButton, 201);
}

// The size text comes from EditorBoardSize and not from the model, so callers that change the size
// set that global first. Without a model undo and reset are disabled.
void LevelEditorLayer::SetButtons() {
    sizeButton->SetText(SizeText());
    sizeButton->needsLayout();
    undoButton->setEnabled(game && game->CanUndo());
    resetButton->setEnabled(game && game->CanReset());
    ShowNoRemaining();
}

void LevelEditorLayer::ShowNoRemaining() {
    if (!game)
        return;
    // Counts are looked up afresh rather than adjusted, so the palette comes out right after an
    // undo, a deletion or a cancelled drag alike.
    for (const auto& group : groups)
        group->SetRemaining(game->GetPathWithColor(group->color) ? 0 : 1);
}

// A colour outside the table gives an empty name; the sign is tested before the cast to an
// unsigned type.
std::string LevelEditorLayer::EndImage(int color) {
    return color >= 0 && static_cast<std::size_t>(color) < MyColors.size()
               ? MyColors[static_cast<std::size_t>(color)].endImage
               : std::string();
}

// Also returns cells whose colour is used up, so touchBegan checks IsFree itself. The pointer
// belongs to groups and is valid until the palette is built again.
DraggableGroup* LevelEditorLayer::GetGroupUnder(Vec2 p) {
    for (const auto& group : groups) {
        if (group->rect.containsPoint(p))
            return group.get();
    }
    return nullptr;
}
