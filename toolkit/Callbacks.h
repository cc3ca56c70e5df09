#pragma once
// A list of callbacks with ids, safe to change from inside a call (the call walks a copy).

#include <functional>
#include <utility>
#include <vector>

namespace toolkit
{

template <class... Args> class Callbacks
{
public:
    using Function = std::function<void(Args...)>;

    // oneShot_ callbacks are dropped after their first call.
    int Add(Function fn_, bool oneShot_ = false)
    {
        const int id = _nextId++;
        _entries.push_back({id, std::move(fn_), oneShot_});
        return id;
    }
    void Remove(int id_)
    {
        std::erase_if(_entries, [id_](const Entry& e_) { return e_.id == id_; });
    }
    void Clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    void Invoke(Args... args_)
    {
        if (_entries.empty())
            return;
        const std::vector<Entry> calling = _entries;
        std::erase_if(_entries, [](const Entry& e_) { return e_.oneShot; });
        for (const Entry& entry : calling)
            if (entry.fn)
                entry.fn(args_...);
    }

private:
    struct Entry
    {
        int id;
        Function fn;
        bool oneShot;
    };
    std::vector<Entry> _entries;
    int _nextId = 1;
};

} // namespace toolkit
