// Feeds arbitrary stored achievement lists ("my_achievements") to the shipped achievement list. What
// is marked must be written back as a list that marks the same achievements again, and no stored
// text may mark an achievement the list does not have.
#include "catalogue/AchievementListBuilder.h"
#include "catalogue/CatalogueReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kGroups = "Top|Play|55D16B|Play|Level packs\n"
                            "Pack|pack_a|55D16B|Starter|First steps|a|pack_a.txt|Y|5x5 Gentle`5x5 Easy\n"
                            "Pack|pack_b|4FA3F7|Bigger|Larger boards|b|pack_b.txt|N|7x7 Gentle\n";
const char* const kAchievements = "First Flow|1\nGetting Started|10\nWarming Up|25\n";

std::vector<bool> Marks(const AchievementListBuilder::List& list) {
    std::vector<bool> marks;
    for (const auto& achievement : list)
        marks.push_back(achievement->achieved);
    return marks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto groups = CatalogueReader::ReadGroups(kGroups);
    const std::string stored(reinterpret_cast<const char*>(data), size);
    AchievementListBuilder::List list = AchievementListBuilder::Build(kAchievements, groups);
    const std::size_t length = list.size();
    AchievementListBuilder::MarkAchieved(list, stored);
    if (list.size() != length)
        std::abort();
    const std::string written = AchievementListBuilder::FormatAchieved(list);
    AchievementListBuilder::List again = AchievementListBuilder::Build(kAchievements, groups);
    AchievementListBuilder::MarkAchieved(again, written);
    if (Marks(again) != Marks(list) || AchievementListBuilder::FormatAchieved(again) != written)
        std::abort();
    return 0;
}
