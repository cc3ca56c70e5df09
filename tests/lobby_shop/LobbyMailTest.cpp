/*
 * Drives the mail menu through the lobby fixture. Each test fills the user's mailbox, shows the
 * layer, lets two frames run and then reads the list, the count label and the row views. Rows are
 * found through the scroll view, so the view bound to an entry is checked as well as the list
 * behind it. Mails are received by a row's button event and by a tap at the button's position, and
 * the gem balance tells whether something was paid out.
 */
#include "LobbyShopFixture.h"
#include "lobby/UILobbyMailItemView.h"
#include "tables/ConstTable.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "ui/UIManager.h"

namespace mf::test
{

namespace
{

std::string CountText(int rows_)
{
    return std::to_string(rows_) + "/" +
           std::to_string(TableManager::instance().constTable()->maxMailCount());
}

UILobbyMailItemView* FirstRow(UILayerLobbyMail& layer_)
{
    // A view may be inactive or bound to another index, so both are checked before a row counts as
    // the first one.
    for (UIViewinfo* info : layer_.mailScrollView()->GetViewInfoArray())
        if (auto* row = dynamic_cast<UILobbyMailItemView*>(info->viewBase))
            if (row->GetObject().activeSelf() && row->dataIndex == 0)
                return row;
    return nullptr;
}

} // namespace

TEST_F(LobbyShopTest, TheMailboxShowsOneRowPerUnitAndCountsThem)
{
    // Three units of 2006 and one of 1009 expand to 2006, 2006, 2006, 1009, so index 2 is still
    // the first mail and index 3 the next.
    user().mail().Add(UserMail::Data(2006, 3));
    user().mail().Add(UserMail::Data(1009, 1));
    user().mail().Add(UserMail::Data(2005, 0)); // nothing left in it: no row
    UIManager::instance().ShowLayer(UILayerType::LOBBY_MAIL);
    Frames(2);
    ASSERT_EQ(mailLayer->mailList().size(), 4u);
    EXPECT_EQ(mailLayer->mailList()[0], 2006);
    EXPECT_EQ(mailLayer->mailList()[2], 2006);
    EXPECT_EQ(mailLayer->mailList()[3], 1009);
    EXPECT_EQ(mailLayer->mailCountLabel()->text(), CountText(4));
    EXPECT_FALSE(mailLayer->allReceiveButtonView()->IsActive());
    UILobbyMailItemView* row = FirstRow(*mailLayer);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->descriptionLabel()->text(),
              StringTable::Get(TableManager::instance().rewardTable()->GetInfo(2006)->content()));
}

TEST_F(LobbyShopTest, ReceivingAMailGrantsItOnceAndRemovesTheRow)
{
    user().mail().Add(UserMail::Data(2006, 2)); // 100 gems each
    UIManager::instance().ShowLayer(UILayerType::LOBBY_MAIL);
    Frames(2);
    const int gems = user().money().gem();

    // Mail arriving while the menu is open may move the entries the rows showed.
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008})
        user().mail().Add(UserMail::Data(id, 0));
    UILobbyMailItemView* row = FirstRow(*mailLayer);
    ASSERT_NE(row, nullptr);
    UserMail::Data* entry = user().mail().Find(2006);
    row->rewardButtonView()->button()->onClick().Invoke();
    Frames(2);
    // One press takes one unit: the count goes from 2 to 1 and the gems rise by 100, not 200.
    EXPECT_EQ(user().money().gem(), gems + 100);
    EXPECT_EQ(user().mail().Find(2006)->count, 1);
    EXPECT_EQ(mailLayer->mailList().size(), 1u);
    EXPECT_EQ(mailLayer->mailCountLabel()->text(), CountText(1));

    // The last one, tapped on screen; then a stale press of a row from before gives nothing more.
    row = FirstRow(*mailLayer);
    ASSERT_NE(row, nullptr);
    const engine::Vector3 button = row->rewardButtonView()->GetObject().position();
    TapWorld(button);
    EXPECT_EQ(user().money().gem(), gems + 200);
    EXPECT_TRUE(mailLayer->mailList().empty());
    EXPECT_EQ(mailLayer->mailCountLabel()->text(), CountText(0));
    mailLayer->OnReceiveMail(entry);
    Frames(2);
    EXPECT_EQ(user().money().gem(), gems + 200);
}

} // namespace mf::test
