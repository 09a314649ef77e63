#pragma once

#include <string>

// Turns the coin balance an earlier version of the game kept into hints: one hint per 60 coins,
// rounded up, and one bonus hint.
class CoinConversion {
public:
    static constexpr int CoinsPerHint = 60;

    // What a player who never had coins stored is taken to have had.
    static int DefaultCoins(bool hasInstalledAnotherApp);
    static int HintsForCoins(int coins);
    static std::string Message(int coins, int hints);
};
