/*
 * Gathers the options that are switched on and, from two up, joins their names into one message:
 * board, play and custom give "--board, --play and --custom each open a screen of their own:
 * choose one".
 */
#include "ChosenScreens.h"

#include <utility>
#include <vector>

std::string ChosenScreens::conflict() const {
    std::vector<const char*> chosen;
    for (auto [on, option] : {std::pair{board, "--board"}, {gallery, "--gallery"}, {play, "--play"},
                                {custom, "--custom"}})
        if (on)
            chosen.push_back(option);
    if (chosen.size() < 2)
        return {};
    std::string names;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == chosen.size() ? " and " : ", ") + chosen[i];
    return names + " each open a screen of their own: choose one";
}
