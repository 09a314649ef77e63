/*
 * Pins the rule that turns a coin balance into hints, the two default balances and the exact
 * wording shown to the player.
 */
#include "catalogue/CoinConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(CoinConversionTest, OneHintPerSixtyCoinsRoundedUpPlusABonus) {
    // Pairs are coins, then hints: 61 coins start a second block of sixty, so 2 plus the bonus
    // gives 3, while 0 coins still yield the bonus.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 2},   {59, 2},  {60, 2},
                                         {61, 3}, {120, 3}, {200, 5}, {300, 6}};
    for (const auto& [coins, hints] : cases) {
        EXPECT_EQ(CoinConversion::HintsForCoins(coins), hints) << coins << " coins";
    }
    EXPECT_EQ(CoinConversion::DefaultCoins(false), 200);
    EXPECT_EQ(CoinConversion::DefaultCoins(true), 300);
}

TEST(CoinConversionTest, MessageNamesCoinsHintsAndHintsBought) {
    EXPECT_EQ(
        CoinConversion::Message(200, 5),
        "Your coin balance of 200 has been upgraded to 5 hints!||Thats the same as 4 hints @ 60 coins + 1 "
        "bonus hint!!");
}

} // namespace
