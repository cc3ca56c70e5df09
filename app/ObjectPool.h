#pragma once
// A pool of reusable records of one class. The pool owns every record it ever created: records live
// until the pool itself is destroyed, whether they are stored or handed out at that moment.

#include "app/IPoolObject.h"
#include "app/LogManager.h"
#include "app/TypeName.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace mf
{

template <class T>
concept PoolRecord = std::derived_from<T, IPoolObject> && std::default_initializable<T>;

template <PoolRecord T> class ObjectPool final : public IObjectPool
{
public:
    explicit ObjectPool(int capacity_, bool autoWarmUpUse_ = true, int autoWarmUpSize_ = 10)
    {
        const size_t room = capacity_ > 0 ? static_cast<size_t>(capacity_) : 0;
        _warmedAllObjectList.reserve(room);
        _storedObjectList.reserve(room);
        _records.reserve(room);
        WarmUp(capacity_);
        _autoWarmUp = autoWarmUpUse_;
        _autoWarmUpSizeAtOnce = autoWarmUpSize_ > 0 ? autoWarmUpSize_ : 0;
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently stored record, reset by its OnClear; nullptr when empty and not allowed to grow.
    T* Claim()
    {
        if (_storedObjectList.empty())
        {
            if (!_autoWarmUp || _autoWarmUpSizeAtOnce == 0)
                return nullptr;
            WarmUp(_autoWarmUpSizeAtOnce);
        }
        Entry* entry = _storedObjectList.back();
        _storedObjectList.pop_back();
        entry->isStored = false;
        entry->record->OnClear();
        return entry->record;
    }

    // Creates n records and stores them (OnWarmUp is not called).
    void WarmUp(int n_)
    {
        for (int i = 0; i < n_; ++i)
        {
            T* record = _warmedAllObjectList.emplace_back(std::make_unique<T>()).get();
            Entry& entry = _records.emplace(record, Entry{record, true}).first->second;
            _storedObjectList.push_back(&entry);
        }
        if (n_ > 0)
            _warmedUpSize += n_;
    }

    // Takes a record back. Records of another class, or not made by this pool, are ignored; a record
    // given back twice is stored once (OnEnterPool still runs each time).
    void Restore(IPoolObject* item_) override
    {
        if (item_ == nullptr || typeid(*item_) != typeid(T))
            return;
        const auto found = _records.find(item_);
        if (found == _records.end())
        {
            // Storing it would hand out a record whose lifetime this pool does not control.
            LogManager::LogError("ObjectPool::Restore the {0} record was not made by this pool.",
                                 TypeName<T>());
            return;
        }
        item_->OnEnterPool();
        if (found->second.isStored)
            return;
        found->second.isStored = true;
        _storedObjectList.push_back(&found->second);
    }

    int GetStoredObjCount() const { return static_cast<int>(_storedObjectList.size()); }
    int GetWarmedUpSize() const { return _warmedUpSize; }

    // OnRemove on every stored record, which then leave the store; every record stays owned (and valid)
    // until the pool is destroyed, so one handed out may still be given back.
    void Clear() override
    {
        for (Entry* entry : _storedObjectList)
        {
            entry->record->OnRemove();
            entry->isStored = false;
        }
        _storedObjectList.clear();
    }

private:
    struct Entry
    {
        T* record = nullptr;
        bool isStored = false;
    };

    std::vector<std::unique_ptr<T>> _warmedAllObjectList;
    // The records available for handing out (through their entries, whose addresses never change).
    std::vector<Entry*> _storedObjectList;
    int _warmedUpSize = 0;
    bool _autoWarmUp = true;
    int _autoWarmUpSizeAtOnce = 10;
    // Every record this pool made, by its interface address: tells ours from foreign ones and replaces
    // the linear search of the store for records given back twice.
    std::unordered_map<const IPoolObject*, Entry> _records;
};

} // namespace mf
