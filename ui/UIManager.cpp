/*
 * Keeps one registered layer per type in a single shared manager and routes requests to it by that
 * type. At a scene start Reset stores the roots and builds the overlay layers, which go through
 * AddLayer like the layers others register; there a layer is initialised, given its depths and set
 * to its starting state. Later calls look the layer up through GetLayer, so show, hide and refresh
 * do nothing when the type has no live layer. Reset leaves the registry alone, so DestroyLayer
 * must have emptied it, or the old layers must be dead, before the same types can be registered
 * again.
 */
#include "ui/UIManager.h"

#include "app/LogManager.h"
#include "app/ResourceManager.h"
#include "app/Shaker.h"
#include "engine/core/Object.h"
#include "tables/ResourceTables.h"
#include "toolkit/UIRoot.h"
#include "ui/UIPanelExtension.h"

#include <algorithm>

namespace mf
{

UIManager& UIManager::instance()
{
    // The function-local static is built on the first call, so no start-up order between source
    // files matters.
    static UIManager manager;
    return manager;
}

void UIManager::Initialize()
{
    // Only the containers are emptied here; the roots and the four battle layer handles keep their
    // values until Reset, AddLayer or DestroyLayer changes them.
    _uiLayerDic.clear();
    _activePopupLayerStack.clear();
    _shakerList.clear();
}

void UIManager::Reset(SceneType sceneType_, toolkit::UIRoot* uiRoot_, toolkit::UIRoot* uiTopRoot_,
                      toolkit::UIRoot* gameRoot_)
{
    _shakerList.clear();
    _uiRoot = uiRoot_;
    _uiTopRoot = uiTopRoot_;
    _gameRoot = gameRoot_;
    switch (sceneType_)
    {
    case SceneType::TITLE:
        // The title has a single UI root that also serves as the top root, so uiTopRoot_ is not
        // used for this scene.
        _uiTopRoot = uiRoot_;
        for (UILayerType type : {UILayerType::BLOCK, UILayerType::MESSAGE_POPUP, UILayerType::WAITING,
                                 UILayerType::SCREEN_FADER})
            _CreateAndAdd(type, uiRoot_);
        break;
    case SceneType::LOBBY:
        // The lobby registers the tutorial popup placed in its scene, so none is made here.
        _uiTopRoot = uiRoot_;
        for (UILayerType type : {UILayerType::BLOCK, UILayerType::MESSAGE_POPUP, UILayerType::WAITING,
                                 UILayerType::SCREEN_FADER})
            _CreateAndAdd(type, uiRoot_);
        break;
    case SceneType::GAME:
        // The battle splits its overlays: these four hang under the top root, while the tutorial
        // popup below goes under the ordinary UI root.
        for (UILayerType type : {UILayerType::BLOCK, UILayerType::MESSAGE_POPUP, UILayerType::WAITING,
                                 UILayerType::SCREEN_FADER})
            _CreateAndAdd(type, uiTopRoot_);
        _CreateAndAdd(UILayerType::TUTORIAL_POPUP, uiRoot_);
        break;
    default:
        break;
    }
}

void UIManager::_CreateAndAdd(UILayerType layerType_, toolkit::UIRoot* parentRoot_)
{
    // Overlays are registered inactive, so they stay hidden until something shows them by type. A
    // layer that could not be made is skipped, and the others are still built.
    if (UILayerAbstract* layer = _CreateLayer(layerType_, parentRoot_))
        AddLayer(layer, false);
}

int UIManager::_GetLayerResourceID(UILayerType layerType_)
{
    switch (layerType_)
    {
    case UILayerType::TUTORIAL_POPUP:
        return ResourceTable::ID::TUTORIAL_POPUP;
    case UILayerType::MESSAGE_POPUP:
        return ResourceTable::ID::MESSAGE_POPUP_LAYER;
    case UILayerType::BLOCK:
        return ResourceTable::ID::BLOCK_LAYER;
    case UILayerType::WAITING:
        return ResourceTable::ID::WAITING_LAYER;
    case UILayerType::SCREEN_FADER:
        return ResourceTable::ID::SCREEN_FADER;
    default:
        LogManager::LogError("UIManager::_GetLayerResourceID resourceID is invalid. layerType : {0}",
                             layerType_);
        return -1;
    }
}

UILayerAbstract* UIManager::_CreateLayer(UILayerType layerType_, toolkit::UIRoot* parentRoot_)
{
    const int resourceID = _GetLayerResourceID(layerType_);
    // The -1 of an unmapped type is caught before Instantiate, so the resource manager is never
    // asked for it and both failures share one exit.
    engine::Object* layerObj =
        resourceID == -1 ? nullptr : ResourceManager::instance().Instantiate(resourceID);
    if (!layerObj)
    {
        LogManager::LogError("UIManager::_CreateLayer layerObj is null.");
        return nullptr;
    }
    auto* layer = layerObj->GetComponent<UILayerAbstract>();
    if (!layer)
    {
        LogManager::LogError("UIManager::_CreateLayer layer is null.");
        // Without a layer component the new object cannot be registered or returned, so it is
        // destroyed here instead of being left in the scene.
        engine::Object::Destroy(layerObj);
        return nullptr;
    }
    if (parentRoot_)
        layerObj->SetParent(&parentRoot_->GetObject());
    // Local scale, position and rotation are set after parenting, so they are relative to the new
    // root and the layer lines up with it whatever its template held.
    layerObj->SetLocalScale(engine::Vector3::One());
    layerObj->SetLocalPosition(engine::Vector3::Zero());
    layerObj->SetLocalRotation(engine::Vector3::Zero());
    return layer;
}

void UIManager::AddLayer(UILayerAbstract* layer_, bool active_)
{
    if (!layer_)
        return;
    const UILayerType type = layer_->GetLayerType();
    // An entry counts as taken only while its handle still holds a layer; an entry whose layer has
    // died is overwritten further down. A second live layer of the same type is refused before any
    // state changes.
    if (auto found = _uiLayerDic.find(type); found != _uiLayerDic.end() && found->second)
    {
        LogManager::LogError("UIManager::AddLayer layer type is already registered. layerType : {0}", type);
        return;
    }
    if (auto* shaker = layer_->GetComponent<Shaker>())
        _shakerList.emplace_back(shaker);
    // The four battle layers are also kept in handles of their own, which back the direct
    // accessors. The registry still holds them as well.
    switch (type)
    {
    case UILayerType::GAME:
        _gameLayer = layer_;
        break;
    case UILayerType::GAME_UI:
        _gameUILayer = layer_;
        break;
    case UILayerType::GAME_UI_TOP:
        _gameTopUILayer = layer_;
        break;
    case UILayerType::GAME_RESULT:
        _gameResultLayer = layer_;
        break;
    default:
        break;
    }
    // Initialize runs before the registry entry is written, so a layer that looks up its own type
    // from there does not find itself yet.
    layer_->Initialize();
    _uiLayerDic[type] = layer_;
    if (UIPanelExtension* panel = layer_->panel())
    {
        // The numeric value of the type is the layer's base depth, so the order of the enum values
        // decides which layer draws over which. Panels inside count up from there, and a layer
        // with more nested panels than the gap to the next type's value would reach into that
        // layer's range.
        panel->SetDepth(static_cast<int>(type));
        int depth = panel->depth();
        _SortPanelDepthRecursive(layer_->GetObject(), depth);
    }
    // An active layer is switched on before its first refresh. An inactive one gets OnDeactive at
    // once, so its starting state is set whichever way its template was saved.
    if (active_)
    {
        layer_->OnActive();
        layer_->OnRefresh();
    }
    else
        layer_->OnDeactive();
}

void UIManager::_SortPanelDepthRecursive(engine::Object& transform_, int& depth_)
{
    // depth_ is shared by reference through the whole walk, so numbering goes on across siblings.
    // With a base of 10, a child panel A holding a panel B, followed by a sibling C, gives A 11, B
    // 12 and C 13. Children without a panel use no number but are still searched.
    for (size_t i = 0; i < transform_.childCount(); ++i)
    {
        engine::Object* child = transform_.GetChild(i);
        if (auto* panel = child->GetComponent<UIPanelExtension>())
        {
            panel->SetDepth(depth_ + 1);
            ++depth_;
        }
        _SortPanelDepthRecursive(*child, depth_);
    }
}

UILayerAbstract* UIManager::GetLayer(UILayerType layerType_) const
{
    auto found = _uiLayerDic.find(layerType_);
    // A type that was never registered and a layer that has since died both come back as null, so
    // callers need one check only.
    return found == _uiLayerDic.end() ? nullptr : found->second.Get();
}

void UIManager::ShowLayer(UILayerType layerType_)
{
    if (UILayerAbstract* layer = GetLayer(layerType_))
        layer->OnActive();
}

void UIManager::HideLayer(UILayerType layerType_)
{
    if (UILayerAbstract* layer = GetLayer(layerType_))
        layer->OnDeactive();
}

std::vector<UILayerType> UIManager::LayerTypes() const
{
    std::vector<UILayerType> types;
    // The map is sorted by type, which is also the base depth, so walking it yields draw order
    // without a sort.
    for (const auto& [type, layer] : _uiLayerDic)
        if (layer.Get() != nullptr)
            types.push_back(type);
    return types;
}

bool UIManager::IsActiveLayer(UILayerType layerType_) const
{
    const UILayerAbstract* layer = GetLayer(layerType_);
    // A layer can be registered yet inactive, so both the lookup and the object's own active flag
    // are needed.
    return layer && layer->GetObject().activeSelf();
}

void UIManager::RefreshUILayer(UILayerType layerType_)
{
    if (UILayerAbstract* layer = GetLayer(layerType_))
        layer->OnRefresh();
}

void UIManager::RefreshAllUILayer()
{
    // A refresh may open or close layers; walk a copy.
    std::vector<engine::Handle<UILayerAbstract>> layers;
    // The copy holds handles rather than raw pointers, so a layer destroyed by an earlier layer's
    // refresh is skipped below. A layer added during the walk is not visited.
    for (const auto& [type, layer] : _uiLayerDic)
        layers.push_back(layer);
    for (const auto& layer : layers)
        if (UILayerAbstract* alive = layer.Get())
            alive->OnRefresh();
}

void UIManager::DestroyLayer()
{
    std::vector<engine::Handle<UILayerAbstract>> layers;
    for (const auto& [type, layer] : _uiLayerDic)
        layers.push_back(layer);
    // Every layer is uninitialised while the registry and the roots are still filled, so one layer
    // can still reach another while shutting down. The clearing comes only after this loop.
    for (const auto& layer : layers)
        if (UILayerAbstract* alive = layer.Get())
            alive->UnInitialize();
    _uiLayerDic.clear();
    _activePopupLayerStack.clear();
    _shakerList.clear();
    _gameLayer.Reset();
    _gameUILayer.Reset();
    _gameTopUILayer.Reset();
    _gameResultLayer.Reset();
    _uiRoot.Reset();
    _uiTopRoot.Reset();
    _gameRoot.Reset();
}

void UIManager::AddActivePopupLayer(UILayerAbstract* layer_)
{
    if (!layer_)
        return;
    // A popup that is already open keeps its place in the stack and is not moved to the top, so
    // opening it twice still needs only one removal.
    const bool contained = std::any_of(_activePopupLayerStack.begin(), _activePopupLayerStack.end(),
                                       [layer_](const auto& entry_) { return entry_.Get() == layer_; });
    if (!contained)
        _activePopupLayerStack.emplace_back(layer_);
}

void UIManager::RemovePopupLayer(UILayerAbstract* /*layer_*/)
{
    // Calling pop_back on an empty vector is undefined, so a removal with no popup open is
    // ignored.
    if (!_activePopupLayerStack.empty())
        _activePopupLayerStack.pop_back();
}

UILayerAbstract* UIManager::GetTopActivePopupLayer() const
{
    // Null means an empty stack or a top entry whose layer has died; the popup count still
    // includes such an entry.
    return _activePopupLayerStack.empty() ? nullptr : _activePopupLayerStack.back().Get();
}

void UIManager::Shake()
{
    // Shakers were collected when their layers were added, and those whose object has gone since
    // are passed over.
    for (const auto& shaker : _shakerList)
        if (Shaker* alive = shaker.Get())
            alive->Shake();
}

} // namespace mf
