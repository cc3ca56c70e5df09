// The recycling list's jumps to an entry and its scroll bar.

#include "toolkit/Springs.h"
#include "ui/UIReuseScrollView.h"

#include <algorithm>
#include <cmath>

namespace mf
{

namespace
{
float Clamp01(float v_)
{
    return std::clamp(v_, 0.0f, 1.0f);
}
} // namespace

// Springs the list towards an entry. a and b are how far the clip centre has to travel; the object
// moves the opposite way, so they are subtracted from its position.
void UIReuseScrollView::OnMove_ItemPos(int index_)
{
    toolkit::Panel* list = panel();
    toolkit::ScrollView* scroll = scrollView();
    if (!init || !list || !scroll || index_ >= GetDataCount() || !scroll->enabled())
    {
        // A jump that can't be made reports at once, so a caller waiting for the callback still
        // gets it.
        if (moveItemPosCallback)
            moveItemPosCallback();
        return;
    }
    const toolkit::ClipRegion clip = list->FinalClipRegion();
    const float length = Get_ItemMaxSize();
    const float bound = initBound;
    float a = 0, b = 0;
    if (currentMovement == toolkit::Movement::VERTICAL)
    {
        // Integer division gives the row: entry 7 in 3 columns is in row 2.
        const float r = static_cast<float>(index_ / horizontalShowCount);
        // Holds the wanted clip centre between the two ends of the content. With bound 200, clip.h
        // 400, clip.y 0, rows of 100, length 1000, no extra size and row 5, min(-100, 0) gives
        // -100, the max against -600 keeps it, and the object's target is 100 higher. Content
        // shorter than the view makes the limits cross, which std::clamp does not allow; here the
        // outer max then decides.
        b = std::max(std::min(clip.h / 2 + (bound - itemTotalSize.y * r),
                              bound - clip.h / 2 + customAddBoundSize.y / 2),
                     clip.h / 2 + (bound - length) - customAddBoundSize.y / 2) -
            clip.y;
    }
    else
    {
        const float c = static_cast<float>(index_ / virticalShowCount);
        a = std::min(std::max(clip.w / 2 + (bound + itemTotalSize.x * c), clip.w / 2 + bound),
                     bound + length - clip.w / 2) -
            clip.x;
    }
    const engine::Vector3 at = GetObject().localPosition();
    _SpringTo({at.x - a, at.y - b, at.z},
              [this]()
              {
                  if (moveItemPosCallback)
                      moveItemPosCallback();
              });
}

// Moves in one step and doesn't call moveItemPosCallback, whether the jump is made or refused.
void UIReuseScrollView::OnMove_ImmediateItemPos(int index_)
{
    toolkit::Panel* list = panel();
    toolkit::ScrollView* scroll = scrollView();
    if (!init || !list || !scroll || index_ >= GetDataCount() || !scroll->enabled())
        return;
    const toolkit::ClipRegion clip = list->FinalClipRegion();
    const float length = Get_ItemMaxSize();
    const float bound = initBound;
    float a = 0, b = 0;
    if (currentMovement == toolkit::Movement::VERTICAL)
    {
        const float r = static_cast<float>(index_ / horizontalShowCount);
        // The row term has no half view added, unlike in the springing jump: the same numbers give
        // -300 here, not -100.
        b = std::max(std::min(bound - itemTotalSize.y * r, bound - clip.h / 2 + customAddBoundSize.y / 2),
                     clip.h / 2 + (bound - length) - customAddBoundSize.y / 2) -
            clip.y;
    }
    else
    {
        const float c = static_cast<float>(index_ / virticalShowCount);
        a = std::min(std::max(bound + itemTotalSize.x * c, clip.w / 2 + bound), bound + length - clip.w / 2) -
            clip.x;
    }
    scroll->Stop();
    const engine::Vector3 at = GetObject().localPosition();
    list->MoveTo({at.x - a, at.y - b});
}

// Returns to the start. Only the panel is required; panel position and clip offset are zeroed
// together because they work as a pair.
void UIReuseScrollView::OnMove_ImmediateItemPos()
{
    toolkit::Panel* list = panel();
    toolkit::ScrollView* scroll = scrollView();
    if (!list)
        return;
    if (scroll)
        scroll->Stop();
    list->MoveTo({0, 0});
    list->SetClipOffset({0, 0});
    if (scroll)
    {
        scroll->InvalidateBounds();
        scroll->ResetPosition();
        scroll->SetDragAmount(0, 0);
        scroll->SetMomentum({});
    }
    // The clip has changed, so the pool must be matched to it again.
    OnMove_ScrollView();
}

void UIReuseScrollView::OnDragStartScrollBar()
{
    toolkit::ScrollView* scroll = scrollView();
    if (currentMovement == toolkit::Movement::VERTICAL && scroll && scroll->enabled())
        isDragScrollBar = true;
}

void UIReuseScrollView::OnDragEndScrollBar()
{
    isDragScrollBar = false;
}

// While the thumb is dragged, the bar drives the list; otherwise the list drives the bar through
// _UpdateScrollBar.
void UIReuseScrollView::LateUpdate()
{
    toolkit::ScrollBar* bar = scrollBar.Get();
    toolkit::Panel* list = panel();
    if (!isDragScrollBar || !bar || !list)
        return;
    const float length = Get_ItemMaxSize();
    const float h = list->baseClipRegion().h;
    const float soft = list->clipSoftness().y;
    const toolkit::Vector2 offset = list->clipOffset();
    const float from = soft;
    // With length 1000, h 400, softness 10 and no extra size, the offset runs from 10 to -610, so
    // a bar value of 0.5 gives -300.
    const float to = -(length - h) - customAddBoundSize.y - soft;
    const float y = from + (to - from) * Clamp01(bar->value());
    list->SetClipOffset({offset.x, y});
    const engine::Vector3 at = GetObject().localPosition();
    // The object gets the negated offset, so the clip window stays in place while the content
    // slides under it.
    GetObject().SetLocalPosition({at.x, -y, 0});
}

void UIReuseScrollView::_UpdateScrollBar()
{
    toolkit::ScrollBar* bar = scrollBar.Get();
    toolkit::Panel* list = panel();
    toolkit::ScrollView* scroll = scrollView();
    if (!bar || !list || !scroll)
        return;
    const toolkit::Rect b = scroll->bounds();
    const toolkit::ClipRegion clip = list->FinalClipRegion();
    const float length = Get_ItemMaxSize();
    const float bound = initBound;
    const bool vertical = currentMovement == toolkit::Movement::VERTICAL;
    if (vertical ? !(b.h > 0) : !(b.w > 0))
        return;
    auto halfView = [&](float size_, float border_)
    {
        int whole = static_cast<int>(std::lround(size_));
        // An even size has a whole half: 401.2 becomes 401, then 400, then 200, less the soft
        // border if there is one.
        if (whole % 2 != 0)
            --whole;
        float half = std::round(static_cast<float>(whole) * 0.5f);
        if (list->clipping() == toolkit::Clipping::SOFT_CLIP)
            half -= border_;
        return half;
    };
    float contentMin, contentMax, half;
    if (vertical)
    {
        half = halfView(clip.h, list->clipSoftness().y);
        // Content hidden below and above the view. With clip.y -100, half 200, bound 200 and
        // length 1000 these are 500 and 100, so m is 0.5, M is 0.1 and value is 0.83.
        contentMin = clip.y - half - (bound - length);
        contentMax = bound - (clip.y + half);
    }
    else
    {
        half = halfView(clip.w, list->clipSoftness().x);
        contentMin = clip.x - half - bound;
        contentMax = length + bound - (clip.x + half);
    }
    const float view = 2 * half;
    float m, M, p, value;
    if (length > view)
    {
        m = Clamp01(contentMin / length);
        M = Clamp01(contentMax / length);
        p = m + M;
        value = p > 0 ? m / p : 0.0f;
    }
    else
    {
        m = Clamp01(-contentMin / length);
        M = Clamp01(-contentMax / length);
        p = m + M;
        value = p > 0 ? m / p : 0.0f;
        if (length > 0)
            p = Clamp01(m / length) + Clamp01(M / length);
    }
    // contentMin is measured from the bottom but the bar counts from the top, so 0.83 becomes
    // 0.17.
    if (vertical)
        value = p > 0.001f ? 1 - value : 0.0f;
    else if (p <= 0.001f)
        value = 1;
    // A thumb of a long list stays big enough to see and to grab.
    bar->SetQuietly(value, std::max(MIN_BAR_SIZE, 1 - p));
}

} // namespace mf
