#pragma once
// The UI layers of the current scene: registered by type, numbered in draw depth, shown, hidden and
// refreshed by type; the stack of open popups the back key consults; and the overlay layers (block,
// message popup, waiting, screen fader, tutorial popup) made from their templates at every scene
// start.

#include "app/SceneType.h"
#include "app/Shaker.h"
#include "engine/core/Handle.h"
#include "toolkit/UIRoot.h"
#include "ui/UILayerAbstract.h"
#include "ui/UILayerType.h"

#include <map>
#include <vector>

namespace engine
{
class Object;
}
namespace mf
{

class UIManager
{
public:
    static UIManager& instance();

    void Initialize();
    void UnInitialize() { DestroyLayer(); }

    // A scene's start: forgets the shakers, keeps the roots and makes the scene's overlay layers.
    void Reset(SceneType sceneType_, toolkit::UIRoot* uiRoot_, toolkit::UIRoot* uiTopRoot_,
               toolkit::UIRoot* gameRoot_);
    void AddLayer(UILayerAbstract* layer_, bool active_);
    UILayerAbstract* GetLayer(UILayerType layerType_) const;
    // The registered layer as T, or null when there is none or it is of another class.
    template <class T> T* GetLayerAs(UILayerType layerType_) const
    {
        return dynamic_cast<T*>(GetLayer(layerType_));
    }
    void ShowLayer(UILayerType layerType_);
    void HideLayer(UILayerType layerType_);
    bool IsActiveLayer(UILayerType layerType_) const;
    // The types of every layer registered for the current scene, in draw order.
    std::vector<UILayerType> LayerTypes() const;
    void RefreshUILayer(UILayerType layerType_);
    void RefreshAllUILayer();
    // Uninitialises every registered layer and forgets them all; the objects go with their scene.
    void DestroyLayer();
    void Block(bool on_) { on_ ? ShowLayer(UILayerType::BLOCK) : HideLayer(UILayerType::BLOCK); }

    void AddActivePopupLayer(UILayerAbstract* layer_);
    // Pops the top entry whatever layer is passed: popups close in reverse order of opening.
    void RemovePopupLayer(UILayerAbstract* layer_);
    int GetActivePopupLayerCount() const { return static_cast<int>(_activePopupLayerStack.size()); }
    UILayerAbstract* GetTopActivePopupLayer() const;

    void Shake();

    // The battle's layers, as registered (the battle screen casts them to its classes).
    UILayerAbstract* gameLayer() const { return _gameLayer.Get(); }
    UILayerAbstract* gameUILayer() const { return _gameUILayer.Get(); }
    UILayerAbstract* gameTopUILayer() const { return _gameTopUILayer.Get(); }
    UILayerAbstract* gameResultLayer() const { return _gameResultLayer.Get(); }
    toolkit::UIRoot* uiRoot() const { return _uiRoot.Get(); }
    toolkit::UIRoot* uiTopRoot() const { return _uiTopRoot.Get(); }
    toolkit::UIRoot* gameRoot() const { return _gameRoot.Get(); }

    static UILayerAbstract* _CreateLayer(UILayerType layerType_, toolkit::UIRoot* parentRoot_);
    static int _GetLayerResourceID(UILayerType layerType_);
    // Numbers the game panels below transform_ in pre-order, each one more than the last.
    static void _SortPanelDepthRecursive(engine::Object& transform_, int& depth_);

private:
    UIManager() = default;
    void _CreateAndAdd(UILayerType layerType_, toolkit::UIRoot* parentRoot_);

    std::map<UILayerType, engine::Handle<UILayerAbstract>> _uiLayerDic;
    std::vector<engine::Handle<UILayerAbstract>> _activePopupLayerStack;
    std::vector<engine::Handle<Shaker>> _shakerList;
    engine::Handle<UILayerAbstract> _gameLayer;
    engine::Handle<UILayerAbstract> _gameUILayer;
    engine::Handle<UILayerAbstract> _gameTopUILayer;
    engine::Handle<UILayerAbstract> _gameResultLayer;
    engine::Handle<toolkit::UIRoot> _uiRoot;
    engine::Handle<toolkit::UIRoot> _uiTopRoot;
    engine::Handle<toolkit::UIRoot> _gameRoot;
};

} // namespace mf
