/*
 * Creates the entries of the achievement list and the notices that share their type.
 */
#include "catalogue/MyAchievement.h"

#include <utility>

// In the initialisers the name in brackets is the parameter, which is left moved-from afterwards.
MyAchievement::MyAchievement(std::string id, std::string title, std::string description, int count,
                             std::string pack, int kind)
    : id(std::move(id)), title(std::move(title)), description(std::move(description)), count(count),
      pack(std::move(pack)), kind(kind) {}

MyAchievement MyAchievement::Message(std::string title, std::string description) {
    MyAchievement notice;
    notice.title = std::move(title);
    notice.description = std::move(description);
    // Kind 0 is neither Solved nor Perfect, so a notice cannot pass for either.
    notice.kind = 0;
    notice.achieved = true;
    return notice;
}
