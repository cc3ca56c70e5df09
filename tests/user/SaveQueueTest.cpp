// The save pipeline: one process at a time, the FIFO queue and its merging rule, switching it off for a
// batch, the waiting overlay, and the callback equality the merging relies on.
#include "UserTestSupport.h"
#include "app/ObjectPoolManager.h"
#include "app/Serializer.h"
#include "user/LocalRecordStore.h"

namespace mf::test
{
namespace
{

// Target for bound callbacks: each handler adds its letter to a shared list, so a test can read
// both which callbacks ran and in what order. The list must be set before a handler runs; the
// equality test leaves it null because it only compares callbacks and never calls them.
struct Recorder
{
    std::vector<std::string>* log = nullptr;
    void OnA(bool success_) { log->push_back(success_ ? "A" : "A-failed"); }
    void OnB(bool success_) { log->push_back(success_ ? "B" : "B-failed"); }
};

void FreeA(bool) {}
void FreeB(bool) {}

TEST(SaveCallbackEquality, SameFunctionOnTheSameObject)
{
    Recorder first;
    Recorder second;
    const SaveCallback none;
    const struct
    {
        const char* what;
        SaveCallback left;
        SaveCallback right;
        bool equal;
    } cases[] = {
        {"both empty", none, SaveCallback(nullptr), true},
        {"empty and bound", none, SaveCallback::Bind(&first, &Recorder::OnA), false},
        {"same method, same object", SaveCallback::Bind(&first, &Recorder::OnA),
         SaveCallback::Bind(&first, &Recorder::OnA), true},
        {"same method, other object", SaveCallback::Bind(&first, &Recorder::OnA),
         SaveCallback::Bind(&second, &Recorder::OnA), false},
        {"other method, same object", SaveCallback::Bind(&first, &Recorder::OnA),
         SaveCallback::Bind(&first, &Recorder::OnB), false},
        {"same free function", SaveCallback::Bind(&FreeA), SaveCallback::Bind(&FreeA), true},
        {"other free function", SaveCallback::Bind(&FreeA), SaveCallback::Bind(&FreeB), false},
        {"free function and method", SaveCallback::Bind(&FreeA), SaveCallback::Bind(&first, &Recorder::OnA),
         false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Comparing both ways round shows that equality does not depend on which side is empty,
        // free or bound to an object.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
    }
}

class SaveQueueTest : public UserFixture
{
protected:
    void SetUp() override
    {
        UserFixture::SetUp();
        ScreenHooks::instance().showWaiting = [this]
        {
            ++shown;
        };
        ScreenHooks::instance().hideWaiting = [this]
        {
            ++hidden;
        };
    }

    // Which processes have started a read so far, in type order.
    static std::vector<IOProcessType> ReadStarted()
    {
        std::vector<IOProcessType> started;
        for (int i = 0; i < static_cast<int>(IOProcessType::MAX); ++i)
        {
            const auto type = static_cast<IOProcessType>(i);
            // The condition is true for a type that was never read, and just after a read it is
            // false. With an interval this large, false therefore means that a read has started.
            // Going through the enum makes the result follow type order, not the order of the
            // reads.
            if (!IOProcessManager::instance().IsConditionReadByTime(type, 1e6f))
                started.push_back(type);
        }
        return started;
    }

    int shown = 0;
    int hidden = 0;
    std::vector<std::string> calls;
};

TEST_F(SaveQueueTest, EqualWritesMergeAndCarryTheValuesHeldWhenSent)
{
    // Switched off, the pipeline queues every request, which gives the three equal writes a chance
    // to merge.
    pipeline().SetActive(false);
    user().money().AddGold(10);
    user().money().AddGold(5);
    user().money().AddGem(2);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1);
    pipeline().SetActive(true);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1) << "switching on sends nothing by itself";
    pipeline().Update();
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0);
    const std::optional<IOPMoneyData> saved =
        LocalRecordStore::Load<IOPMoneyData>(LocalPrefsManager::Key::IOP_MONEY);
    ASSERT_TRUE(saved.has_value());
    // The single write was queued when gold was 10, but the record is filled when it is sent: 10 +
    // 5 = 15 gold and 2 gems.
    EXPECT_EQ(*saved, (IOPMoneyData{15, 2}));
}

TEST_F(SaveQueueTest, DifferentCallbacksAndDifferentDirectionsAreSeparateEntriesInOrder)
{
    Recorder recorder{&calls};
    pipeline().SetActive(false);
    pipeline().WriteData(IOProcessType::QUEST, SaveCallback::Bind(&recorder, &Recorder::OnA));
    pipeline().WriteData(IOProcessType::QUEST, SaveCallback::Bind(&recorder, &Recorder::OnB));
    // Equal to the first entry, so it merges with it even though another callback was queued in
    // between.
    pipeline().WriteData(IOProcessType::QUEST, SaveCallback::Bind(&recorder, &Recorder::OnA));
    pipeline().WriteData(IOProcessType::MONEY, nullptr);
    pipeline().ReadData(IOProcessType::MONEY, nullptr);
    pipeline().WriteData(IOProcessType::MONEY, nullptr);
    // Six requests leave four entries: QUEST with A, QUEST with B, the MONEY write and the MONEY
    // read. The last MONEY write joins the earlier one across the read, so a merged request keeps
    // the older place.
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 4);
    pipeline().SetActive(true);
    EXPECT_EQ(UserWorld::Pump(), 4) << "one queued request per frame";
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(SaveQueueTest, ARequestStartsAtOnceWhenThePipelineIsIdleEvenAheadOfTheQueue)
{
    Recorder recorder{&calls};
    pipeline().SetActive(false);
    pipeline().WriteData(IOProcessType::QUEST, SaveCallback::Bind(&recorder, &Recorder::OnA));
    pipeline().SetActive(true);
    // Nothing is running, so this request goes out inside the call, while the older one waits for
    // the next Update. Callers cannot count on strict order between queued and direct requests.
    pipeline().WriteData(IOProcessType::QUEST, SaveCallback::Bind(&recorder, &Recorder::OnB));
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1);
    pipeline().Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
}

TEST_F(SaveQueueTest, ReadDataAllStartsTheCardGroupsAndSendsTheRestOnePerFrameInTypeOrder)
{
    pipeline().SetActive(false);
    pipeline().ReadDataAll();
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 8);
    pipeline().SetActive(true);

    std::vector<IOProcessType> expected;
    for (int frame = 0; frame < 8; ++frame)
    {
        pipeline().Update();
        // The list grows by one type a frame, so after frame 2 exactly types 0, 1 and 2 must have
        // started.
        expected.push_back(static_cast<IOProcessType>(frame));
        EXPECT_EQ(ReadStarted(), expected) << "frame " << frame;
    }
    // The first read grants the default deck, whose write joined the queue behind the reads.
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 1);
}

TEST_F(SaveQueueTest, ReadDataAllWhileIdleStartsCardGroupsAtOnce)
{
    pipeline().ReadDataAll();
    EXPECT_EQ(ReadStarted(), (std::vector<IOProcessType>{IOProcessType::CARD_GROUP}));
    // The card-group read completed at once; the other seven and the grant's write wait in the queue.
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 8);
    UserWorld::Pump();
    EXPECT_EQ(ReadStarted().size(), 8u);
}

TEST_F(SaveQueueTest, TimeConditionsAreTrueBeforeTheFirstRunAndFalseJustAfter)
{
    EXPECT_TRUE(pipeline().IsConditionReadByTime(IOProcessType::RANK, 120));
    EXPECT_TRUE(pipeline().IsConditionWriteByTime(IOProcessType::RANK, 120));
    pipeline().ReadData(IOProcessType::RANK, nullptr);
    EXPECT_FALSE(pipeline().IsConditionReadByTime(IOProcessType::RANK, 120));
    // Read and write times are kept apart, so the read above does not affect the write condition.
    EXPECT_TRUE(pipeline().IsConditionWriteByTime(IOProcessType::RANK, 120));
    // A type without a record is never due, even with an interval of 0.
    EXPECT_FALSE(pipeline().IsConditionReadByTime(IOProcessType::NONE, 0));
}

TEST_F(SaveQueueTest, TheOverlayIsHiddenOnlyWhenTheQueueIsEmptyAndThePipelineOn)
{
    pipeline().WriteData(IOProcessType::MONEY, nullptr);
    EXPECT_EQ(shown, 1);
    // The idle pipeline ran the write within the call, so the overlay was shown and hidden again
    // by now.
    EXPECT_EQ(hidden, 1);

    pipeline().SetActive(false);
    pipeline().WriteData(IOProcessType::MONEY, nullptr);
    pipeline().WriteData(IOProcessType::MISSION, nullptr);
    pipeline().SetActive(true);
    pipeline().Update();
    // Each request that starts shows the overlay again, whether or not it was hidden in between.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1) << "MISSION is still queued";
    pipeline().Update();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hidden, 2);
}

TEST_F(SaveQueueTest, RequestsForNoRecordDoNothing)
{
    Recorder recorder{&calls};
    // NONE and MAX lie outside the real types. Such a request is dropped without running its
    // callback, so a caller must not wait for one.
    pipeline().WriteData(IOProcessType::NONE, SaveCallback::Bind(&recorder, &Recorder::OnA));
    pipeline().ReadData(IOProcessType::MAX, SaveCallback::Bind(&recorder, &Recorder::OnA));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shown, 0);
}

TEST_F(SaveQueueTest, UnInitializeDropsTheQueueAndReturnsItsEntriesToThePool)
{
    // The pool may hold entries from earlier work, so the checks compare with this count and not
    // with fixed numbers.
    const int stored = ObjectPoolManager::GetStoredObjCount<IOProcessManager::WaitingData>();
    pipeline().SetActive(false);
    pipeline().WriteData(IOProcessType::MONEY, nullptr);
    pipeline().WriteData(IOProcessType::MAIL, nullptr);
    // Each queued request borrows one entry from the pool, and two different types cannot merge.
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<IOProcessManager::WaitingData>(), stored - 2);
    pipeline().UnInitialize();
    EXPECT_EQ(ObjectPoolManager::GetStoredObjCount<IOProcessManager::WaitingData>(), stored);
    EXPECT_EQ(pipeline().GetWaitingQueCount(), 0);
    EXPECT_FALSE(pipeline().isActive());
    // UnInitialize also switches the pipeline off; Initialize turns it on again without a call to
    // SetActive.
    pipeline().Initialize();
    EXPECT_TRUE(pipeline().isActive());
}

} // namespace
} // namespace mf::test
