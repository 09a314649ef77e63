// Feeds arbitrary bytes to the readers of the level catalogue and of the stored progress, and checks
// that what they keep survives being written and read again.
#include "catalogue/AchievementListBuilder.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/LevelRecord.h"
#include "catalogue/ProgressText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Unlike assert, this still stops the run in a build with NDEBUG defined.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckCatalogue(const std::string& text) {
    const auto groups = CatalogueReader::ReadGroups(text);
    for (const auto& group : groups) {
        Require(group->levelCount == MyLevelGroup::LevelsPerPage * static_cast<int>(group->pages.size()));
        // A group may have levels and no pages, but one without levels must have neither pages nor
        // a file path.
        Require(group->hasLevels || (group->pages.empty() && group->filePath.empty()));
        Require(group->name.find('`') == std::string::npos);
    }
    // The same bytes serve as the achievement list, built against the groups just read from them.
    const auto achievements = AchievementListBuilder::Build(text, groups);
    for (const auto& achievement : achievements) {
        Require(!achievement->achieved);
        Require(achievement->kind == 1 || achievement->kind == 2);
        // A negative count passes only if it equals NoCount.
        Require(achievement->count >= 0 || achievement->count == MyAchievement::NoCount);
    }
}

void CheckProgress(const std::string& text) {
    const ProgressText::Records records = ProgressText::ParseRecords(text);
    // Records are compared, not text, because arbitrary input need not be in the form
    // FormatRecords writes.
    Require(ProgressText::ParseRecords(ProgressText::FormatRecords(records)) == records);
    for (const auto& entry : records) {
        const std::string written = LevelRecord::Parse(entry.second).Format();
        // The stored value may differ from its first rewrite, so stability is required only from
        // that rewrite on.
        Require(LevelRecord::Parse(written).Format() == written);
    }
    const ProgressText::PackIds ids = ProgressText::ParsePackIds(text);
    Require(ProgressText::ParsePackIds(ProgressText::FormatPackIds(ids)) == ids);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Passing the size keeps NUL bytes inside the text instead of ending it there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckCatalogue(text);
    CheckProgress(text);
    return 0;
}
