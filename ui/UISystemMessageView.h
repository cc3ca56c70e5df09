/*
 * Declares a view with two modes, chosen by _messageType, that share one source of messages but
 * keep a list each. Only the list of the active mode is refilled when a message arrives. Both
 * lists hold pointers into the manager's messages, so these must stay alive as long as they are
 * listed.
 */
#pragma once
// The battle's message ticker: the newest line for a few seconds, or, opened, the whole log in a
// recycling list.

#include "app/SystemMessageManager.h"
#include "engine/core/Handle.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "ui/BaseView.h"
#include "ui/UIReuseScrollView.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace mf
{

class UISystemMessageView : public BaseView
{
public:
    // How many messages the closed view fetches; further labels stay hidden.
    static constexpr int SIMPLE_MESSAGE_COUNT = 1;

    enum class MessageType : int32_t
    {
        SIMPLE_MESSAGE = 0,
        SCROLL_MESSAGE = 1,
        // The value until _OnActive runs; a message arriving then is fetched as in the simple
        // mode.
        NONE = 2,
    };

    struct Parts
    {
        toolkit::Button* popupButton = nullptr;
        std::vector<toolkit::Label*> simpleMessageLabels;
        toolkit::Widget* simpleMessageWidget = nullptr;
        toolkit::Button* simpleMessageButton = nullptr;
        UIReuseScrollView* messageScrollView = nullptr;
        toolkit::Widget* scrollMessageWidget = nullptr;
        toolkit::Button* scrollMessageButton = nullptr;
    };
    // What the template wires up.
    void SetParts(const Parts& parts_);

    void Update() override;

    MessageType messageType() const { return _messageType; }
    // References to the live lists: the next fetch replaces their content, so don't hold on to
    // elements.
    const std::vector<const SystemMessageData*>& simpleMessages() const { return _simpleMessageDataList; }
    const std::vector<const SystemMessageData*>& scrollMessages() const { return _scrollMessageDataList; }
    void OpenLog();
    void CloseLog();

protected:
    void _Initialize() override;
    void _UnInitialize() override;
    void _OnActive() override;
    void _OnRefresh() override;

private:
    void _OnNewMessage();
    void _UpdateLogItem(int index_, UIViewBase* item_);
    static void _SetShown(toolkit::Widget* widget_, bool shown_);

    engine::Handle<toolkit::Button> _popupButton;
    std::vector<engine::Handle<toolkit::Label>> _simpleMessageLabels;
    engine::Handle<toolkit::Widget> _simpleMessageWidget;
    engine::Handle<toolkit::Button> _simpleMessageButton;
    engine::Handle<UIReuseScrollView> _messageScrollView;
    engine::Handle<toolkit::Widget> _scrollMessageWidget;
    engine::Handle<toolkit::Button> _scrollMessageButton;
    // Landing place for GetMessageFromBack; the result is then copied into one of the vectors
    // below.
    std::deque<const SystemMessageData*> _tempMessageDataQueue;
    std::vector<const SystemMessageData*> _simpleMessageDataList;
    std::vector<const SystemMessageData*> _scrollMessageDataList;
    MessageType _messageType = MessageType::NONE;
    // Event time of the message last put on a label; Update counts the display time from here.
    float _simpleMessageStartTime = 0;
    // Handler ids from onClick().Add, valid between _Initialize and _UnInitialize.
    int _popupClick = 0, _simpleClick = 0, _scrollClick = 0;
};

} // namespace mf
