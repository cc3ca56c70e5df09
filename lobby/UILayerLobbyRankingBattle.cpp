/*
 * Builds the ranking battle menu out of widgets and keeps it filled. Create makes the object tree
 * and stores handles to the parts, _Initialize connects the recycled list and the start button,
 * and each activation leads to _Fill, either at once or after a rank read has answered. _Fill
 * copies the quest pointers into _questList, sorts them and refreshes the texts. The list's
 * callbacks draw their rows from _questList, so it must be in its final order before the scroll
 * view is reset.
 */
#include "lobby/UILayerLobbyRankingBattle.h"

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "battle/GameManager.h"
#include "lobby/UILobbyRankingBattleRewardItemView.h"
#include "quest/QuestData.h"
#include "quest/QuestManager.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "tables/WorldMapTables.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollView.h"
#include "ui/UIBuilder.h"
#include "ui/UIPanelExtension.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UISimpleLabelView.h"
#include "user/IOProcessManager.h"
#include "user/UserLocal.h"
#include "user/UserManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace mf
{

namespace
{

constexpr int CLICK_SOUND_ID = 1001;
constexpr float LIST_WIDTH = 780;
constexpr float LIST_HEIGHT = 520;
constexpr float LIST_X = 190;
constexpr float LIST_Y = -20;
constexpr float SIDE_X = -400;

// The layer waiting for its rank read; the save queue may answer after the layer is gone.
engine::Handle<UILayerLobbyRankingBattle>& RankReader()
{
    // One slot for the whole program, since the bound callback is a static function that carries
    // no instance. A later activation overwrites it, so an answer goes to the layer that asked
    // last.
    static engine::Handle<UILayerLobbyRankingBattle> reader;
    return reader;
}

// Turns a state into a sort key, where a smaller number means higher in the list. A state without
// a case of its own gets 4 and lands below the completed quests.
int StateOrder(QuestStateType state_)
{
    switch (state_)
    {
    case QuestStateType::REWARD:
        return 0;
    case QuestStateType::PROGRESS:
        return 1;
    case QuestStateType::WAITING:
        return 2;
    case QuestStateType::COMPLETE:
        return 3;
    default:
        return 4;
    }
}

// The pattern comes from the string table, so it can only be checked at run time: "Pending: wave
// {0}" with a score of 12 gives "Pending: wave 12".
std::string PendingText(int score_)
{
    const std::string text = StringTable::Get(UILayerLobbyRankingBattle::PENDING_STRING_ID);
    try
    {
        return fmt::format(fmt::runtime(text), score_);
    }
    catch (const fmt::format_error&)
    {
        // A text with broken placeholders is shown as it stands instead of letting the exception
        // out of the refresh.
        return text;
    }
}

} // namespace

UILayerLobbyRankingBattle* UILayerLobbyRankingBattle::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("LobbyRankingBattleLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerLobbyRankingBattle>();

    // The left column: the battle's name, the player's rank, the start button.
    engine::Object* side = UIBuilder::Object("Side", object, {SIDE_X, 0, 0});
    // Same height and centre as the panel behind the list: both are 540 high around y -20, from
    // 250 down to -290, so the two columns line up.
    UIBuilder::Sprite(*UIBuilder::Object("Back", side, {0, LIST_Y, 0}), "Panel_Dark", 420, LIST_HEIGHT + 20,
                      toolkit::SpriteType::SLICED, UIColors::SEA)
        ->SetDepth(0);
    engine::Object* banner = UIBuilder::Object("NameBanner", side, {0, 170, 0});
    UIBuilder::Sprite(*banner, "common_banner", 400, 84)->SetDepth(1);
    toolkit::Label* name =
        UIBuilder::Label(*UIBuilder::Object("Label", banner), "", 36, 380, 60, UIColors::GOLD);
    name->SetAlignment(toolkit::Alignment::CENTER);
    name->SetMultiLine(false);
    name->SetDepth(2);
    layer->_rankingBattleNameLabel = name;

    engine::Object* rank = UIBuilder::Object("MyRank", side, {0, 10, 0});
    UIBuilder::Sprite(*rank, "Panel_Ranking_Contents", 360, 180)->SetDepth(1);
    toolkit::Label* caption =
        UIBuilder::Label(*UIBuilder::Object("Caption", rank, {0, 50, 0}), "", 30, 320, 44, UIColors::SEA);
    caption->SetAlignment(toolkit::Alignment::CENTER);
    caption->SetMultiLine(false);
    caption->SetDepth(2);
    layer->_myRankLabel = caption;
    toolkit::Label* value = UIBuilder::Label(*UIBuilder::Object("Value", rank, {0, -22, 0}), "",
                                             RANK_FONT_SIZE, 320, 90, UIColors::INK);
    value->SetAlignment(toolkit::Alignment::CENTER);
    value->SetMultiLine(false);
    value->SetDepth(2);
    layer->_myRankValueLabel = value;
    // Below the rank panel: a score counts in the ranking only once its battle has been re-played.
    toolkit::Label* pending =
        UIBuilder::Label(*UIBuilder::Object("Pending", side, {0, -102, 0}), "", 26, 380, 36, UIColors::GOLD);
    // Its box fits between its neighbours: the rank panel ends at 10 - 90 = -80, this line covers
    // -84 to -120, and the start button begins at -180 + 55 = -125.
    pending->SetAlignment(toolkit::Alignment::CENTER);
    pending->SetMultiLine(false);
    pending->SetDepth(2);
    layer->_pendingLabel = pending;

    UISimpleLabelView* start = UIBuilder::Button(side, "Start", "", {0, -180, 0}, 320, 110, UIColors::WHITE);
    if (start != nullptr)
    {
        start->mainSprite()->SetSpriteName("Btn_Green");
        start->button()->SetStateSprite(toolkit::ButtonState::NORMAL, "Btn_Green");
        start->mainSprite()->SetDepth(2);
        start->label()->SetFontSize(44);
        start->label()->SetDepth(3);
    }
    layer->_startView = start;

    // The wave goals, a recycled list that scrolls vertically.
    engine::Object* listBack = UIBuilder::Object("ListBack", object, {LIST_X, LIST_Y, 0});
    UIBuilder::Sprite(*listBack, "Panel_Dark", LIST_WIDTH + 20, LIST_HEIGHT + 20, toolkit::SpriteType::SLICED,
                      UIColors::SEA)
        ->SetDepth(0);
    engine::Object* list = UIBuilder::Object("RankingList", object, {LIST_X, LIST_Y, 0});
    auto* panel = list->AddComponent<UIPanelExtension>();
    panel->SetDepthOffset(1);
    panel->SetClipping(toolkit::Clipping::CLIP);
    panel->SetBaseClipRegion({0, 0, LIST_WIDTH, LIST_HEIGHT});
    list->AddComponent<toolkit::ScrollView>()->SetMovement(toolkit::Movement::VERTICAL);
    auto* scroll = list->AddComponent<UIReuseScrollView>();
    scroll->itemPaddingDistance = {0, 6};
    layer->_rankingScrollView = scroll;
    return layer;
}

void UILayerLobbyRankingBattle::_Initialize()
{
    // Emptied before Init, so that the count callback answers 0 until _Fill has run.
    _questList.clear();
    if (UIReuseScrollView* scroll = _rankingScrollView.Get())
    {
        // The callbacks hold a plain this, so the layer has to outlive their use by the scroll
        // view, which sits on a child of the layer's object.
        scroll->Init([](engine::Object* parent_)
                     { return ResourceManager::instance().Instantiate(LIST_ITEM_RESOURCE_ID, parent_); },
                     [this] { return static_cast<int>(_questList.size()); },
                     [this](int index_, UIViewBase* item_) { _OnUpdateItem(index_, item_); });
        // The views are reused for different rows, so the click handler is bound once per view and
        // receives the quest as an argument instead of remembering one.
        const std::vector<UIViewinfo*> infos = scroll->GetViewInfoArray();
        for (std::size_t i = 0; i < infos.size(); ++i)
        {
            auto* item = dynamic_cast<UILobbyRankingBattleRewardItemView*>(infos[i]->viewBase);
            if (item == nullptr)
                continue;
            item->Initialize();
            item->dataIndex = static_cast<int>(i);
            item->delegateOnClick = [this](QuestData* quest_)
            {
                OnClickAccept(quest_);
            };
        }
    }
    if (UISimpleLabelView* start = _startView.Get())
    {
        start->Initialize();
        if (toolkit::Button* button = start->button())
            button->onClick().Add([this] { OnClickStart(); });
    }
    _waveRankValueSBB.reserve(12);
}

void UILayerLobbyRankingBattle::_OnActive()
{
    IOProcessManager& pipeline = IOProcessManager::instance();
    // When the time check asks for a rank read, filling waits for its answer so that the new rank
    // is shown; otherwise the data already held is used at once.
    if (pipeline.IsConditionReadByTime(IOProcessType::RANK, RANK_READ_INTERVAL_SECONDS))
    {
        // Has to be set before ReadData, or an answer that comes at once would find no layer to
        // fill.
        RankReader() = engine::Handle<UILayerLobbyRankingBattle>(this);
        pipeline.ReadData(IOProcessType::RANK, SaveCallback::Bind(&UILayerLobbyRankingBattle::_OnReadRank));
        return;
    }
    _Fill();
}

void UILayerLobbyRankingBattle::_OnReadRank(bool /*success_*/)
{
    // A failed read fills the list all the same, with the rank as it was.
    if (UILayerLobbyRankingBattle* layer = RankReader().Get())
        layer->_Fill();
}

void UILayerLobbyRankingBattle::_Fill()
{
    _questList.clear();
    // Null entries are left out here, which is why the sort can use the pointers unchecked. A
    // missing container or list gives an empty menu.
    if (const QuestDataContainer* container =
            QuestManager::instance().GetQuestDataContainer(QuestCategoryType::RANKING_BATTLE))
        if (const std::vector<QuestData*>* quests = container->questList())
            for (QuestData* quest : *quests)
                if (quest != nullptr)
                    _questList.push_back(quest);
    // Sorting comes before Reset, as the views are filled by index from this order.
    SortQuestList(_questList);
    if (UIReuseScrollView* scroll = _rankingScrollView.Get())
        scroll->Reset();
    OnRefresh();
}

// The pointers must not be null. For example, quests 3 complete, 2 in progress, 5 claimable and 1
// in progress come out as 5, 1, 2, 3.
void UILayerLobbyRankingBattle::SortQuestList(std::vector<QuestData*>& list_)
{
    std::stable_sort(list_.begin(), list_.end(),
                     [](const QuestData* a_, const QuestData* b_)
                     {
                         const int stateA = StateOrder(a_->stateType);
                         const int stateB = StateOrder(b_->stateType);
                         if (stateA != stateB)
                             return stateA < stateB;
                         return a_->id() < b_->id();
                     });
}

// Redraws what is there without collecting or sorting quests: new quests appear only after the
// next _Fill.
void UILayerLobbyRankingBattle::_OnRefresh()
{
    if (UISimpleLabelView* start = _startView.Get())
        start->SetText(StringTable::Get(START_STRING_ID));
    if (toolkit::Label* label = _rankingBattleNameLabel.Get())
        label->SetText(StringTable::Get(NAME_STRING_ID));
    if (toolkit::Label* label = _myRankLabel.Get())
        label->SetText(StringTable::Get(MY_RANK_STRING_ID));
    if (UIReuseScrollView* scroll = _rankingScrollView.Get())
        scroll->Refresh();
    const UserLocal* user = UserManager::instance().localUser();
    // A missing user counts as rank 0, so both cases show the unranked text. Rank 37 gives "37" in
    // size 72, rank 0 the string in size 40.
    const int rank = user != nullptr ? user->rank().rank() : 0;
    _waveRankValueSBB = rank > 0 ? std::to_string(rank) : StringTable::Get(UNRANKED_STRING_ID);
    if (toolkit::Label* label = _myRankValueLabel.Get())
    {
        label->SetFontSize(rank > 0 ? RANK_FONT_SIZE : UNRANKED_FONT_SIZE);
        label->SetText(_waveRankValueSBB);
    }
    const int pendingScore = user != nullptr ? user->rank().pendingScore() : 0;
    if (toolkit::Label* label = _pendingLabel.Get())
    {
        // Hidden at 0 or below, so an earlier score does not stay on screen once it is no longer
        // pending.
        label->GetObject().SetActive(pendingScore > 0);
        if (pendingScore > 0)
            label->SetText(PendingText(pendingScore));
    }
}

void UILayerLobbyRankingBattle::_OnUpdateItem(int index_, UIViewBase* item_)
{
    if (index_ < 0 || index_ >= static_cast<int>(_questList.size()))
        return;
    auto* item = dynamic_cast<UILobbyRankingBattleRewardItemView*>(item_);
    if (item == nullptr)
        return;
    item->dataIndex = index_;
    item->ResetData(_questList[static_cast<std::size_t>(index_)]);
}

void UILayerLobbyRankingBattle::OnClickAccept(QuestData* quest_)
{
    // Only a quest in the REWARD state can be claimed, so a tap on a row in another state sends no
    // request.
    if (quest_ == nullptr || quest_->stateType != QuestStateType::REWARD)
        return;
    SoundManager::instance().PlaySound(CLICK_SOUND_ID);
    // The answer may come after the layer is destroyed, so the callback holds a handle and not
    // this.
    engine::Handle<UILayerLobbyRankingBattle> self(this);
    // The callback changes only the order, so that the claimed quest moves to its new place; the
    // rows show it at the next refresh.
    QuestManager::instance().RequestUpdateComplete(quest_->id(),
                                                   [self]
                                                   {
                                                       if (UILayerLobbyRankingBattle* layer = self.Get())
                                                           SortQuestList(layer->_questList);
                                                   });
}

void UILayerLobbyRankingBattle::OnClickStart()
{
    GameManager& game = GameManager::instance();
    // The checks come before the load and the sound, so a refused start stays silent.
    if (!game.IsGameStartCondition())
        return;
    const WorldMapTable* worldMap = TableManager::instance().worldMapTable();
    const WorldMapTableInfo* info = worldMap != nullptr ? worldMap->rankingBattleInfo() : nullptr;
    if (info == nullptr)
        return;
    game.LoadGame(info->id());
    SoundManager::instance().PlaySound(START_BATTLE_SOUND_ID);
}

} // namespace mf
