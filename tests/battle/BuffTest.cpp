// Casts and copies: auras of buffer cards, their stacking and removal, the stage buff and kill buffs.

#include "BattleFixture.h"
#include "tables/SkillTables.h"

namespace mf::test
{
namespace
{

class BuffTest : public BattleFixture
{
protected:
    int Atk(const AvatarUnit* unit_) { return unit_->unitBuff().GetActiveBuffValue(BuffType::BUFF_ATK); }
};

TEST_F(BuffTest, ABufferAloneBuffsOnlyItselfAndLaterUnitsDoNotCopyItsAura)
{
    StartBattle(102);
    AvatarUnit* buffer = Put(player.Card(301), 1, 1);
    EXPECT_EQ(Atk(buffer), 10);
    AvatarUnit* later = Put(player.Card(101), 2, 1);
    EXPECT_EQ(Atk(later), 0);
    AvatarUnit* monster = Put(Monster(5001), 5, 1);
    EXPECT_EQ(Atk(monster), 0);
    ASSERT_NE(buffer->unitBuff().ownedBuffData(), nullptr);
    // The aura can be cast again at will (its cool time never runs): every unit of the side now.
    EXPECT_TRUE(buffer->unitBuff().ownedBuffData()->GetActiveCoolTime());
    buffer->unitBuff().StartOwnedBuff();
    EXPECT_EQ(Atk(buffer), 20);
    EXPECT_EQ(Atk(later), 10);
    EXPECT_EQ(Atk(monster), 0);
}

TEST_F(BuffTest, TheBuffButtonGivesEachUnitOfTheSideOneCopyOfTheAuraAtMost)
{
    StartBattle(102);
    AvatarUnit* buffer = Put(player.Card(301), 1, 1);
    AvatarUnit* later = Put(player.Card(101), 2, 1);
    AvatarUnit* monster = Put(Monster(5001), 5, 1);
    AvatarUnitBuff& buff = buffer->unitBuff();
    ASSERT_TRUE(buff.HasBuffButton());
    ASSERT_TRUE(buff.CanPressBuffButton());
    EXPECT_EQ(buff.CountBuffButtonReceivers(), 1);
    EXPECT_EQ(buff.PressBuffButton(), 1);
    EXPECT_EQ(Atk(later), 10);
    EXPECT_EQ(Atk(buffer), 10);
    // Pressing again, ten times over, gives no one a second copy.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(buff.PressBuffButton(), 0);
    EXPECT_EQ(Atk(later), 10);
    EXPECT_EQ(Atk(buffer), 10);
    EXPECT_EQ(Atk(monster), 0);
    // A unit played since gets its copy on the next press, and only it.
    AvatarUnit* latest = Put(player.Card(101), 2, 2);
    EXPECT_EQ(Atk(latest), 0);
    EXPECT_EQ(buff.PressBuffButton(), 1);
    EXPECT_EQ(Atk(latest), 10);
    EXPECT_EQ(Atk(later), 10);
    // Copies from other sources do not count as this aura: the stage and kill buffs still stack.
    BuffManager::instance().AddUnownedGlobalBuff(BuffType::BUFF_ATK, 5);
    EXPECT_EQ(Atk(later), 15);
    EXPECT_EQ(buff.PressBuffButton(), 0);
    // A monster's own cast takes no press.
    AvatarUnit* murkBuffer = Put(Monster(5003), 5, 2);
    EXPECT_TRUE(murkBuffer->unitBuff().HasBuffButton());
    EXPECT_FALSE(murkBuffer->unitBuff().CanPressBuffButton());
    EXPECT_EQ(murkBuffer->unitBuff().PressBuffButton(), 0);
    // The buffer's death takes its copies back from everyone.
    buffer->Die(false);
    StepUntil([&] { return buffer->isDeath(); });
    EXPECT_EQ(Atk(later), 5);
    EXPECT_EQ(Atk(latest), 5);
}

TEST_F(BuffTest, TwoBuffersStackAndADyingBufferTakesOnlyItsOwnCopies)
{
    StartBattle(103); // the stage buff: attack +20 on player units
    AvatarUnit* knight = Put(player.Card(101), 2, 1);
    EXPECT_EQ(Atk(knight), 20);
    AvatarUnit* first = Put(player.Card(301), 1, 1);
    AvatarUnit* second = Put(player.Card(301), 1, 2);
    EXPECT_EQ(Atk(knight), 40);
    EXPECT_EQ(Atk(first), 40);
    EXPECT_EQ(Atk(second), 30);
    BuffManager::instance().AddUnownedGlobalBuff(BuffType::BUFF_ATK, 5);
    EXPECT_EQ(Atk(knight), 45);

    first->Die(false);
    StepUntil([&] { return first->isDeath(); });
    EXPECT_EQ(Atk(knight), 35);
    EXPECT_EQ(Atk(second), 35);                                     // it never had a copy of the first aura
    EXPECT_EQ(BuffManager::instance().playerBuffList().size(), 3u); // stage, second's aura, kill buff
    EXPECT_EQ(BuffManager::instance().GetSideBuffValue(false, BuffType::BUFF_ATK, true), 35);
    EXPECT_EQ(BuffManager::instance().GetSideBuffValue(false, BuffType::BUFF_ATK, false), 0);
    EXPECT_EQ(knight->stat().GetAdjustAtk(), 5 + 2); // ceil(5 × 0.35)
}

TEST_F(BuffTest, KillBuffsReachBothSidesOnTheFieldAndNoUnitSpawnedLater)
{
    StartBattle(102);
    AvatarUnit* knight = Put(player.Card(101), 2, 1);
    AvatarUnit* monster = Put(Monster(5001), 5, 1);
    BuffManager::instance().AddUnownedGlobalBuff(BuffType::BUFF_CRITICALL, 5);
    EXPECT_EQ(knight->unitBuff().GetActiveBuffValue(BuffType::BUFF_CRITICALL), 5);
    EXPECT_EQ(monster->unitBuff().GetActiveBuffValue(BuffType::BUFF_CRITICALL), 5);
    AvatarUnit* late = Put(player.Card(101), 2, 2);
    EXPECT_EQ(late->unitBuff().GetActiveBuffValue(BuffType::BUFF_CRITICALL), 0);
    EXPECT_EQ(BuffManager::instance().monsterBuffList().size(), 0u);
}

TEST_F(BuffTest, MonsterAurasStayOnTheirSide)
{
    StartBattle(102);
    AvatarUnit* knight = Put(player.Card(101), 2, 1);
    AvatarUnit* monster = Put(Monster(5001), 5, 1);
    Put(Monster(5003), 6, 2);
    EXPECT_EQ(Atk(monster), 10);
    EXPECT_EQ(Atk(knight), 0);
    EXPECT_EQ(BuffManager::instance().monsterBuffList().size(), 1u);
}

TEST_F(BuffTest, ActivityFollowsDurationAndCoolTime)
{
    const BuffTable* buffs = TableManager::instance().buffTable();
    struct Case
    {
        int id;
        bool started;
        bool active;
        bool coolTimeOver;
    };
    const std::vector<Case> cases = {
        {101, false, false, true},
        {101, true, true, false},
        {102, true, true, false},
        {103, true, false, false},
    };
    for (const Case& c : cases)
    {
        BuffData data;
        data.SetData(buffs->GetInfo(c.id), nullptr, nullptr, true);
        if (c.started)
            data.StartBuff();
        EXPECT_EQ(data.GetActiveBuff(), c.active) << c.id;
        EXPECT_EQ(data.GetActiveCoolTime(), c.coolTimeOver) << c.id;
    }
    EXPECT_EQ(BuffManager::CreateBuff(nullptr, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(BuffManager::GetBuffTypeName(BuffType::BUFF_CRITICALL), 900003);
    EXPECT_EQ(BuffManager::GetBuffTypeSimpleName(BuffType::BUFF_AVOID), "DODGE");
    EXPECT_EQ(BuffManager::GetIconSpriteName(BuffType::BUFF_HP), "");
}

TEST_F(BuffTest, EveryRecordGoesBackToItsPoolAtTheEnd)
{
    StartBattle(103);
    Put(player.Card(301), 1, 1);
    Put(player.Card(301), 1, 2);
    Put(Monster(5003), 6, 2);
    BuffManager::instance().AddUnownedGlobalBuff(BuffType::BUFF_ATK, 5);
    EXPECT_LT(ObjectPoolManager::GetStoredObjCount<BuffData>(), 100);
    GameManager::instance().EndGameScene(field);
    GameManager::instance().SetGameLogic(nullptr);
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<BuffData>(), 100);
    StartBattle(102); // the fixture's teardown ends this one
}

} // namespace
} // namespace mf::test
