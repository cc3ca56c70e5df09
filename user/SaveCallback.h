#pragma once
// The callback of a save request. The save queue merges equal requests, so a callback must compare:
// two are equal when both are empty, or both call the same function on the same object. A bound
// member function compares by object address, class and member pointer; a plain function by its
// address.

#include <array>
#include <cstddef>
#include <cstring>
#include <typeinfo>

namespace mf
{

class SaveCallback
{
public:
    SaveCallback() = default;
    SaveCallback(std::nullptr_t) {}

    template <class T> static SaveCallback Bind(T* object_, void (T::*method_)(bool))
    {
        static_assert(sizeof(method_) <= sizeof(_method), "member function pointer too large");
        SaveCallback callback;
        if (object_ == nullptr || method_ == nullptr)
            return callback;
        callback._object = object_;
        callback._class = &typeid(T);
        std::memcpy(callback._method.data(), &method_, sizeof(method_));
        callback._invoke = &_InvokeMember<T>;
        return callback;
    }

    static SaveCallback Bind(void (*function_)(bool))
    {
        SaveCallback callback;
        if (function_ == nullptr)
            return callback;
        callback._function = function_;
        callback._invoke = &_InvokeFunction;
        return callback;
    }

    explicit operator bool() const { return _invoke != nullptr; }
    void operator()(bool success_) const
    {
        if (_invoke != nullptr)
            _invoke(*this, success_);
    }

    bool operator==(const SaveCallback& other_) const
    {
        if (_invoke == nullptr || other_._invoke == nullptr)
            return _invoke == other_._invoke;
        if (_function != nullptr || other_._function != nullptr)
            return _function == other_._function;
        return _object == other_._object && *_class == *other_._class && _method == other_._method;
    }

private:
    template <class T> static void _InvokeMember(const SaveCallback& self_, bool success_)
    {
        void (T::*method)(bool) = nullptr;
        std::memcpy(&method, self_._method.data(), sizeof(method));
        (static_cast<T*>(self_._object)->*method)(success_);
    }
    static void _InvokeFunction(const SaveCallback& self_, bool success_) { self_._function(success_); }

    void* _object = nullptr;
    const std::type_info* _class = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    void (*_function)(bool) = nullptr;
    void (*_invoke)(const SaveCallback&, bool) = nullptr;
};

} // namespace mf
