// Coupons created with the admin command, redeemed from the options, and the operators' mail.
#include "ServerTestSupport.h"
#include "app/OptionManager.h"
#include "server/CouponOptions.h"
#include "tables/StringTable.h"

#include <fstream>

namespace mf::test
{
namespace
{

class CouponMailTest : public ServerTest
{
protected:
    void _PrepareService() override
    {
        const std::string csv = _service->dataDir() + "/coupon_reward.csv";
        std::ofstream(csv) << "RewardID,Serverid,Text\n101,7,five hundred gold\n0,8,broken row\n";
        _service->Admin({"upload-chart", "--name", "CouponReward", "--file", csv});
        _service->Admin({"create-coupon", "--code", "WELCOME-2026", "--uuid", "7", "--title", "Welcome"});
        _service->Admin({"create-coupon", "--code", "NO-REWARD", "--uuid", "99", "--title", "Nothing"});
    }

    void RefreshCoupons()
    {
        ASSERT_TRUE(_coupon.ResetCoupon(&_couponList));
        ASSERT_TRUE(world().RunUntil([&] { return !_coupon.isRefreshing(); }));
    }

    // The popups the use opened.
    std::vector<std::string> Use(const std::string& code_)
    {
        const size_t before = world().ui().popups.size();
        _coupon.UseCoupon(code_);
        const int hidden = world().ui().waitingHidden;
        EXPECT_TRUE(world().RunUntil([&] { return world().ui().waitingHidden > hidden; }));
        world().Settle();
        return {world().ui().popups.begin() + static_cast<long>(before), world().ui().popups.end()};
    }

    int MailCount(int id_)
    {
        return world().user().mail().Find(id_) ? world().user().mail().Find(id_)->count : 0;
    }

    CouponOptions _coupon;
    std::vector<std::string> _couponList{"stale"};
};

TEST_F(CouponMailTest, ACouponIsRedeemedOnceAndItsRewardArrivesAsMail)
{
    EXPECT_FALSE(_coupon.ResetCoupon(&_couponList)) << "nothing happens before the sign-in";
    _coupon.UseCoupon("WELCOME-2026");
    EXPECT_EQ(world().manager().commandCount(), 0);

    ASSERT_TRUE(world().SignInWithGamesService());
    RefreshCoupons();
    EXPECT_EQ(world().ui().waitingShown, world().ui().waitingHidden);
    EXPECT_TRUE(_couponList.empty()) << "the refresh starts from an empty list";
    EXPECT_EQ(OptionManager::instance().couponList(), (std::vector<std::string>{"7", "99"}));
    ASSERT_NE(world().manager().chart().GetRewardData(7), nullptr);
    EXPECT_EQ(world().manager().chart().GetRewardData(7)->rewardID, 101);
    EXPECT_EQ(world().manager().chart().rewardList().size(), 1u);
    EXPECT_FALSE(_coupon.ResetCoupon(&_couponList)) << "a second visit within 10 minutes refreshes nothing";

    const std::string added = StringTable::Get(StringTable::ID::POPUP_MESSAGE_ADD_MAIL);
    const std::string invalid = StringTable::Get(StringTable::ID::POPUP_MESSAGE_INVALID_COUPON_NUMBER);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(Use("WELCOME-2026"), std::vector<std::string>{added});
    EXPECT_EQ(MailCount(101), 1);

    EXPECT_EQ(Use("WELCOME-2026"), (std::vector<std::string>{"Server Error (1, 409)", invalid}));
    EXPECT_EQ(Use("NO-SUCH-CODE"), (std::vector<std::string>{"Coupon error (404)", invalid}));
    EXPECT_EQ(MailCount(101), 1);

    // A coupon without a reward row grants nothing and still says the mail was added.
    EXPECT_EQ(Use("NO-REWARD"), std::vector<std::string>{added});
    EXPECT_EQ(world().user().mail().GetMailCount(), 1);

    // The mail box went out as a row and comes back.
    world().Restart();
    ASSERT_TRUE(world().SignInWithGamesService());
    IOProcessManager::instance().ReadData(IOProcessType::MAIL, nullptr);
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(MailCount(101), 1);
}

TEST_F(CouponMailTest, OperatorMailArrivesAtTheNextMailReadAndIsKept)
{
    ASSERT_TRUE(world().SignInWithGamesService());
    IOProcessManager::instance().ReadData(IOProcessType::MAIL, nullptr);
    ASSERT_TRUE(world().Settle());
    ASSERT_EQ(MailCount(102), 0) << "a new player on a new service has no mail";

    // Two posts of the same reward add up in one entry.
    service().Admin({"post-mail", "--idx", "102", "--count", "2", "--title", "Gems"});
    service().Admin({"post-mail", "--idx", "102", "--count", "3", "--title", "More gems"});
    IOProcessManager::instance().ReadData(IOProcessType::MAIL, nullptr);
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(MailCount(102), 5);
    EXPECT_TRUE(world().ui().popups.empty());

    // Each post reaches a player once; the box was saved at once, so the next run has it.
    world().Restart();
    ASSERT_TRUE(world().SignInWithGamesService());
    IOProcessManager::instance().ReadData(IOProcessType::MAIL, nullptr);
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(MailCount(102), 5);

    // Receiving every mail empties the box: its row is deleted.
    while (UserMail::Data* entry = world().user().mail().Find(102))
    {
        if (entry->count <= 0)
            break;
        world().user().mail().ReceiveMail(*entry);
        ASSERT_TRUE(world().Settle());
    }
    for (const auto& [id, data] : world().user().mail().dataDic())
        EXPECT_LE(data.count, 0) << id;
    EXPECT_TRUE(ReadRows(world(), "mail").empty());
    EXPECT_EQ(world().user().money().gem(), 5 * 30);
}

TEST_F(CouponMailTest, TheMailListRoutineLoadsThenCollectsAndSaves)
{
    ASSERT_TRUE(world().SignInWithGamesService());
    service().Admin({"post-mail", "--idx", "101", "--count", "1", "--title", "Gold"});
    bool ended = false;
    world().Run(world().manager().RequestMailList(&world().user().mail(), [&] { ended = true; }));
    EXPECT_TRUE(ended);
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(MailCount(101), 1);
    EXPECT_FALSE(world().user().mail().inDate().empty()) << "the mail that arrived was saved as a row";

    // Failed steps do not stop it.
    service().Stop();
    ended = false;
    world().Run(world().manager().RequestMailList(&world().user().mail(), [&] { ended = true; }));
    EXPECT_TRUE(ended);
    EXPECT_EQ(world().ui().popups, (std::vector<std::string>{"Server Error (3, 0)", "Server Error (9, 0)"}));
    ASSERT_TRUE(service().Start());
}

// A new player has no mail row yet: a mail write waiting in the save pipeline and the mail list's own
// save of the arrived mail make one row between them, holding both.
TEST_F(CouponMailTest, TheMailListAndAQueuedMailWriteMakeOneRow)
{
    ASSERT_TRUE(world().SignInWithGamesService());
    ASSERT_TRUE(world().Settle());
    ASSERT_TRUE(ReadRows(world(), "mail").empty());
    ASSERT_TRUE(world().user().mail().inDate().empty());
    service().Admin({"post-mail", "--idx", "101", "--count", "1", "--title", "Gold"});
    // The pipeline holds its write until the operator mail has arrived, then sends it in that frame,
    // while the mail list's save of the arrived mail is on its way too.
    IOProcessManager& pipeline = IOProcessManager::instance();
    pipeline.SetActive(false);
    world().user().mail().Add(UserMail::Data(102, 2));
    world().onFrame = [&]
    {
        if (MailCount(101) > 0)
            pipeline.SetActive(true);
    };
    bool ended = false;
    world().Run(world().manager().RequestMailList(&world().user().mail(), [&] { ended = true; }));
    world().onFrame = nullptr;
    pipeline.SetActive(true);
    EXPECT_TRUE(ended);
    ASSERT_TRUE(world().Settle());
    const boost::json::array rows = ReadRows(world(), "mail");
    EXPECT_EQ(rows.size(), 1u);

    world().Restart();
    ASSERT_TRUE(world().SignInWithGamesService());
    IOProcessManager::instance().ReadData(IOProcessType::MAIL, nullptr);
    ASSERT_TRUE(world().Settle());
    EXPECT_EQ(MailCount(101), 1);
    EXPECT_EQ(MailCount(102), 2);
}

} // namespace
} // namespace mf::test
