#pragma once
// Local records as per-user string preferences: the record's text under its key.

#include "app/LocalPrefsManager.h"
#include "app/Serializer.h"

#include <optional>
#include <string_view>

namespace mf
{

class LocalRecordStore
{
public:
    // False (logged) when the record was not made durable: an unwritable record, or a store that
    // refused the change. A record that serialises to empty text is not stored.
    template <LocalRecord T> static bool Save(std::string_view key_, const T& data_)
    {
        const std::string text = Serializer::ObjectToStringSerialize(data_);
        if (text.empty())
            return false;
        return LocalPrefsManager::instance().SaveStringData(key_, text, true);
    }

    // None for a missing record; none, logged, for a damaged one (the caller keeps its values).
    template <LocalRecord T> static std::optional<T> Load(std::string_view key_)
    {
        const std::string text = LocalPrefsManager::instance().LoadStringData(key_, "", true);
        if (text.empty())
            return std::nullopt;
        std::optional<T> data = Serializer::Deserialize<T>(text);
        if (!data)
            LogManager::LogError("LocalRecordStore::Load the record is damaged and was skipped. key : {0}",
                                 key_);
        return data;
    }
};

} // namespace mf
