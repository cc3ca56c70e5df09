#pragma once
// A long list shown with a fixed pool of item objects, just enough to cover the view plus a margin.
// As the list scrolls, items that leave one edge move to the other and get the entry that belongs
// there. The owner gives the item template, the number of entries and a function that fills an
// item with entry n; the data is never copied.

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "toolkit/Geometry.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "ui/UIViewBase.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mf
{

// One pooled item.
class UIViewinfo
{
public:
    struct UIViewAngleMoveInfo
    {
        int moveStartAngle = 0;
        int currentAngle = 0;
        int moveEndAngle = 0;
        void Init(int current_)
        {
            currentAngle = current_;
            moveStartAngle = moveEndAngle = 0;
        }
        void SetCurrentAngle(float t_)
        {
            currentAngle = static_cast<int>(moveStartAngle + (moveEndAngle - moveStartAngle) * t_);
        }
    };

    int dataIndex = -1;
    UIViewBase* viewBase = nullptr;
    engine::Object* viewObject = nullptr;
    engine::Object* viewTrans = nullptr;
    UIViewAngleMoveInfo angleInfo;
};

class UIReUseScrollViewAbstract : public engine::Component
{
public:
    using TemplateBuilder = engine::Assets::TemplateBuilder;
    using DataCountFunction = std::function<int()>;
    using UpdateViewFunction = std::function<void(int dataIndex_, UIViewBase* item_)>;

    toolkit::Panel* panel() const { return GetComponent<toolkit::Panel>(); }
    toolkit::ScrollView* scrollView() const { return GetComponent<toolkit::ScrollView>(); }

    int MAX_SHOW_COUNT = 0;
    toolkit::Vector2 itemSize;
    UpdateViewFunction delegateUpdateView;

    virtual void Init(TemplateBuilder template_, DataCountFunction getDataCount_,
                      UpdateViewFunction updateView_)
    {
        (void)template_, (void)getDataCount_, (void)updateView_;
    }
    virtual void UnInit() {}
    virtual void Reset() {}
    virtual void Refresh() {}
    virtual std::vector<UIViewinfo*> GetViewInfoArray() { return {}; }
    virtual int GetDataCount() const { return 0; }
};

class UIReuseScrollView : public UIReUseScrollViewAbstract
{
public:
    static constexpr int FIRST_INDEX = 0;
    static constexpr float SPRING_STRENGTH = 8;
    static constexpr float MIN_BAR_SIZE = 0.08f;

    std::function<void()> moveItemPosCallback;
    int addColumn = 2;
    toolkit::Vector2 itemPaddingDistance;
    toolkit::Vector2 customAddBoundSize;
    engine::Handle<toolkit::ScrollBar> scrollBar;

    void OnDestroy() override;
    void LateUpdate() override;

    void Init(TemplateBuilder template_, DataCountFunction getDataCount_,
              UpdateViewFunction updateView_) override;
    void UnInit() override;
    void Reset() override;
    void Refresh() override;
    // The pool in visual order; empty after UnInit.
    std::vector<UIViewinfo*> GetViewInfoArray() override;
    int GetDataCount() const override { return _delegateGetDataCount ? _delegateGetDataCount() : 0; }

    void OnMove_ItemPos(int index_);
    void OnMove_ImmediateItemPos(int index_);
    void OnMove_ImmediateItemPos();
    void OnDragStartScrollBar();
    void OnDragEndScrollBar();
    // Recycles items for the panel's current clip, then updates the scroll bar.
    void OnMove_ScrollView();

    toolkit::Movement movement() const { return currentMovement; }
    int LAST_INDEX() const;
    int FirstIndex() const;
    bool isInit() const { return init; }
    int virticalShowCount = 0;
    int horizontalShowCount = 0;
    toolkit::Vector2 itemTotalSize;
    toolkit::Vector2 initPos;
    float initBound = 0;
    toolkit::Vector2 extent;
    toolkit::Vector2 extent2;
    toolkit::Movement currentMovement = toolkit::Movement::VERTICAL;
    bool isDragScrollBar = false;

    // The content's length along the scroll axis.
    float Get_ItemMaxSize() const;

private:
    void _Calculate_Pos();
    void _Place(UIViewinfo& info_, float x_, float y_);
    void _Fill(UIViewinfo& info_, int count_);
    void _Renumber();
    void _UpdateScrollBar();
    void _SpringTo(const engine::Vector3& target_, std::function<void()> onFinished_);
    void _DropPool();

    std::deque<UIViewinfo> viewInfos;
    DataCountFunction _delegateGetDataCount;
    bool init = false;
    int _clipListener = 0;
    engine::Handle<toolkit::Panel> _listenedPanel;
};

} // namespace mf
