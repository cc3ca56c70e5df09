/*
 * Finds the user's language and opens web addresses on a POSIX system. SystemLanguage reads the
 * locale variables through a getter, so a caller can supply its own environment, and
 * LanguageOfLocale cuts each value down to a language code. OpenUrl checks an address, then either
 * just records it or has _Launch start the opener program through two forks. Addresses that were
 * recorded or launched collect in _openedUrls.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace engine
{
namespace
{

char Lower(char c_)
{
    return c_ >= 'A' && c_ <= 'Z' ? static_cast<char>(c_ - 'A' + 'a') : c_;
}

bool IsAlpha(char c_)
{
    return (c_ >= 'a' && c_ <= 'z') || (c_ >= 'A' && c_ <= 'Z');
}

// Only text_ is lowered, so prefix_ must be given in lower case.
bool StartsWithNoCase(std::string_view text_, std::string_view prefix_)
{
    if (text_.size() < prefix_.size())
        return false;
    for (size_t i = 0; i < prefix_.size(); ++i)
    {
        if (Lower(text_[i]) != prefix_[i])
            return false;
    }
    return true;
}

// The opener's full path, found before forking: the child may only call exec.
std::string FindProgram(const std::string& name_)
{
    // A name with a slash is taken as a path and PATH is not searched, as in a shell.
    if (name_.find('/') != std::string::npos)
        return access(name_.c_str(), X_OK) == 0 ? name_ : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty())
    {
        const size_t colon = dirs.find(':');
        // Without a colon the count is npos and substr takes all that is left, so the last entry
        // needs no special case.
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty())
            continue;
        std::string candidate = std::string(dir) + "/" + name_;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

Platform::Platform(PlatformSettings settings_) : _settings(std::move(settings_)) {}

std::string Platform::Version()
{
    return MF_VERSION;
}

std::string Platform::LanguageOfLocale(std::string_view locale_)
{
    // language[_territory][.codeset][@modifier]; LANGUAGE lists several, separated by ':'.
    const size_t end = locale_.find_first_of("_.@:-");
    // "pt_BR.UTF-8" gives "pt". "C" and "POSIX" fail the length check below and give an empty
    // result.
    const std::string_view language = locale_.substr(0, end);
    if (language.size() < 2 || language.size() > 3)
        return {};
    std::string code;
    for (char c : language)
    {
        if (!IsAlpha(c))
            return {};
        code.push_back(Lower(c));
    }
    return code;
}

std::string Platform::SystemLanguage()
{
    return SystemLanguage([](const char* name_) -> const char* { return std::getenv(name_); });
}

std::string Platform::SystemLanguage(const std::function<const char*(const char*)>& getenv_)
{
    // Unset and empty variables look the same to the code below. The view does not copy, so the
    // getter's text must stay valid while it is in use.
    const auto value = [&](const char* name_) -> std::string_view
    {
        const char* text = getenv_(name_);
        return text != nullptr ? text : "";
    };
    // As gettext does: LANGUAGE counts only when the locale itself is not "C".
    std::string_view locale = value("LC_ALL");
    if (locale.empty())
        locale = value("LC_MESSAGES");
    if (locale.empty())
        locale = value("LANG");
    const std::string localeLanguage = LanguageOfLocale(locale);
    // The list is read when the locale names a language or when no locale is set at all.
    // LANG=de_DE with LANGUAGE=pt_BR:en gives "pt"; LC_ALL=C skips the list and ends as "en".
    if (!localeLanguage.empty() || locale.empty())
    {
        std::string_view list = value("LANGUAGE");
        while (!list.empty())
        {
            const size_t colon = list.find(':');
            const std::string language = LanguageOfLocale(list.substr(0, colon));
            if (!language.empty())
                return language;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return localeLanguage.empty() ? "en" : localeLanguage;
}

bool Platform::IsOpenableUrl(std::string_view url_)
{
    size_t rest = 0;
    if (StartsWithNoCase(url_, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url_, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= url_.size() || url_[rest] == '/' || url_[rest] == '?' || url_[rest] == '#')
        return false;
    for (char c : url_)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses spaces and control characters. The unsigned byte matters: where char is signed,
        // UTF-8 bytes from 0x80 up would be negative and be refused too.
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

bool Platform::OpenUrl(const std::string& url_)
{
    if (!IsOpenableUrl(url_))
    {
        Log::Error("Platform: refusing to open \"{}\": only http and https addresses open", url_);
        return false;
    }
    // In this mode no program starts; the address is only noted and the call succeeds.
    if (_settings.recordUrls)
    {
        _openedUrls.push_back(url_);
        return true;
    }
    if (!_Launch(url_))
        return false;
    _openedUrls.push_back(url_);
    return true;
}

bool Platform::_Launch(const std::string& url_)
{
    const std::string program = FindProgram(_settings.urlOpener);
    if (program.empty())
    {
        Log::Error("Platform: cannot open {}: no program {}", url_, _settings.urlOpener);
        return false;
    }
    // The URL is one argument of the opener; no shell reads it. The opener runs in a grandchild so
    // that it is never left as a zombie of the game.
    const pid_t child = fork();
    if (child < 0)
    {
        Log::Error("Platform: cannot open {}: fork failed: {}", url_, std::strerror(errno));
        return false;
    }
    if (child == 0)
    {
        // The middle process exits right after this fork, so the system adopts the opener and the
        // game waits only briefly.
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            // A session of its own detaches the opener from the game's terminal, so Ctrl+C there
            // does not reach it.
            setsid();
            char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url_.c_str()),
                                  nullptr};
            execv(program.c_str(), argv);
            // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
            // from the game, which must not run or be flushed twice.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait; trying again keeps status from being read before the child
    // has ended.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    // The exit code is the middle process's and tells only whether the second fork worked, not
    // whether the opener ran or showed the address.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        Log::Error("Platform: cannot open {}: could not start {}", url_, program);
        return false;
    }
    return true;
}

} // namespace engine
