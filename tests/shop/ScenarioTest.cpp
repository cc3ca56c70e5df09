// The whole loop headless: buy a gem item with gold and the ads-removal package, watch a rewarded ad,
// reach wave 5 in a ranking battle, claim the wave quest; after a restart everything is as it was.
// Once with local preferences, once signed in, with the records on the backend's data tables (here an
// in-memory stand-in behind the same command seam the backend's command layer fills).
#include "ShopQuestWorld.h"
#include "user/GameDataBackend.h"

#include <boost/json/serialize.hpp>
#include <deque>

namespace mf::test
{
namespace
{

// One row per table, columns in the typed form the backend answers with; answers come a frame later.
class MemoryBackend final : public IGameDataBackend
{
public:
    // The double registers itself as the current backend while it lives and unregisters in its
    // destructor, so it has to be destroyed after the managers that may still call it.
    MemoryBackend() { GameDataBackend::Set(this); }
    ~MemoryBackend() override { GameDataBackend::Set(nullptr); }

    // Columns are merged into the table's single row instead of replacing it, so a save that
    // carries only one item's column leaves the columns of earlier saves in place. The row id
    // passed in is ignored because a table has one row here.
    void SaveRow(DataTableType table_, const std::string& /*inDate_*/, boost::json::object param_,
                 std::function<void(bool, std::string)> done_) override
    {
        boost::json::object& row = _rows[table_];
        for (auto& [key, value] : param_)
            row[key] = Typed(value);
        ++saves;
        // The id comes from the table's enum value, so LoadRows reports the same id for the row
        // that the save answered with.
        const std::string id = "row-" + std::to_string(static_cast<int>(table_));
        _answers.push_back([done_, id]() { done_(true, id); });
    }
    void LoadRows(DataTableType table_, std::function<void(bool, boost::json::array)> done_) override
    {
        // A table that was never saved answers with success and an empty array, which is how a
        // first run sees it, not with a failure.
        boost::json::array rows;
        if (const auto found = _rows.find(table_); found != _rows.end())
        {
            // The row is copied before inDate is added, so the stored row, and what Row() prints,
            // holds saved columns only.
            boost::json::object row = found->second;
            row["inDate"] = boost::json::object{{"S", "row-" + std::to_string(static_cast<int>(table_))}};
            rows.push_back(std::move(row));
        }
        _answers.push_back([done_, rows]() { done_(true, rows); });
    }
    void DeleteRow(DataTableType table_, const std::string&, std::function<void(bool)> done_) override
    {
        _rows.erase(table_);
        _answers.push_back([done_]() { done_(true); });
    }
    void CollectAdministratorMail(std::function<void(bool, bool)> done_) override
    {
        _answers.push_back([done_]() { done_(true, false); });
    }
    void UpdateRank(std::function<void(bool)> done_) override
    {
        _answers.push_back([done_]() { done_(true); });
    }
    void LoadRank(std::function<void(bool, int, int)> done_) override
    {
        _answers.push_back([done_]() { done_(true, 0, 0); });
    }

    void Deliver()
    {
        // The queue is swapped out before it is run. An answer may call the backend again, and its
        // new answer then lands in _answers for the next Deliver instead of changing the deque
        // being walked.
        std::deque<std::function<void()>> due;
        due.swap(_answers);
        for (auto& answer : due)
            answer();
    }
    std::string Row(DataTableType table_) const
    {
        const auto found = _rows.find(table_);
        return found != _rows.end() ? boost::json::serialize(found->second) : "";
    }

    int saves = 0;

private:
    // Wraps a plain value in its type tag, recursing through objects, with numbers and booleans
    // written as text. For example {"packageID":1001,"packagePurchase":true} becomes
    // {"M":{"packageID":{"N":"1001"},"packagePurchase":{"BOOL":"true"}}}.
    static boost::json::value Typed(const boost::json::value& value_)
    {
        if (value_.is_bool())
            return boost::json::object{{"BOOL", value_.as_bool() ? "true" : "false"}};
        if (value_.is_int64())
            return boost::json::object{{"N", std::to_string(value_.as_int64())}};
        if (value_.is_object())
        {
            boost::json::object map;
            for (const auto& [key, inner] : value_.as_object())
                map[key] = Typed(inner);
            return boost::json::object{{"M", map}};
        }
        return boost::json::object{{"S", value_.is_string() ? value_.as_string() : ""}};
    }

    std::map<DataTableType, boost::json::object> _rows;
    std::deque<std::function<void()>> _answers;
};

// The state that has to survive a restart. The defaulted comparison covers each member, so a field
// added here is checked by the test as soon as Take fills it.
struct Snapshot
{
    int gold = 0;
    int gem = 0;
    std::vector<std::pair<int, int>> mail;
    bool adsRemoved = false;
    int adsLeft = 0;
    std::string adsTime;
    std::vector<std::pair<QuestStateType, int>> quests;

    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print both snapshots
// when the comparison after the restart fails.
void PrintTo(const Snapshot& s_, std::ostream* out_)
{
    *out_ << "gold " << s_.gold << " gem " << s_.gem << " mail";
    for (const auto& [id, count] : s_.mail)
        *out_ << " " << id << "x" << count;
    *out_ << " adsRemoved " << s_.adsRemoved << " adsLeft " << s_.adsLeft << " at " << s_.adsTime
          << " quests";
    for (const auto& [state, count] : s_.quests)
        *out_ << " " << static_cast<int>(state) << "/" << count;
}

// The parameter is true for the signed-in run, in which the records go through MemoryBackend.
class ScenarioTest : public ShopQuestFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // The base starts the world not signed in. The flag is applied while the user manager
        // starts, so the signed-in run sets it and the frame hook first and then restarts, which
        // also enters the lobby.
        ShopQuestFixture::SetUp();
        if (!GetParam())
            return;
        backend = std::make_unique<MemoryBackend>();
        world().signedIn = true;
        world().onFrame = [this]()
        {
            backend->Deliver();
        };
        world().Restart();
    }
    void TearDown() override
    {
        // The world goes first, while the backend it may call and the frame hook's target still
        // exist. In the local run the backend is null and the reset does nothing.
        ShopQuestFixture::TearDown();
        backend.reset();
    }

    Snapshot Take()
    {
        Snapshot snapshot;
        snapshot.gold = user().money().gold();
        snapshot.gem = user().money().gem();
        for (const auto& [id, data] : user().mail().dataDic())
        {
            // An entry with a count of 0 is the same as no mail, so it must not make two snapshots
            // differ.
            if (data.count > 0)
                snapshot.mail.emplace_back(id, data.count);
        }
        snapshot.adsRemoved = shop().GetShopData(1001)->purchase;
        snapshot.adsLeft = ads().rewardCount();
        snapshot.adsTime = AdsManager::FormatTime(ads().data().lastRewardReceiveUtcTime);
        // A complete quest's count means nothing any more; its record keeps only the completion.
        for (int id : {1, 2, 3})
        {
            const QuestData* quest = quests().GetQuest(id);
            snapshot.quests.emplace_back(
                quest->stateType, quest->stateType == QuestStateType::COMPLETE ? 0 : quest->currentCount);
        }
        return snapshot;
    }

    std::optional<BuyResultType> Buy(int shopID_)
    {
        // The result stays empty if no answer came while pumping, which no comparison with SUCCESS
        // can accept.
        std::optional<BuyResultType> result;
        shop().BuyItemProcess(shop().GetShopData(shopID_),
                              [&result](ShopData*, BuyResultType result_) { result = result_; });
        world().Pump();
        return result;
    }

    std::unique_ptr<MemoryBackend> backend;
};

TEST_P(ScenarioTest, EverythingComesBackAfterARestart)
{
    // The signed-in run has already entered the lobby through Restart in SetUp.
    if (!GetParam())
        world().EnterLobby();
    user().money().AddGold(1000);
    world().Pump();

    ASSERT_EQ(Buy(1301), BuyResultType::SUCCESS);
    ASSERT_EQ(Buy(1001), BuyResultType::SUCCESS);
    // 1000 gold less 200 for item 1301; the package 1001 has a price of 0.
    EXPECT_EQ(user().money().gold(), 800);

    bool paid = false;
    ads().WatchRewardedAd([&paid](bool paid_) { paid = paid_; });
    world().Frames(TestAds::delay * 60 + 5);
    world().Pump();
    ASSERT_TRUE(paid);

    world().LoadScene("GameScene");
    // Wave 5 is what quest 1 asks for. Quest 2 needs wave 10, so it must only be opened by quest
    // 1's completion, not finished along with it.
    user().mission().ClearGameWave(5);
    quests().TriggerQuest(QuestTaskType::WAVE_MISSION_CLEAR);
    world().Frames(3);
    world().LoadScene("LobbyScene");
    world().Pump();
    ASSERT_EQ(quests().GetQuest(1)->stateType, QuestStateType::REWARD);
    quests().RequestUpdateComplete(1, nullptr);
    world().Pump();
    world().Frames(3);

    // Reward 102 comes once from item 1301 and once from quest 1; reward 104 comes once from the
    // package and once from the ad's box 901, which gives it on every roll.
    const Snapshot before = Take();
    EXPECT_EQ(before.mail, (std::vector<std::pair<int, int>>{{102, 2}, {104, 2}}))
        << "the gem item, the package, the ad and the quest all went to the mail box";
    // Three ads a day, less the one just watched.
    EXPECT_EQ(before.adsLeft, 2);
    EXPECT_EQ(before.quests[0].first, QuestStateType::COMPLETE);
    EXPECT_EQ(before.quests[1].first, QuestStateType::PROGRESS);
    // Shows that the signed-in run really stored its records in the backend's rows; otherwise the
    // comparison below could pass on local data alone.
    if (backend)
    {
        EXPECT_NE(backend->Row(DataTableType::Purchase).find("package_1001"), std::string::npos);
        EXPECT_NE(backend->Row(DataTableType::Quest).find("quest_1"), std::string::npos);
    }

    // The backend belongs to the fixture, not to the world, so its rows outlive the restart just
    // as the preference folder does.
    world().Restart();
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(LocalAndSignedIn, ScenarioTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info_)
                         { return info_.param ? "SignedIn" : "Local"; });

} // namespace
} // namespace mf::test
