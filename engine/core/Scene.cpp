/*
 * Owns the object tree and drives component lifecycles, from Awake through the per-frame phases to
 * OnDestroy. _Refresh compares whether a component should be live with whether it is, then calls
 * OnEnable or OnDisable and updates the lists. A newly enabled component waits in _pendingStarts
 * until RunStarts calls Start and enters it in the phase lists that _RunPhase walks. Components
 * remember their slots in these lists, so removal just nulls an entry. Destroyed objects and
 * components are shut down first and parked, and _FreeGraveyard releases their memory later.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

namespace engine
{

namespace
{
Scene* g_current = nullptr;
} // namespace

// The new scene becomes current and remembers the one it replaces, which the destructor puts back.
Scene::Scene() : _loader(*this), _previous(g_current)
{
    g_current = this;
}

// The scene stays current while OnDestroy hooks run, so Scene::Current() still works in them.
// Requests those hooks queue are dropped, since by then no roots are left.
Scene::~Scene()
{
    _loader.Clear();
    DestroyRoots(false);
    _destroyQueue.clear();
    _FreeGraveyard();
    if (g_current == this)
        g_current = _previous;
}

Scene* Scene::Current()
{
    return g_current;
}

Object* Scene::CreateObject(std::string name_, Object* parent_)
{
    if (parent_ && (parent_->isDead() || parent_->_dying || parent_->_scene != this))
    {
        Log::Error("Scene::CreateObject: the parent of '{}' is destroyed or in another scene", name_);
        return nullptr;
    }
    std::unique_ptr<Object> object(new Object(*this, std::move(name_)));
    Object* raw = object.get();
    raw->_parent = parent_;
    // Set directly instead of through _PropagateActive: a new object has no components or children
    // whose hooks would have to run.
    raw->_activeInHierarchy = !parent_ || parent_->_activeInHierarchy;
    if (parent_)
        parent_->_children.push_back(std::move(object));
    else
        _roots.push_back(std::move(object));
    return raw;
}

void Scene::Destroy(Object* object_)
{
    if (!object_ || object_->isDestroyRequested() || object_->_dying)
        return;
    // The flag keeps a second request out of the queue. The queue holds a handle, so an object
    // destroyed by other means before EndFrame is skipped there.
    object_->_destroyRequested = true;
    _destroyQueue.push_back({Handle<Object>(object_), {}});
}

void Scene::Destroy(Component* component_)
{
    if (!component_ || component_->isDead() || component_->_destroyRequested || component_->_dying)
        return;
    component_->_destroyRequested = true;
    _destroyQueue.push_back({{}, Handle<Component>(component_)});
}

void Scene::DestroyImmediate(Object* object_)
{
    if (object_)
        _DestroyObjectNow(*object_);
}

void Scene::DestroyImmediate(Component* component_)
{
    if (component_)
        _DestroyComponentNow(*component_);
}

void Scene::DontDestroyOnLoad(Object* object_)
{
    // The mark goes on the root because DestroyRoots checks roots alone; asking for a child
    // therefore keeps its whole tree.
    if (object_ && !object_->isDead())
        object_->root()->_persistent = true;
}

// Unlike FindChild, this tries the next root of the same name when the rest of the path is not
// found under the first.
Object* Scene::Find(std::string_view path_) const
{
    const size_t slash = path_.find('/');
    const std::string_view rootName = path_.substr(0, slash);
    for (const auto& root : _roots)
    {
        if (root->isDead() || root->_name != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (Object* found = root->FindChild(path_.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void Scene::_Awake(Component& component_)
{
    // Set before the hook, so an Awake that switches its object off and on does not run a second
    // time.
    component_._awoken = true;
    component_.Awake();
}

void Scene::_Refresh(Component& component_)
{
    const Object& object = *component_._object;
    const bool want =
        component_._enabled && object._activeInHierarchy && !component_._dying && !component_.isDead();
    if (want == component_._live)
        return;
    // Updated before the hook runs, so a nested call from OnEnable or OnDisable compares against
    // the new state.
    component_._live = want;
    if (want)
    {
        component_.OnEnable();
        // OnEnable may have disabled it again; that nested refresh already undid everything.
        if (!component_._live)
            return;
        // Start runs once per component, so a re-enabled one goes straight back to its phases. The
        // slot check stops one that was disabled and enabled again before its Start from being
        // queued twice.
        if (component_._started)
            _RegisterPhases(component_);
        else if (component_._startSlot < 0)
        {
            component_._startSlot = static_cast<int32_t>(_pendingStarts.size());
            _pendingStarts.push_back(&component_);
        }
    }
    else
    {
        // Leaves the phase lists but not _pendingStarts; RunStarts drops an entry that is no
        // longer live.
        _UnregisterPhases(component_);
        component_.OnDisable();
    }
}

void Scene::_RegisterPhases(Component& component_)
{
    for (int phase = 0; phase < static_cast<int>(Component::Phase::COUNT); ++phase)
    {
        // Bit n of the hook mask stands for phase n, so components without a hook cost nothing in
        // that phase. A slot of 0 or more means already registered, which makes repeated calls
        // harmless.
        if (!(component_._hooks & (1u << phase)) || component_._phaseSlot[phase] >= 0)
            continue;
        component_._phaseSlot[phase] = static_cast<int32_t>(_phases[phase].size());
        _phases[phase].push_back(&component_);
    }
}

void Scene::_UnregisterPhases(Component& component_)
{
    for (int phase = 0; phase < static_cast<int>(Component::Phase::COUNT); ++phase)
    {
        int32_t& slot = component_._phaseSlot[phase];
        if (slot < 0)
            continue;
        // Nulling instead of erasing keeps the other components' slots and a running _RunPhase
        // index valid.
        _phases[phase][slot] = nullptr;
        slot = -1;
        ++_holes[phase];
    }
}

// Needed before a component is freed, or RunStarts would follow a dangling pointer.
void Scene::_Unqueue(Component& component_)
{
    if (component_._startSlot >= 0)
    {
        _pendingStarts[component_._startSlot] = nullptr;
        component_._startSlot = -1;
    }
}

void Scene::RunStarts()
{
    // Starts may enable more components; those start in this pass too.
    for (size_t i = 0; i < _pendingStarts.size(); ++i)
    {
        Component* component = _pendingStarts[i];
        if (!component)
            continue;
        _pendingStarts[i] = nullptr;
        component->_startSlot = -1;
        // Disabled since it was queued. With its slot already reset, enabling it again puts it
        // back in the queue.
        if (!component->_live || component->_started)
            continue;
        // Set before Start, so a component that turns itself off and on inside it registers
        // directly instead of queuing again.
        component->_started = true;
        component->Start();
        // Start may have disabled the component, in which case it must stay out of the phases.
        if (component->_live)
            _RegisterPhases(*component);
    }
    _pendingStarts.clear();
}

void Scene::_RunPhase(Component::Phase phase_)
{
    const int p = static_cast<int>(phase_);
    _Compact(phase_);
    std::vector<Component*>& list = _phases[p];
    // Components enabled during the phase get their first call next frame.
    const size_t count = list.size();
    // Makes _Compact return early, so entries do not shift under the loop while hooks run.
    _inPhase = true;
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = list[i];
        if (!component)
            continue;
        switch (phase_)
        {
        case Component::Phase::FIXED_UPDATE:
            component->FixedUpdate();
            break;
        case Component::Phase::UPDATE:
            component->Update();
            break;
        default:
            component->LateUpdate();
            break;
        }
    }
    _inPhase = false;
    _Compact(phase_);
}

// Closes the gaps in order and renumbers the slots: [A, null, C] becomes [A, C], with C's slot
// going from 2 to 1.
void Scene::_Compact(Component::Phase phase_)
{
    const int p = static_cast<int>(phase_);
    if (_holes[p] == 0 || _inPhase)
        return;
    std::vector<Component*>& list = _phases[p];
    size_t write = 0;
    for (Component* component : list)
        if (component)
        {
            component->_phaseSlot[p] = static_cast<int32_t>(write);
            list[write++] = component;
        }
    list.resize(write);
    _holes[p] = 0;
}

void Scene::EndFrame()
{
    // Requests made by OnDestroy hooks here are handled in the same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i)
    {
        // Copied because a hook may queue more requests and reallocate the vector.
        const DestroyRequest request = _destroyQueue[i];
        if (Object* object = request.object.Get())
            _DestroyObjectNow(*object);
        else if (Component* component = request.component.Get())
            _DestroyComponentNow(*component);
    }
    _destroyQueue.clear();
    // Runs before the graveyard is emptied, so anything destroyed during it is released in the
    // same call.
    _loader.Process();
    _FreeGraveyard();
}

void Scene::DestroyRoots(bool keepPersistent_)
{
    // Gathered first because destroying a root erases it from _roots. A root that an earlier one's
    // hook already destroyed is still allocated, and _DestroyObjectNow skips it as dead.
    std::vector<Object*> doomed;
    for (const auto& root : _roots)
        if (!(keepPersistent_ && root->_persistent))
            doomed.push_back(root.get());
    for (Object* root : doomed)
        _DestroyObjectNow(*root);
    // Roots made by the hooks of the ones just destroyed go too.
    if (!keepPersistent_ && !_roots.empty())
        DestroyRoots(false);
}

// The order matters: OnDisable and OnDestroy run across the subtree while it is still intact, then
// everything is marked dead, and last the object moves to the graveyard. _dying turns away
// repeated calls made by those hooks.
void Scene::_DestroyObjectNow(Object& object_)
{
    if (object_.isDead() || object_._dying)
        return;
    object_._dying = true;
    object_._PropagateActive(); // OnDisable below
    _CallOnDestroy(object_);
    _Kill(object_);
    if (std::unique_ptr<Object> owned = _Detach(object_))
        _deadObjects.push_back(std::move(owned));
}

// Parents come before children. Components that were not awoken get no OnDestroy, and clearing
// _awoken first prevents a second call.
void Scene::_CallOnDestroy(Object& object_)
{
    for (size_t i = 0; i < object_._components.size(); ++i)
    {
        Component& component = *object_._components[i];
        if (component._awoken && !component.isDead())
        {
            component._awoken = false;
            component.OnDestroy();
        }
    }
    for (size_t i = 0; i < object_._children.size(); ++i)
        _CallOnDestroy(*object_._children[i]);
}

// Runs after the hooks and calls none itself. Clears the raw pointers held by the phase and start
// lists before the memory can go, and marks children dead before their parent.
void Scene::_Kill(Object& object_)
{
    for (const auto& component : object_._components)
    {
        if (component->isDead())
            continue;
        component->_live = false;
        _UnregisterPhases(*component);
        _Unqueue(*component);
        component->StopAllRoutines();
        component->_MarkDead();
    }
    for (const auto& child : object_._children)
        _Kill(*child);
    object_.StopAllRoutines();
    object_._MarkDead();
}

void Scene::_DestroyComponentNow(Component& component_)
{
    if (component_.isDead() || component_._dying)
        return;
    component_._dying = true;
    // With _dying set the component can no longer be wanted, so this calls OnDisable if it was
    // live.
    _Refresh(component_); // OnDisable
    if (component_._awoken)
    {
        component_._awoken = false;
        component_.OnDestroy();
    }
    component_._live = false;
    _UnregisterPhases(component_);
    // _Refresh leaves a waiting Start in the queue, so it has to be removed here.
    _Unqueue(component_);
    component_.StopAllRoutines();
    component_._MarkDead();
    auto& list = component_._object->_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &component_)
        {
            // Parked rather than deleted, because a component may be destroyed from inside one of
            // its own methods.
            _deadComponents.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

// Hands ownership to the caller and leaves _parent as it was; null means the object was not in the
// list it should belong to.
std::unique_ptr<Object> Scene::_Detach(Object& object_)
{
    auto& siblings = object_._parent ? object_._parent->_children : _roots;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == &object_)
        {
            std::unique_ptr<Object> owned = std::move(*it);
            siblings.erase(it);
            return owned;
        }
    return nullptr;
}

void Scene::_FreeGraveyard()
{
    // Components first: their destructors may still look at their object.
    while (!_deadComponents.empty() || !_deadObjects.empty())
    {
        // Swapped out before clearing, so destructors that destroy more add to fresh lists; the
        // loop repeats until both stay empty.
        std::vector<std::unique_ptr<Component>> components;
        components.swap(_deadComponents);
        components.clear();
        std::vector<std::unique_ptr<Object>> objects;
        objects.swap(_deadObjects);
        objects.clear();
    }
}

} // namespace engine
