// The simulator's card board merges as the battle's board does: neighbours only, up to the top grade.

#include "BattleSimulator.h"
#include "battle/CardData.h"
#include "battle/GameManager.h"
#include "tables/CharacterCardTable.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace mf::test
{
namespace
{

class SimCardBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(simulator.Initialize(MF_CONTENT_DIR, error)) << error;
        // The board is the test's own; the simulator is here for the tables and the player's
        // inventory, which Card searches.
        board.Reset();
    }

    // Returns the first inventory card of that group and grade, or null if there is none. Asking
    // twice gives the same pointer, so a deal of {1, 1}, {1, 1} puts one card in twice.
    CardData* Card(int groupID_, int grade_)
    {
        for (CardData* card : GameManager::instance().player()->GetInventoryCards())
            if (card->cardInfo()->groupID() == groupID_ && card->cardInfo()->grade() == grade_)
                return card;
        return nullptr;
    }
    // The pairs run from left to right, so comparing hands checks the order of the cards too.
    std::vector<std::pair<int, int>> Hand() const
    {
        std::vector<std::pair<int, int>> hand;
        for (const CardData* card : board.cards())
            hand.emplace_back(card->cardInfo()->groupID(), card->cardInfo()->grade());
        return hand;
    }

    BattleSimulator simulator;
    SimCardBoard board;
};

// In these cases the grades of a merging pair add up. {3, 1}, {3, 1}, {3, 2} turns its left pair
// into {3, 2}; 2 and 2 would pass the top grade, so both stay. Merging the right pair first would
// have ended in {3, 1}, {3, 3}.
TEST_F(SimCardBoardTest, MergesNeighboursOfOneCharacterUpToTheTopGrade)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> dealt;
        std::vector<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases = {
        {"two neighbours", {{1, 1}, {1, 1}}, {{1, 2}}},
        {"a card between them", {{1, 1}, {2, 1}, {1, 1}}, {{1, 1}, {2, 1}, {1, 1}}},
        {"grade two then takes the third", {{1, 1}, {1, 1}, {1, 1}}, {{1, 3}}},
        {"two grade twos pass the top grade", {{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}},
        {"leftmost pair first", {{3, 1}, {3, 1}, {3, 2}, {4, 1}}, {{3, 2}, {3, 2}, {4, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        board.Reset();
        std::vector<CardData*> cards;
        for (const auto& [group, grade] : c.dealt)
            cards.push_back(Card(group, grade));
        board.RegisterCard(cards);
        EXPECT_EQ(Hand(), c.expected);
    }
}

TEST_F(SimCardBoardTest, AFullBoardDropsTheRestOfTheDeal)
{
    std::vector<CardData*> cards;
    for (int group = 1; group <= 8; ++group)
        cards.push_back(Card(group, 1));
    board.RegisterCard(cards);
    ASSERT_TRUE(board.IsFullCard());
    const auto full = Hand();
    // Groups are dealt as 1, 2, 3 and so on and none can merge, so the last card's group equals
    // the number of cards held. That works for any board of up to eight cards.
    EXPECT_EQ(full.back().first, static_cast<int>(full.size()));
    board.RegisterCard({Card(9, 1)});
    EXPECT_EQ(Hand(), full);
}

} // namespace
} // namespace mf::test
