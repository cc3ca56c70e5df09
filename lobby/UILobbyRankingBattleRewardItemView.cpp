/*
 * Builds and drives one row of a reward list: a badge with the number to reach, up to four reward
 * items, a box mark and an accept button. Build makes the object tree and stores handles to its
 * parts, Initialize then collects the reward slots and wires the button, and ResetData gives the
 * row its quest and redraws it. All that is drawn comes from the quest held in the row, so a
 * change in its state shows only after another Refresh. A click goes out through delegateOnClick
 * with that quest.
 */
#include "lobby/UILobbyRankingBattleRewardItemView.h"

#include "app/LogManager.h"
#include "battle/view/UILayerGameResult.h"
#include "quest/QuestData.h"
#include "tables/QuestTable.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Button.h"
#include "ui/UIBuilder.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

namespace
{

constexpr float ITEM_CELL = 104;
constexpr float ITEM_SCALE = 0.8f;

} // namespace

// Positions are measured from the row's centre, so with a width of 760 the left edge is -380 and
// the right edge 380. The badge sits at -308, the reward grid starts at -240 and the button is
// centred at 270. Depths rise from the panel (1) through the badge (2) to the texts, box and
// button (3) and the button's label (4). Texts start empty, because Refresh fills them in.
engine::Object* UILobbyRankingBattleRewardItemView::Build(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("RankingRewardItem", parent_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UILobbyRankingBattleRewardItemView>();
    // The panel is 124 high inside a row that reports 132, which leaves 8 units free between
    // stacked rows.
    toolkit::Sprite* bg = UIBuilder::Sprite(*object, "Panel_MyRanking", ITEM_WIDTH, ITEM_HEIGHT - 8);
    bg->SetDepth(1);
    view->_bgSprite = bg;

    // The wave to reach, in a round badge on the left.
    engine::Object* wave = UIBuilder::Object("Wave", object, {-ITEM_WIDTH / 2 + 72, 0, 0});
    UIBuilder::Sprite(*wave, "common_slot", 100, 100)->SetDepth(2);
    toolkit::Label* caption =
        UIBuilder::Label(*UIBuilder::Object("Caption", wave, {0, 30, 0}), "", 18, 88, 26, UIColors::SEA);
    caption->SetAlignment(toolkit::Alignment::CENTER);
    caption->SetMultiLine(false);
    caption->SetDepth(3);
    view->_waveCaptionLabel = caption;
    toolkit::Label* waveLabel =
        UIBuilder::Label(*UIBuilder::Object("Value", wave, {0, -10, 0}), "", 40, 92, 56, UIColors::INK);
    waveLabel->SetAlignment(toolkit::Alignment::CENTER);
    waveLabel->SetMultiLine(false);
    waveLabel->SetDepth(3);
    view->_waveValueLabel = waveLabel;

    // The rewards, side by side from the badge on.
    engine::Object* gridObject = UIBuilder::Object("ItemGrid", object, {-ITEM_WIDTH / 2 + 140, 10, 0});
    auto* grid = gridObject->AddComponent<toolkit::Grid>();
    // A cell of 104 scaled by 0.8 is 83.2, and 12 more in width keeps neighbours apart, so cells
    // are 95.2 by 83.2.
    grid->SetCellSize({ITEM_CELL * ITEM_SCALE + 12, ITEM_CELL * ITEM_SCALE});
    grid->SetPivot(toolkit::Pivot::LEFT);
    view->_itemGrid = grid;
    // The items are not stored here. Initialize finds them again as children of the grid, so they
    // must stay under it.
    for (int i = 0; i < ITEM_VIEW_COUNT; ++i)
        if (UIItemView* item = UIItemView::Create(gridObject))
            item->GetObject().SetLocalScale({ITEM_SCALE, ITEM_SCALE, 1});

    // The box that shows the goal is paid.
    engine::Object* box = UIBuilder::Object("Box", object, {ITEM_WIDTH / 2 - 250, 0, 0});
    toolkit::Sprite* boxSprite =
        UIBuilder::Sprite(*box, "Icon_ShopTab_Pakage", 64, 64, toolkit::SpriteType::SIMPLE);
    boxSprite->SetDepth(3);
    view->_boxSprite = boxSprite;

    // The claim button.
    engine::Object* accept = UIBuilder::Object("Accept", object, {ITEM_WIDTH / 2 - 110, 0, 0});
    toolkit::Sprite* acceptSprite = UIBuilder::Sprite(*accept, "Btn_Ranking_Blue", 184, 80);
    acceptSprite->SetDepth(3);
    // This is only the starting value; _RefreshState switches the flag with the quest's state.
    acceptSprite->SetRaycastTarget(true);
    auto* button = accept->AddComponent<toolkit::Button>();
    button->SetTarget(acceptSprite);
    button->SetStateColor(toolkit::ButtonState::NORMAL, UIColors::WHITE);
    button->SetStateColor(toolkit::ButtonState::PRESSED, {200, 200, 200, 255});
    toolkit::Label* acceptLabel =
        UIBuilder::Label(*UIBuilder::Object("Label", accept), "", 28, 164, 56, UIColors::WHITE);
    acceptLabel->SetAlignment(toolkit::Alignment::CENTER);
    acceptLabel->SetMultiLine(false);
    acceptLabel->SetDepth(4);
    auto* acceptView = accept->AddComponent<UISimpleLabelView>();
    UISimpleLabelView::Parts parts;
    parts.label = acceptLabel;
    parts.mainSprite = acceptSprite;
    acceptView->SetParts(parts);
    view->_acceptView = acceptView;
    return object;
}

// Needs the handles that Build sets, and leaves the row without a quest until ResetData is called.
void UILobbyRankingBattleRewardItemView::Initialize()
{
    UIViewBase::Initialize();
    quest = nullptr;
    _itemViews.clear();
    if (toolkit::Grid* grid = _itemGrid.Get())
        _itemViews = grid->GetObject().GetComponentsInChildren<UIItemView>(true);
    // Slots start hidden, and _RefreshItems later shows those that have a reward.
    for (UIItemView* item : _itemViews)
    {
        item->Initialize();
        item->OnDeactive();
    }
    if (UISimpleLabelView* accept = _acceptView.Get())
    {
        accept->Initialize();
        if (toolkit::Button* button = accept->button())
        {
            // A pooled item is initialised once, but never bind the click twice.
            button->onClick().Clear();
            button->onClick().Add([this] { OnClickAccept(); });
        }
    }
    _waveValueSBB.reserve(8);
}

void UILobbyRankingBattleRewardItemView::ResetData(QuestData* quest_)
{
    // A null quest is logged and otherwise ignored, so the row keeps the quest it showed before.
    if (quest_ == nullptr)
    {
        LogManager::LogError("UILobbyRankingBattleRewardItemView::ResetData quest is null.");
        return;
    }
    quest = quest_;
    Refresh();
}

void UILobbyRankingBattleRewardItemView::Refresh()
{
    // _RefreshItems and _RefreshState use the quest without testing it again, so they rely on this
    // check and should be called only from behind it.
    if (quest == nullptr || quest->info == nullptr)
        return;
    const QuestTableInfo* row = quest->info;
    // The first integer value of the quest's table row is the number in the badge: a value of 30
    // is shown as "30".
    _waveValueSBB = std::to_string(row->GetIntValueByIndex(0));
    if (toolkit::Label* label = _waveValueLabel.Get())
        label->SetText(_waveValueSBB);
    if (toolkit::Label* label = _waveCaptionLabel.Get())
        label->SetText(StringTable::Get(WAVE_STRING_ID));
    _RefreshItems();
    _RefreshState();
}

void UILobbyRankingBattleRewardItemView::_RefreshItems()
{
    const QuestTableInfo* row = quest->info;
    if (!row->rewardIDs())
        return;
    const std::vector<int>& rewardIDs = *row->rewardIDs();
    const RewardTable* rewards = TableManager::instance().rewardTable();
    // Walks the slots, not the IDs, so that slots left over from a longer reward list are hidden
    // again. With two IDs and four slots, slots 0 and 1 are filled and 2 and 3 hidden; a fifth ID
    // would have no slot and is not shown.
    for (std::size_t i = 0; i < _itemViews.size(); ++i)
    {
        UIItemView* item = _itemViews[i];
        // The index is tested before the ID is read, as there may be fewer IDs than slots. An ID
        // without a table row also ends as null and hides its slot.
        const RewardTableInfo* reward =
            i < rewardIDs.size() && rewards != nullptr ? rewards->GetInfo(rewardIDs[i]) : nullptr;
        if (reward == nullptr)
        {
            item->OnDeactive();
            continue;
        }
        item->OnActive();
        item->ResetData(reward);
    }
    // Runs after the loop, so the layout is made once, when each slot has been shown or hidden.
    if (toolkit::Grid* grid = _itemGrid.Get())
        grid->Reposition();
}

void UILobbyRankingBattleRewardItemView::_RefreshState()
{
    const QuestStateType state = quest->stateType;
    toolkit::Sprite* bg = _bgSprite.Get();
    UISimpleLabelView* accept = _acceptView.Get();
    // Sets the button's sprite, text and raycast flag together, so that a state cannot leave one
    // of them from the state before.
    auto setAccept = [accept](const char* sprite_, int stringID_, bool collider_)
    {
        if (accept == nullptr)
            return;
        accept->SetMainSpriteImageName(sprite_);
        // The button puts its normal sprite back on every state change.
        if (toolkit::Button* button = accept->button())
            button->SetStateSprite(toolkit::ButtonState::NORMAL, sprite_);
        accept->SetText(StringTable::Get(stringID_));
        if (toolkit::Sprite* sprite = accept->mainSprite())
            sprite->SetRaycastTarget(collider_);
    };
    // Waiting and in-progress quests look the same. Only REWARD turns the raycast flag on, which
    // is what lets the button take a press; COMPLETE shares its panel but has the gray button. Any
    // other state leaves panel and button as they were.
    switch (state)
    {
    case QuestStateType::WAITING:
    case QuestStateType::PROGRESS:
        if (bg != nullptr)
            bg->SetSpriteName("Panel_MyRanking");
        setAccept("Btn_Ranking_Blue", PROGRESS_STRING_ID, false);
        break;
    case QuestStateType::REWARD:
        if (bg != nullptr)
            bg->SetSpriteName("Panel_Ranking_Contents");
        setAccept("Btn_Ranking_Green", CLAIM_STRING_ID, true);
        break;
    case QuestStateType::COMPLETE:
        if (bg != nullptr)
            bg->SetSpriteName("Panel_Ranking_Contents");
        setAccept("Btn_Ranking_Gray", DONE_STRING_ID, false);
        break;
    default:
        break;
    }
    // Set for every state and not just COMPLETE, so a row that is given another quest loses the
    // box again.
    if (toolkit::Sprite* box = _boxSprite.Get())
        box->GetObject().SetActive(state == QuestStateType::COMPLETE);
}

// Reads back the flag that _RefreshState set on the button's sprite; false if the view or its
// sprite is gone.
bool UILobbyRankingBattleRewardItemView::isAcceptColliderActive() const
{
    const UISimpleLabelView* accept = _acceptView.Get();
    const toolkit::Sprite* sprite = accept != nullptr ? accept->mainSprite() : nullptr;
    return sprite != nullptr && sprite->raycastTarget();
}

// Passes the quest on and changes nothing in the row itself. Whoever handles the click has to call
// Refresh once the quest's state has changed.
void UILobbyRankingBattleRewardItemView::OnClickAccept()
{
    if (quest != nullptr && delegateOnClick)
        delegateOnClick(quest);
}

} // namespace mf
