/*
 * Fits the design to the screen through the scale of the root's object, and keeps a registry of
 * roots that drawing and hit testing share. Awake registers a root, and OnDestroy or the
 * destructor removes it. Update refreshes the scale before routing input, so hits are tested
 * against the current screen size. Roots gives the drawing order, which input reads backwards.
 */
#include "toolkit/UIRoot.h"

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "toolkit/UIInput.h"

#include <algorithm>

namespace toolkit
{

namespace
{
struct Registered
{
    UIRoot* root;
    uint64_t serial;
};
std::vector<Registered>& Registry()
{
    static std::vector<Registered> roots;
    return roots;
}
uint64_t g_nextSerial = 1;
} // namespace

UIRoot::~UIRoot()
{
    // Covers a root that goes away without OnDestroy; after OnDestroy it finds nothing to erase.
    std::erase_if(Registry(), [this](const Registered& r_) { return r_.root == this; });
}

void UIRoot::Awake()
{
    // Serials only grow, so roots of equal sort order keep the order in which they awoke.
    _serial = g_nextSerial++;
    Registry().push_back({this, _serial});
    RefreshScale();
}

void UIRoot::OnDestroy()
{
    std::erase_if(Registry(), [this](const Registered& r_) { return r_.root == this; });
}

void UIRoot::Update()
{
    RefreshScale();
    // The first root to update in a frame routes that frame's pointer input for all roots.
    if (engine::Engine::Exists())
        UIInput::Instance().ProcessFrame(engine::Engine::Current());
}

void UIRoot::SetFitMode(FitMode mode_)
{
    _fitMode = mode_;
    RefreshScale();
}

void UIRoot::SetScreenSize(int width_, int height_)
{
    // At least one pixel keeps the scale above zero, which the conversions divide by.
    _screenWidth = static_cast<float>(std::max(1, width_));
    _screenHeight = static_cast<float>(std::max(1, height_));
    // From here on the given size holds and the renderer's is no longer read.
    _screenFromRenderer = false;
    RefreshScale();
}

void UIRoot::RefreshScale()
{
    if (_screenFromRenderer && engine::Engine::Exists())
        if (engine::Renderer* renderer = engine::Engine::Current().GetRenderer())
        {
            _screenWidth = static_cast<float>(std::max(1, renderer->Width()));
            _screenHeight = static_cast<float>(std::max(1, renderer->Height()));
        }
    // On a 1600x720 screen byWidth is 1.25 and byHeight 1. FIT_INSIDE takes 1 and shows 1600 units
    // across; FIT_WIDTH takes 1.25 and shows only 576 units of height.
    const float byWidth = _screenWidth / DESIGN_WIDTH;
    const float byHeight = _screenHeight / DESIGN_HEIGHT;
    switch (_fitMode)
    {
    case FitMode::FIT_HEIGHT:
        _scale = byHeight;
        break;
    case FitMode::FIT_WIDTH:
        _scale = byWidth;
        break;
    case FitMode::FIT_INSIDE:
        _scale = std::min(byWidth, byHeight);
        break;
    }
    engine::Object& object = GetObject();
    // The root owns its transform: a position, rotation or scale set elsewhere is overwritten at
    // each refresh.
    object.SetLocalPosition(engine::Vector3::Zero());
    object.SetLocalRotation(engine::Vector3::Zero());
    object.SetLocalScale({_scale, _scale, 1});
}

Vector2 UIRoot::ScreenToDesign(Vector2 screen_) const
{
    // On 1920x1080 at scale 1.5, pixel (960, 240) becomes (0, 200).
    return {(screen_.x - _screenWidth * 0.5f) / _scale, (_screenHeight * 0.5f - screen_.y) / _scale};
}

Vector2 UIRoot::DesignToScreen(Vector2 design_) const
{
    return {_screenWidth * 0.5f + design_.x * _scale, _screenHeight * 0.5f - design_.y * _scale};
}

const DrawList& UIRoot::BuildDrawList()
{
    RefreshScale();
    _drawList.Clear();
    _drawList.Build(*this, true, false);
    _drawList.Sort();
    return _drawList;
}

std::vector<UIRoot*> UIRoot::Roots()
{
    std::vector<Registered> live;
    // Dead or disabled roots stay registered but are neither drawn nor touched.
    for (const Registered& r : Registry())
        if (!r.root->isDead() && r.root->isActiveAndEnabled())
            live.push_back(r);
    std::stable_sort(live.begin(), live.end(),
                     [](const Registered& a_, const Registered& b_)
                     {
                         if (a_.root->sortOrder() != b_.root->sortOrder())
                             return a_.root->sortOrder() < b_.root->sortOrder();
                         return a_.serial < b_.serial;
                     });
    std::vector<UIRoot*> roots;
    roots.reserve(live.size());
    for (const Registered& r : live)
        roots.push_back(r.root);
    return roots;
}

void UIRoot::DrawAll(engine::Renderer& renderer_)
{
    // Lowest order first, so later roots paint over earlier ones.
    for (UIRoot* root : Roots())
        root->BuildDrawList().Issue(renderer_);
}

void UIRoot::InstallDrawCallback(engine::Engine& engine_)
{
    // Roots are looked up at each draw, so those created after this call are drawn too.
    engine_.SetDrawCallback([](engine::Renderer& renderer_) { DrawAll(renderer_); });
}

} // namespace toolkit
