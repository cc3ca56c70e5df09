// The pattern grids of a card: built once when the card is made, shared by every unit of it, and a grid
// that cannot be built is reported then, with its reason first.

#include "BattleFixture.h"

#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CardDataTest = BattleFixture;

TEST_F(CardDataTest, EveryUnitOfACardUsesTheCardsOwnGridsAndSpawningLogsNothing)
{
    StartBattle(102);
    CardData* monster = Monster(5001);
    ASSERT_NE(monster->aiMoveTileCollection(), nullptr);
    ASSERT_NE(monster->aiAtkTileCollection(), nullptr);
    // The log is emptied only after the battle has started and the card exists, so the check at
    // the end covers the two spawns alone.
    log.Clear();
    AvatarUnit* first = Put(monster, 5, 1);
    AvatarUnit* second = Put(monster, 5, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (AvatarUnit* unit : {first, second})
    {
        // These compare addresses, not contents: a unit that built an equal grid of its own would
        // fail here.
        EXPECT_EQ(unit->aiMoveTileCollection(), monster->aiMoveTileCollection());
        EXPECT_EQ(unit->aiAtkTileCollection(), monster->aiAtkTileCollection());
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(CardDataTest, AGridThatCannotBeBuiltIsReportedWhenTheCardIsMade)
{
    std::map<std::string, std::string> files = BattleTableFiles();
    // A move row one cell short, and cards naming it, a missing move row and a missing attack row.
    files["AIMove"].replace(files["AIMove"].find("["), 1,
                            R"([{"ID":199,"Value":1,"Values":[0,0,0, 9,1,0, 0,0]},)");
    // Each edit swaps the table's first "[" for "[" plus new rows and a trailing comma, so the old
    // rows stay behind the new ones. The table text must hold a "[" and at least one row: without
    // the bracket replace() throws, without a row the comma is left dangling.
    files["CharacterCard"].replace(
        files["CharacterCard"].find("["), 1,
        R"([{"ID":801,"GroupID":801,"Type":"MONSTER","Grade":1,"Hp":5,"AiMoveID":199,"AiAtkID":201},
            {"ID":802,"GroupID":802,"Type":"MONSTER","Grade":1,"Hp":5,"AiMoveID":998,"AiAtkID":201},
            {"ID":803,"GroupID":803,"Type":"MONSTER","Grade":1,"Hp":5,"AiMoveID":101,"AiAtkID":999},)");
    LoadTables(files);
    struct Case
    {
        int cardID;
        bool hasMove;
        bool hasAttack;
        std::vector<std::string> errors;
    };
    // The row of eight values gets as far as TileCollection, which logs its length before the card
    // logs its ID. A missing row never gets there, so the card writes both lines. One bad grid
    // does not cost the card the other: 801 and 802 keep their attack grid, 803 its move grid.
    // Card 101 is the sound one.
    const Case cases[] = {
        {801,
         false,
         true,
         {"[ERROR] TileCollection::Initialize tileArray is invalid. length : 8",
          "[ERROR] CardData::Initialize Unsuccessful aiMoveTileCollection. ID : 801"}},
        {802,
         false,
         true,
         {"[ERROR] CardData::Initialize Unsuccessful aiMoveTileCollection. ID : 802",
          "[ERROR] AIMoveInfo is null. card id : 802"}},
        {803,
         true,
         false,
         {"[ERROR] CardData::Initialize Unsuccessful aiAtkTileCollection. ID : 803",
          "[ERROR] aiAtkInfo is null. card id : 803"}},
        {101, true, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cardID);
        log.Clear();
        CardData card;
        card.Initialize(TableManager::instance().characterCardTable()->GetInfo(c.cardID));
        EXPECT_EQ(card.aiMoveTileCollection() != nullptr, c.hasMove);
        EXPECT_EQ(card.aiAtkTileCollection() != nullptr, c.hasAttack);
        // The whole list is compared, so an extra message or a changed order fails too.
        EXPECT_EQ(log.errors(), c.errors);
        card.UnInitialize();
        // Cards 803 and 101 did have a move grid, so for them this shows that UnInitialize lets go
        // of it.
        EXPECT_EQ(card.aiMoveTileCollection(), nullptr);
    }
}

} // namespace
} // namespace mf::test
