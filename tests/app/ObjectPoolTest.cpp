/*
 * Exercises ObjectPool on its own and then through the static ObjectPoolManager, using records
 * that count the calls made on them. The first tests take records from local pools with Claim,
 * give them back with Restore and compare the stored and warmed-up counts. The later ones register
 * pools by class and reach them through the manager. Registered pools outlive a test body, so the
 * fixture unregisters them in TearDown and then expects no Counted to be alive. Local pools and
 * records are already destroyed by then, as they go out of scope with the body.
 */
#include "app/ObjectPool.h"

#include "app/ObjectPoolManager.h"
#include "tests/support/ScopedLogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mf
{
namespace
{

// A record that counts what the pool does to it.
class Counted : public IPoolObject
{
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }

    void OnWarmUp() override { ++warmUps; }
    void OnEnterPool() override { ++enterPools; }
    void OnRemove() override { ++removes; }
    void OnClear() override
    {
        // Only value is reset. The counters survive, so a test can add up the calls over several
        // claims of one record.
        ++clears;
        value = 0;
    }

    // Shared by every Counted, including derived ones and those made outside a pool, while the
    // other counters belong to a single record.
    static inline int alive = 0;
    int warmUps = 0;
    int enterPools = 0;
    int removes = 0;
    int clears = 0;
    int value = 0;
};

// Adds nothing but a different dynamic type, to show that a pool matches the exact class and does
// not accept subclasses.
class DerivedCounted : public Counted
{
};

// Never registered with the manager, so requests for it take the path for a missing pool.
class Unpooled : public IPoolObject
{
public:
    void OnWarmUp() override {}
    void OnEnterPool() override {}
    void OnRemove() override {}
    void OnClear() override {}
};

struct Outer
{
    class WaitingData : public Unpooled
    {
    };
};

class ObjectPoolTest : public ::testing::Test
{
protected:
    // What was logged since the test began.
    test::ScopedLogCapture log;

    bool LastErrorIs(const std::string& expected_) const { return log.LastError() == expected_; }

    void SetUp() override { LogFile::ClearLog(); }
    void TearDown() override
    {
        // Has to come before the count below, because pools that are still registered own live
        // records.
        ObjectPoolManager::UnRegistObjectPools();
        LogFile::ClearLog();
        EXPECT_EQ(Counted::alive, 0);
    }
};

TEST_F(ObjectPoolTest, EmptyPoolGrowsByItsStep)
{
    // The first 40 claims empty the store and the 41st makes it grow by 10: 50 records made, 41
    // out, 9 stored.
    ObjectPool<Counted> pool(40, true, 10);
    EXPECT_EQ(pool.GetStoredObjCount(), 40);
    std::vector<Counted*> taken;
    for (int i = 0; i < 41; ++i)
        taken.push_back(pool.Claim());
    EXPECT_EQ(pool.GetWarmedUpSize(), 50);
    EXPECT_EQ(pool.GetStoredObjCount(), 9);
    EXPECT_EQ(Counted::alive, 50);
    for (Counted* record : taken)
    {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->warmUps, 0); // warming up does not call OnWarmUp
        EXPECT_EQ(record->clears, 1);
    }
}

TEST_F(ObjectPoolTest, PoolThatMayNotGrowHandsOutNothingWhenEmpty)
{
    struct Case
    {
        bool autoWarmUp;
        int step;
    };
    // Growth needs both the flag and a positive step, so each of these pools stays at its single
    // record and the second claim gets null.
    for (const Case c : {Case{false, 10}, Case{true, 0}, Case{true, -3}})
    {
        ObjectPool<Counted> pool(1, c.autoWarmUp, c.step);
        EXPECT_NE(pool.Claim(), nullptr);
        EXPECT_EQ(pool.Claim(), nullptr) << c.autoWarmUp << " " << c.step;
        EXPECT_EQ(pool.GetWarmedUpSize(), 1);
    }
}

TEST_F(ObjectPoolTest, ClaimIsLastInFirstOutAndResetsTheRecord)
{
    ObjectPool<Counted> pool(2);
    Counted* a = pool.Claim();
    Counted* b = pool.Claim();
    a->value = 7;
    b->value = 8;
    pool.Restore(a);
    pool.Restore(b);
    // b was given back last, so it comes out first, and its 8 is already reset.
    EXPECT_EQ(pool.Claim(), b);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(pool.Claim(), a);
    // Two claims and one restore make two clears, so the reset happens in Claim. Clearing in
    // Restore as well would give three.
    EXPECT_EQ(a->clears, 2);
}

TEST_F(ObjectPoolTest, RecordGivenBackTwiceIsStoredOnce)
{
    ObjectPool<Counted> pool(3);
    Counted* record = pool.Claim();
    pool.Restore(record);
    pool.Restore(record);
    // The second Restore still calls OnEnterPool but adds no entry: the count goes from 2 back to
    // 3, not to 4.
    EXPECT_EQ(record->enterPools, 2);
    EXPECT_EQ(pool.GetStoredObjCount(), 3);
    // Handed out once more, it is not also still in the store.
    Counted* again = pool.Claim();
    EXPECT_EQ(again, record);
    // With last-in first-out order, a duplicate entry would come out right here, giving two users
    // the same record.
    EXPECT_NE(pool.Claim(), record);
    EXPECT_NE(pool.Claim(), record);
}

TEST_F(ObjectPoolTest, RecordsOfAnotherClassOrAnotherOwnerAreIgnored)
{
    ObjectPool<Counted> pool(1);
    DerivedCounted derived;
    pool.Restore(&derived);
    EXPECT_EQ(derived.enterPools, 0);
    EXPECT_EQ(pool.GetStoredObjCount(), 1);

    // Drops anything logged for the derived record, so the error checked below comes from the
    // foreign one.
    log.Clear();
    Counted foreign;
    pool.Restore(&foreign);
    EXPECT_EQ(foreign.enterPools, 0);
    EXPECT_EQ(pool.GetStoredObjCount(), 1);
    EXPECT_TRUE(LastErrorIs("[ERROR] ObjectPool::Restore the Counted record was not made by this pool."));

    ObjectPool<Counted> other(1);
    // The right class is not enough: this record belongs to another pool, which can still take it
    // back after the refusal.
    Counted* fromOther = other.Claim();
    pool.Restore(fromOther);
    EXPECT_EQ(pool.GetStoredObjCount(), 1);
    other.Restore(fromOther);
    EXPECT_EQ(other.GetStoredObjCount(), 1);
}

TEST_F(ObjectPoolTest, ClearRemovesStoredRecordsButKeepsThemOwned)
{
    ObjectPool<Counted> pool(3);
    Counted* out = pool.Claim();
    Counted* stored = pool.Claim();
    pool.Restore(stored);
    pool.Clear();
    EXPECT_EQ(pool.GetStoredObjCount(), 0);
    // Reading the record after Clear is valid only because the pool has called OnRemove on it
    // without deleting it.
    EXPECT_EQ(stored->removes, 1);
    EXPECT_EQ(out->removes, 0);
    EXPECT_EQ(Counted::alive, 3);

    // The record still out may come back and be handed out again.
    pool.Restore(out);
    EXPECT_EQ(pool.GetStoredObjCount(), 1);
    EXPECT_EQ(pool.Claim(), out);
}

TEST_F(ObjectPoolTest, ManagerKeepsTheFirstPoolOfAClass)
{
    ObjectPoolManager::RegistObjectPool<Counted>(4);
    // Ignored as a whole, since the class already has a pool. Had it replaced the first, 40
    // records would be stored.
    ObjectPoolManager::RegistObjectPool<Counted>(40, false, 0);
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<Counted>(), 4);
    ASSERT_NE(ObjectPoolManager::FindPool<Counted>(), nullptr);
    EXPECT_EQ(ObjectPoolManager::FindPool<Counted>()->GetWarmedUpSize(), 4);

    // The first pool's growth settings hold too.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(ObjectPoolManager::Get<Counted>(), nullptr);
    // Four records serve four requests and the fifth triggers growth by the default step: 4 + 10 =
    // 14. The second call's settings would have forbidden it.
    EXPECT_EQ(ObjectPoolManager::FindPool<Counted>()->GetWarmedUpSize(), 14);
}

TEST_F(ObjectPoolTest, ManagerRoutesRecordsByTheirOwnClass)
{
    ObjectPoolManager::RegistObjectPool<Counted>(1);
    Counted* record = ObjectPoolManager::Get<Counted>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<Counted>(), 0);
    ObjectPoolManager::Restore(record);
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<Counted>(), 1);

    // A subclass has no pool of its own: the base's pool does not take it.
    DerivedCounted derived;
    ObjectPoolManager::Restore(&derived);
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<Counted>(), 1);
    EXPECT_TRUE(LastErrorIs("[ERROR] failed to restore DerivedCounted object pool not found!"));
}

TEST_F(ObjectPoolTest, ClassWithoutAPoolGetsNothingAndAMessage)
{
    EXPECT_EQ(ObjectPoolManager::Get<Unpooled>(), nullptr);
    EXPECT_TRUE(LastErrorIs("[ERROR] failed to get Unpooled object pool not found!"));

    // A missing pool reports 0 just as an empty one would; the logged error tells them apart.
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<Outer::WaitingData>(), 0);
    EXPECT_TRUE(LastErrorIs("[ERROR] failed to get WaitingData object pool not found!"));

    Unpooled item;
    ObjectPoolManager::Restore(&item);
    EXPECT_TRUE(LastErrorIs("[ERROR] failed to restore Unpooled object pool not found!"));

    ObjectPoolManager::Restore(nullptr);
    EXPECT_TRUE(LastErrorIs("[ERROR] ObjectPoolManager::Restore the item is null."));
}

TEST_F(ObjectPoolTest, UnregisterFreesEveryRecordAndForgetsThePools)
{
    ObjectPoolManager::RegistObjectPool<Counted>(5);
    Counted* out = ObjectPoolManager::Get<Counted>();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Counted::alive, 5);

    // From here on, out points to a freed record and must not be used.
    ObjectPoolManager::UnRegistObjectPools();
    EXPECT_EQ(Counted::alive, 0); // the record still out is freed with its pool
    EXPECT_EQ(ObjectPoolManager::FindPool<Counted>(), nullptr);
    EXPECT_EQ(ObjectPoolManager::Get<Counted>(), nullptr);

    // Registering again starts a fresh pool.
    ObjectPoolManager::RegistObjectPool<Counted>(2);
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<Counted>(), 2);
}

TEST(TypeNameTest, DropsNamespacesAndEnclosingClasses)
{
    EXPECT_EQ(TypeName<Counted>(), "Counted");
    EXPECT_EQ(TypeName<Outer::WaitingData>(), "WaitingData");
    // Only the qualification of the outer name is cut. Cutting at the last :: of the whole string
    // would land inside the angle brackets and leave "Counted>".
    EXPECT_EQ(TypeName<ObjectPool<Counted>>(), "ObjectPool<mf::(anonymous namespace)::Counted>");
    EXPECT_EQ(TypeName<int>(), "int");
}

} // namespace
} // namespace mf
