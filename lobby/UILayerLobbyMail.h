#pragma once
// The mail menu: every reward waiting in the mailbox, one row per unit, each received on its own.

#include "engine/core/Handle.h"
#include "toolkit/Label.h"
#include "ui/UILayerAbstract.h"
#include "ui/UIReuseScrollView.h"
#include "ui/UISimpleLabelView.h"
#include "user/UserMail.h"

#include <string>
#include <vector>

namespace engine
{
class Object;
}

namespace mf
{

class UILayerLobbyMail final : public UILayerAbstract
{
public:
    // Builds the layer under parent_ (the lobby's UI root); the lobby registers it.
    static UILayerLobbyMail* Create(engine::Object* parent_);

    UILayerType GetLayerType() const override { return UILayerType::LOBBY_MAIL; }

    // Rebuilds the rows from the mailbox: an entry of count n is n rows.
    void ResetData();
    void OnReceiveMail(UserMail::Data* data_);
    void OnClickAllReceive();

    // The reward id of every row.
    const std::vector<int>& mailList() const { return _mailList; }
    UIReuseScrollView* mailScrollView() const { return _mailScrollView.Get(); }
    toolkit::Label* titleNameLabel() const { return _titleNameLabel.Get(); }
    toolkit::Label* mailCountLabel() const { return _mailCountLabel.Get(); }
    UISimpleLabelView* allReceiveButtonView() const { return _allReceiveButtonView.Get(); }

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnUpdateItem(int index_, UIViewBase* item_);
    void _OnClickRow(int index_);

    engine::Handle<UIReuseScrollView> _mailScrollView;
    engine::Handle<toolkit::Label> _titleNameLabel;
    engine::Handle<toolkit::Label> _mailCountLabel;
    engine::Handle<UISimpleLabelView> _allReceiveButtonView;
    // Rows by reward id, each looked up in the mailbox when shown: a mail arriving meanwhile may
    // move the entries.
    std::vector<int> _mailList;
    std::string _mailCountSBB;
};

} // namespace mf
