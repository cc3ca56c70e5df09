// AI patterns and job sprites, buffs, skills, validator rows and quest rows.

#include "TableFixture.h"
#include "tables/AITables.h"
#include "tables/QuestTable.h"
#include "tables/SkillTables.h"
#include "tables/ValidatorTable.h"

#include <gmock/gmock.h>

namespace mf::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MiscTables = TableFixture;

TEST_F(MiscTables, PatternRowsAndJobSprites)
{
    // The second movement row has no pattern at all, and the second attack row has an empty job,
    // so both a missing column and an empty enum text are met.
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"AI_MOVE", "Move"}, {"AI_ATK", "Atk"}})},
              {"Move", R"([{"ID":1,"Values":[0,0,0,0,9,1,0,0,0]},{"ID":2}])"},
              {"Atk", R"([{"ID":1,"JobType":"healer","Type":"range"},{"ID":2,"JobType":""}])"}});
    ASSERT_NE(manager.aiMoveTable(), nullptr);
    // Zeros in a pattern are kept as elements: all nine cells count, not just the two that are
    // set.
    EXPECT_EQ(manager.aiMoveTable()->GetInfo(1)->values()->size(), 9u);
    EXPECT_FALSE(manager.aiMoveTable()->GetInfo(2)->values().has_value());
    EXPECT_EQ(manager.aiAtkTable()->GetInfo(1)->jobType(), AIJobType::HEALER);
    EXPECT_EQ(manager.aiAtkTable()->GetInfo(1)->type(), AIAtkType::RANGE);
    // Empty text leaves the enum at its default, the same result as an absent column.
    EXPECT_EQ(manager.aiAtkTable()->GetInfo(2)->jobType(), AIJobType::NONE);

    // The two names differ in the case of the job part, lower for the lobby icon and capitalised
    // for the card panel. They can't be built from one shared string without changing it.
    EXPECT_EQ(AIJobUtil::GetLobbyIconSpriteName(AIJobType::HEALER), "Icon_DeckName_healer");
    EXPECT_EQ(AIJobUtil::GetCardAttackSpriteName(AIJobType::BUFFER), "Card_Panel_Buffer");
    EXPECT_EQ(AIJobUtil::GetCardAttackSpriteName(AIJobType::NONE), "");
    // A number outside the enum gives an empty name instead of failing, just as NONE does for the
    // card panel.
    EXPECT_EQ(AIJobUtil::GetLobbyIconSpriteName(static_cast<AIJobType>(42)), "");
}

TEST_F(MiscTables, BuffSkillAndValidatorRows)
{
    // The two buff rows share an id but differ in type and value, so it shows which one was kept.
    // The validator rows differ in MustHaveValue, 2 against 1.
    TableManager& manager = Load(
        {{"TableInfo", Catalogue({{"BUFF", "Buff"},
                                  {"SKILL", "Skill"},
                                  {"STATUS_EFFECT", "Status"},
                                  {"VALIDATOR", "Validator"}})},
         {"Buff", R"([{"ID":1,"Value":10},{"ID":1,"Type":"BUFF_ATK","Value":99}])"},
         {"Skill", R"([{"ID":1,"RangeSearchIDs":[4,5]}])"},
         {"Status", R"([{"ID":1,"IconName":"Icon","SkillIDs":[1]}])"},
         {"Validator", R"([{"ID":1,"TableType":"SHOP","VariableName":"RewardIDs","SearchTableType":"REWARD",
                               "MustHaveValue":2},{"ID":2,"SearchTableType":"GROUP","MustHaveValue":1}])"}});
    EXPECT_THAT(Messages(), IsEmpty());
    const BuffTableInfo* buff = manager.buffTable()->GetInfo(1);
    EXPECT_EQ(buff->type(), BuffType::NONE); // the first row wins, without a message
    EXPECT_EQ(buff->value(), 10);

    const SkillTableInfo* skill = manager.skillTable()->GetInfo(1);
    // Neither column is in the row, and both default to 1 here, not to the -1 seen for absent ids
    // in other tables.
    EXPECT_EQ(skill->statusEffectID(), 1);
    EXPECT_EQ(skill->damage(), 1);
    EXPECT_EQ(skill->skillType(), SkillType::NONE);
    EXPECT_EQ(skill->GetRangeSearchIDsLength(), 2);
    // The list has two ids, so index 2 is the first one past the end and gives -1.
    EXPECT_EQ(skill->GetRangeSearchID(2), -1);
    EXPECT_EQ(manager.statusEffectTable()->GetInfo(1)->GetSkillID(0), 1);
    EXPECT_EQ(manager.statusEffectTable()->GetInfo(1)->iconName(), "Icon");

    // Only the row with 1 counts as true; 2 does not. This differs from the general bool cell,
    // where even the number 0 reads as true.
    EXPECT_FALSE(manager.validatorTable()->GetInfo(1)->mustHaveValue());
    EXPECT_EQ(manager.validatorTable()->GetInfo(1)->indexInArray(), -1);
    EXPECT_TRUE(manager.validatorTable()->GetInfo(2)->mustHaveValue());
    EXPECT_EQ(manager.validatorTable()->GetInfo(2)->searchTableType(), TableType::GROUP);
}

TEST_F(MiscTables, QuestRows)
{
    // Quest 1 comes twice with different goals, and quest 2 leaves out its category and
    // description. The arrays have different lengths to test the index getters.
    TableManager& manager =
        Load({{"TableInfo", Catalogue({{"QUEST", "Quest"}})},
              {"Quest", R"([{"ID":1,"CategoryType":"RANKING_BATTLE","TaskType":"WAVE_MISSION_CLEAR",
                             "GoalCount":1,"IntValues":[5],"RewardIDs":[7]},
                            {"ID":2,"RequireIDs":[1,3],"IntValues":[5,6]},
                            {"ID":1,"GoalCount":50}])"}});
    EXPECT_THAT(Messages(), IsEmpty());
    const QuestTableInfo* first = manager.questTable()->GetInfo(1);
    ASSERT_NE(first, nullptr);
    // The first row wins, so the goal is 1 and not 50, and the list of messages stays empty.
    EXPECT_EQ(first->goalCount(), 1);
    EXPECT_EQ(first->accumulateType(), QuestAccumulateType::NONE);
    EXPECT_EQ(first->GetIntValueByIndex(0), 5);
    // Past the end of the int values the answer is -1.
    EXPECT_EQ(first->GetIntValueByIndex(1), -1);
    // This quest has no list of required ids, and the length is then 0 without a check for null.
    EXPECT_EQ(first->GetRequireIDsLength(), 0);
    EXPECT_FALSE(first->IsNullIntValues());
    const QuestTableInfo* second = manager.questTable()->GetInfo(2);
    EXPECT_EQ(second->FindRequireIDByIndex(1), 3);
    // An index past the end gives 0 here, unlike the -1 of GetIntValueByIndex, so callers must not
    // share one test for a missing entry.
    EXPECT_EQ(second->FindRequireIDByIndex(5), 0);
    // The search is through this quest's int values, 5 and 6, not just the first one.
    EXPECT_TRUE(second->HasValue(6));
    EXPECT_FALSE(second->HasValue(7));
    EXPECT_EQ(second->categoryType(), QuestCategoryType::NONE);
    EXPECT_EQ(second->descriptionID(), -1);
}

} // namespace
} // namespace mf::test
