/*
 * Spends hints and settles which messages, prompts and adverts come up around a level. A hint
 * passes from the balance check to the model, which picks the flow, then to the board that draws
 * it, and on to the buttons and the win check. The messages share one dialog, so a call puts up at
 * most one of them.
 */
#include "game/GameLayer.h"

#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "engine/DelayTime.h"
#include "engine/EaseBounceOut.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "model/MyGame.h"
#include "widgets/DialogLayer.h"
#include "widgets/DialogType.h"
#include "widgets/MyButton.h"

void GameLayer::Hint() {
    if (group)
        TarnoUtil::AnalyticsRecordEvent("Hint_" + LevelId());
    // A solved board has nothing left to lay.
    if (won)
        return;
    if (NoHints <= 0) {
        ShowNoHintsLeft();
        return;
    }
    MyPath* flow = game->Hint();
    if (!flow)
        return;
    PlayConnectSFX();
    // Charged after the model has returned a flow, so a request that finds none costs nothing;
    // SetButtons below then shows the lowered balance.
    MyLevel::IncrNoHints(-1);
    board->DrawBoard();
    board->DrawPath(*flow, true);
    SetButtons();
    CheckDisplayWin(false);
}

// With an empty balance the button still answers: it says how the next hint is earned.
void GameLayer::ShowNoHintsLeft() {
    dialog->Show(DialogNoHintsLeft, "No Hints Left",
                 "You have used all your hints.|Sharing a board earns a free|hint, one every three hours.",
                 "msg_ok", false, false);
}

void GameLayer::AnimateHints(bool quick) {
    const float s = MyScale;
    // Two pulses at once would both pull at the scale, so the running one is stopped by its tag
    // and the size reset first. The quick pulse lasts 0.9 seconds in all, the other 2.7.
    hintButton->stopActionByTag(HintPulseActionTag);
    hintButton->setScale(s);
    engine::Ptr<engine::Sequence> pulse;
    if (quick) {
        pulse = engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.1f * s),
                                          engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, s)});
    } else {
        pulse =
            engine::Sequence::create({engine::EaseBounceOut::create(engine::ScaleTo::create(1.5f, 1.2f * s)),
                                      engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.7f, s)});
    }
    pulse->setTag(HintPulseActionTag);
    hintButton->runAction(pulse);
}

void GameLayer::CheckUpdateMessages() {
    if (!CoinsToHintsUpgrade.empty()) {
        dialog->Show(DialogHintsAwarded, "Hints Awarded", CoinsToHintsUpgrade, "msg_ok", false, false);
        // Cleared so that the award is told once. The return leaves the version prompt to a later
        // call instead of putting it over this dialog.
        CoinsToHintsUpgrade.clear();
        return;
    }
    if (!TarnoUtil::NewVersionAvailable())
        return;
    dialog->Show(DialogNewVersion, "msg_new_version", "msg_new_version_text", "msg_update|msg_cancel", false,
                 false);
    PromptedNewVersion = true;
}

void GameLayer::NextLevelAfterWin() {
    NextLevel();
    CheckAdvertising();
}

void GameLayer::CheckAdvertising() {
    // A due interstitial rules out the rating prompt for this call; otherwise the prompt needs a
    // winCount of at least 10.
    if (TarnoUtil::SecondsSince2013() > NextInterstitialDue) {
        TarnoUtil::ShowInterstitial();
        ++NoInterstitialsShown;
        MyLevel::GetTimeNextInterstitial();
    } else if (winCount > 9) {
        DialogLayer::CheckRateApp(dialog.get());
    }
}
