#pragma once
// Quest texts: a string-table text with its "{0}", "{1}" ... filled in. A missing id or a text that
// does not fit its arguments gives the empty string (logged), never a half-filled text.

#include <fmt/args.h>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class QuestStringFormat
{
public:
    static constexpr int INVALID_RECORD_ID = -1;

    template <class... Args> static std::string Format(int stringID_, const Args&... args_)
    {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args_), ...);
        return _Format(stringID_, store);
    }
    static std::string Format(int stringID_, const std::vector<std::string>& args_);

private:
    static std::string _Format(int stringID_,
                               const fmt::dynamic_format_arg_store<fmt::format_context>& store_);
};

} // namespace mf
