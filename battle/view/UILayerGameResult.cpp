/*
 * Shows the end of a battle and leads back to the lobby. The layer builds three result views from
 * one template, and on activation picks one by game mode and result, copies the battle's reward
 * into it and then activates it. That order matters, because a view lays out its item slots from
 * the stored reward as it becomes active and then plays its entrance in timed steps. Texts are
 * filled in separately on refresh. Taps share one flag: it decides whether the next tap asks for
 * an interstitial or loads the lobby.
 */
#include "battle/view/UILayerGameResult.h"

#include "app/LogManager.h"
#include "app/ResourceManager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "battle/AvatarManager.h"
#include "battle/AvatarUnit.h"
#include "battle/GameLogicAbstract.h"
#include "battle/GameManager.h"
#include "battle/TurnLogic.h"
#include "battle/replay/ChallengeBattle.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "shop/AdsManager.h"
#include "shop/ShopData.h"
#include "shop/ShopManager.h"
#include "tables/ConstTable.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Tweens.h"
#include "ui/UIBuilder.h"
#include "ui/UILayerMessagePopup.h"
#include "ui/UIPanelExtension.h"
#include "ui/UITweenView.h"

#include <algorithm>
#include <fmt/format.h>

namespace mf
{

UIItemView* UIItemView::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("ItemView", parent_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UIItemView>();
    // Depths step up from 3 to 6 through slot, picture, badge and amount, which sets their
    // stacking order; the result panel's background uses 2, beneath them all.
    UIBuilder::Sprite(*object, "common_slot", 104, 104)->SetDepth(3);
    view->_itemTexture = UIBuilder::Rect(*UIBuilder::Object("Item", object), 84, 84, {255, 255, 255, 255});
    view->_itemTexture.Get()->SetDepth(4);
    view->_itemSubTexture =
        UIBuilder::Rect(*UIBuilder::Object("Badge", object, {30, 30, 0}), 36, 36, {255, 255, 255, 255});
    view->_itemSubTexture.Get()->SetDepth(5);
    view->_amountLabel = UIBuilder::Label(*UIBuilder::Object("Amount", object, {0, -70, 0}), "", 24, 110, 30);
    view->_amountLabel.Get()->SetDepth(6);
    return view;
}

// Copies the entry field by field, so the caller's data need not outlive the call. On null it logs
// and returns, leaving whatever entry was held before.
void UIItemView::ResetData(const GameReward::Data* data_, bool isAmountPlus_)
{
    if (data_ == nullptr)
    {
        LogManager::LogError("UIItemView::ResetData rewardInfo is null.");
        return;
    }
    _rewardData.id = data_->id;
    _rewardData.itemType = data_->itemType;
    _rewardData.groupID = data_->groupID;
    _rewardData.resourceID = data_->resourceID;
    _rewardData.count = data_->count;
    // Must be set before the refresh below, since _OnRefresh returns at once while no entry is
    // held.
    _hasData = true;
    _isAmountPlus = isAmountPlus_;
    OnRefresh();
}

// Converts the table row into a local entry; that is enough because the other overload copies the
// fields. The amount gets no plus sign.
void UIItemView::ResetData(const RewardTableInfo* row_)
{
    GameReward::Data data;
    data.SetData(row_);
    ResetData(&data, false);
}

std::string UIItemView::FormatAmount(int count_)
{
    return StringTable::FormatAmount(count_, StringTable::languageISOCode());
}

void UIItemView::_OnRefresh()
{
    if (!_hasData)
        return;
    ResourceManager& resources = ResourceManager::instance();
    auto show = [](toolkit::TextureWidget* widget_, std::shared_ptr<engine::Texture> texture_)
    {
        if (widget_ == nullptr)
            return;
        // The null test comes before the move, which may leave texture_ empty. A widget without a
        // texture is switched off rather than drawn blank.
        widget_->GetObject().SetActive(texture_ != nullptr);
        widget_->SetTexture(std::move(texture_));
    };
    show(_itemTexture.Get(), resources.FindAsset<engine::Texture>(_rewardData.resourceID));
    // A value of -1 stands for no badge: the call below then passes a null texture and the badge
    // widget is hidden. This also clears a badge left from an earlier entry when the view is
    // reused.
    const int badge = _rewardData.itemType == ItemType::CARD         ? CARD_BADGE_RESOURCE_ID
                      : _rewardData.itemType == ItemType::CARD_PIECE ? CARD_PIECE_BADGE_RESOURCE_ID
                                                                     : -1;
    show(_itemSubTexture.Get(), badge != -1 ? resources.FindAsset<engine::Texture>(badge) : nullptr);
    // For a count of 1234 and a comma as separator this gives "+1,234" with the plus flag and
    // "1,234" without it.
    _amountSBB = (_isAmountPlus ? "+" : "") + FormatAmount(_rewardData.count);
    if (toolkit::Label* label = _amountLabel.Get())
    {
        label->SetText(_amountSBB);
        label->GetObject().SetActive(true);
    }
}

UIGameResultView* UIGameResultView::Create(engine::Object* parent_, int titleStringID_, int countStringID_,
                                           engine::Color titleColor_)
{
    engine::Object* object = UIBuilder::Object("ResultView", parent_);
    if (object == nullptr)
        return nullptr;
    auto* view = object->AddComponent<UIGameResultView>();
    view->_titleStringID = titleStringID_;
    view->_countStringID = countStringID_;
    // First: the title (a pop and a drop); second: the panel (a pop and a fade); then the texts.
    engine::Object* first = UIBuilder::Object("Title", object, {0, 230, 0});
    // The text stays empty here; only the string ID is stored, and _OnRefresh looks the text up.
    view->_titleLabel = UIBuilder::Label(*first, "", 96, 900, 120, titleColor_);
    view->_titleLabel.Get()->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    view->_titleLabel.Get()->SetDepth(5);
    auto* firstScale = first->AddComponent<toolkit::TweenScale>();
    firstScale->SetFrom({1.6f, 1.6f, 1});
    firstScale->SetDuration(0.3f);
    auto* firstMove = first->AddComponent<toolkit::TweenPosition>();
    // The title falls 60 units in 0.3 s and ends at 230, the height its object was created at.
    // Change both together or the title will settle away from its place.
    firstMove->SetFrom({0, 290, 0});
    firstMove->SetTo({0, 230, 0});
    firstMove->SetDuration(0.3f);

    engine::Object* second = UIBuilder::Object("Panel", object, {0, 40, 0});
    view->_bgSprite = UIBuilder::Sprite(*second, "common_panel", 500, 200);
    view->_bgSprite.Get()->SetDepth(2);
    auto* secondScale = second->AddComponent<toolkit::TweenScale>();
    secondScale->SetFrom({0.6f, 0.6f, 1});
    secondScale->SetDuration(0.25f);
    auto* secondAlpha = second->AddComponent<toolkit::TweenAlpha>();
    secondAlpha->SetFrom(0);
    secondAlpha->SetTo(1);
    secondAlpha->SetDuration(0.25f);
    view->_itemGrid = UIBuilder::Object("ItemGrid", second, {0, 10, 0});
    for (int i = 0; i < ITEM_VIEW_COUNT; ++i)
        UIItemView::Create(view->_itemGrid.Get());

    // The texts stand in the upper half, clear of the hand below the dim: the turn count is a plain
    // line of the summary, and a hint at the bottom says how to leave.
    engine::Object* third = UIBuilder::Object("Description", object, {0, -85, 0});
    view->_descriptionLabel = UIBuilder::Label(*third, "", 28, 900, 40, UIColors::CREAM);
    third->AddComponent<toolkit::TweenAlpha>()->SetDuration(0.3f);
    engine::Object* fourth = UIBuilder::Object("EndTurn", object, {0, -130, 0});
    // Caption and number are aligned towards each other so they read as one line. With boxes
    // centred on their objects, the caption ends at -155 + 150 = -5 and the number begins at 35 -
    // 30 = 5, leaving a gap of 10.
    view->_endTurnLabel = UIBuilder::Label(*UIBuilder::Object("Caption", fourth, {-155, 0, 0}), "", 26, 300,
                                           36, UIColors::CREAM);
    view->_endTurnLabel.Get()->SetAlignment(toolkit::Alignment::RIGHT);
    view->_endTurnCountLabel =
        UIBuilder::Label(*UIBuilder::Object("Count", fourth, {35, 0, 0}), "", 26, 60, 36, UIColors::CREAM);
    view->_endTurnCountLabel.Get()->SetAlignment(toolkit::Alignment::LEFT);
    view->_continueLabel = UIBuilder::Label(*UIBuilder::Object("Continue", fourth, {0, -160, 0}), "", 28, 900,
                                            40, UIColors::GOLD);
    fourth->AddComponent<toolkit::TweenAlpha>()->SetDuration(0.3f);
    for (engine::Object* part : {first, second, third, fourth})
    {
        // The tweens are switched off so that the entrance routine decides when each one runs. The
        // search also reaches child objects, hence the test that keeps only tweens sitting on the
        // part itself.
        for (toolkit::Tweener* tween : part->GetComponentsInChildren<toolkit::Tweener>(true))
            if (&tween->GetObject() == part)
                tween->SetEnabled(false);
        // The order of this list is a contract with _EntranceRoutine, which picks steps by index:
        // title, panel, description, turn count.
        view->_tweenViews.push_back(part->AddComponent<UITweenView>());
    }
    for (auto* label : {view->_descriptionLabel.Get(), view->_endTurnLabel.Get(),
                        view->_endTurnCountLabel.Get(), view->_continueLabel.Get()})
        label->SetDepth(5);
    return view;
}

// Collects the slots that Create placed under the grid, so it must run before the first
// activation; with an empty list no reward would be shown. Every slot starts inactive.
void UIGameResultView::_Initialize()
{
    _itemViews.clear();
    if (engine::Object* grid = _itemGrid.Get())
        _itemViews = grid->GetComponentsInChildren<UIItemView>(true);
    for (UIItemView* item : _itemViews)
    {
        item->Initialize();
        item->OnDeactive();
    }
    _endTurnCountSBB.reserve(4);
}

// Replaces the stored reward with a copy of the entries. It clears first, so null results in no
// items. Call it before activating the view, as the slots are filled only then.
void UIGameResultView::SetReward(const GameReward* reward_)
{
    _reward.Clear();
    if (reward_ != nullptr)
        for (const GameReward::Data& data : reward_->rewardDataList())
            _reward.AddData(data.itemType, data.groupID, data.count, data.resourceID);
}

float UIGameResultView::bgWidth() const
{
    return _bgSprite.Get() != nullptr ? _bgSprite.Get()->width() : 0.0f;
}

void UIGameResultView::_OnActive()
{
    // Slots and entries are paired by index. Slots without an entry are deactivated, which also
    // clears those used by a larger earlier reward; entries beyond the last slot are not shown.
    const auto& list = _reward.rewardDataList();
    _shownItemCount = 0;
    for (std::size_t i = 0; i < _itemViews.size(); ++i)
    {
        if (i < list.size())
        {
            _itemViews[i]->ResetData(&list[i], true);
            _itemViews[i]->OnActive();
            ++_shownItemCount;
        }
        else
            _itemViews[i]->OnDeactive();
    }
    // The grid: the shown entries side by side, centred.
    for (int i = 0; i < _shownItemCount; ++i)
        _itemViews[static_cast<std::size_t>(i)]->GetObject().SetLocalPosition(
            {(static_cast<float>(i) - static_cast<float>(_shownItemCount - 1) * 0.5f) * CELL_WIDTH, 0, 0});
    // The background grows with the row: three items give 3 * 120 + 140 = 500, and their centres
    // lie at -120, 0 and 120. With no items only the border width of 140 remains.
    if (toolkit::Sprite* bg = _bgSprite.Get())
        bg->SetWidth(static_cast<float>(_shownItemCount) * CELL_WIDTH + BG_SPRITE_BORDER_WIDTH);
    // Ends an entrance still in progress, so that two routines never switch the same parts on and
    // off.
    StopAllRoutines();
    StartRoutine(_EntranceRoutine());
}

void UIGameResultView::_OnDeactive()
{
    StopAllRoutines();
}

engine::Routine UIGameResultView::_EntranceRoutine()
{
    // Everything is hidden first, so a repeated entrance starts from an empty screen instead of
    // the parts left by the last one.
    for (UITweenView* view : _tweenViews)
        view->GetObject().SetActive(false);
    auto replay = [](toolkit::Tweener* tween_)
    {
        if (tween_ == nullptr)
            return;
        // Create left these tweens disabled, so they are enabled before being replayed.
        tween_->SetEnabled(true);
        tween_->Replay();
    };
    if (_tweenViews.size() > 0)
    {
        UITweenView* first = _tweenViews[0];
        first->GetObject().SetActive(true);
        replay(first->tweenScale());
        replay(first->tweenPosition());
        // The wait lasts as long as the scale tween, 0.3 s as built, which the move tween matches;
        // the panel therefore appears once the title has settled. Without a scale tween the wait
        // is zero.
        engine::RealSeconds wait(first->tweenScale() != nullptr ? first->tweenScale()->duration() : 0.0);
        co_await wait;
    }
    if (_tweenViews.size() > 1)
    {
        UITweenView* second = _tweenViews[1];
        second->GetObject().SetActive(true);
        replay(second->tweenScale());
        replay(second->tweenAlpha());
        engine::RealSeconds wait(second->tweenScale() != nullptr ? second->tweenScale()->duration() : 0.0);
        co_await wait;
    }
    // Description and turn count start in the same pass, with no wait between them, and fade in
    // together.
    for (std::size_t i = 2; i < _tweenViews.size() && i < 4; ++i)
    {
        _tweenViews[i]->GetObject().SetActive(true);
        replay(_tweenViews[i]->tweenAlpha());
    }
}

// The description names the damage done to the monsters' base; a text without the placeholder (or
// a broken one) is shown as it stands.
std::string UIGameResultView::_FormatDescription() const
{
    const std::string text = StringTable::Get(DESCRIPTION_STRING_ID);
    const AvatarUnit* base = AvatarManager::instance().monsterBaseUnit();
    // Damage is the health the base has lost: 1000 at most and 250 left gives 750. It is held at 0
    // or above, and is 0 when there is no base.
    const int damage = base != nullptr ? std::max(0, base->stat().maxHp - base->stat().hp) : 0;
    try
    {
        // The pattern comes from the string table at run time, so it cannot be checked at compile
        // time; fmt::runtime permits that, and a bad pattern throws here instead.
        return fmt::format(fmt::runtime(text), damage);
    }
    catch (const fmt::format_error&)
    {
        return text;
    }
}

void UIGameResultView::_OnRefresh()
{
    for (UIItemView* item : _itemViews)
        item->OnRefresh();
    if (toolkit::Label* label = _descriptionLabel.Get())
        label->SetText(_FormatDescription());
    if (toolkit::Label* label = _titleLabel.Get())
        label->SetText(StringTable::Get(_titleStringID));
    if (toolkit::Label* label = _endTurnLabel.Get())
        label->SetText(StringTable::Get(_countStringID));
    if (toolkit::Label* label = _continueLabel.Get())
        label->SetText(StringTable::Get(CONTINUE_STRING_ID));
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    const TurnLogic* turns = logic != nullptr ? logic->turnLogic() : nullptr;
    // Shows 0 when there is no battle logic or it has no turn logic. The same number serves as
    // turns or as the wave reached; only the caption differs.
    _endTurnCountSBB = std::to_string(turns != nullptr ? turns->turnNumber() : 0);
    if (toolkit::Label* label = _endTurnCountLabel.Get())
        label->SetText(_endTurnCountSBB);
}

UILayerGameResult* UILayerGameResult::Create(engine::Object* parent_)
{
    engine::Object* object = UIBuilder::Object("GameResultLayer", parent_);
    if (object == nullptr)
        return nullptr;
    object->AddComponent<UIPanelExtension>();
    auto* layer = object->AddComponent<UILayerGameResult>();
    engine::Object* trigger = UIBuilder::Object("GoLobby", object);
    UIBuilder::TouchCatcher(*trigger, {12, 10, 22, 190});
    // The callback keeps a bare pointer to the layer, so the button must not outlive it; both are
    // built under the same object.
    trigger->AddComponent<toolkit::Button>()->onClick().Add([layer] { layer->OnClickGoLobby(); });
    using View = UIGameResultView;
    layer->_winView = View::Create(object, WIN_TITLE_STRING_ID, View::TURNS_STRING_ID, UIColors::GOLD);
    layer->_loseView = View::Create(object, LOSE_TITLE_STRING_ID, View::TURNS_STRING_ID, UIColors::CORAL);
    layer->_RankingBattleView =
        View::Create(object, RANKING_TITLE_STRING_ID, View::WAVE_REACHED_STRING_ID, UIColors::TEAL);
    // The challenge line sits between the summary and the hint to leave, over the tap that leaves.
    engine::Object* challenge = UIBuilder::Object("Challenge", object, {0, -215, 0});
    layer->_challengeLabel = UIBuilder::Label(*UIBuilder::Object("Code", challenge, {-90, 0, 0}), "", 26, 700,
                                              40, UIColors::CREAM);
    layer->_challengeLabel.Get()->SetOverflow(toolkit::Overflow::SHRINK_CONTENT);
    layer->_challengeLabel.Get()->SetDepth(6);
    layer->_copyView = UIBuilder::Button(challenge, "Copy", "", {340, 0, 0}, 150, 52);
    if (toolkit::Button* button = layer->_copyView != nullptr ? layer->_copyView->button() : nullptr)
        button->onClick().Add([layer] { layer->OnClickCopyChallenge(); });
    return layer;
}

void UILayerGameResult::_Initialize()
{
    for (UIGameResultView* view : {_winView, _loseView, _RankingBattleView})
        if (view != nullptr)
        {
            view->Initialize();
            view->OnDeactive();
        }
    // Each hook gets its default only while empty, so a replacement set before initialization is
    // kept.
    if (!showInterstitial)
        showInterstitial = [](std::function<void()> onClosed_)
        {
            // The ad's outcome is ignored: closing counts the same whatever the result. Without an
            // ads manager onClosed_ runs at once, so the flow still moves on.
            if (AdsManager* ads = AdsManager::instance())
                ads->ShowInterstitial([onClosed_](AdsResultType) { onClosed_(); });
            else
                onClosed_();
        };
    if (!loadLobby)
        loadLobby = []
        {
            SceneManager::instance().LoadScene(SceneType::LOBBY);
        };
    if (!isAdsRemoved)
        isAdsRemoved = []
        {
            // If the constants table or the shop entry is missing, the answer is false and ads
            // still apply.
            const ConstTable* constants = TableManager::instance().constTable();
            const ShopData* removal =
                constants != nullptr ? ShopManager::instance().GetShopData(constants->adsRemovePackShopID())
                                     : nullptr;
            return removal != nullptr && removal->purchase;
        };
}

void UILayerGameResult::_OnActive()
{
    // Reset on each activation, so a new result begins with the ad step again.
    _isWatchAds = false;
    const GameLogicAbstract* logic = GameManager::instance().gameLogic();
    if (logic == nullptr)
        return;
    auto show = [this](UIGameResultView* shown_)
    {
        for (UIGameResultView* view : {_winView, _loseView, _RankingBattleView})
            if (view != nullptr && view != shown_)
                view->OnDeactive();
        if (shown_ != nullptr)
        {
            // The reward goes in before OnActive, which reads it to fill the slots.
            shown_->SetReward(GameManager::instance().gameLogic()->reward());
            shown_->OnActive();
        }
    };
    if (logic->modeType() == GameModeType::SCENARIO)
    {
        if (logic->resultType() == GameResultType::WIN)
        {
            show(_winView);
            SoundManager::instance().PlaySound(WIN_SOUND_ID);
        }
        else if (logic->resultType() == GameResultType::LOSE)
        {
            show(_loseView);
            SoundManager::instance().PlaySound(LOSE_SOUND_ID);
        }
    }
    else
    {
        // Every mode other than SCENARIO lands here whatever its result type, and plays the win
        // sound.
        show(_RankingBattleView);
        SoundManager::instance().PlaySound(WIN_SOUND_ID);
    }
    SoundManager::instance().StopBGM();
    // A battle without a code gives an empty string, which hides both the line and the copy button
    // below.
    _challengeCode = ChallengeBattle::CodeOfLastBattle().value_or(std::string());
    if (toolkit::Label* label = _challengeLabel.Get())
        label->GetObject().SetActive(!_challengeCode.empty());
    if (_copyView != nullptr)
        _copyView->GetObject().SetActive(!_challengeCode.empty());
    // Comes last because the refresh writes _challengeCode into the label.
    OnRefresh();
}

void UILayerGameResult::_OnRefresh()
{
    for (UIGameResultView* view : {_winView, _loseView, _RankingBattleView})
        if (view != nullptr)
            view->OnRefresh();
    if (toolkit::Label* label = _challengeLabel.Get())
        label->SetText(fmt::format("{0}  {1}", StringTable::Get(CHALLENGE_STRING_ID), _challengeCode));
    if (_copyView != nullptr)
        _copyView->SetText(StringTable::Get(COPY_STRING_ID));
}

void UILayerGameResult::OnClickCopyChallenge()
{
    if (_challengeCode.empty())
        return;
    // The default is installed on the first copy rather than in _Initialize. It reports failure
    // when there is no engine or no backend, and the confirmation popup opens only on success.
    if (!copyText)
        copyText = [](const std::string& text_)
        {
            return engine::Engine::Exists() && engine::Engine::Current().GetBackend() != nullptr &&
                   engine::Engine::Current().GetBackend()->SetClipboardText(text_);
        };
    if (copyText(_challengeCode))
        UILayerMessagePopup::OpenOneButton(StringTable::Get(COPIED_STRING_ID), nullptr);
}

// With ads in force, leaving takes two taps: the first requests the interstitial, whose closing
// sets _isWatchAds, and the next finds the flag set and loads the lobby. If ads were removed by
// purchase, the first tap leaves.
void UILayerGameResult::OnClickGoLobby()
{
    if (_isWatchAds || (isAdsRemoved && isAdsRemoved()))
    {
        if (loadLobby)
            loadLobby();
        return;
    }
    // Whatever the ad did, the next tap leaves.
    if (showInterstitial)
    {
        // The ad may close after the layer is gone, so the callback holds a handle and checks it
        // instead of keeping a bare this.
        engine::Handle<UILayerGameResult> self(this);
        showInterstitial(
            [self]
            {
                if (UILayerGameResult* layer = self.Get())
                    layer->_isWatchAds = true;
            });
    }
    else
        _isWatchAds = true;
}

} // namespace mf
