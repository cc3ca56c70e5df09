#pragma once
// One row of the mailbox: the reward's picture and amount, its description and the receive button.

#include "battle/view/UILayerGameResult.h"
#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/UISimpleLabelView.h"
#include "ui/UIViewBase.h"
#include "user/UserMail.h"

#include <functional>

namespace mf
{

class UILobbyMailItemView final : public UIViewBase
{
public:
    struct Parts
    {
        UIItemView* itemView = nullptr;
        toolkit::Label* descriptionLabel = nullptr;
        UISimpleLabelView* rewardButtonView = nullptr;
        toolkit::Widget* mainWidget = nullptr;
    };
    void SetParts(const Parts& parts_);

    void Initialize() override;
    void UnInitialize() override;
    void ResetData(UserMail::Data* data_);
    void OnRefresh();
    void OnClickReward();

    float GetWidth() const override;
    float GetHeight() const override;

    UIItemView* itemView() const { return _itemView.Get(); }
    toolkit::Label* descriptionLabel() const { return _descriptionLabel.Get(); }
    UISimpleLabelView* rewardButtonView() const { return _rewardButtonView.Get(); }

    // Points into the mailbox; the rows are rebuilt whenever the mailbox changes.
    UserMail::Data* mailData = nullptr;
    std::function<void(UserMail::Data*)> delegateOnClick;

private:
    engine::Handle<UIItemView> _itemView;
    engine::Handle<toolkit::Label> _descriptionLabel;
    engine::Handle<UISimpleLabelView> _rewardButtonView;
    engine::Handle<toolkit::Widget> _mainWidget;
};

} // namespace mf
