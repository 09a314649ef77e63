#pragma once

#include <string>

// An achievement: a number of boards solved (count >= 0) or a whole pack finished (pack set).
class MyAchievement {
public:
    static constexpr int NoCount = -1;

    std::string id;
    std::string title;
    std::string description;
    int count = NoCount;
    std::string pack;
    int kind = 1;
    bool achieved = false;

    MyAchievement() = default;
    MyAchievement(std::string id, std::string title, std::string description, int count, std::string pack,
                  int kind);
    // A notice shown in the achievement pop-up; it is never part of the list.
    static MyAchievement Message(std::string title, std::string description);
};
