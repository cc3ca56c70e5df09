// The signed-in half of the record processes against a stand-in backend that keeps rows the way the
// data tables do (typed columns, a row id per row) and answers one frame later.
#include "FakeRecordOwners.h"
#include "UserTestSupport.h"
#include "user/GameDataBackend.h"

#include <boost/json/serialize.hpp>
#include <deque>

namespace mf::test
{
namespace
{

// Requests change the rows at once, but their answers wait in a queue until the next Frame. That
// gap lets a test change data while a write is under way. The object registers itself as the
// backend for as long as it lives.
class FakeBackend final : public IGameDataBackend
{
public:
    FakeBackend() { GameDataBackend::Set(this); }
    // Clears the registration so that later tests do not call a destroyed object.
    ~FakeBackend() override { GameDataBackend::Set(nullptr); }

    // An empty row id inserts a row, a known id updates that row, and an unknown id fails. An
    // update touches just the columns it is given and keeps the others.
    void SaveRow(DataTableType table_, const std::string& inDate_, boost::json::object param_,
                 std::function<void(bool, std::string)> done_) override
    {
        // Counted before any failure, so the number shows attempts and not successes.
        ++saves[table_];
        if (unreachable)
            return _Later([done_] { done_(false, {}); });
        boost::json::object* row = _Find(table_, inDate_);
        if (row == nullptr && !inDate_.empty())
            return _Later([done_] { done_(false, {}); });
        if (row == nullptr)
        {
            boost::json::object fresh;
            // The counter is shared by all tables and never goes back, so the first insert
            // anywhere gets row-1 and a deleted id is not used again.
            fresh["inDate"] = boost::json::object{{"S", "row-" + std::to_string(++_nextRow)}};
            // The pointer into the vector holds until the next insert or erase in this table; it
            // is last used before the answer is queued.
            row = &rows[table_].emplace_back(std::move(fresh));
        }
        for (const auto& column : param_)
            (*row)[column.key()] = Typed(column.value());
        // Copied out as a string, since the row may have moved or gone by the time the answer
        // runs.
        const std::string id = (*row)["inDate"].as_object()["S"].as_string().c_str();
        _Later([done_, id] { done_(true, id); });
    }

    // The answer is a copy of the rows as they are now, so later saves do not change it. The
    // unreachable switch does not affect loading.
    void LoadRows(DataTableType table_, std::function<void(bool, boost::json::array)> done_) override
    {
        boost::json::array answer;
        for (const boost::json::object& row : rows[table_])
            answer.push_back(row);
        _Later([done_, answer] { done_(true, answer); });
    }

    void DeleteRow(DataTableType table_, const std::string& inDate_, std::function<void(bool)> done_) override
    {
        std::vector<boost::json::object>& list = rows[table_];
        const auto before = list.size();
        std::erase_if(list, [&inDate_](const boost::json::object& row_)
                      { return row_.at("inDate").at("S").as_string() == inDate_; });
        // Reports false when no row had the id.
        const bool deleted = list.size() != before;
        _Later([done_, deleted] { done_(deleted); });
    }

    void CollectAdministratorMail(std::function<void(bool, bool)> done_) override
    {
        _Later([done_] { done_(true, false); });
    }
    void UpdateRank(std::function<void(bool)> done_) override
    {
        _Later([done_] { done_(true); });
    }
    // Fixed values; the score of 321 is what the first test expects to find in the user's rank.
    void LoadRank(std::function<void(bool, int, int)> done_) override
    {
        _Later([done_] { done_(true, 4, 321); });
    }

    // One frame: the answers queued so far arrive, then the pipeline steps.
    void Frame()
    {
        std::deque<std::function<void()>> due;
        // Swapping the queue out first means that an answer which starts a new request adds to the
        // next frame, and does not grow the list being walked.
        due.swap(_pending);
        for (auto& answer : due)
            answer();
        // Runs after the answers, so the pipeline can react to them in the same frame.
        IOProcessManager::instance().Update();
    }
    // Runs frames until no answer is pending and the pipeline neither waits nor has requests
    // queued. The limit of 200 frames turns an endless retry into a failed check instead of a
    // hang.
    void Settle()
    {
        for (int i = 0;
             i < 200 && (!_pending.empty() || IOProcessManager::instance().IsWaitingForResponse() ||
                         IOProcessManager::instance().GetWaitingQueCount() > 0);
             ++i)
            Frame();
    }

    // Wraps a value in its column type: 50 becomes {"N":"50"}, with the number as text. Objects
    // are wrapped entry by entry, so a deck column nests as M, then the member, then N.
    static boost::json::value Typed(const boost::json::value& value_)
    {
        if (value_.is_bool())
            return boost::json::object{{"BOOL", value_.as_bool()}};
        if (value_.is_int64())
            return boost::json::object{{"N", std::to_string(value_.as_int64())}};
        if (value_.is_string())
            return boost::json::object{{"S", value_.as_string()}};
        // Whatever is not a Boolean, an integer or a string is taken to be an object.
        boost::json::object map;
        for (const auto& entry : value_.as_object())
            map[entry.key()] = Typed(entry.value());
        return boost::json::object{{"M", map}};
    }

    std::map<DataTableType, std::vector<boost::json::object>> rows;
    std::map<DataTableType, int> saves;
    // Every save fails, as when the service has stopped.
    bool unreachable = false;

private:
    // The pointer is null when the id is empty or unknown, and goes stale once the table's list
    // changes.
    boost::json::object* _Find(DataTableType table_, const std::string& inDate_)
    {
        for (boost::json::object& row : rows[table_])
        {
            if (!inDate_.empty() && row.at("inDate").at("S").as_string() == inDate_)
                return &row;
        }
        return nullptr;
    }
    void _Later(std::function<void()> answer_) { _pending.push_back(std::move(answer_)); }

    std::deque<std::function<void()>> _pending;
    int _nextRow = 0;
};

class SignedInRecordsTest : public UserFixture
{
protected:
    // The sign-in flag is set after the base set-up and before any read, so the requests of these
    // tests go to the backend.
    void SetUp() override
    {
        UserFixture::SetUp();
        user().isLogin(true);
    }
    // Reading just queues the requests; settling delivers their answers.
    void ReadAll()
    {
        pipeline().ReadDataAll();
        backend.Settle();
    }
    // Columns of the first row of a table, without the row id.
    std::vector<std::string> Columns(DataTableType table_)
    {
        std::vector<std::string> names;
        // Taking the front of an empty list would be undefined.
        if (backend.rows[table_].empty())
            return names;
        for (const auto& column : backend.rows[table_].front())
        {
            if (column.key() != "inDate")
                names.emplace_back(column.key());
        }
        // Sorted so that the comparison does not depend on the order in which columns were added.
        std::sort(names.begin(), names.end());
        return names;
    }

    FakeBackend backend;
};

TEST_F(SignedInRecordsTest, ABrandNewAccountGetsTheDefaultDeckInsertedAsOneRow)
{
    ReadAll();
    EXPECT_TRUE(user().firstPlay());
    ASSERT_EQ(backend.rows[DataTableType::Deck].size(), 1u);
    EXPECT_EQ(Columns(DataTableType::Deck),
              (std::vector<std::string>{"deck_1", "deck_2", "deck_5", "deck_6"}));
    // The id from the insert answer is kept for later updates. It is row-1 because no other table
    // inserts a row before the deck does.
    EXPECT_EQ(inventory().inDate(), "row-1");
    EXPECT_TRUE(inventory().GetCardGroup(5)->isSyncIOP());
    EXPECT_EQ(user().rank().score(), 321);
}

TEST_F(SignedInRecordsTest, ALevelledGroupUpdatesOnlyItsColumnAndReadsBack)
{
    ReadAll();
    // Adding pieces starts a write on its own, which carries the row id remembered from the grant.
    inventory().AddCardPieceAmount(6, 3);
    backend.Settle();
    EXPECT_EQ(backend.rows[DataTableType::Deck].size(), 1u) << "an update, not a second row";
    const boost::json::object& column = backend.rows[DataTableType::Deck].front().at("deck_6").as_object();
    EXPECT_EQ(column.at("M").at("pieceAmount").at("N").as_string(), "3");

    // Resets the user data while the fake backend keeps its rows, which gives the state of a new
    // start on the same account.
    UserManager::instance().Initialize();
    user().isLogin(true);
    ReadAll();
    EXPECT_FALSE(user().firstPlay());
    EXPECT_EQ(inventory().GetCardGroup(6)->pieceAmount(), 3);
    EXPECT_TRUE(inventory().GetCardGroup(1)->isOwned());
}

TEST_F(SignedInRecordsTest, AGroupChangedWhileItsWriteIsUnderWayStaysToBeSent)
{
    ReadAll();
    inventory().AddCardPieceAmount(6, 1); // starts a write at once
    inventory().AddCardPieceAmount(6, 1); // changes the group before the answer; queued
    backend.Frame();                      // the first answer arrives
    // The first answer confirms an amount of 1 while the group already holds 2. Marking it as
    // synced now would lose the second piece.
    EXPECT_FALSE(inventory().GetCardGroup(6)->isSyncIOP());
    backend.Settle();
    EXPECT_TRUE(inventory().GetCardGroup(6)->isSyncIOP());
    EXPECT_EQ(
        backend.rows[DataTableType::Deck].front().at("deck_6").at("M").at("pieceAmount").at("N").as_string(),
        "2");
}

// A failed write leaves its process marked as unsaved. The next write that succeeds, of whatever
// process, sends the marked ones again.
TEST_F(SignedInRecordsTest, WhatWasEarnedWhileTheBackendWasAwayIsSentAfterTheNextWriteThatGoesThrough)
{
    ReadAll();
    backend.unreachable = true;
    user().money().AddGold(50);
    user().mission().ClearGameScenario(1, 1);
    backend.Settle();
    EXPECT_TRUE(pipeline().IsUnsaved(IOProcessType::MONEY));
    EXPECT_TRUE(pipeline().IsUnsaved(IOProcessType::MISSION));
    // Failing writes set nothing else off: nothing is sent again while the backend stays away.
    const int moneySaves = backend.saves[DataTableType::Money];
    inventory().AddCardPieceAmount(6, 1);
    backend.Settle();
    EXPECT_EQ(backend.saves[DataTableType::Money], moneySaves);

    backend.unreachable = false;
    // The write of the deck goes through and so triggers the money and mission writes, although
    // neither changed again.
    inventory().AddCardPieceAmount(6, 1);
    backend.Settle();
    EXPECT_FALSE(pipeline().IsUnsaved(IOProcessType::MONEY));
    EXPECT_FALSE(pipeline().IsUnsaved(IOProcessType::MISSION));
    ASSERT_FALSE(backend.rows[DataTableType::Money].empty());
    EXPECT_EQ(boost::json::serialize(backend.rows[DataTableType::Money].front().at("gold")), R"({"N":"50"})");
    ASSERT_FALSE(backend.rows[DataTableType::Mission].empty());

    // Read back as the next start does: nothing was lost.
    UserManager::instance().Initialize();
    user().isLogin(true);
    ReadAll();
    EXPECT_EQ(user().money().gold(), 50);
    EXPECT_EQ(user().mission().clearStage(), 1);
    // One piece was added while the backend was away and one after, so both are in the row.
    EXPECT_EQ(inventory().GetCardGroup(6)->pieceAmount(), 2);
}

TEST_F(SignedInRecordsTest, EmptyingTheMailBoxDeletesItsRowAndTheNextMailInsertsANewOne)
{
    ReadAll();
    user().mail().Add(UserMail::Data(101, 1));
    pipeline().WriteData(IOProcessType::MAIL, nullptr);
    backend.Settle();
    ASSERT_EQ(backend.rows[DataTableType::Mail].size(), 1u);
    // The box is one column in one row, not a row per mail.
    EXPECT_EQ(Columns(DataTableType::Mail), (std::vector<std::string>{"mail"}));
    // Copied, because emptying the box drops the id.
    const std::string firstRow = user().mail().inDate();

    // Receiving the last mail queues the write that finds the box empty and deletes the row.
    user().mail().ReceiveMail(*user().mail().Find(101));
    backend.Settle();
    EXPECT_TRUE(backend.rows[DataTableType::Mail].empty());
    EXPECT_FALSE(user().mail().HasData());

    GameReward reward;
    reward.ResetData(102);
    // Adding a reward queues its own write, unlike adding a single mail above.
    user().mail().Add(&reward);
    backend.Settle();
    ASSERT_EQ(backend.rows[DataTableType::Mail].size(), 1u);
    EXPECT_FALSE(user().mail().inDate().empty());
    // Reusing the old id would make the save fail, since that row is gone.
    EXPECT_NE(user().mail().inDate(), firstRow);
}

TEST_F(SignedInRecordsTest, MoneyMissionAndQuestsRoundTripThroughTheirRows)
{
    FakeOwners owners;
    ReadAll();
    user().money().AddGold(900);
    user().mission().ClearGameScenario(1, 3);
    owners.quests = {{700, 3, false}};
    backend.Settle();
    EXPECT_EQ(boost::json::serialize(backend.rows[DataTableType::Money].front().at("gold")),
              R"({"N":"900"})");

    // The quest row is placed by hand to test reading alone. Boost.JSON turns a braced list of
    // pairs that begin with a string into an object. The second quest has a count but no questID
    // and must be dropped without harming the first.
    backend.rows[DataTableType::Quest].push_back(
        boost::json::object{{"inDate", {{"S", "q1"}}},
                            {"quest_700",
                             {{"M",
                               {{"questID", {{"N", "700"}}},
                                {"questCount", {{"N", "3"}}},
                                {"questComplete", {{"BOOL", false}}}}}}},
                            {"quest_bad", {{"M", {{"questCount", {{"N", "1"}}}}}}}});
    UserManager::instance().Initialize();
    user().isLogin(true);
    ReadAll();
    EXPECT_EQ(user().money().gold(), 900);
    EXPECT_EQ(user().mission().clearStage(), 3);
    // Stage 3 is the last of chapter 1, so clearing it opens the first stage of chapter 2.
    EXPECT_EQ(user().mission().GetMissionProgressType(2, 1), MissionProgressType::OPEN);
    EXPECT_EQ(owners.readQuests, (std::vector<IOPQuestData>{{700, 3, false}}))
        << "entries without an id are skipped";
}

} // namespace
} // namespace mf::test
