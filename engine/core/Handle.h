#pragma once
// Weak handles to scene objects and components: they read as null once the target is destroyed, so
// code that does not own an object can keep a reference to it safely.

#include <memory>
#include <type_traits>

namespace engine
{

// Base of everything a Handle can point at. The liveness token is made on first use.
class Trackable
{
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    // True once the target was destroyed (its memory may still be there until the frame ends).
    bool isDead() const { return _dead; }

    std::weak_ptr<void> LifeToken() const
    {
        if (_dead)
            return {};
        if (!_token)
            _token = std::make_shared<char>(0);
        return _token;
    }

protected:
    // Every handle to this target reads as null from now on.
    void _MarkDead()
    {
        _dead = true;
        _token.reset();
    }

private:
    mutable std::shared_ptr<void> _token;
    bool _dead = false;
};

template <class T> class Handle
{
    static_assert(std::is_base_of_v<Trackable, T>, "Handle targets are objects or components");

public:
    Handle() = default;
    Handle(T* target_) : _target(target_)
    {
        if (target_)
            _token = target_->LifeToken();
        if (_token.expired())
            _target = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other_) : Handle(other_.Get())
    {
    }

    T* Get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other_) const { return Get() == other_.Get(); }
    bool operator==(const T* other_) const { return Get() == other_; }
    void Reset()
    {
        _target = nullptr;
        _token.reset();
    }

private:
    T* _target = nullptr;
    std::weak_ptr<void> _token;
};

} // namespace engine
