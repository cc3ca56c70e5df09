#pragma once
// A scene object: name, active flag, transform, components and children. A parent owns its
// children; the scene owns the roots. Destroy is deferred to the end of the frame; code that
// keeps a pointer to an object it does not own holds a Handle<Object>.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math3D.h"
#include "engine/routine/RoutineHost.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

class Scene;

class Object final : public Trackable, public RoutineHost
{
public:
    ~Object() override;

    // A new active object in the current scene, under parent_ or as a root. Null with a logged
    // reason when there is no scene or the parent is destroyed.
    static Object* Create(std::string name_, Object* parent_ = nullptr);
    // Deferred to the end of the frame; the object keeps working until then.
    static void Destroy(Object* object_);
    static void Destroy(Component* component_);
    // Callbacks run and handles go null at once; the memory is released at the end of the frame.
    static void DestroyImmediate(Object* object_);
    static void DontDestroyOnLoad(Object* object_);

    Scene& scene() const { return *_scene; }
    const std::string& name() const { return _name; }
    void SetName(std::string name_) { _name = std::move(name_); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active_);
    bool isDestroyRequested() const { return _destroyRequested || isDead(); }

    // Hierarchy.
    Object* parent() const { return _parent; }
    Object* root();
    // Null makes it a root. Refused (false, logged) for itself, its own descendants or a dead parent.
    // The local transform is kept unless keepWorldPosition_, which keeps the world position.
    bool SetParent(Object* parent_, bool keepWorldPosition_ = false);
    size_t childCount() const { return _children.size(); }
    Object* GetChild(size_t index_) const
    {
        return index_ < _children.size() ? _children[index_].get() : nullptr;
    }
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index_);
    bool IsChildOf(const Object* ancestor_) const;
    // A direct child by name, or a path of names separated by '/'.
    Object* FindChild(std::string_view path_) const;
    // The first descendant with that name, depth first.
    Object* FindInDescendants(std::string_view name_) const;

    // Transform: local position, rotation (Euler degrees) and scale relative to the parent.
    const Vector3& localPosition() const { return _localPosition; }
    const Vector3& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position_) { _localPosition = position_; }
    void SetLocalRotation(const Vector3& eulerDegrees_) { _localRotation = eulerDegrees_; }
    void SetLocalScale(const Vector3& scale_) { _localScale = scale_; }
    Affine3 LocalMatrix() const { return Affine3::FromTRS(_localPosition, _localRotation, _localScale); }
    Affine3 WorldMatrix() const;
    Vector3 position() const { return WorldMatrix().t; }
    void SetPosition(const Vector3& worldPosition_);
    // The product of the scales up the tree (exact while no parent is rotated).
    Vector3 lossyScale() const;
    Vector3 TransformPoint(const Vector3& local_) const { return WorldMatrix().TransformPoint(local_); }
    Vector3 InverseTransformPoint(const Vector3& world_) const
    {
        return WorldMatrix().Inverse().TransformPoint(world_);
    }

    // Components. T's constructor runs before the component is attached; do set-up in Awake.
    template <class T, class... Args> T* AddComponent(Args&&... args_)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args_)...);
        T* raw = component.get();
        return _AttachComponent(std::move(component), Component::HookMaskOf<T>()) ? raw : nullptr;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->isDead())
                return found;
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive_ = false) const
    {
        if (!includeInactive_ && !_activeInHierarchy)
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive_))
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive_ = false) const
    {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive_);
        return found;
    }
    // Appends to out_, for callers that reuse one buffer.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out_, bool includeInactive_ = false) const
    {
        if (!includeInactive_ && !_activeInHierarchy)
            return;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->isDead())
                out_.push_back(match);
        for (const auto& child : _children)
            child->GetComponentsInChildren(out_, includeInactive_);
    }
    // This object first, then up the parents.
    template <class T> T* GetComponentInParent() const
    {
        for (const Object* at = this; at; at = at->_parent)
            if (T* found = at->GetComponent<T>())
                return found;
        return nullptr;
    }
    size_t componentCount() const { return _components.size(); }
    Component* GetComponentAt(size_t index_) const
    {
        return index_ < _components.size() ? _components[index_].get() : nullptr;
    }

private:
    friend class Scene;
    friend class Component;

    Object(Scene& scene_, std::string name_);
    bool _AttachComponent(std::unique_ptr<Component> component_, uint8_t hooks_);
    // Recomputes activeInHierarchy here and below, running the component hooks it changes.
    void _PropagateActive();

    Scene* _scene;
    Object* _parent = nullptr;
    std::string _name;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<Object>> _children;
    Vector3 _localPosition;
    Vector3 _localRotation;
    Vector3 _localScale = Vector3::One();
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _dying = false;
    bool _persistent = false;
};

template <class T> T* Component::GetComponent() const
{
    return _object->GetComponent<T>();
}

} // namespace engine
