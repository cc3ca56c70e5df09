/*
 * Checks the platform's answers for version, identifier and system language, which URLs it agrees
 * to open, how it starts the opener, and the quit flag. SystemLanguage() takes its lookup function
 * as an argument, so the language cases run from maps and leave the process environment alone. One
 * test uses a small shell script as the opener and reads back the arguments it received. The URL
 * tests set a log sink that swallows messages and take it out at the end.
 */
#include "engine/platform/Platform.h"

#include "TempFolder.h"
#include "engine/core/Log.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

using engine::Platform;

TEST(PlatformTest, VersionAndIdentifier)
{
    EXPECT_EQ(Platform::Version(), MF_VERSION);
    EXPECT_FALSE(Platform::Version().empty());
    EXPECT_EQ(Platform().Identifier(), "com.mergefront.game");
    engine::PlatformSettings settings;
    settings.identifier = "com.mergefront.test";
    EXPECT_EQ(Platform(settings).Identifier(), "com.mergefront.test");
}

TEST(PlatformTest, SystemLanguageFromTheEnvironment)
{
    struct Case
    {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. The language is the part before the underscore,
    // in lower case, so KO_kr gives ko. LANGUAGE is a list split at colons whose first non-empty
    // entry wins: :ko_KR:en gives ko. It also counts when no locale variable is set, but not over
    // C. Empty values, POSIX and a code made of digits fall back to en.
    const Case cases[] = {
        {{{"LANG", "ko_KR.UTF-8"}}, "ko"},
        {{{"LANG", "ja_JP.eucJP"}}, "ja"},
        {{{"LANG", "es_ES@euro"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, "ko"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es:en"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":ko_KR:en"}}, "ko"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ko"}}, "en"}, // LANGUAGE only counts over a real locale
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "KO_kr"}}, "ko"},
        {{{"LANG", "fil_PH.UTF-8"}}, "fil"},
        {{{"LANG", ""}, {"LC_ALL", ""}}, "en"},
        {{{"LANGUAGE", "ja"}}, "ja"},
        {{{"LANG", "12_34"}}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases)
    {
        std::string trace;
        for (const auto& [name, value] : c.env)
            trace += name + "=" + value + " ";
        SCOPED_TRACE(trace);
        // Returns null for a name the case lacks, as the real getenv() does. The other pointers
        // stay valid because the case's map outlives the call.
        const auto getenv = [&c](const char* name_) -> const char*
        {
            const auto found = c.env.find(name_);
            return found != c.env.end() ? found->second.c_str() : nullptr;
        };
        EXPECT_EQ(Platform::SystemLanguage(getenv), c.expected);
    }
}

TEST(PlatformTest, OnlyWebAddressesOpen)
{
    struct Case
    {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.mergefront.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"httpx://example.com", false},
        {"http:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm -rf", false},
        {"-https://example.com", false},
        {"", false},
    };
    Platform platform(engine::PlatformSettings{"id", true, "xdg-open"});
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Platform::IsOpenableUrl(c.url), c.openable);
        EXPECT_EQ(platform.OpenUrl(c.url), c.openable);
    }
    engine::Log::SetSink(nullptr);
    // Refused URLs leave no entry. The three openable ones are kept in the order they were opened.
    ASSERT_EQ(platform.OpenedUrls().size(), 3u);
    EXPECT_EQ(platform.OpenedUrls()[1], "http://example.com");
}

TEST(PlatformTest, TheOpenerGetsTheUrlAsOneArgumentWithoutAShell)
{
    testutil::TempFolder folder;
    const std::string out = folder.File("args.txt");
    const std::string opener = folder.File("fake-opener");
    // The script prints the number of its arguments and then the first one. It writes to a .part
    // file and renames that when done, so the loop below, which waits for the final name, cannot
    // find a half-written file.
    testutil::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out + ".part\"\nmv \"" +
                                    out + ".part\" \"" + out + "\"\n");
    // The script needs the execute bit, or it could not be started as a program.
    chmod(opener.c_str(), 0755);
    Platform platform(engine::PlatformSettings{"id", false, opener});

    // Shell syntax in the URL must reach the opener as plain text.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + folder.File("pwned") + ")&a=`id`;b=1|c";
    ASSERT_TRUE(platform.OpenUrl(url));
    // The opener runs on its own; its file is the event waited for (a minute at most, for a hung one).
    for (int i = 0; i < 6000 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 shows that the URL was not split, and the rest that it arrived byte for byte.
    EXPECT_EQ(testutil::ReadFile(out), "1\n" + url + "\n");
    // A shell would have run the touch command inside the URL and left this file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("pwned")));

    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    Platform missing(engine::PlatformSettings{"id", false, folder.File("no-such-opener")});
    // An opener that cannot be started has to be reported to the caller, and its URL is not
    // recorded as opened.
    EXPECT_FALSE(missing.OpenUrl("https://example.com"));
    EXPECT_TRUE(missing.OpenedUrls().empty());
    engine::Log::SetSink(nullptr);
}

TEST(PlatformTest, QuitIsRequestedOnce)
{
    Platform platform;
    EXPECT_FALSE(platform.QuitRequested());
    platform.RequestQuit();
    EXPECT_TRUE(platform.QuitRequested());
}

} // namespace
