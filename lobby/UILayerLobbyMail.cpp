/*
 * Builds the mail screen and feeds its recycled rows from a flat list of reward ids. ResetData
 * refills that list from the local user's mailbox, then resets the scroll view, which asks for the
 * row count and has rows filled through _OnUpdateItem. A click goes from the row's current index
 * through _OnClickRow to OnReceiveMail, which receives from the matching entry and rebuilds
 * everything. Mailbox entries are looked up again at each step, as no pointer to one is kept
 * between calls.
 */
#include "lobby/UILayerLobbyMail.h"

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/core/Object.h"
#include "lobby/UILobbyMailItemView.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/ScrollView.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"
#include "ui/UISimpleLabelView.h"
#include "user/UserManager.h"

namespace mf
{

namespace
{

// Moves the whole body down by 44; the frame, header and list are its children and keep their
// places relative to each other.
constexpr float BODY_Y = -44;
constexpr float FRAME_WIDTH = 1040;
constexpr float FRAME_HEIGHT = 580;
constexpr float LIST_WIDTH = 960;
constexpr float LIST_HEIGHT = 420;

// Null while there is no local user, so each caller tests the result. It is fetched anew for each
// operation instead of being stored.
UserMail* Mailbox()
{
    UserLocal* user = UserManager::instance().localUser();
    return user != nullptr ? &user->mail() : nullptr;
}

} // namespace

// Returns null when the layer's object can't be made. The texts start empty here and are filled by
// _OnRefresh.
UILayerLobbyMail* UILayerLobbyMail::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyMailLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyMail>();

    engine::Object* body = UIBuilder::Object("Body", object, {0, BODY_Y, 0});
    // Depths rise from the frame at 0 and the shelf at 1 to the header's backgrounds at 2 and its
    // texts at 3, which keeps the texts on top.
    UIBuilder::Sprite(*UIBuilder::Object("Frame", body), "common_panel", FRAME_WIDTH, FRAME_HEIGHT)
        ->SetDepth(0);
    // Shares the list's -28 offset and is 24 larger both ways, which leaves a border of 12 on each
    // side of the rows.
    UIBuilder::Sprite(*UIBuilder::Object("Shelf", body, {0, -28, 0}), "Panel_Dark", LIST_WIDTH + 24,
                      LIST_HEIGHT + 24)
        ->SetDepth(1);
    // 580 / 2 - 46 = 244, the line shared by the banner, the counter and the receive-all button.
    const float headerY = FRAME_HEIGHT / 2 - 46;
    engine::Object* banner = UIBuilder::Object("Banner", body, {-FRAME_WIDTH / 2 + 200, headerY, 0});
    UIBuilder::Sprite(*banner, "Btn_Teal", 320, 64)->SetDepth(2);
    toolkit::Label* title =
        UIBuilder::Label(*UIBuilder::Object("Title", banner), "", 32, 290, 48, UIColors::WHITE);
    title->SetAlignment(toolkit::Alignment::CENTER);
    title->SetMultiLine(false);
    title->SetDepth(3);
    layer->_titleNameLabel = title;
    engine::Object* counter = UIBuilder::Object("Count", body, {FRAME_WIDTH / 2 - 130, headerY, 0});
    UIBuilder::Sprite(*counter, "common_slot", 180, 56, toolkit::SpriteType::SLICED, UIColors::INK)
        ->SetDepth(2);
    toolkit::Label* count =
        UIBuilder::Label(*UIBuilder::Object("Label", counter), "", 30, 160, 44, UIColors::GOLD);
    count->SetAlignment(toolkit::Alignment::CENTER);
    count->SetMultiLine(false);
    count->SetDepth(3);
    layer->_mailCountLabel = count;
    // Centred at 520 - 370 = 150 and 200 wide, it ends at 250; the counter, centred at 390 and 180
    // wide, begins at 300.
    UISimpleLabelView* all = UIBuilder::Button(body, "AllReceive", "", {FRAME_WIDTH / 2 - 370, headerY, 0},
                                               200, 60, UIColors::GOLD);
    all->mainSprite()->SetDepth(2);
    all->label()->SetDepth(3);
    layer->_allReceiveButtonView = all;

    engine::Object* listObject = UIBuilder::Object("MailList", body, {0, -28, 0});
    auto* panel = listObject->AddComponent<UIPanelExtension>();
    panel->SetClipping(toolkit::Clipping::SOFT_CLIP);
    panel->SetBaseClipRegion({0, 0, LIST_WIDTH, LIST_HEIGHT});
    panel->SetClipSoftness({0, 6});
    auto* scroll = listObject->AddComponent<toolkit::ScrollView>();
    scroll->SetMovement(toolkit::Movement::VERTICAL);
    scroll->SetDisableDragIfFits(true);
    auto* reuse = listObject->AddComponent<UIReuseScrollView>();
    reuse->itemPaddingDistance = {0, 12};
    reuse->customAddBoundSize = {0, 12};
    layer->_mailScrollView = reuse;
    return layer;
}

void UILayerLobbyMail::_Initialize()
{
    _mailList.clear();
    _mailCountSBB.reserve(16);
    if (UIReuseScrollView* list = _mailScrollView.Get())
    {
        // The list pulls its data through these three callbacks: make a row, count the rows, fill
        // a row. The last two read _mailList live, so change _mailList first and reset the view
        // afterwards.
        list->Init(
            [](engine::Object* parent_)
            { return ResourceManager::instance().Instantiate(ResourceTable::ID::LOBBY_MAIL_ITEM, parent_); },
            [this] { return static_cast<int>(_mailList.size()); },
            [this](int index_, UIViewBase* item_) { _OnUpdateItem(index_, item_); });
        int slot = 0;
        for (UIViewinfo* info : list->GetViewInfoArray())
        {
            if (auto* item = dynamic_cast<UILobbyMailItemView*>(info->viewBase))
            {
                item->Initialize();
                // A provisional index; _OnUpdateItem overwrites it when the row is given an entry.
                item->dataIndex = slot;
                // The row's own entry, looked up now: the one the view last showed may have moved.
                item->delegateOnClick = [this, item](UserMail::Data*)
                {
                    // The index is read at the click, not when the handler is made: a row reused
                    // from index 2 for index 9 reports 9.
                    _OnClickRow(item->dataIndex);
                };
            }
            // Counted even when the cast fails, so the slot stays in step with the position in the
            // view array.
            ++slot;
        }
    }
    if (UISimpleLabelView* all = _allReceiveButtonView.Get())
    {
        all->Initialize();
        if (toolkit::Button* button = all->button())
            button->onClick().Add([this] { OnClickAllReceive(); });
    }
}

void UILayerLobbyMail::_UnInitialize()
{
    if (UIReuseScrollView* list = _mailScrollView.Get())
        list->UnInit();
    if (UISimpleLabelView* all = _allReceiveButtonView.Get())
        all->UnInitialize();
    _mailList.clear();
}

// Rebuilds on every activation, so changes made to the mailbox while the layer was hidden show up.
void UILayerLobbyMail::_OnActive()
{
    _mailList.clear();
    ResetData();
    OnRefresh();
}

void UILayerLobbyMail::ResetData()
{
    _mailList.clear();
    if (UserMail* mail = Mailbox(); mail != nullptr && !mail->IsEmpty())
    {
        // Entries 7 with count 2 and 9 with count 1 give the list {7, 7, 9}; a count of 0 or less
        // gives no row.
        for (const auto& [id, entry] : mail->dataDic())
            for (int i = 0; i < entry.count; ++i)
                _mailList.push_back(id);
    }
    // Must follow the filling above, because the view's count callback reads the size of
    // _mailList.
    if (UIReuseScrollView* list = _mailScrollView.Get())
        list->Reset();
    OnRefresh();
}

void UILayerLobbyMail::_OnRefresh()
{
    if (UISimpleLabelView* all = _allReceiveButtonView.Get())
    {
        all->SetText(StringTable::Get(StringTable::ID::MAIL_ALL_RECEIVE));
        all->OnDeactive();
    }
    if (toolkit::Label* title = _titleNameLabel.Get())
        title->SetText(StringTable::Get(StringTable::ID::MAIL_TITLE));
    if (UIReuseScrollView* list = _mailScrollView.Get())
        list->Refresh();
    // Three rows with a limit of 50 read "3/50"; without the constants table the limit shows as 0.
    const ConstTable* constants = TableManager::instance().constTable();
    _mailCountSBB.clear();
    _mailCountSBB.append(std::to_string(_mailList.size()))
        .append("/")
        .append(std::to_string(constants != nullptr ? constants->maxMailCount() : 0));
    if (toolkit::Label* count = _mailCountLabel.Get())
        count->SetText(_mailCountSBB);
}

void UILayerLobbyMail::_OnUpdateItem(int index_, UIViewBase* item_)
{
    // The view may ask for an index the list no longer has; such a row is left as it was.
    if (index_ < 0 || index_ >= static_cast<int>(_mailList.size()))
        return;
    auto* view = dynamic_cast<UILobbyMailItemView*>(item_);
    if (view == nullptr)
        return;
    view->dataIndex = index_;
    UserMail* mail = Mailbox();
    // An id that is no longer in the mailbox, or a missing mailbox, reaches the row as null.
    view->ResetData(mail != nullptr ? mail->Find(_mailList[static_cast<std::size_t>(index_)]) : nullptr);
}

// Turns a row index into an entry by way of its id. The index is checked again because the list
// may have shrunk since the row was filled.
void UILayerLobbyMail::_OnClickRow(int index_)
{
    UserMail* mail = Mailbox();
    if (mail == nullptr || index_ < 0 || index_ >= static_cast<int>(_mailList.size()))
        return;
    OnReceiveMail(mail->Find(_mailList[static_cast<std::size_t>(index_)]));
}

void UILayerLobbyMail::OnReceiveMail(UserMail::Data* data_)
{
    UserMail* mail = Mailbox();
    if (data_ == nullptr || mail == nullptr)
        return;
    // Only an entry still in the box with something left in it: a row from before the last rebuild
    // must not grant again, and its entry may be gone, so it is found by address, not read.
    UserMail::Data* entry = nullptr;
    // The walk gives const entries, so the match is fetched again through Find to get one that
    // ReceiveMail can change. data_ itself is compared and never dereferenced.
    for (const auto& [id, data] : mail->dataDic())
        if (&data == data_)
            entry = mail->Find(id);
    // Nothing to receive: the rebuild drops the outdated row, and no sound is played.
    if (entry == nullptr || entry->count <= 0)
    {
        ResetData();
        return;
    }
    // Don't read the entry after this call; the rebuild below starts again from the mailbox.
    mail->ReceiveMail(*entry);
    // The mailbox asks an open mail layer to reload; rebuilding here as well keeps the rows from
    // pointing at entries a later write may clear.
    ResetData();
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
}

void UILayerLobbyMail::OnClickAllReceive()
{
    if (!_mailList.empty())
        SoundManager::instance().PlaySound(SoundTable::ID::YES);
}

} // namespace mf
