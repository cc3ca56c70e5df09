#pragma once
// A hash map that iterates in insertion order: table lookups are walked by other code (the shop
// catalogue, the inventory), and the order of the file must show through. The index is an
// open-addressing table of positions into the item list, so an insert allocates nothing once reserved.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace mf
{

template <class K, class V> class OrderedMap
{
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    const V* Find(const K& key_) const
    {
        const std::size_t slot = _FindSlot(key_);
        return slot == NOT_FOUND ? nullptr : &_items[_slots[slot] - 1].second;
    }
    V* Find(const K& key_)
    {
        const std::size_t slot = _FindSlot(key_);
        return slot == NOT_FOUND ? nullptr : &_items[_slots[slot] - 1].second;
    }
    bool Contains(const K& key_) const { return _FindSlot(key_) != NOT_FOUND; }

    // Returns false and leaves the map as it was when the key is present.
    bool TryAdd(const K& key_, V value_)
    {
        if (Contains(key_))
            return false;
        _Append(key_, std::move(value_));
        return true;
    }

    // Stores or replaces; a replaced value keeps its place in the order.
    V& Set(const K& key_, V value_)
    {
        if (V* stored = Find(key_))
        {
            *stored = std::move(value_);
            return *stored;
        }
        return _Append(key_, std::move(value_));
    }

    // The value under the key, created empty first when missing.
    V& GetOrAdd(const K& key_)
    {
        if (V* stored = Find(key_))
            return *stored;
        return _Append(key_, V{});
    }

    bool Remove(const K& key_)
    {
        const std::size_t slot = _FindSlot(key_);
        if (slot == NOT_FOUND)
            return false;
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(_slots[slot] - 1));
        _Rehash(_slots.size()); // removals are rare: rebuild the positions
        return true;
    }

    void Clear()
    {
        _items.clear();
        _slots.clear();
    }
    void Reserve(std::size_t count_)
    {
        _items.reserve(count_);
        if (count_ * 2 > _slots.size())
            _Rehash(_Capacity(count_));
    }

    std::size_t Count() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }

private:
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    // Slots hold item positions plus one; 0 is an empty slot. The table is at most half full.
    static std::size_t _Capacity(std::size_t count_)
    {
        std::size_t capacity = 4;
        while (capacity < count_ * 2)
            capacity *= 2;
        return capacity;
    }
    std::size_t _Home(const K& key_) const
    {
        const std::uint64_t mixed = static_cast<std::uint64_t>(std::hash<K>{}(key_)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (_slots.size() - 1);
    }
    std::size_t _FindSlot(const K& key_) const
    {
        if (_slots.empty())
            return NOT_FOUND;
        for (std::size_t slot = _Home(key_);; slot = (slot + 1) & (_slots.size() - 1))
        {
            const std::uint32_t position = _slots[slot];
            if (position == 0)
                return NOT_FOUND;
            if (_items[position - 1].first == key_)
                return slot;
        }
    }
    void _Place(std::size_t position_)
    {
        std::size_t slot = _Home(_items[position_].first);
        while (_slots[slot] != 0)
            slot = (slot + 1) & (_slots.size() - 1);
        _slots[slot] = static_cast<std::uint32_t>(position_ + 1);
    }
    void _Rehash(std::size_t capacity_)
    {
        _slots.assign(capacity_, 0);
        for (std::size_t i = 0; i < _items.size(); ++i)
            _Place(i);
    }
    V& _Append(const K& key_, V value_)
    {
        if ((_items.size() + 1) * 2 > _slots.size())
            _Rehash(_Capacity(_items.size() + 1));
        _items.emplace_back(key_, std::move(value_));
        _Place(_items.size() - 1);
        return _items.back().second;
    }

    std::vector<value_type> _items;
    std::vector<std::uint32_t> _slots;
};

} // namespace mf
