/*
 * Shows a long list with a small pool of item views that are moved from one end to the other as
 * the list scrolls. Init measures one item, builds the pool and calls Reset, which lays it out
 * from data index 0. After that the panel's clip listener drives OnMove_ScrollView, and
 * _Calculate_Pos recycles whole rows or columns through the queue viewInfos, whose front holds the
 * lowest data index. Refresh reloads the data without returning to the start, and UnInit detaches
 * the listener and empties the pool.
 */
#include "ui/UIReuseScrollView.h"

#include "app/LogManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Springs.h"

#include <algorithm>
#include <cmath>

namespace mf
{

namespace
{
int CeilDiv(int count_, int per_)
{
    // Rounds up, so a partly filled line counts as a line: 7 items at 3 per line give (7 + 2) / 3
    // = 3.
    return per_ > 0 ? (count_ + per_ - 1) / per_ : 0;
}
} // namespace

void UIReuseScrollView::OnDestroy()
{
    UnInit();
}

void UIReuseScrollView::Init(TemplateBuilder template_, DataCountFunction getDataCount_,
                             UpdateViewFunction updateView_)
{
    // The flag is cleared first and set only once the pool is built, so after any failed return
    // Reset, Refresh and _Calculate_Pos do nothing.
    init = false;
    if (!template_)
    {
        LogManager::LogError("UIReuseScrollView::Init view template is null.");
        return;
    }
    if (!getDataCount_)
    {
        LogManager::LogError("UIReuseScrollView::Init getDataCount function is null.");
        return;
    }
    if (!updateView_)
    {
        LogManager::LogError("UIReuseScrollView::Init updateView function is null.");
        return;
    }
    // On a repeated Init this uninitialises the old views and removes the old clip listener, so
    // the list never listens twice.
    _DropPool();
    _delegateGetDataCount = std::move(getDataCount_);
    delegateUpdateView = std::move(updateView_);
    toolkit::Panel* list = panel();
    if (!list)
    {
        LogManager::LogError("UIReuseScrollView::Init panel is null");
        return;
    }
    // The panel is remembered because the listener has to be removed later from the very panel it
    // was added to. The listener captures this, so it must not outlive the view.
    _listenedPanel = list;
    _clipListener = list->AddClipMoveListener([this](toolkit::Panel&) { OnMove_ScrollView(); });
    toolkit::ScrollView* scroll = scrollView();
    if (!scroll)
    {
        LogManager::LogError("UIReuseScrollView::Init scrollView is null");
        return;
    }
    if (customAddBoundSize.x != 0 || customAddBoundSize.y != 0)
        scroll->SetExtraBound(customAddBoundSize);

    const float w = list->baseClipRegion().w;
    const float h = list->baseClipRegion().h;
    // The first item is made now: its widgets give the item size.
    engine::Object* first = template_(&GetObject());
    if (!first)
    {
        LogManager::LogError("UIReuseScrollView::Init view template made no object.");
        return;
    }
    toolkit::Rect bounds;
    // An item without measurable widgets counts as size zero, so only the padding is left to give
    // it a total size.
    if (!toolkit::WidgetBounds(*first, bounds))
        bounds = {0, 0, 0, 0};
    itemSize = {bounds.w, bounds.h};
    itemTotalSize = itemSize + itemPaddingDistance;
    // Both values divide the clip size below, so zero or less has to stop here. The measured item
    // is not in the pool yet and is destroyed by hand.
    if (itemTotalSize.x <= 0 || itemTotalSize.y <= 0)
    {
        LogManager::LogError("UIReuseScrollView::Init item size is empty. width : {0}, height : {1}",
                             itemTotalSize.x, itemTotalSize.y);
        engine::Object::DestroyImmediate(first);
        return;
    }
    // Counts are rounded to the nearest whole item: a clip 640 wide with items of 200 shows 3, one
    // 700 wide shows 4. The minimum of 1 keeps the later divisions and remainders by these counts
    // valid.
    horizontalShowCount = std::max(1, static_cast<int>(std::lround(w / itemTotalSize.x)));
    virticalShowCount = std::max(1, static_cast<int>(std::lround(h / itemTotalSize.y)));

    currentMovement = scroll->movement();
    switch (currentMovement)
    {
    case toolkit::Movement::VERTICAL:
        // Only the scrolling axis gets the spare lines. A clip 600 high with rows of 100 shows 6
        // rows, and with addColumn at 2 the pool has 8.
        virticalShowCount += addColumn;
        // This is the centre of item 0. Three columns of 200 start at x = -200 and so sit centred
        // at -200, 0 and 200; in a clip 600 high with rows of 100, y is 300 - 50 = 250.
        initPos = {itemTotalSize.x * static_cast<float>(horizontalShowCount - 1) * -0.5f,
                   h * 0.5f - itemTotalSize.y * 0.5f};
        // The top edge of the content at rest, used by Refresh. With a height of 600 and a padding
        // of 10 it is 295, which is the top of a 90 high item centred at 250.
        initBound = (h - itemPaddingDistance.y) * 0.5f;
        break;
    case toolkit::Movement::HORIZONTAL:
        horizontalShowCount += addColumn;
        initPos = {itemTotalSize.x * 0.5f - w * 0.5f,
                   itemTotalSize.y * static_cast<float>(virticalShowCount - 1) * 0.5f};
        initBound = -(w + itemPaddingDistance.x) * 0.5f;
        break;
    default:
        LogManager::LogError("UIReuseScrollView::Init movement axis is not supported. movement : {0}",
                             static_cast<int>(currentMovement));
        engine::Object::DestroyImmediate(first);
        return;
    }
    MAX_SHOW_COUNT = virticalShowCount * horizontalShowCount;
    // extent2 is the length of the whole pool, the distance a recycled item jumps; extent is half
    // of it, the distance from the clip centre at which an item is recycled. Eight rows of 100
    // give 800 and 400.
    extent2 = {itemTotalSize.x * static_cast<float>(horizontalShowCount),
               itemTotalSize.y * static_cast<float>(virticalShowCount)};
    extent = extent2 * 0.5f;

    for (int i = 0; i < MAX_SHOW_COUNT; ++i)
    {
        // The item made for measuring becomes slot 0, so the template is called once per slot and
        // not once more.
        engine::Object* item = i == 0 ? first : template_(&GetObject());
        if (!item)
            continue;
        UIViewinfo info;
        info.dataIndex = i;
        info.viewObject = item;
        info.viewTrans = item;
        info.viewBase = item->GetComponent<UIViewBase>();
        // viewID is the position in the pool, not the data index; _Renumber keeps it so after
        // recycling.
        if (info.viewBase)
            info.viewBase->viewID = i;
        viewInfos.push_back(info);
    }
    init = true;
    Reset();
}

void UIReuseScrollView::_DropPool()
{
    for (UIViewinfo& info : viewInfos)
    {
        // A view may already be dead when this runs from OnDestroy, and only live ones are
        // uninitialised. The item objects are forgotten here, not destroyed.
        if (info.viewBase && !info.viewBase->isDead())
            info.viewBase->UnInitialize();
        info.viewObject = nullptr;
        info.viewTrans = nullptr;
    }
    viewInfos.clear();
    if (toolkit::Panel* listened = _listenedPanel.Get())
        listened->RemoveClipMoveListener(_clipListener);
    _listenedPanel.Reset();
}

void UIReuseScrollView::UnInit()
{
    _DropPool();
    init = false;
}

std::vector<UIViewinfo*> UIReuseScrollView::GetViewInfoArray()
{
    std::vector<UIViewinfo*> pool;
    pool.reserve(viewInfos.size());
    // The pointers refer to the pool's own entries. Recycling removes entries and adds copies, so
    // they hold only until the next scroll or Init.
    for (UIViewinfo& info : viewInfos)
        pool.push_back(&info);
    return pool;
}

int UIReuseScrollView::LAST_INDEX() const
{
    if (viewInfos.empty())
    {
        LogManager::LogError("Wrong viewInfos In ReuseScrollview");
        return -1;
    }
    // This is the last position in the pool, not the last data index.
    return static_cast<int>(viewInfos.size()) - 1;
}

int UIReuseScrollView::FirstIndex() const
{
    if (viewInfos.empty())
    {
        LogManager::LogError("Wrong viewInfos In ReuseScrollview");
        return -1;
    }
    return FIRST_INDEX;
}

float UIReuseScrollView::Get_ItemMaxSize() const
{
    const int count = GetDataCount();
    if (currentMovement == toolkit::Movement::VERTICAL)
        return itemTotalSize.y * static_cast<float>(CeilDiv(count, horizontalShowCount)) +
               customAddBoundSize.y * 0.5f;
    return itemTotalSize.x * static_cast<float>(CeilDiv(count, virticalShowCount)) +
           customAddBoundSize.x * 0.5f;
}

void UIReuseScrollView::_Place(UIViewinfo& info_, float x_, float y_)
{
    // Only x and y belong to the layout, so the depth the template gave the item is kept.
    const float z = info_.viewTrans->localPosition().z;
    info_.viewTrans->SetLocalPosition({x_, y_, z});
}

void UIReuseScrollView::_Fill(UIViewinfo& info_, int count_)
{
    info_.viewObject->SetName(std::to_string(info_.dataIndex));
    // A slot past the end of the data is hidden but keeps its index and place, so the last line
    // can be partly filled and still move as one. The item is activated before the callback fills
    // it.
    if (info_.dataIndex < count_)
    {
        info_.viewObject->SetActive(true);
        if (delegateUpdateView)
            delegateUpdateView(info_.dataIndex, info_.viewBase);
    }
    else
        info_.viewObject->SetActive(false);
}

void UIReuseScrollView::_Renumber()
{
    int id = 0;
    for (UIViewinfo& info : viewInfos)
    {
        if (info.viewBase)
            info.viewBase->viewID = id;
        // The number advances even for items without a view, so viewID always matches the queue
        // position.
        ++id;
    }
    if (toolkit::ScrollView* scroll = scrollView())
        scroll->InvalidateBounds();
}

void UIReuseScrollView::Reset()
{
    if (!init || viewInfos.empty())
        return;
    const int count = GetDataCount();
    const bool vertical = currentMovement == toolkit::Movement::VERTICAL;
    for (size_t slot = 0; slot < viewInfos.size(); ++slot)
    {
        UIViewinfo& info = viewInfos[slot];
        const int i = static_cast<int>(slot);
        info.dataIndex = i;
        if (info.viewBase)
            info.viewBase->viewID = i;
        _Fill(info, count);
        // A vertical list fills row by row, a horizontal one column by column. With 3 per line,
        // slot 7 is row 2, column 1 when vertical, and row 1, column 2 when horizontal.
        const int row = vertical ? i / horizontalShowCount : i % virticalShowCount;
        const int column = vertical ? i % horizontalShowCount : i / virticalShowCount;
        // y grows upwards, so later rows are subtracted.
        _Place(info, initPos.x + itemTotalSize.x * static_cast<float>(column),
               initPos.y - itemTotalSize.y * static_cast<float>(row));
    }

    toolkit::Panel* list = panel();
    toolkit::ScrollView* scroll = scrollView();
    if (list && scroll)
    {
        scroll->InvalidateBounds();
        const toolkit::ClipRegion clip = list->FinalClipRegion();
        const float length = Get_ItemMaxSize();
        // The scroll is enabled for the position reset and switched off again below when the
        // content is shorter than the clip, since there is nothing to scroll.
        scroll->SetEnabled(true);
        scroll->ResetPosition();
        if (vertical && clip.h > length)
        {
            scroll->SetDragAmount(0, itemPaddingDistance.y / clip.h);
            scroll->SetEnabled(false);
        }
        else if (!vertical && clip.w > length)
        {
            scroll->SetDragAmount(itemPaddingDistance.x / clip.w, 0);
            scroll->SetEnabled(false);
        }
    }
    // Called directly so that the pool and the scroll bar are brought up to date even if the reset
    // did not move the clip.
    OnMove_ScrollView();
}

void UIReuseScrollView::OnMove_ScrollView()
{
    _Calculate_Pos();
    // While the bar itself is being dragged it is the source of the movement, so the list does not
    // write its position back.
    if (scrollBar && !isDragScrollBar)
        _UpdateScrollBar();
}

void UIReuseScrollView::_Calculate_Pos()
{
    toolkit::Panel* list = panel();
    if (!init || viewInfos.empty() || !list)
        return;
    const int count = GetDataCount();
    const toolkit::ClipRegion clip = list->FinalClipRegion();
    if (currentMovement == toolkit::Movement::VERTICAL)
    {
        const int perRow = horizontalShowCount;
        bool done = false;
        // With extent 400 and the clip centre at -210, a front row at 250 is 460 above the centre,
        // so it jumps by 800 to -550, just below a last row at -450. The loop repeats, so one
        // large scroll step can move several rows.
        while (!done && viewInfos.front().viewTrans->localPosition().y - clip.y > extent.y)
        {
            for (int column = 0; column < perRow; ++column)
            {
                // A copy is taken because pop_front removes the entry before it is added again at
                // the back.
                UIViewinfo info = viewInfos.front();
                const int next = info.dataIndex + MAX_SHOW_COUNT;
                // Only the first column decides whether a row moves, so rows stay whole. With 25
                // items and a pool of 24, the row from index 24 moves and its slots 25 and 26 are
                // hidden; with 24 items it stays.
                if (column == 0 && next >= count)
                {
                    done = true;
                    break;
                }
                info.dataIndex = next;
                _Place(info, initPos.x + itemTotalSize.x * static_cast<float>(column),
                       info.viewTrans->localPosition().y - extent2.y);
                _Fill(info, count);
                viewInfos.pop_front();
                viewInfos.push_back(info);
                _Renumber();
            }
        }
        while (viewInfos.back().viewTrans->localPosition().y - clip.y < -extent.y)
        {
            // Runs from the last column to the first because each item goes to the front, which
            // leaves the indexes in rising order.
            for (int column = perRow - 1; column >= 0; --column)
            {
                UIViewinfo info = viewInfos.back();
                const int previous = info.dataIndex - MAX_SHOW_COUNT;
                // A negative index means the pool already starts at the first item. A full pool is
                // a whole number of rows, so the indexes of one row turn negative together and no
                // row is split.
                if (previous < 0)
                    return;
                info.dataIndex = previous;
                _Place(info, initPos.x + itemTotalSize.x * static_cast<float>(column),
                       info.viewTrans->localPosition().y + extent2.y);
                _Fill(info, count);
                viewInfos.pop_back();
                viewInfos.push_front(info);
                _Renumber();
            }
        }
        return;
    }
    const int perColumn = virticalShowCount;
    bool done = false;
    // The same scheme for a horizontal list with the signs reversed: items leave on the left,
    // where x is smaller, and re-enter on the right. With extent 400 and the clip at 0, a column
    // at -450 jumps by 800 to 350.
    while (!done && viewInfos.front().viewTrans->localPosition().x - clip.x < -extent.x)
    {
        for (int row = 0; row < perColumn; ++row)
        {
            UIViewinfo info = viewInfos.front();
            const int next = info.dataIndex + MAX_SHOW_COUNT;
            if (row == 0 && next >= count)
            {
                done = true;
                break;
            }
            info.dataIndex = next;
            _Place(info, info.viewTrans->localPosition().x + extent2.x,
                   initPos.y - itemTotalSize.y * static_cast<float>(row));
            _Fill(info, count);
            viewInfos.pop_front();
            viewInfos.push_back(info);
            _Renumber();
        }
    }
    // Scrolling back takes columns from the right end, bottom row first, and places them before
    // the front.
    while (viewInfos.back().viewTrans->localPosition().x - clip.x > extent.x)
    {
        for (int row = perColumn - 1; row >= 0; --row)
        {
            UIViewinfo info = viewInfos.back();
            const int previous = info.dataIndex - MAX_SHOW_COUNT;
            if (previous < 0)
                return;
            info.dataIndex = previous;
            _Place(info, info.viewTrans->localPosition().x - extent2.x,
                   initPos.y - itemTotalSize.y * static_cast<float>(row));
            _Fill(info, count);
            viewInfos.pop_back();
            viewInfos.push_front(info);
            _Renumber();
        }
    }
}

void UIReuseScrollView::Refresh()
{
    if (!init || viewInfos.empty())
        return;
    const int count = GetDataCount();
    // Slots keep their data index and position, so the list stays where it was scrolled; only
    // contents and visibility follow the new data count.
    for (UIViewinfo& info : viewInfos)
    {
        if (info.dataIndex < count)
        {
            if (delegateUpdateView)
                delegateUpdateView(info.dataIndex, info.viewBase);
            info.viewObject->SetActive(true);
        }
        else
            info.viewObject->SetActive(false);
    }
    toolkit::Panel* list = panel();
    toolkit::ScrollView* scroll = scrollView();
    if (!list || !scroll)
        return;
    scroll->InvalidateBounds();
    const toolkit::ClipRegion clip = list->FinalClipRegion();
    const engine::Vector3 at = GetObject().localPosition();
    const float length = Get_ItemMaxSize();
    const float bound = initBound;
    if (currentMovement == toolkit::Movement::VERTICAL)
    {
        const float viewBottom = clip.y - clip.h * 0.5f;
        const float viewTop = clip.y + clip.h * 0.5f;
        // After items are removed the view can hang past the end. With a bound of 295 and a length
        // of 1000 the content ends at -705; if the view bottom is at -800, the list springs 95
        // down to close the gap. The next branch does the same at the top for content shorter than
        // the clip.
        if (clip.h < length && bound - length > viewBottom)
            _SpringTo({at.x, at.y + (viewBottom - (bound - length)), at.z}, nullptr);
        else if (clip.h > length && bound > viewTop)
            _SpringTo({at.x, at.y + (viewTop - bound), at.z}, nullptr);
        // Content exactly as long as the clip still counts as scrollable.
        scroll->SetEnabled(!(clip.h > length));
    }
    else
    {
        const float viewRight = clip.x + clip.w * 0.5f;
        const float viewLeft = clip.x - clip.w * 0.5f;
        // The horizontal content runs from bound to bound plus length, so here its right end is
        // pulled to the right edge of the view.
        if (clip.w < length && length + bound < viewRight)
            _SpringTo({at.x + (viewRight - (length + bound)), at.y, at.z}, nullptr);
        else if (clip.w > length && bound < viewLeft)
            _SpringTo({at.x + (viewLeft - bound), at.y, at.z}, nullptr);
        scroll->SetEnabled(!(clip.w > length));
    }
    // The item count may have changed which lines can be recycled, so the pool and the bar are
    // checked again even if no spring was started.
    OnMove_ScrollView();
}

void UIReuseScrollView::_SpringTo(const engine::Vector3& target_, std::function<void()> onFinished_)
{
    toolkit::SpringPanel* spring = toolkit::SpringPanel::Begin(GetObject(), target_, SPRING_STRENGTH);
    // An empty callback is allowed, and Refresh passes one; the function is moved out, so it is
    // handed over once.
    if (spring && onFinished_)
        spring->onFinished().Add(std::move(onFinished_), true);
}

} // namespace mf
