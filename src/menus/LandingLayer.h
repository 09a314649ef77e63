#pragma once

#include "menus/MenuLayer.h"

#include "engine/Sprite.h"

#include <vector>

class DialogLayer;
class MyButton;

// The main menu and the bottom of the screen history: the logo flying in from three pieces and
// jumping every few seconds, a lit band with "Play Game", and settings, other games and credits.
// The back key ends the program.
class LandingLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<LandingLayer> create();

    void menuCallback(engine::Ref* sender);
    void animCallback();
    void AnimInterval();
    void keyBackClicked() override;

    MyButton* getPlayButton() const { return playButton.get(); }
    MyButton* getSettingsButton() const { return settingsButton.get(); }
    MyButton* getMoreGamesButton() const { return moreGamesButton.get(); }
    MyButton* getCreditsButton() const { return creditsButton.get(); }
    DialogLayer* getDialog() const { return dialog.get(); }
    const std::vector<engine::Ptr<engine::Sprite>>& getLogoPieces() const { return logoPieces; }

    static constexpr float kLogoJumpSeconds = 4.0f;
    // Launches after which the main menu may ask for a rating.
    static constexpr int kLaunchesBeforeRating = 3;

protected:
    void build() override;
    void stopBeforeRebuild() override;

private:
    void addLogo();
    void addBand(const char* image, float y);
    void addButtons(float y);
    engine::Ptr<engine::Sprite> addLogoPiece(const char* image, float x, bool lighten);

    engine::Ptr<engine::Sprite> logoGlow, logoTop, logoPlanet, logoBottom;
    std::vector<engine::Ptr<engine::Sprite>> logoPieces;
    std::vector<engine::Ptr<engine::Sprite>> logoParts;
    engine::Ptr<MyButton> playButton, settingsButton, moreGamesButton, creditsButton;
    engine::Ptr<DialogLayer> dialog;
};
