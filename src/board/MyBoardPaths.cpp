/*
 * Turns flows into sprites in two ways: lasting pieces are appended to wanted as descriptions,
 * while glows become live batch sprites that fade and remove themselves. DrawPath walks a flow's
 * squares, gets image and rotation from PieceImage, then either queues a rim and piece pair or
 * calls GlowSprite. DrawEnd queues the dot of an end with its letter or hint mark. DrawTouch
 * instead moves one lasting circle. Queued positions leave out offsetX and offsetY; GlowSprite and
 * DrawTouch add them, since they place nodes directly.
 */
#include "board/MyBoard.h"

#include "engine/CallFuncN.h"
#include "engine/FadeTo.h"
#include "engine/Sequence.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "model/MyGame.h"
#include "model/MyPath.h"

#include <cmath>

namespace {

const std::string kEndPiece = "line_end.png";
const std::string kWholePiece = "line_whole.png";
const std::string kCornerPiece = "line_corner.png";
const std::string kEndGlowPiece = "line_glow_end.png";
const std::string kWholeGlowPiece = "line_glow_whole.png";
const std::string kCornerGlowPiece = "line_glow_corner.png";
const std::string kEndRimPiece = "line_rim_end.png";
const std::string kWholeRimPiece = "line_rim_whole.png";
const std::string kCornerRimPiece = "line_rim_corner.png";
const std::string kEndGlow = "end_glow.png";
const std::string kHintMark = "path_hint.png";

// Steps of a flow through one square, each component -1, 0 or 1, x to the right, y downward.
struct Turn {
    int a, b; // from the previous square into this one
    int c, d; // from this one to the next
    bool operator==(const Turn&) const = default;
};

struct CornerEntry {
    Turn first, second; // the same corner drawn either way
    float rotation;
};

// rotation 0 joins the top and the right edge; each further 90 degrees turns it clockwise.
constexpr CornerEntry kCorners[] = {
    {{0, 1, 1, 0}, {-1, 0, 0, -1}, 0},
    {{-1, 0, 0, 1}, {0, -1, 1, 0}, 90},
    {{1, 0, 0, 1}, {0, -1, -1, 0}, 180},
    {{0, 1, -1, 0}, {1, 0, 0, -1}, 270},
};

} // namespace

// Angle of the step from square i to the next: down 0, left 90, up 180, right 270. With 5 columns,
// 7 to 12 gives 0 and 7 to 8 gives 270. The last square has no next one and gives 0.
float MyBoard::GetRotate(const MyPath& flow, int i) const {
    if (!game || i < 0 || static_cast<std::size_t>(i + 1) >= flow.squares.size())
        return 0;
    const int n = game->columns;
    const int from = flow.squares[static_cast<std::size_t>(i)];
    const int to = flow.squares[static_cast<std::size_t>(i + 1)];
    if (n <= 0)
        return 0;
    // Columns and rows are compared apart because indices alone mislead at the border: with 5
    // columns, 4 and 5 differ by one but lie in different rows, so they match no direction and
    // give 0.
    const int fromColumn = from % n, fromRow = from / n;
    const int toColumn = to % n, toRow = to / n;
    if (toColumn == fromColumn && toRow == fromRow + 1)
        return 0;
    if (toRow == fromRow && toColumn == fromColumn - 1)
        return 90;
    if (toColumn == fromColumn && toRow == fromRow - 1)
        return 180;
    if (toRow == fromRow && toColumn == fromColumn + 1)
        return 270;
    return 0;
}

// Needs 0 <= i <= last, with last inside the flow, because a middle square reads both neighbours.
// The result refers to a constant of this file, so callers may keep the reference.
const std::string& MyBoard::PieceImage(const MyPath& flow, int i, int last, bool glow,
                                       float& rotation) const {
    if (i == 0) {
        rotation = GetRotate(flow, 0);
        return glow ? kEndGlowPiece : kEndPiece;
    }
    if (i == last) {
        // An end piece at 0 opens downward, toward the next square. The last one must open back
        // toward the previous square, hence the half turn: reached by a step down, it gets 0 - 180
        // = -180 and opens upward.
        rotation = GetRotate(flow, i - 1) - 180;
        return glow ? kEndGlowPiece : kEndPiece;
    }
    const MySquareDraw* previous = SquareDrawOf(flow.squares[static_cast<std::size_t>(i - 1)]);
    const MySquareDraw* here = SquareDrawOf(flow.squares[static_cast<std::size_t>(i)]);
    const MySquareDraw* next = SquareDrawOf(flow.squares[static_cast<std::size_t>(i + 1)]);
    if (previous && here && next) {
        // Centres as whole numbers, view y upward: b and d come out positive for a step down.
        const int px = static_cast<int>(previous->centre.x), py = static_cast<int>(previous->centre.y);
        const int hx = static_cast<int>(here->centre.x), hy = static_cast<int>(here->centre.y);
        const int nx = static_cast<int>(next->centre.x), ny = static_cast<int>(next->centre.y);
        const Turn turn{TarnoUtil::CompareNumbers(px, hx), TarnoUtil::CompareNumbers(hy, py),
                        TarnoUtil::CompareNumbers(hx, nx), TarnoUtil::CompareNumbers(ny, hy)};
        // Down then right gives {0, 1, 1, 0}, the first entry, so rotation 0. The same corner
        // walked from the other end, left then up, matches that entry's second turn.
        for (const CornerEntry& corner : kCorners) {
            if (turn == corner.first || turn == corner.second) {
                rotation = corner.rotation;
                return glow ? kCornerGlowPiece : kCornerPiece;
            }
        }
    }
    // Straight runs land here, as down twice gives {0, 1, 0, 1}, which no corner lists. So does a
    // square when it or a neighbour has no draw record.
    rotation = GetRotate(flow, i);
    return glow ? kWholeGlowPiece : kWholePiece;
}

// Knows the plain pieces only; a glow image would get the whole rim, so DrawPath asks for rims
// only when glow is off.
const std::string& MyBoard::RimImage(const std::string& piece) {
    if (piece == kEndPiece)
        return kEndRimPiece;
    return piece == kCornerPiece ? kCornerRimPiece : kWholeRimPiece;
}

void MyBoard::DrawPath(const MyPath& flow, bool glow) {
    const int count = static_cast<int>(flow.squares.size());
    if (count < 2)
        return;
    int last = count - 1;
    // A negative breakIndex draws the whole flow. For 5 squares, 2 draws squares 0 to 2 with an
    // end piece on 2, 9 is cut to 4, and 0 draws nothing. Thus last is never 0, and one square
    // never has to be both ends.
    if (flow.breakIndex >= 0)
        last = flow.breakIndex == 0 ? -1 : std::min(flow.breakIndex, count - 1);
    for (int i = 0; i <= last; ++i) {
        const MySquareDraw* square = SquareDrawOf(flow.squares[static_cast<std::size_t>(i)]);
        if (!square)
            continue;
        float rotation = 0;
        const std::string& image = PieceImage(flow, i, last, glow, rotation);
        if (glow) {
            GlowSprite(flow, *square, image, lineScale, rotation);
        } else {
            wanted.emplace_back(&flow, square->centre.x, square->centre.y, rotation, RimImage(image), flow.color, -1);
            wanted.emplace_back(&flow, square->centre.x, square->centre.y, rotation, image, flow.color, -1);
        }
    }
    if (!glow)
        return;
    // Both ends glow even when a break shortens the line or leaves none of it.
    for (const int end : {flow.endA, flow.endB}) {
        if (const MySquareDraw* square = SquareDrawOf(end))
            GlowSprite(flow, *square, kEndGlow, endScale, 0);
    }
}

void MyBoard::DrawEnd(const MyPath& flow, int square) {
    const MySquareDraw* draw = SquareDrawOf(square);
    if (!draw)
        return;
    const std::string endImage = flow.color >= 0 && static_cast<std::size_t>(flow.color) < MyColors.size()
                                     ? MyColors[static_cast<std::size_t>(flow.color)].endImage
                                     : std::string();
    // A description with an empty image name counts as a label, so a colour outside MyColors must
    // queue no dot at all.
    if (!endImage.empty())
        wanted.emplace_back(&flow, draw->centre.x, draw->centre.y, 0.0f, endImage, flow.color, -1);
    if (screenshotMode)
        return;
    // A letter takes precedence over the hint mark; in the editor letters are off, so a hinted
    // flow shows its mark even with showLabels set.
    if (showLabels && !game->editorMode) {
        // The letter sits a little above the centre, where it looks centred on the dot.
        wanted.emplace_back(&flow, draw->centre.x, draw->centre.y + 0.06f * squareSize, 0.0f, std::string(),
                            flow.color, flow.number);
    } else if (flow.hinted) {
        wanted.emplace_back(&flow, draw->centre.x, draw->centre.y, 0.0f, kHintMark, flow.color, -1);
    }
}

void MyBoard::GlowSprite(const MyPath& flow, const MySquareDraw& square, const std::string& image,
                         float scale, float rotation) {
    engine::SpriteBatch* batch = GetBatchNode(image, scale);
    if (!batch)
        return;
    engine::Ptr<engine::Sprite> sprite = batch->createSprite();
    if (!sprite)
        return;
    float x = square.centre.x + offsetX;
    float y = square.centre.y + offsetY;
    // The lift is cut to whole units: a MyScale of 1.33 gives 26, not 26.6.
    if (image == kEndGlow)
        y += static_cast<float>(static_cast<int>(20 * MyScale));
    sprite->setPosition(x, y);
    sprite->setRotation(rotation);
    sprite->setColor(ColourOf(flow.color));
    // Starts transparent so that the first fade rises to 150 instead of dimming a fully opaque
    // sprite.
    sprite->setOpacity(0);
    batch->addChild(sprite);
    // The callback has to come last: it removes the sprite once both fades, 0.65 seconds together,
    // are over. Without it, each glow would leave an invisible sprite in the batch.
    sprite->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.4f, 150), engine::FadeTo::create(0.25f, 0),
                                  engine::CallFuncN::create(&MyBoard::fadeCallback)}));
}

void MyBoard::fadeCallback(engine::Node* node) {
    if (node)
        node->removeFromParent(true);
}

void MyBoard::DrawTouch() {
    if (!fingerCircle)
        return;
    const MyPath* current = game ? game->currentPath : nullptr;
    // Without a current flow the circle keeps its old place and colour and is merely hidden.
    if (current) {
        fingerCircle->setPosition(touchPoint.x + offsetX, touchPoint.y + offsetY);
        fingerCircle->setColor(ColourOf(current->color));
    }
    const bool show = current != nullptr;
    if (fingerCircle->isVisible() != show)
        fingerCircle->setVisible(show);
}
