/*
 * Lays a board out in its rectangle and keeps its sprites in step with the model by matching
 * descriptions, so that a redraw touches only what changed. InitGame comes first: it sets the
 * scales, offsets and squares that the rest reads, and drops everything made for the previous
 * layout. DrawBoard then collects descriptions in wanted, looks each up among the painted records
 * by hash, makes the missing sprites and removes those no longer asked for. When the frame is
 * drawn, the still layers come from the backdrop's pictures if it can supply them, and from their
 * own nodes otherwise.
 */
#include "board/MyBoard.h"

#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "model/MyGame.h"
#include "model/MyPath.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

constexpr int kFingerCircleZ = 10;
constexpr int kLabelZ = 4;
// Divisors that turn a square's width into an image scale: a square 123.5 wide gives an end scale
// of 0.5.
constexpr float kEndImageWidth = 247.0f;
constexpr float kLineImageWidth = 199.0f;

// substr stops at the end of a shorter string, so a name shorter than the prefix compares unequal
// rather than throwing.
bool StartsWith(const std::string& s, std::string_view prefix) {
    return std::string_view(s).substr(0, prefix.size()) == prefix;
}

} // namespace

engine::Ptr<MyBoard> MyBoard::create(engine::Ref* target, Callback callback, bool touchEnabled,
                                     bool screenshotMode) {
    return engine::make<MyBoard>(target, std::move(callback), touchEnabled, screenshotMode);
}

// Searches depth first, a parent before its children. An invisible node hides its whole subtree
// from the search, while a visible board without a game is passed over and its children are still
// searched.
MyBoard* MyBoard::FindShown(engine::Node* root) {
    if (!root || !root->isVisible())
        return nullptr;
    if (auto* board = dynamic_cast<MyBoard*>(root); board && board->game)
        return board;
    for (const engine::Ptr<engine::Node>& child : root->getChildren()) {
        if (MyBoard* board = FindShown(child.get()))
            return board;
    }
    return nullptr;
}

MyBoard::MyBoard(engine::Ref* target_, Callback callback_, bool touchEnabled_, bool screenshotMode_)
    : target(target_), callback(std::move(callback_)), touchEnabled(touchEnabled_),
      screenshotMode(screenshotMode_) {
    showLabels = TarnoUtil::GetPrefBool("show_flow_labels", false);
    setTouchPriority(0);
    setSwallowsTouches(true);
    // Registration follows the stage; whether a touch is taken is decided by touchEnabled.
    setTouchEnabled(true);
}

MyBoard::~MyBoard() = default;

// ---- layout ----------------------------------------------------------------------------------------

void MyBoard::InitGame(MyGame* game_, engine::Rect rect, bool showPieces_) {
    // Glow sprites still fading belong to the old layout. Their fade would keep them alive, paused off
    // the stage, for ever; stopping it lets them go with the layout.
    removeAllChildren(true);
    // The batches have just been taken off the layer. Left in the map, they would be handed out
    // again by GetBatchNode, and new sprites would join a batch that is no longer in the tree.
    batchNodes.clear();
    backdrop_.reset();

    game = game_;
    boardRect = rect;
    // The offsets turn view coordinates into positions around the layer's origin at the board's
    // centre. Height cancels out: a point 300 below the top, on a board whose middle is 500 below
    // it, gets y = (Height - 300) + (500 - Height) = 200, above the centre.
    offsetX = -rect.getMidX();
    offsetY = rect.getMidY() - Height;

    const float s = MyScale;
    touchRect = engine::Rect(rect.getMinX() - 20 * s, rect.getMinY() - 20 * s, rect.size.width + 40 * s,
                             rect.size.height + 40 * s);
    // Square whatever the rectangle's shape: the height follows the width.
    gridRect = engine::Rect(rect.getMinX() + 30 * s, rect.getMinY() + 30 * s, rect.size.width - 60 * s,
                            rect.size.width - 60 * s);

    showPieces = showPieces_;
    gridWidth = gridRect.size.width;
    // With no game or no rows the divisor is 1, so the scales stay finite.
    const int rows = game && game->rows > 0 ? game->rows : 1;
    squareSize = gridWidth / static_cast<float>(rows);
    endScale = squareSize / kEndImageWidth;
    lineScale = squareSize / kLineImageWidth;

    // The squares must exist before DrawGrid hangs sprites on them and before DrawBoard marks them
    // covered. The painted records must go before DrawBoard too: their sprites left with the old
    // children, yet a matching record would still count as painted and nothing would be made.
    BuildSquareDraws();
    ForgetPainted();
    wanted.clear();
    lastSquare = -1;
    DrawGrid();
    if (showPieces)
        DrawBoard();
    AddFingerCircle();
}

void MyBoard::BuildSquareDraws() {
    squareDraws.clear();
    if (!game)
        return;
    // Squares are numbered row by row from the top left, so a square's number is also its index in
    // squareDraws; SquareDrawOf and covered_ rely on this. With 5 columns, square 7 is the third
    // in the second row.
    int square = 0;
    for (int j = 1; j <= game->rows; ++j) {
        for (int k = 1; k <= game->columns; ++k) {
            const float x0 = GetX(k - 1), x1 = GetX(k);
            const float y0 = GetY(j - 1), y1 = GetY(j);
            // The hit rectangle measures y from the top, so Height - y0 undoes the flip made by
            // GetY. y1 lies below y0 in view coordinates, hence the absolute value for the height.
            engine::Rect hit(x0, Height - y0, x1 - x0, std::fabs(y1 - y0));
            engine::Vec2 centre((x0 + x1) / 2, (y0 + y1) / 2);
            squareDraws.push_back(std::make_unique<MySquareDraw>(square++, centre, hit));
        }
    }
}

void MyBoard::AddFingerCircle() {
    fingerCircle = TarnoUtil::GetScaledSprite("finger_circle.png", MyScaleFull * 1.4f, false);
    if (!fingerCircle)
        return;
    fingerCircle->setPosition(100, 100);
    fingerCircle->setOpacity(128);
    fingerCircle->setVisible(false);
    addChild(fingerCircle, kFingerCircleZ);
}

float MyBoard::GetX(int i) const {
    const int columns = game && game->columns > 0 ? game->columns : 1;
    return gridRect.getMinX() + static_cast<float>(i) / static_cast<float>(columns) * gridRect.size.width;
}

float MyBoard::GetY(int j) const {
    const int rows = game && game->rows > 0 ? game->rows : 1;
    return Height -
           (gridRect.getMinY() + static_cast<float>(j) / static_cast<float>(rows) * gridRect.size.height);
}

// If two hit rectangles both contain the point, the lower-numbered square wins; outside the grid
// the result is null.
MySquareDraw* MyBoard::GetSquare(engine::Vec2 p) {
    for (const auto& square : squareDraws) {
        if (square->hitRect.containsPoint(p))
            return square.get();
    }
    return nullptr;
}

engine::Color3B MyBoard::ColourOf(int colour) {
    if (colour < 0 || static_cast<std::size_t>(colour) >= MyColors.size())
        return engine::Color3B::white();
    return MyColors[static_cast<std::size_t>(colour)].color;
}

const MySquareDraw* MyBoard::SquareDrawOf(int square) const {
    if (square < 0 || static_cast<std::size_t>(square) >= squareDraws.size())
        return nullptr;
    return squareDraws[static_cast<std::size_t>(square)].get();
}

// ---- grid ------------------------------------------------------------------------------------------

void MyBoard::DrawGrid() {
    engine::Ptr<engine::Sprite> outline = AddFramePicture("board_outline.png", MyScale, true);
    engine::Ptr<engine::Sprite> fill = AddFramePicture("board_fill.png", MyScaleFull, false);

    engine::Ptr<engine::SpriteBatch> gridBatch = TarnoUtil::GetScaledBatchNode("grid_square.png", MyScale);
    engine::Ptr<engine::SpriteBatch> filledBatch =
        TarnoUtil::GetScaledBatchNode("grid_square_filled.png", MyScale);
    if (gridBatch)
        addChild(gridBatch, 1);
    if (filledBatch)
        addChild(filledBatch, 1);

    // The small image set is drawn at half size.
    const float setFactor = MyScale <= 0.5f ? 2.0f : 1.0f;
    for (const auto& square : squareDraws) {
        // Each square is sized from its own width rather than from squareSize, which is derived
        // from the rows alone.
        const float scale = setFactor * square->hitRect.size.width / kEndImageWidth;
        const engine::Vec2 at(square->centre.x + offsetX, square->centre.y + offsetY);
        if (gridBatch) {
            square->gridSprite = gridBatch->createSprite();
            square->gridSprite->setScale(scale);
            square->gridSprite->setPosition(at);
            gridBatch->addChild(square->gridSprite);
        }
        if (filledBatch) {
            square->filledSprite = filledBatch->createSprite();
            square->filledSprite->setScale(scale);
            square->filledSprite->setPosition(at);
            // Hidden until ShowCoveredSquares decides which squares a flow covers.
            square->filledSprite->setVisible(false);
            filledBatch->addChild(square->filledSprite);
        }
    }
    backdrop_ =
        std::make_unique<BoardBackdrop>(outline, std::vector<engine::Node*>{fill, gridBatch, filledBatch});
}

void MyBoard::visit(engine::Renderer& renderer, const engine::AffineTransform& parentWorld) {
    if (isVisible() && backdrop_ && backdrop_->draw(renderer, parentWorld.concat(nodeToParentTransform()))) {
        if (!touchEnabled) // no move will change the squares the pictures show
            backdrop_->releaseSources();
        // Must be a named object that lives through the visit below: it keeps the layers already
        // shown by the pictures from being drawn a second time, and gives them back when the scope
        // ends.
        BoardBackdrop::SourcesSkipped inPictures(*backdrop_);
        engine::Layer::visit(renderer, parentWorld);
        return;
    }
    engine::Layer::visit(renderer, parentWorld);
}

engine::Ptr<engine::Sprite> MyBoard::AddFramePicture(const std::string& image, float assetScale,
                                                     bool lighten) {
    engine::Ptr<engine::Sprite> sprite = TarnoUtil::GetScaledSprite(image, assetScale, false);
    if (!sprite)
        return nullptr;
    // Outline and fill may come from different image sets (MyScale and MyScaleFull fall on either side
    // of the set boundary on some tablets), so each is sized from its own pixels.
    const float width = sprite->getContentSize().width;
    // A board 600 wide asks for 600 * 1.11 = 666, so an image 666 wide gets scale 1 and one half
    // that size gets 2. An image without width keeps its scale, which avoids dividing by zero.
    if (width > 0)
        sprite->setScale(OutlineFactor * boardRect.size.width / width);
    sprite->setPosition(0, 0);
    if (lighten)
        sprite->setBlendFunc(engine::BlendFunc::lighten());
    addChild(sprite, 0);
    return sprite;
}

// Makes one batch per image name and layout. The scale counts only on the call that creates the
// batch; later calls get the same one whatever they pass. A failed load is not remembered, so the
// next call tries again.
engine::SpriteBatch* MyBoard::GetBatchNode(const std::string& name, float scale) {
    auto found = batchNodes.find(name);
    if (found != batchNodes.end())
        return found->second;
    engine::Ptr<engine::SpriteBatch> batch = TarnoUtil::GetScaledBatchNode(name, scale);
    if (!batch)
        return nullptr;
    // Stacks the pieces from the bottom up: lines and their rims, ends, hint marks, then letters
    // at kLabelZ and the finger's circle on top.
    int z = 0;
    if (name == "path_hint.png")
        z = 3;
    else if (StartsWith(name, "end_"))
        z = 2;
    else if (StartsWith(name, "line_"))
        z = 1;
    addChild(batch, z);
    batchNodes.emplace(name, batch);
    return batch;
}

// ---- the redraw ------------------------------------------------------------------------------------

void MyBoard::DrawBoard() {
    if (!game)
        return;
    // A new stamp makes every existing record stale until PaintNewSprites finds it wanted again.
    // It has to change before painting, or RemoveUnwantedSprites could not tell old records from
    // current ones.
    ++redrawStamp_;
    ShowCoveredSquares();
    wanted.clear();
    WantFlows();
    PaintNewSprites();
    RemoveUnwantedSprites();
}

void MyBoard::ShowCoveredSquares() {
    // One pass over the flows answers IsSquareOccupied(square, false, true, true) for every square.
    covered_.assign(squareDraws.size(), 0);
    for (const auto& path : game->paths) {
        // The squares of the current path stay uncovered, as do those of hidden paths.
        if (path->hidden || path.get() == game->currentPath)
            continue;
        for (const int square : path->squares) {
            if (square >= 0 && static_cast<std::size_t>(square) < covered_.size())
                covered_[static_cast<std::size_t>(square)] = 1;
        }
    }
    for (std::size_t i = 0; i < squareDraws.size(); ++i)
        squareDraws[i]->ShowCovered(covered_[i] != 0);
}

void MyBoard::WantFlows() {
    for (const auto& path : game->paths) {
        // Only screenshot mode leaves out the line of a hidden path; its two ends are asked for in
        // either case.
        if (!(screenshotMode && path->hidden))
            DrawPath(*path, false);
        DrawEnd(*path, path->endA);
        DrawEnd(*path, path->endB);
    }
}

void MyBoard::PaintNewSprites() {
    for (const SpriteDetails& d : wanted) {
        const std::uint64_t hash = d.Hash();
        // A description that occurs twice in wanted finds the record made for its first
        // occurrence, so equal pieces share one sprite.
        if (MyBoardSprite* record = FindPainted(d, hash)) {
            record->wantedStamp = redrawStamp_;
            continue;
        }
        engine::Ptr<engine::Node> sprite = MakeSprite(d);
        // The record is kept even when MakeSprite returned null, so its sprite must be checked
        // before use.
        auto record = std::make_unique<MyBoardSprite>(d.Clone(), std::move(sprite));
        record->wantedStamp = redrawStamp_;
        // Indexed before the move below empties the local pointer. The raw pointer stays good when
        // painted grows, because the vector moves the owning pointers and not the records.
        paintedByHash_.emplace(record->hash, record.get());
        painted.push_back(std::move(record));
        ++createdCount_;
    }
}

void MyBoard::RemoveUnwantedSprites() {
    // Every record equal to a wanted description was stamped by this redraw.
    bool anyRemoved = false;
    for (auto it = painted.rbegin(); it != painted.rend(); ++it) {
        MyBoardSprite& record = **it;
        if (record.wantedStamp == redrawStamp_)
            continue;
        if (record.sprite)
            record.sprite->removeFromParent(true);
        // Several records can share a hash, so the entry is picked by address. This has to happen
        // before the reset below destroys the record, and the loop must stop after erasing because
        // the iterator is then invalid.
        auto range = paintedByHash_.equal_range(record.hash);
        for (auto entry = range.first; entry != range.second; ++entry) {
            if (entry->second == &record) {
                paintedByHash_.erase(entry);
                break;
            }
        }
        it->reset();
        anyRemoved = true;
        ++removedCount_;
    }
    // Removed records leave null slots during the loop, which keeps its iterators valid; one pass
    // then closes the gaps.
    if (anyRemoved)
        std::erase(painted, nullptr);
}

// The hash only narrows the search and CompareSprite decides. Descriptions that compare equal must
// therefore hash equally, or a painted sprite would be missed and made again.
MyBoardSprite* MyBoard::FindPainted(const SpriteDetails& d, std::uint64_t hash) const {
    auto range = paintedByHash_.equal_range(hash);
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (CompareSprite(*entry->second->details, d))
            return entry->second;
    }
    return nullptr;
}

void MyBoard::ForgetPainted() {
    // The index goes first because it points into the records owned by painted. Sprites are not
    // taken off the layer here; InitGame has already done that.
    paintedByHash_.clear();
    painted.clear();
}

engine::Ptr<engine::Node> MyBoard::MakeSprite(const SpriteDetails& d) {
    engine::Ptr<engine::Node> node;
    const engine::Color3B colour = ColourOf(d.colour);
    if (!d.IsLabel()) {
        const bool isLine = StartsWith(d.imageName, "line_");
        const float scale = isLine ? lineScale : endScale;
        engine::SpriteBatch* batch = GetBatchNode(d.imageName, scale);
        if (!batch)
            return nullptr;
        engine::Ptr<engine::Sprite> sprite = batch->createSprite();
        if (!sprite)
            return nullptr;
        batch->addChild(sprite);
        node = sprite;
    } else {
        // Labels count from 1: 1 gives A and 26 gives Z.
        const std::string letter(1, static_cast<char>(64 + d.label));
        node = engine::TtfLabel::create(letter, "Helvetica", squareSize * 0.5f);
        addChild(node, kLabelZ);
    }
    // Descriptions hold view coordinates, and the offsets make them relative to the board's
    // centre, as for the grid squares.
    node->setPosition(d.x + offsetX, d.y + offsetY);
    node->setRotation(d.rotation);
    // The rim keeps its own light colour: it is what dark flows are seen against.
    if (StartsWith(d.imageName, "line_") && !StartsWith(d.imageName, "line_rim_")) {
        node->setColor(colour);
        node->setOpacity(200);
    }
    // Letters and hint marks in whichever of white and black stands out more on the flow's colour.
    if ((d.IsLabel() || d.imageName == "path_hint.png") &&
        engine::contrastRatio(colour, engine::Color3B::black()) >
            engine::contrastRatio(colour, engine::Color3B::white()))
        node->setColor(engine::Color3B::black());
    return node;
}

bool MyBoard::CompareSprite(const SpriteDetails& a, const SpriteDetails& b) {
    return SpriteDetails::CompareSprite(a, b);
}

// Scans wanted one by one, which holds what the latest redraw asked for, whereas IsSpritePainted
// goes through the hash index.
bool MyBoard::IsSpriteNeeded(const SpriteDetails& d) const {
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const SpriteDetails& w) { return CompareSprite(w, d); });
}

bool MyBoard::IsSpritePainted(const SpriteDetails& d) const {
    return FindPainted(d, d.Hash()) != nullptr;
}
