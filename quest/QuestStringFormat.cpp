/*
 * Collects the arguments of a quest text into one store and fills the text in at run time, with
 * lookup, formatting and error handling shared in _Format.
 */
#include "quest/QuestStringFormat.h"

#include "app/LogManager.h"
#include "tables/StringTable.h"

namespace mf
{

std::string QuestStringFormat::Format(int stringID_, const std::vector<std::string>& args_)
{
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& arg : args_)
        store.push_back(arg);
    return _Format(stringID_, store);
}

std::string QuestStringFormat::_Format(int stringID_,
                                       const fmt::dynamic_format_arg_store<fmt::format_context>& store_)
{
    if (stringID_ == INVALID_RECORD_ID)
    {
        LogManager::LogError("QuestStringFormat::Format stringID is INVALID_RECORD_ID");
        return "";
    }
    const std::string text = StringTable::Get(stringID_);
    try
    {
        // The text is known only at run time, so a placeholder without an argument, such as {1}
        // with one argument given, shows up here as an exception.
        return fmt::vformat(text, store_);
    }
    catch (const std::exception& exception_)
    {
        LogManager::LogError("QuestStringFormat::Format exception : {0}, descriptionID : {1}",
                             exception_.what(), stringID_);
        return "";
    }
}

} // namespace mf
