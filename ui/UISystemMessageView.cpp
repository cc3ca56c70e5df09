/*
 * Moves messages from SystemMessageManager to the screen. The manager's delegate calls
 * _OnNewMessage, which fetches the newest messages into the list of the current mode, and
 * _OnRefresh then shows that list. OpenLog and CloseLog switch the mode and fetch again, because
 * the other mode's list was not kept up to date. Update hides the single line when its time is
 * over. SetParts has to come before _Initialize, which hooks the buttons and the list through the
 * handles.
 */
#include "ui/UISystemMessageView.h"

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/Engine.h"
#include "tables/ConstTable.h"
#include "tables/ResourceTables.h"
#include "tables/TableManager.h"
#include "ui/UIViewLabel.h"

namespace mf
{

void UISystemMessageView::SetParts(const Parts& parts_)
{
    _popupButton = parts_.popupButton;
    // Cleared first, since the loop appends: a second call would otherwise keep the old labels.
    _simpleMessageLabels.clear();
    for (toolkit::Label* label : parts_.simpleMessageLabels)
        _simpleMessageLabels.emplace_back(label);
    _simpleMessageWidget = parts_.simpleMessageWidget;
    _simpleMessageButton = parts_.simpleMessageButton;
    _messageScrollView = parts_.messageScrollView;
    _scrollMessageWidget = parts_.scrollMessageWidget;
    _scrollMessageButton = parts_.scrollMessageButton;
}

// Update calls this every frame, so SetActive is left out when the flag already matches.
void UISystemMessageView::_SetShown(toolkit::Widget* widget_, bool shown_)
{
    if (widget_ && widget_->GetObject().activeSelf() != shown_)
        widget_->GetObject().SetActive(shown_);
}

void UISystemMessageView::_Initialize()
{
    _tempMessageDataQueue.clear();
    _simpleMessageDataList.clear();
    _scrollMessageDataList.clear();
    // The ids returned by Add are kept because _UnInitialize needs them to remove these same
    // handlers.
    if (toolkit::Button* button = _simpleMessageButton.Get())
        _simpleClick = button->onClick().Add([this]() { OpenLog(); });
    if (toolkit::Button* button = _popupButton.Get())
        _popupClick = button->onClick().Add([this]() { OpenLog(); });
    if (toolkit::Button* button = _scrollMessageButton.Get())
        _scrollClick = button->onClick().Add([this]() { CloseLog(); });

    const ResourceTable* resources = TableManager::instance().resourceTable();
    // The conditional yields a temporary string, and the const reference keeps it alive to the end
    // of the method. Without a table the path is empty and the list is not set up.
    const std::string& path =
        resources ? resources->GetFullRelativePath(ResourceTable::ID::INGAME_SYSTEM_MESSAGE) : std::string();
    // The order matters: Current is reached only after Exists has said yes.
    const bool hasTemplate =
        !path.empty() && engine::Engine::Exists() && engine::Engine::Current().GetAssets().HasTemplate(path);
    if (UIReuseScrollView* list = _messageScrollView.Get(); list && hasTemplate)
    {
        // The list keeps these functions and reads the count and the entries from
        // _scrollMessageDataList when it needs them, so changing that vector must be followed by
        // Reset or Refresh.
        list->Init(
            [](engine::Object* parent_) {
                return ResourceManager::instance().Instantiate(ResourceTable::ID::INGAME_SYSTEM_MESSAGE,
                                                               parent_);
            },
            [this]() { return static_cast<int>(_scrollMessageDataList.size()); },
            [this](int index_, UIViewBase* item_) { _UpdateLogItem(index_, item_); });
        int slot = 0;
        for (UIViewinfo* info : list->GetViewInfoArray())
        {
            if (info->viewBase)
            {
                info->viewBase->Initialize();
                info->viewBase->dataIndex = slot;
            }
            // Counted for items without a view too, so the number matches the place in the pool.
            // _UpdateLogItem later replaces it with the entry's index.
            ++slot;
        }
    }
    SystemMessageManager::instance().delegateNewMessage = [this]()
    {
        _OnNewMessage();
    };
}

void UISystemMessageView::_UnInitialize()
{
    if (toolkit::Button* button = _simpleMessageButton.Get())
        button->onClick().Remove(_simpleClick);
    if (toolkit::Button* button = _popupButton.Get())
        button->onClick().Remove(_popupClick);
    if (toolkit::Button* button = _scrollMessageButton.Get())
        button->onClick().Remove(_scrollClick);
    _tempMessageDataQueue.clear();
    _simpleMessageDataList.clear();
    _scrollMessageDataList.clear();
    // The delegate captures this, so it must not outlive the view's use.
    SystemMessageManager::instance().delegateNewMessage = nullptr;
}

// Leaves the NONE state, in which Update does nothing. It shows the list as it stands and fetches
// nothing.
void UISystemMessageView::_OnActive()
{
    _messageType = MessageType::SIMPLE_MESSAGE;
    _SetShown(_scrollMessageWidget.Get(), false);
    _SetShown(_simpleMessageWidget.Get(), true);
    _OnRefresh();
}

void UISystemMessageView::_OnNewMessage()
{
    SystemMessageManager& manager = SystemMessageManager::instance();
    if (_messageType == MessageType::SCROLL_MESSAGE)
    {
        manager.GetMessageFromBack(SystemMessageManager::MESSAGE_CAPACITY, _tempMessageDataQueue);
        // Copies pointers only; the messages themselves stay with the manager.
        _scrollMessageDataList.assign(_tempMessageDataQueue.begin(), _tempMessageDataQueue.end());
        // The number of entries may have changed, so the list is reset before _OnRefresh refills
        // its items.
        if (UIReuseScrollView* list = _messageScrollView.Get())
            list->Reset();
    }
    else
    {
        manager.GetMessageFromBack(SIMPLE_MESSAGE_COUNT, _tempMessageDataQueue);
        _simpleMessageDataList.assign(_tempMessageDataQueue.begin(), _tempMessageDataQueue.end());
    }
    _OnRefresh();
}

void UISystemMessageView::_OnRefresh()
{
    if (_messageType == MessageType::SCROLL_MESSAGE)
    {
        if (UIReuseScrollView* list = _messageScrollView.Get())
            list->Refresh();
        return;
    }
    for (size_t i = 0; i < _simpleMessageLabels.size(); ++i)
    {
        toolkit::Label* label = _simpleMessageLabels[i].Get();
        if (!label)
            continue;
        // Labels beyond the fetched messages are hidden: with one message and two labels, the
        // second goes off.
        if (i < _simpleMessageDataList.size() && _simpleMessageDataList[i])
        {
            const SystemMessageData& message = *_simpleMessageDataList[i];
            label->SetText(message.GetMessage());
            _SetShown(label, true);
            // The time comes from the message, not from the moment of display; with several labels
            // the last one filled decides.
            _simpleMessageStartTime = message.eventTime;
        }
        else
            _SetShown(label, false);
    }
}

void UISystemMessageView::Update()
{
    if (_messageType != MessageType::SIMPLE_MESSAGE || !engine::Engine::Exists())
        return;
    const ConstTable* constants = TableManager::instance().constTable();
    const float duration = constants ? static_cast<float>(constants->systemMessageDurationTime()) : 0.0f;
    const double now = engine::Engine::Current().GetTime().time();
    // With a start of 10 and a duration of 3, the line shows up to and including 13. A newer
    // message moves the start and brings the widget back.
    _SetShown(_simpleMessageWidget.Get(), now <= static_cast<double>(_simpleMessageStartTime + duration));
}

void UISystemMessageView::OpenLog()
{
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
    // Set before _OnNewMessage, which picks the list to fill by this mode.
    _messageType = MessageType::SCROLL_MESSAGE;
    _SetShown(_scrollMessageWidget.Get(), true);
    _SetShown(_simpleMessageWidget.Get(), false);
    _OnNewMessage();
}

void UISystemMessageView::CloseLog()
{
    SoundManager::instance().PlaySound(SoundTable::ID::YES);
    _messageType = MessageType::SIMPLE_MESSAGE;
    _SetShown(_scrollMessageWidget.Get(), false);
    _SetShown(_simpleMessageWidget.Get(), true);
    // Fetches the newest line again. If it dates from 10, lasts 3 and the log closes at 60, the
    // next Update hides it.
    _OnNewMessage();
}

void UISystemMessageView::_UpdateLogItem(int index_, UIViewBase* item_)
{
    if (index_ < 0 || index_ >= static_cast<int>(_scrollMessageDataList.size()))
        return;
    // The cast gives null for a null item or another view type; the item is then left as it was.
    auto* label = dynamic_cast<UIViewLabel*>(item_);
    if (!label || !_scrollMessageDataList[static_cast<size_t>(index_)])
        return;
    label->dataIndex = index_;
    label->SetText(_scrollMessageDataList[static_cast<size_t>(index_)]->GetMessage());
}

} // namespace mf
