#pragma once
// The game's one entry for diagnostics. Messages use positional placeholders ("{0}", "{1}").

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace mf
{

class LogManager
{
public:
    template <class... Args> static void LogError(std::string_view format_, const Args&... params_)
    {
#if MF_DEBUG_LOG
        _EmitError(Format(format_, params_...));
#else
        (void)Format(format_, params_...); // the shipped build formats and drops
#endif
    }

    // Fills the placeholders; a broken format never fails the caller: the raw text is kept.
    template <class... Args> static std::string Format(std::string_view format_, const Args&... params_)
    {
        try
        {
            return fmt::format(fmt::runtime(format_), params_...);
        }
        catch (const fmt::format_error&)
        {
            return std::string(format_);
        }
    }

private:
    static void _EmitError(const std::string& text_);
};

} // namespace mf
