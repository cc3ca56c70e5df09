/*
 * Implements the object side of the scene tree: lifetime requests, activity, parenting, lookup by
 * name and world-space transforms. Creation and destruction are passed on to the Scene, which
 * keeps the roots and runs component hooks. Changes of active flag or parent end in
 * _PropagateActive, which updates the cached _activeInHierarchy downwards and has the Scene wake,
 * enable or disable components. World transforms are not cached but rebuilt by walking up _parent.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{

// Links the object into no list; Scene::CreateObject sets the parent and stores the ownership.
Object::Object(Scene& scene_, std::string name_) : _scene(&scene_), _name(std::move(name_)) {}

Object::~Object() = default;

Object* Object::Create(std::string name_, Object* parent_)
{
    // A given parent decides the scene, even when another one is current.
    Scene* scene = parent_ ? &parent_->scene() : Scene::Current();
    if (!scene)
    {
        Log::Error("Object::Create: there is no scene to create '{}' in", name_);
        return nullptr;
    }
    return scene->CreateObject(std::move(name_), parent_);
}

void Object::Destroy(Object* object_)
{
    if (object_)
        object_->scene().Destroy(object_);
}

void Object::Destroy(Component* component_)
{
    if (component_ && component_->_object)
        component_->_object->scene().Destroy(component_);
}

void Object::DestroyImmediate(Object* object_)
{
    if (object_)
        object_->scene().DestroyImmediate(object_);
}

void Object::DontDestroyOnLoad(Object* object_)
{
    if (object_)
        object_->scene().DontDestroyOnLoad(object_);
}

void Object::SetActive(bool active_)
{
    if (_activeSelf == active_)
        return;
    _activeSelf = active_;
    _PropagateActive();
}

void Object::_PropagateActive()
{
    // A dying object counts as inactive whatever its flags say; Scene::_DestroyObjectNow relies on
    // this to disable a whole subtree.
    const bool now = _activeSelf && !_dying && !isDead() && (!_parent || _parent->_activeInHierarchy);
    // Children depend on this object only through this value, so if it is unchanged the walk can
    // stop here.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    // Hooks may add components or children, or change activity again: index, and re-read state.
    for (size_t i = 0; i < _components.size(); ++i)
    {
        Component& component = *_components[i];
        // Awake is put off until the object is first active, and runs before the refresh that may
        // call OnEnable.
        if (_activeInHierarchy && !component._awoken)
            _scene->_Awake(component);
        _scene->_Refresh(component);
    }
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->_PropagateActive();
}

// On refusal the unique_ptr frees the component and AddComponent returns null. On an inactive
// object the component is stored, but its Awake waits for _PropagateActive.
bool Object::_AttachComponent(std::unique_ptr<Component> component_, uint8_t hooks_)
{
    if (isDead() || _dying)
    {
        Log::Error("Object::AddComponent: '{}' is destroyed", _name);
        return false;
    }
    Component& component = *component_;
    component._object = this;
    component._hooks = hooks_;
    _components.push_back(std::move(component_));
    if (_activeInHierarchy)
    {
        _scene->_Awake(component);
        _scene->_Refresh(component);
    }
    return true;
}

Object* Object::root()
{
    Object* at = this;
    while (at->_parent)
        at = at->_parent;
    return at;
}

bool Object::IsChildOf(const Object* ancestor_) const
{
    for (const Object* at = _parent; at; at = at->_parent)
        if (at == ancestor_)
            return true;
    return false;
}

bool Object::SetParent(Object* parent_, bool keepWorldPosition_)
{
    if (parent_ == _parent)
        return true;
    // Such a link would close a ring, and loops that climb _parent, like root(), would not end.
    if (parent_ == this || (parent_ && parent_->IsChildOf(this)))
    {
        Log::Error("Object::SetParent: '{}' cannot be put under itself or its own descendant '{}'", _name,
                   parent_->_name);
        return false;
    }
    if (parent_ && (parent_->isDead() || parent_->_dying || parent_->_scene != _scene))
    {
        Log::Error("Object::SetParent: the new parent '{}' of '{}' is destroyed or in another scene",
                   parent_->_name, _name);
        return false;
    }
    if (isDead())
    {
        Log::Error("Object::SetParent: '{}' is destroyed", _name);
        return false;
    }
    // Must be read while the old parent chain is still in place.
    const Vector3 world = position();
    // _Detach finds the owning list through _parent, so it has to run before _parent changes.
    std::unique_ptr<Object> self = _scene->_Detach(*this);
    _parent = parent_;
    if (parent_)
        parent_->_children.push_back(std::move(self));
    else
        _scene->_roots.push_back(std::move(self));
    // Restores the position alone; rotation and scale stay local, so the object may still turn or
    // resize in the world.
    if (keepWorldPosition_)
        SetPosition(world);
    _PropagateActive();
    return true;
}

// 0 is returned both for the first sibling and when the object is not in the list, which is why
// SetSiblingIndex checks the slot again.
size_t Object::siblingIndex() const
{
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void Object::SetSiblingIndex(size_t index_)
{
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const size_t from = siblingIndex();
    if (siblings.empty() || siblings[from].get() != this)
        return;
    // Indices past the end mean last place. Moving A from 0 to 2 in [A, B, C, D] gives [B, C, A,
    // D]; the others keep their order.
    const size_t to = std::min(index_, siblings.size() - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

// Goes down one level per name and takes the first living match without backtracking: for "a/b"
// with two children named "a", the second is not tried. An empty path gives null.
Object* Object::FindChild(std::string_view path_) const
{
    const Object* at = this;
    while (at && !path_.empty())
    {
        const size_t slash = path_.find('/');
        const std::string_view part = path_.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == part && !child->isDead())
            {
                next = child.get();
                break;
            }
        at = next;
        path_ = slash == std::string_view::npos ? std::string_view{} : path_.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

// A child's whole subtree is searched before its next sibling, so a deep match can win over a
// shallower one.
Object* Object::FindInDescendants(std::string_view name_) const
{
    for (const auto& child : _children)
    {
        if (child->isDead())
            continue;
        if (child->_name == name_)
            return child.get();
        if (Object* found = child->FindInDescendants(name_))
            return found;
    }
    return nullptr;
}

Affine3 Object::WorldMatrix() const
{
    Affine3 world = LocalMatrix();
    // Each ancestor multiplies from the left, so the object's own transform acts first and the
    // root's last.
    for (const Object* at = _parent; at; at = at->_parent)
        world = at->LocalMatrix() * world;
    return world;
}

void Object::SetPosition(const Vector3& worldPosition_)
{
    // Under a parent whose world matrix is singular, such as one with a zero scale, the inverse is
    // the zero transform and the local position becomes zero.
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition_) : worldPosition_;
}

Vector3 Object::lossyScale() const
{
    Vector3 scale = _localScale;
    for (const Object* at = _parent; at; at = at->_parent)
        scale = Vector3::Scale(scale, at->_localScale);
    return scale;
}

void Component::SetEnabled(bool enabled_)
{
    if (_enabled == enabled_)
        return;
    _enabled = enabled_;
    // Before attachment there is just the flag to set; _AttachComponent refreshes the component
    // later.
    if (_object)
        _object->_scene->_Refresh(*this);
}

} // namespace engine
