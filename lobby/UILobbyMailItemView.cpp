/*
 * Shows one mail's reward in a row and reports a press on its receive button. The order of calls
 * is SetParts, Initialize, then ResetData with the mail: Initialize binds the click through the
 * parts and also clears any mail set before it. The row does not collect the reward itself but
 * passes its mail to delegateOnClick, which its owner supplies.
 */
#include "lobby/UILobbyMailItemView.h"

#include "app/LogManager.h"
#include "battle/view/UILayerGameResult.h"
#include "engine/core/Object.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "ui/UISimpleLabelView.h"

namespace mf
{

void UILobbyMailItemView::SetParts(const Parts& parts_)
{
    _itemView = parts_.itemView;
    _descriptionLabel = parts_.descriptionLabel;
    _rewardButtonView = parts_.rewardButtonView;
    _mainWidget = parts_.mainWidget;
}

void UILobbyMailItemView::Initialize()
{
    // The base class and the child views are initialised along with the row, and UnInitialize
    // undoes both.
    UIViewBase::Initialize();
    mailData = nullptr;
    if (UIItemView* item = _itemView.Get())
        item->Initialize();
    if (UISimpleLabelView* button = _rewardButtonView.Get())
    {
        button->Initialize();
        if (toolkit::Button* click = button->button())
            click->onClick().Add([this] { OnClickReward(); });
    }
}

void UILobbyMailItemView::UnInitialize()
{
    UIViewBase::UnInitialize();
    if (UISimpleLabelView* button = _rewardButtonView.Get())
        button->UnInitialize();
    if (UIItemView* item = _itemView.Get())
        item->UnInitialize();
    mailData = nullptr;
    // The owner's callback is dropped here, so it has to be set again before the row is reused.
    delegateOnClick = nullptr;
}

void UILobbyMailItemView::ResetData(UserMail::Data* data_)
{
    // A null mail is logged and ignored; the row keeps the mail it had.
    if (data_ == nullptr)
    {
        LogManager::LogError("UILobbyMailItemView::ResetData data is null.");
        return;
    }
    mailData = data_;
    OnRefresh();
}

void UILobbyMailItemView::OnRefresh()
{
    const RewardTableInfo* reward = mailData != nullptr ? mailData->rewardInfo() : nullptr;
    // A mail without a reward row redraws nothing, so the earlier texts stay.
    if (reward == nullptr)
        return;
    if (toolkit::Label* description = _descriptionLabel.Get())
        description->SetText(StringTable::Get(reward->content()));
    if (UIItemView* item = _itemView.Get())
    {
        item->OnActive();
        item->ResetData(reward);
    }
    if (UISimpleLabelView* button = _rewardButtonView.Get())
        button->SetText(StringTable::Get(StringTable::ID::MAIL_RECEIVE));
}

void UILobbyMailItemView::OnClickReward()
{
    // Both are empty after UnInitialize, and a press is then ignored.
    if (mailData != nullptr && delegateOnClick)
        delegateOnClick(mailData);
}

float UILobbyMailItemView::GetWidth() const
{
    const toolkit::Widget* widget = _mainWidget.Get();
    // A row without a main widget reports a size of 0.
    return widget != nullptr ? widget->width() : 0.0f;
}

float UILobbyMailItemView::GetHeight() const
{
    const toolkit::Widget* widget = _mainWidget.Get();
    return widget != nullptr ? widget->height() : 0.0f;
}

} // namespace mf
