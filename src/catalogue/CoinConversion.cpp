/*
 * Works out the hints for a coin balance and the notice about it.
 */
#include "catalogue/CoinConversion.h"

#include <cmath>

int CoinConversion::DefaultCoins(bool hasInstalledAnotherApp) {
    return hasInstalledAnotherApp ? 300 : 200;
}

int CoinConversion::HintsForCoins(int coins) {
    // Dividing as double keeps the fraction for rounding up: 200 coins give 3.33, so 4, and 5 with
    // the bonus.
    return static_cast<int>(std::ceil(static_cast<double>(coins) / CoinsPerHint)) + 1;
}

// Takes hints with the bonus included and subtracts it again for the second sentence.
std::string CoinConversion::Message(int coins, int hints) {
    return "Your coin balance of " + std::to_string(coins) + " has been upgraded to " +
           std::to_string(hints) + " hints!||Thats the same as " + std::to_string(hints - 1) +
           " hints @ 60 coins + 1 bonus hint!!";
}
