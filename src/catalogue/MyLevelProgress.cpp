/*
 * Loads, stores and queries the progress records and the opened packs. The globals are the working
 * copy and the preferences hold their text form, so a direct change to MyProgress is stored only
 * when SaveProgress runs. Whether a pack is open is worked out from both sets of data.
 */
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/LevelRecord.h"
#include "catalogue/MyLevel.h"
#include "catalogue/ProgressText.h"
#include "engine/NotificationCenter.h"
#include "frame/TarnoUtil.h"

namespace {

const char* const ProgressKey = "my_progress";
const char* const UnlockedPacksKey = "unlocked_packs";
// Must stay the same character as the prefix MyLevelGroup gives custom level ids.
const char CustomLevelMark = '!';

} // namespace

void MyLevel::GetProgress() {
    MyProgress = ProgressText::ParseRecords(TarnoUtil::GetPrefString(ProgressKey, ""));
}

void MyLevel::SaveProgress() {
    TarnoUtil::SetPrefString(ProgressKey, ProgressText::FormatRecords(MyProgress));
}

void MyLevel::ResetProgress() {
    MyProgress.clear();
    TarnoUtil::SetPrefString(ProgressKey, "");
}

// The prefix is compared with the start of the key only, so a pack's prefix must not be the
// beginning of another's.
int MyLevel::GetNoLevelsComplete(int minStatus, const std::string& prefix) {
    int complete = 0;
    for (const auto& [key, record] : MyProgress) {
        if (key.rfind(CustomLevelMark, 0) == 0 || key.rfind(prefix, 0) != 0) {
            continue;
        }
        if (LevelRecord::StatusOf(record) >= minStatus) {
            ++complete;
        }
    }
    return complete;
}

void MyLevel::GetUnlockedPacks() {
    UnlockedPacks = ProgressText::ParsePackIds(TarnoUtil::GetPrefString(UnlockedPacksKey, ""));
}

void MyLevel::SaveUnlockedPacks() {
    TarnoUtil::SetPrefString(UnlockedPacksKey, ProgressText::FormatPackIds(UnlockedPacks));
}

// One solved level is enough to keep a pack open, even if its id is absent from the stored packs.
// The group must not be null.
bool MyLevel::IsPackUnlocked(const MyLevelGroup* group) {
    return group->IsPaid() || UnlockedPacks.count(group->id) > 0 || group->GetNoLevelsComplete(1) > 0;
}

void MyLevel::UnlockPack(const std::string& id) {
    UnlockedPacks.insert(id);
    SaveUnlockedPacks();
    PackUnlocked = id;
    // Posted last, so that observers find the pack already stored and PackUnlocked set.
    engine::NotificationCenter::instance().postNotification("unlocked_packs_changed");
}

// Board size 7 and 60 seconds give "TT-7-60".
std::string MyLevel::GetTimeTrialId(int boardSize, int seconds) {
    return "TT-" + std::to_string(boardSize) + "-" + std::to_string(seconds);
}
