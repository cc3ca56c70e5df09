#pragma once
// Maps keyed by two, three or four keys, built as maps of maps in insertion order. An inner map
// appears the first time a value is stored under its first key and stays, even once empty.

#include "tables/OrderedMap.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace mf
{

template <class... Types> class MultiKeyDictionary;

template <class FIRST, class SECOND, class V>
class MultiKeyDictionary<FIRST, SECOND, V> : public OrderedMap<FIRST, OrderedMap<SECOND, V>>
{
public:
    using Inner = OrderedMap<SECOND, V>;
    using Outer = OrderedMap<FIRST, Inner>;

    // Raises std::out_of_range when either key is missing; callers check ContainsKey first.
    const V& Get(const FIRST& first_, const SECOND& second_) const
    {
        const Inner* inner = Outer::Find(first_);
        const V* value = inner != nullptr ? inner->Find(second_) : nullptr;
        if (value == nullptr)
            throw std::out_of_range("MultiKeyDictionary: the key pair is not present");
        return *value;
    }
    void Set(const FIRST& first_, const SECOND& second_, V value_)
    {
        Outer::GetOrAdd(first_).Set(second_, std::move(value_));
    }
    // Same as Set: a present pair is replaced without error.
    void Add(const FIRST& first_, const SECOND& second_, V value_)
    {
        Set(first_, second_, std::move(value_));
    }

    bool ContainsKey(const FIRST& first_, const SECOND& second_) const
    {
        const Inner* inner = Outer::Find(first_);
        return inner != nullptr && inner->Contains(second_);
    }
    // Finds without raising; null when the pair is missing.
    const V* TryGet(const FIRST& first_, const SECOND& second_) const
    {
        const Inner* inner = Outer::Find(first_);
        return inner != nullptr ? inner->Find(second_) : nullptr;
    }
    bool Remove(const FIRST& first_, const SECOND& second_)
    {
        Inner* inner = Outer::Find(first_);
        return inner != nullptr && inner->Remove(second_);
    }

    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& [first, inner] : *this)
            count += inner.Count();
        return count;
    }

    // Walks every value, inner map by inner map, without copying.
    class ValueIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = V;
        using difference_type = std::ptrdiff_t;
        using pointer = const V*;
        using reference = const V&;

        ValueIterator() = default;
        ValueIterator(typename Outer::const_iterator outer_, typename Outer::const_iterator outerEnd_)
            : _outer(outer_), _outerEnd(outerEnd_)
        {
            _SkipEmpty();
        }
        reference operator*() const { return _inner->second; }
        pointer operator->() const { return &_inner->second; }
        ValueIterator& operator++()
        {
            ++_inner;
            if (_inner == _outer->second.end())
            {
                ++_outer;
                _SkipEmpty();
            }
            return *this;
        }
        ValueIterator operator++(int)
        {
            ValueIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const ValueIterator& other_) const
        {
            return _outer == other_._outer && (_outer == _outerEnd || _inner == other_._inner);
        }

    private:
        void _SkipEmpty()
        {
            while (_outer != _outerEnd && _outer->second.Empty())
                ++_outer;
            if (_outer != _outerEnd)
                _inner = _outer->second.begin();
        }
        typename Outer::const_iterator _outer{};
        typename Outer::const_iterator _outerEnd{};
        typename Inner::const_iterator _inner{};
    };

    struct ValueRange
    {
        ValueIterator first;
        ValueIterator last;
        ValueIterator begin() const { return first; }
        ValueIterator end() const { return last; }
    };

    ValueRange Values() const
    {
        return {ValueIterator(Outer::begin(), Outer::end()), ValueIterator(Outer::end(), Outer::end())};
    }

    std::vector<V> CloneValues() const
    {
        std::vector<V> values;
        values.reserve(Count());
        for (const V& value : Values())
            values.push_back(value);
        return values;
    }
};

template <class FIRST, class SECOND, class THIRD, class VALUE>
class MultiKeyDictionary<FIRST, SECOND, THIRD, VALUE>
    : public OrderedMap<FIRST, MultiKeyDictionary<SECOND, THIRD, VALUE>>
{
public:
    using Inner = MultiKeyDictionary<SECOND, THIRD, VALUE>;
    using Outer = OrderedMap<FIRST, Inner>;

    // The value type's default when the first key is missing; a missing later key raises.
    VALUE Get(const FIRST& first_, const SECOND& second_, const THIRD& third_) const
    {
        const Inner* inner = Outer::Find(first_);
        return inner == nullptr ? VALUE{} : inner->Get(second_, third_);
    }
    void Set(const FIRST& first_, const SECOND& second_, const THIRD& third_, VALUE value_)
    {
        Outer::GetOrAdd(first_).Set(second_, third_, std::move(value_));
    }
    void Add(const FIRST& first_, const SECOND& second_, const THIRD& third_, VALUE value_)
    {
        Set(first_, second_, third_, std::move(value_));
    }
    bool ContainsKey(const FIRST& first_, const SECOND& second_, const THIRD& third_) const
    {
        const Inner* inner = Outer::Find(first_);
        return inner != nullptr && inner->ContainsKey(second_, third_);
    }
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& [first, inner] : *this)
            count += inner.Count();
        return count;
    }
    std::vector<VALUE> CloneValues() const
    {
        std::vector<VALUE> values;
        values.reserve(Count());
        for (const auto& [first, inner] : *this)
            for (const VALUE& value : inner.Values())
                values.push_back(value);
        return values;
    }
};

template <class FIRST, class SECOND, class THIRD, class FOURTH, class VALUE>
class MultiKeyDictionary<FIRST, SECOND, THIRD, FOURTH, VALUE>
    : public OrderedMap<FIRST, MultiKeyDictionary<SECOND, THIRD, FOURTH, VALUE>>
{
public:
    using Inner = MultiKeyDictionary<SECOND, THIRD, FOURTH, VALUE>;
    using Outer = OrderedMap<FIRST, Inner>;

    VALUE Get(const FIRST& first_, const SECOND& second_, const THIRD& third_, const FOURTH& fourth_) const
    {
        const Inner* inner = Outer::Find(first_);
        return inner == nullptr ? VALUE{} : inner->Get(second_, third_, fourth_);
    }
    void Set(const FIRST& first_, const SECOND& second_, const THIRD& third_, const FOURTH& fourth_,
             VALUE value_)
    {
        Outer::GetOrAdd(first_).Set(second_, third_, fourth_, std::move(value_));
    }
    void Add(const FIRST& first_, const SECOND& second_, const THIRD& third_, const FOURTH& fourth_,
             VALUE value_)
    {
        Set(first_, second_, third_, fourth_, std::move(value_));
    }
    bool ContainsKey(const FIRST& first_, const SECOND& second_, const THIRD& third_,
                     const FOURTH& fourth_) const
    {
        const Inner* inner = Outer::Find(first_);
        return inner != nullptr && inner->ContainsKey(second_, third_, fourth_);
    }
};

} // namespace mf
