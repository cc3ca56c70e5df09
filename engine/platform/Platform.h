#pragma once
// What the game asks of the device: its own version and identifier, the system language, opening a
// web page, and quitting.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct PlatformSettings
{
    std::string identifier = "com.mergefront.game";
    // True: URLs are only recorded (headless runs, tests); false: they open in the user's browser.
    bool recordUrls = false;
    // The program that opens a URL; looked up in PATH unless it contains a '/'.
    std::string urlOpener = "xdg-open";
};

class Platform
{
public:
    explicit Platform(PlatformSettings settings_ = {});

    static std::string Version(); // the build's version, e.g. "0.1.0"
    const std::string& Identifier() const { return _settings.identifier; }

    // ISO 639-1 code of the user's language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that
    // order; "en" when none names one.
    static std::string SystemLanguage();
    // Same, with the variables read through getenv_ (tests pass a table).
    static std::string SystemLanguage(const std::function<const char*(const char*)>& getenv_);
    // The language of one locale value ("ko_KR.UTF-8" -> "ko"); empty when it names none ("C").
    static std::string LanguageOfLocale(std::string_view locale_);

    // Only http and https URLs without spaces or control characters are accepted.
    static bool IsOpenableUrl(std::string_view url_);
    // Opens the page in the user's browser, never through a shell; false (logged) when refused or
    // when the opener cannot be started.
    bool OpenUrl(const std::string& url_);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    bool _Launch(const std::string& url_);

    PlatformSettings _settings;
    std::vector<std::string> _openedUrls;
    bool _quitRequested = false;
};

} // namespace engine
