/*
 * Turns the game in play into something to share, and the outcome of sharing into words on screen.
 * PostScreenshot hands over the level's id and the message, while the picture is drawn from the
 * model either directly through GetScreenshot or by the writer installed in the frame hooks. The
 * result comes back as a short code in FacebookStatus, which facebookStatusChanged turns into
 * notices and, at the end of a level, a caption.
 */
#include "game/GameLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyAchievement.h"
#include "catalogue/MyLevel.h"
#include "catalogue/MyLevelGroup.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "game/BoardPicture.h"
#include "model/MyGame.h"

#include <cstdlib>

namespace {

struct StatusReport {
    std::string caption, title, text;
};

// "YH" is a post that earned a hint and "Y" one that did not, which gets the waiting time instead.
// Whatever else the status holds, an empty string included, reads as a failure.
StatusReport ReportFor(const std::string& status) {
    if (status == "YH")
        return {"Sent!! Bonus hint awarded!", "Facebook updated", "Bonus hint awarded!"};
    if (status == "Y") {
        return {"Sent!!", "Facebook updated",
                "Time to next free hint: " +
                    TarnoUtil::GetTimeHoursMins(static_cast<float>(MyLevel::SecondsUntilFacebookHint()))};
    }
    return {"Sending failed.", "Facebook upload failed", "Please try again later..."};
}

// The folder as a player of this machine would write it.
std::string ShortFolder(const std::string& folder) {
    // With HOME as /home/me, /home/me/Pictures becomes ~/Pictures. The slash at the end of the
    // prefix keeps /home/me2 from matching. An unset HOME gives an empty prefix and an empty one
    // gives "/"; both leave the folder as it is.
    const char* home = std::getenv("HOME");
    const std::string prefix = home ? std::string(home) + "/" : std::string();
    if (!prefix.empty() && prefix != "/" && folder.rfind(prefix, 0) == 0)
        return "~/" + folder.substr(prefix.size());
    return folder;
}

} // namespace

engine::Ptr<engine::RenderTexture> GameLayer::GetScreenshot(bool forEndPanel) {
    if (!game)
        return nullptr;
    BoardPicture::Notes notes;
    notes.withResult = forEndPanel;
    notes.perfect = game->perfect;
    notes.packTitle = group ? group->NameAndPack() : std::string();
    notes.levelNo = levelNo;
    notes.seconds = game->timeTaken;
    notes.moves = game->moves;
    notes.flows = static_cast<int>(game->paths.size());
    return BoardPicture::Draw(*game, notes);
}

// A host that keeps the post's picture itself (the desktop) draws it with this, at the moment of the post.
void GameLayer::InstallPictureWriter() {
    FrameHooks::SetPostPictureWriter([this](const std::string& pngPath) {
        // won is read when the writer runs, not when it is installed, so the picture carries a
        // result if the level has been solved by then.
        engine::Ptr<engine::RenderTexture> picture = GetScreenshot(won);
        return picture && picture->saveToFile(pngPath);
    });
}

std::string GameLayer::PostMessage(bool finished) const {
    const std::string level = TarnoUtil::IntToString(levelNo);
    const std::string pack = group ? group->name : std::string();
    std::string message;
    if (finished) {
        message = "Just finished Level " + level + " " + pack + " in " + TarnoUtil::IntToString(game->moves) +
                  " moves. ";
    } else {
        const int flows = static_cast<int>(game->paths.size());
        message = "Level " + level + " " + pack + ": " + TarnoUtil::IntToString(flows) + " flows, " +
                  TarnoUtil::IntToString(flows - 2) + " need connecting... ";
    }
    return message + "Join the puzzle fun on Android (iOS coming soon)!";
}

// PostMessage reads the game without checking it, so the check for a missing game has to come
// before the call. Without a pack there is no level id to post under.
void GameLayer::PostScreenshot(bool finished) {
    if (!group || !game)
        return;
    TarnoUtil::PostScreenshot(group->GetLevelId(levelNo, true), PostMessage(finished));
}

void GameLayer::facebookStatusChanged() {
    const StatusReport report = ReportFor(FacebookStatus);
    // The outcome is shown before the notice about the saved picture, which depends on both a
    // successful post and a known folder.
    achievementLayer->Show(MyAchievement::Message(report.title, report.text));
    const bool sent = FacebookStatus == "Y" || FacebookStatus == "YH";
    const std::string folder = TarnoUtil::PostFolder();
    // A desktop player wants the file: the notice after the outcome says where it went.
    if (sent && !folder.empty())
        achievementLayer->Show(MyAchievement::Message("Picture saved", "In " + ShortFolder(folder)));
    if (endLevelLayer->isShowing)
        endLevelLayer->SetShareCaption(report.caption);
}
