#pragma once
// The user's data folder: where preferences, local records and the development log live.

#include <string>
#include <string_view>

namespace engine
{

class DataFolder
{
public:
    // $XDG_DATA_HOME/<app> when that is an absolute path, otherwise ~/.local/share/<app>
    // (HOME, or the password database when HOME is unset). Empty when neither is known.
    static std::string Default(std::string_view appName_ = "mergefront");

    // Creates the folder and its missing parents; folders it creates are private to the user (0700).
    // False with the reason in error_ when it cannot.
    static bool Ensure(const std::string& path_, std::string& error_);
};

} // namespace engine
