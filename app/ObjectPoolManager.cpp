/*
 * Finds the pool for a record by its dynamic class and hands the record back to it; shutdown
 * clears and destroys all the pools.
 */
#include "app/ObjectPoolManager.h"

namespace mf
{

ObjectPoolManager::PoolDic& ObjectPoolManager::_PoolDic()
{
    static PoolDic pools;
    return pools;
}

IObjectPool* ObjectPoolManager::_Find(const std::type_info& type_)
{
    for (PoolEntry& entry : _PoolDic())
    {
        if (*entry.type == type_)
            return entry.pool.get();
    }
    return nullptr;
}

void ObjectPoolManager::Restore(IPoolObject* item_)
{
    if (item_ == nullptr)
    {
        LogManager::LogError("ObjectPoolManager::Restore the item is null.");
        return;
    }
    // The null check must come first: typeid on a dereferenced null pointer throws
    // std::bad_typeid.
    const std::type_info& type = typeid(*item_);
    IObjectPool* pool = _Find(type);
    if (pool == nullptr)
    {
        LogManager::LogError("failed to restore {0} object pool not found!", TypeName(type));
        return;
    }
    pool->Restore(item_);
}

void ObjectPoolManager::UnRegistObjectPools()
{
    PoolDic& pools = _PoolDic();
    // OnRemove runs on stored records while every pool still exists.
    for (PoolEntry& entry : pools)
        entry.pool->Clear();
    pools.clear();
}

} // namespace mf
