#pragma once
// The writes of the crash test, shared by the writer and the test that checks what survived.

#include "engine/prefs/Preferences.h"

#include <string>

namespace crashtest
{

constexpr int KEYS = 97;

inline std::string Key(int index_)
{
    return "key" + std::to_string(index_ % KEYS);
}

// Write i sets key (i mod 97) to a value of one of the three types, chosen by i.
inline bool Write(engine::Preferences& prefs_, int index_)
{
    switch (index_ % 3)
    {
    case 0:
        return prefs_.SetString(Key(index_),
                                "value " + std::to_string(index_) + std::string(index_ % 50, 'x'));
    case 1:
        return prefs_.SetInt(Key(index_), index_ * 7);
    default:
        return prefs_.SetFloat(Key(index_), static_cast<float>(index_) + 0.5f);
    }
}

// True when the store holds exactly what write i set.
inline bool Holds(const engine::Preferences& prefs_, int index_)
{
    const std::string key = Key(index_);
    switch (index_ % 3)
    {
    case 0:
        return prefs_.GetString(key, "?") ==
               "value " + std::to_string(index_) + std::string(index_ % 50, 'x');
    case 1:
        return prefs_.HasKey(key) && prefs_.GetInt(key, -1) == index_ * 7;
    default:
        return prefs_.HasKey(key) && prefs_.GetFloat(key, -1.0f) == static_cast<float>(index_) + 0.5f;
    }
}

} // namespace crashtest
