#pragma once
// The interfaces of pooled records and of their pools.

namespace mf
{

class IPoolObject
{
public:
    virtual ~IPoolObject() = default;

    virtual void OnWarmUp() = 0;
    // The record has been given back.
    virtual void OnEnterPool() = 0;
    // The pool is being cleared.
    virtual void OnRemove() = 0;
    // The record is being handed out: reset its fields.
    virtual void OnClear() = 0;
};

class IObjectPool
{
public:
    virtual ~IObjectPool() = default;

    virtual void Restore(IPoolObject* item_) = 0;
    virtual void Clear() = 0;
};

} // namespace mf
