#pragma once
// One pool of reusable records per class.
//
// What a holder may rely on: a record from Get<T>() stays valid until it is given back with Restore, or
// until UnRegistObjectPools (shutdown), which destroys every pool together with every record it made,
// handed out or not. A holder must therefore drop its records before the pools are unregistered and
// never Restore a record after that. Get<T>() after UnRegistObjectPools returns nullptr (no pool).

#include "app/IPoolObject.h"
#include "app/LogManager.h"
#include "app/ObjectPool.h"
#include "app/TypeName.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace mf
{

class ObjectPoolManager
{
public:
    template <PoolRecord T> static void RegistObjectPool(int capacity_)
    {
        RegistObjectPool<T>(capacity_, true, 10);
    }

    // A class that already has a pool keeps it, with its size and settings.
    template <PoolRecord T>
    static void RegistObjectPool(int capacity_, bool autoWarmUpUse_, int autoWarmUpSize_)
    {
        if (_Find(typeid(T)) != nullptr)
            return;
        _PoolDic().push_back(
            {&typeid(T), std::make_unique<ObjectPool<T>>(capacity_, autoWarmUpUse_, autoWarmUpSize_)});
    }

    // A record from T's pool, or nullptr when T has no pool (or its pool may not grow).
    template <PoolRecord T> static T* Get()
    {
        ObjectPool<T>* pool = FindPool<T>();
        if (pool == nullptr)
        {
            LogManager::LogError("failed to get {0} object pool not found!", TypeName<T>());
            return nullptr;
        }
        return pool->Claim();
    }

    // Gives a record back to the pool of its own (dynamic) class.
    static void Restore(IPoolObject* item_);

    template <PoolRecord T> static int GetStoredObjCount()
    {
        ObjectPool<T>* pool = FindPool<T>();
        if (pool == nullptr)
        {
            LogManager::LogError("failed to get {0} object pool not found!", TypeName<T>());
            return 0;
        }
        return pool->GetStoredObjCount();
    }

    // Clears every pool, then destroys them all (and every record they made).
    static void UnRegistObjectPools();

    // T's pool, or nullptr; no message.
    template <PoolRecord T> static ObjectPool<T>* FindPool()
    {
        return static_cast<ObjectPool<T>*>(_Find(typeid(T)));
    }

private:
    struct PoolEntry
    {
        const std::type_info* type;
        std::unique_ptr<IObjectPool> pool;
    };
    // A handful of pools: a linear search beats hashing the class name on every call.
    using PoolDic = std::vector<PoolEntry>;
    static PoolDic& _PoolDic();
    static IObjectPool* _Find(const std::type_info& type_);
};

} // namespace mf
