#pragma once

#include "engine/BitmapFontLabel.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/TtfLabel.h"
#include "engine/Vec2.h"
#include "widgets/SenderCallback.h"

#include <map>
#include <string>

class CatchAllLayer;
class MyButton;
class MySprite;

// The panel over the game screen when a level is won: the "Perfect!"/"Finished!" title, the tilted
// board picture with its share button, this game's moves and time against the best, a badge for a
// new record, and the buttons level selection, replay and next level. The choice goes to the
// owner's handler with the panel as the sender, in clickedNo.
class EndLevelLayer : public engine::Layer {
public:
    // The choices reported in clickedNo.
    static constexpr int ClickedLevelSelect = 0, ClickedReplay = 1, ClickedNext = 2, ClickedShare = 3,
                         ClickedClose = -1;

    static engine::Ptr<EndLevelLayer> create(SenderCallback handler);
    template <class T>
    static engine::Ptr<EndLevelLayer> create(T* target, void (T::*selector)(engine::Ref*)) {
        return create(BindSender(target, selector));
    }

    // stats: rows at "|", cells at ","; the header, this game, and the old best when there is one.
    void Show(engine::Ptr<engine::RenderTexture> picture, bool perfect, const std::string& stats,
              bool newRecord, bool bestTime, bool hasNext);
    // Takes the panel down without telling the owner.
    void Hide();
    void SetClickedNo(bool hide, int n);
    void ShareGrow(bool grow);
    void SetShareCaption(const std::string& caption);
    void shareDownCallback(engine::Ref* sender);
    void menuCallback(engine::Ref* sender);
    void animCallbackTitle(engine::Node* node);
    void animCallbackScreenshot(engine::Node* node);
    void animCallbackAd(engine::Node* node);

    // The caption of the share button before anything is sent.
    static std::string ShareInvitation();

    int clickedNo = 0;
    bool isShowing = false;
    std::map<std::string, engine::Vec2> anchors;
    engine::Ptr<CatchAllLayer> catchAll;
    engine::Ptr<engine::TtfLabel> titleLabel;
    engine::Ptr<engine::RenderTexture> screenshot;
    float screenshotScale = 1;
    engine::Ptr<MySprite> shareSprite;
    engine::Ptr<engine::BitmapFontLabel> shareLabel;
    engine::Ptr<engine::Layer> statsLayer;
    engine::Ptr<MyButton> levelSelectButton, resetButton, nextButton;
    engine::Ptr<MySprite> closeSprite;
    engine::Ptr<engine::Sprite> recordBadge;

    static constexpr float kTitleSeconds = 0.4f, kAdDelay = 0.4f, kScreenshotDelay = 0.6f, kBadgeDelay = 0.8f;
    static constexpr std::uint8_t kBackdropOpacity = 210;

private:
    void PlaceAnchors();
    void AddPicture();
    void AddTitle(bool perfect);
    void AddStats(const std::string& stats, bool newRecord, bool bestTime);
    void AddStatLabel(const std::string& text, int row, int column, bool threeRows, bool popSlowly);
    void AddButtons(bool hasNext);
    void AddRecordBadge(bool newRecord);

    SenderCallback handler;
};
