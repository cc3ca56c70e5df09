// The numbers of a hit: buffed reads and their rounding, critical hits, misses, healing, base hits,
// the kill's bonus move, and hits once the result is decided.

#include "BattleFixture.h"
#include "battle/AvatarStat.h"
#include "battle/FomulaBridge.h"
#include "battle/FomulaData.h"

namespace mf::test
{
namespace
{

TEST(AvatarStatRounding, BuffedValuesRoundUpInSinglePrecision)
{
    struct Case
    {
        int value, percent, expected;
    };
    // Results round up for cuts as well as gains: 37 at -10% is 33.3 and gives 34, 5 at -50% is
    // 2.5 and gives 3, and 1% on 1 already adds a whole point. A result that is whole, such as 37
    // at 100%, must stay 74 and not be pushed to 75 by a float error.
    const std::vector<Case> cases = {
        {37, 10, 41}, {37, -10, 34}, {37, 0, 37}, {37, 100, 74},
        {5, -50, 3},  {1, 1, 2},     {0, 50, 0},  {10, -100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvatarStat::AdjustValue(c.value, c.percent), c.expected) << c.value << " " << c.percent;
}

class FormulaTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The battle has to run before a test can put units on the board; the base SetUp comes
        // first because it prepares what the battle is built from.
        StartBattle(102);
    }
    // One hit of caster_ on target_ through the shared path; returns the record's target values.
    FomulaData::AvatarData Hit(AvatarUnit* caster_, AvatarUnit* target_)
    {
        FomulaData* data = ObjectPoolManager::Get<FomulaData>();
        data->casterAvatarData.avatar = caster_;
        data->targetAvatarData.avatar = target_;
        data->casterAttackType = AvatarAttackFlag::NORMAL;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(FomulaBridge::ActionAttack(data));
        // The values are copied out before the record goes back, since the pool may hand the same
        // object to the next hit.
        const FomulaData::AvatarData values = data->targetAvatarData;
        ObjectPoolManager::Restore(data);
        return values;
    }
};

TEST_F(FormulaTest, CriticalAndAvoidDecideTheDamage)
{
    struct Case
    {
        int critical, avoid;
        // The target starts with 40 HP, so a plain hit of 5 leaves 35 and a critical of 8 leaves
        // 32. Chances outside 0 to 100 act like the nearest end: 250 is a certain critical, -5 is
        // never an avoid.
        int expectedHp;
        bool avoided;
    };
    // Attack 5, critical multiplier 1.5: a critical deals ceil(7.5) = 8; an avoided critical deals 0.
    const std::vector<Case> cases = {
        {0, 0, 35, false},  {100, 0, 32, false},  {100, 100, 40, true},
        {0, 100, 40, true}, {250, -5, 32, false},
    };
    for (const Case& c : cases)
    {
        AvatarUnit* caster = Put(player.Card(101), 2, 1);
        AvatarUnit* target = Put(Monster(5002), 3, 1);
        // Both chances are fixed by hand at or beyond the ends of the range, so no random roll can
        // change the outcome of a case.
        caster->stat().critical = c.critical;
        target->stat().avoid = c.avoid;
        const FomulaData::AvatarData values = Hit(caster, target);
        EXPECT_EQ(target->stat().hp, c.expectedHp) << c.critical << " " << c.avoid;
        EXPECT_EQ(values.canAvoid, c.avoided);
        // SPAWN is the state the unit is still in after Put: an avoided hit changes no state, a
        // hit that lands moves the target to DAMAGE.
        EXPECT_EQ(target->currentUnitStateType(),
                  c.avoided ? AvatarUnitStateType::SPAWN : AvatarUnitStateType::DAMAGE);
        // Both units die so that the next case finds the tiles (2,1) and (3,1) free again.
        caster->Die(false);
        target->Die(false);
    }
}

TEST_F(FormulaTest, AnAvoidedCriticalIsNotReportedAsCritical)
{
    AvatarUnit* caster = Put(player.Card(101), 2, 1);
    AvatarUnit* target = Put(Monster(5002), 3, 1);
    // The record is filled by hand and given straight to Damage, which fixes both flags at once
    // without any roll.
    FomulaData data;
    data.casterAvatarData.avatar = caster;
    data.targetAvatarData.avatar = target;
    data.targetAvatarData.canCritical = true;
    data.targetAvatarData.canAvoid = true;
    data.targetAvatarData.criticalDamage = 9;
    // Damage, avoided and critical start at values other than the expected ones, so a Damage that
    // left them unwritten would fail.
    int damage = -1, healing = -1;
    bool avoided = false, critical = true;
    target->stat().Damage(&data, damage, healing, avoided, critical);
    EXPECT_EQ(damage, 0);
    EXPECT_TRUE(avoided);
    EXPECT_FALSE(critical);
    EXPECT_EQ(target->stat().hp, 40);
}

TEST_F(FormulaTest, AHealerRestoresItsAttackUpToTheMaximumAndReportsTheFullAmount)
{
    AvatarUnit* healer = Put(player.Card(201), 2, 1);
    AvatarUnit* ally = Put(player.Card(101), 3, 1);
    // 20 points of healing meet only 5 missing HP: the ally stops at 100, while the record still
    // reports 20.
    healer->stat().atk = 20;
    healer->stat().critical = 100; // healing never crits
    ally->stat().maxHp = 100;
    ally->stat().hp = 95;
    EXPECT_TRUE(healer->CanHealing(ally));
    FomulaData data;
    data.casterAvatarData.avatar = healer;
    data.targetAvatarData.avatar = ally;
    data.casterAttackType = AvatarAttackFlag::NORMAL;
    FomulaBridge::ActionAttack(&data);
    EXPECT_EQ(ally->stat().hp, 100);
    EXPECT_EQ(data.targetAvatarData.finalHealing, 20);
    EXPECT_EQ(data.targetAvatarData.finalDamage, 0);
    EXPECT_EQ(ally->currentUnitStateType(), AvatarUnitStateType::HEALING);

    // The HP is lowered again because the same record is now applied a second time, directly
    // through Damage, which must clamp and report just as the shared path did.
    ally->stat().hp = 95;
    int damage = 0, healing = 0;
    bool avoided = false, critical = false;
    ally->stat().Damage(&data, damage, healing, avoided, critical);
    EXPECT_EQ(healing, 20);
    EXPECT_EQ(ally->stat().hp, 100);
    // A healer never targets an ally at full HP, nor an enemy; a basic unit never hits an ally.
    EXPECT_FALSE(healer->CanHealing(ally));
    EXPECT_FALSE(healer->CanAttack(ally));
    EXPECT_FALSE(ally->CanAttack(healer));
}

TEST_F(FormulaTest, AnyUnitTakesExactlyItsGradeFromABase)
{
    struct Case
    {
        int cardID;
        int attack;
        int expectedHp;
    };
    // Card 103 costs the base 3 of its 10 HP and the other cards 1 each, whether their attack is
    // 500 or 1.
    const std::vector<Case> cases = {{103, 500, 7}, {101, 1, 9}, {301, 50, 9}, {201, 9, 9}};
    AvatarUnit* base = AvatarManager::instance().monsterBaseUnit();
    base->stat().maxHp = 10;
    for (const Case& c : cases)
    {
        // The same base serves all the cases, so its HP is refilled or the losses would add up.
        base->stat().hp = 10;
        AvatarUnit* caster = Put(player.Card(c.cardID), 6, 0);
        caster->stat().atk = c.attack;
        // A certain critical shows that the multiplier has no effect on a base.
        caster->stat().critical = 100;
        Hit(caster, base);
        EXPECT_EQ(base->stat().hp, c.expectedHp) << c.cardID;
        caster->Die(false);
    }
    // A base has no attack row: all its values are 0.
    EXPECT_EQ(base->GetNormalDamage(), 0);
    EXPECT_EQ(base->GetCriticalDamage(), 0);
    EXPECT_EQ(base->GetNormalHealing(), 0);
}

TEST_F(FormulaTest, AKillReservesABonusMoveOnlyForASurvivingCaster)
{
    AvatarUnit* caster = Put(player.Card(101), 2, 1);
    AvatarUnit* target = Put(Monster(5001), 3, 1);
    // Without an avoid chance and with 1 HP left, the caster's hit is sure to kill.
    target->stat().avoid = 0;
    target->stat().hp = 1;
    Hit(caster, target);
    EXPECT_EQ(caster->NextReservationState(), AvatarUnitStateType::BONUS_MOVE);
    // Two kills reserve one bonus move.
    caster->AddReservationState(AvatarUnitStateType::BONUS_MOVE);
    EXPECT_EQ(caster->reservationStateStack().size(), 1u);

    AvatarUnit* deadCaster = Put(player.Card(101), 2, 2);
    AvatarUnit* other = Put(Monster(5001), 3, 2);
    other->stat().avoid = 0;
    other->stat().hp = 1;
    // The HP is set to 0 without calling Die, so the unit can still carry out the hit, and Hit
    // expects that to succeed. What it must not get is the bonus move.
    deadCaster->stat().hp = 0;
    Hit(deadCaster, other);
    EXPECT_TRUE(deadCaster->reservationStateStack().empty());
}

TEST_F(FormulaTest, NoHitLandsOnceTheResultIsDecided)
{
    AvatarUnit* caster = Put(player.Card(101), 2, 1);
    AvatarUnit* target = Put(Monster(5002), 3, 1);
    target->stat().avoid = 0;
    logic().ChangeState(GameLogicStateType::END);
    EXPECT_TRUE(logic().IsResultGame());
    // Hit still expects ActionAttack to return true here, so a true result does not mean that
    // damage was dealt.
    Hit(caster, target);
    EXPECT_EQ(target->stat().hp, 40);
}

TEST_F(FormulaTest, BuffsChangeTheNextRead)
{
    AvatarUnit* caster = Put(player.Card(101), 2, 1);
    EXPECT_EQ(caster->GetNormalDamage(), 5);
    BuffManager::instance().AddUnownedGlobalBuff(BuffType::BUFF_ATK, 100);
    EXPECT_EQ(caster->GetNormalDamage(), 10);
    // The critical multiplier works on the buffed attack: 5 at +100% is 10, and 10 × 1.5 is 15.
    EXPECT_EQ(caster->GetCriticalDamage(), 15);
    BuffManager::instance().AddUnownedGlobalBuff(BuffType::BUFF_HP, 100);
    // maxHp is a plain field that no getter adjusts, so an HP buff has to be written into it when
    // the buff arrives, unlike attack, which is worked out on reading.
    EXPECT_EQ(caster->stat().maxHp, 20);
}

} // namespace
} // namespace mf::test
