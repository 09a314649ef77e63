#include "game/BoardPicture.h"

#include "board/MyBoard.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "frame/TarnoUtil.h"
#include "model/MyGame.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kNoteFont = "fonts/amaranth_regular_shadow.fnt";
constexpr engine::Color3B kGreyNote{181, 181, 181};
constexpr float kBoardSide = 512;

// Angles here turn counter-clockwise, the engine's turn clockwise.
void Place(engine::Node& node, Vec2 at, float scale, float degreesCounterClockwise) {
    node.setPosition(at);
    node.setScale(scale);
    node.setRotation(-degreesCounterClockwise);
}

void DrawNote(engine::RenderTexture& picture, const std::string& text, Vec2 anchor, Vec2 at, float scale,
              float degrees, const engine::Color3B* colour) {
    Ptr<engine::BitmapFontLabel> label = engine::BitmapFontLabel::create(text, kNoteFont);
    label->setAnchorPoint(anchor);
    Place(*label, at, scale, degrees);
    if (colour)
        label->setColor(*colour);
    picture.render(label);
}

void DrawCard(engine::RenderTexture& picture) {
    // Loaded by its own path: the card is made for this picture's pixels, whatever the screen.
    if (Ptr<engine::Sprite> card = engine::Sprite::create("gfx/share_game1.png")) {
        Place(*card, Vec2(300, 300), 0.99f, 0);
        picture.render(card);
    }
}

// Without a result the picture invites others to the level: the two flows it shows are laid along
// their solutions, as the post's "n flows, n - 2 need connecting" says, and put back afterwards.
void DrawBoard(engine::RenderTexture& picture, MyGame& game, bool layShownFlows) {
    game.HideScreenshotSquares();
    std::vector<std::pair<MyPath*, std::vector<int>>> laid;
    if (layShownFlows) {
        for (const auto& flow : game.paths) {
            if (!flow->hidden) {
                laid.emplace_back(flow.get(), flow->squares);
                flow->squares = flow->solution;
            }
        }
    }
    Ptr<MyBoard> board = MyBoard::create(nullptr, MyBoard::Callback(), false, true);
    board->InitGame(&game, engine::Rect(0, 0, kBoardSide, kBoardSide), true);
    board->setAnchorPoint(Vec2(0, 0));
    Place(*board, Vec2(373, 296), 0.55f, 2.4f);
    picture.render(board);
    for (auto& [flow, squares] : laid)
        flow->squares = std::move(squares);
    game.RevertGame();
    // The board keeps no pointer to a model it no longer shows.
    board->game = nullptr;
}

void DrawNotes(engine::RenderTexture& picture, const BoardPicture::Notes& notes) {
    const Vec2 left(0, 0.5f), right(1, 0.5f), centre(0.5f, 0.5f);
    if (notes.withResult)
        DrawNote(picture, notes.perfect ? "Perfect!" : "Finished!", left, Vec2(62, 529), 0.42f, 1.6f,
                 nullptr);
    DrawNote(picture, notes.packTitle, left, Vec2(102, 476), 0.34f, 1.6f, nullptr);
    DrawNote(picture, "LEVEL " + TarnoUtil::IntToString(notes.levelNo), right, Vec2(503, 484), 0.34f, 1.6f,
             nullptr);
    std::string upper, lower;
    if (notes.withResult) {
        upper = "Time: " + TarnoUtil::GetTimeSecs(notes.seconds);
        lower = TarnoUtil::IntToString(notes.moves) + " moves";
    } else {
        upper = TarnoUtil::IntToString(notes.flows) + " flows";
        lower = TarnoUtil::IntToString(notes.flows - 2) + " left";
    }
    DrawNote(picture, upper, centre, Vec2(136, 344), 0.25f, 3.5f, &kGreyNote);
    DrawNote(picture, lower, centre, Vec2(158, 313), 0.28f, -1.2f, &kGreyNote);
}

} // namespace

Ptr<engine::RenderTexture> BoardPicture::Draw(MyGame& game, const Notes& notes) {
    Ptr<engine::RenderTexture> picture = engine::RenderTexture::create(kSide, kSide);
    if (!picture)
        return nullptr;
    engine::TextureCache& cache = engine::TextureCache::instance();
    const std::set<std::string> loadedBefore = cache.keys();
    const bool drawing = picture->begin();
    DrawCard(*picture);
    DrawBoard(*picture, game, !notes.withResult);
    DrawNotes(*picture, notes);
    if (drawing)
        picture->end();
    // The card and the small board's pieces serve this picture alone; drawn again (a post), it reads
    // them again rather than keep their uploads for the rest of the level.
    cache.removeUnusedSince(loadedBefore);
    return picture;
}
