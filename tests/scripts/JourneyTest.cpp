// The player's journeys: the real mergefront program plays the input scripts of this folder against
// a real mergefront-backend process on a free loopback port, each journey in a fresh data folder.
// The scripts of one journey run one after the other on the same folder: a later one is the player
// starting the game again. The launcher answers the scripts' host steps (stopping and starting the
// backend, its admin commands; a relative --file names a file of this folder).
// MF_JOURNEY_DISPLAY=window plays in a real window (under Xvfb in CI); MF_JOURNEY_SHOTS=DIR keeps the
// scripts' screenshots there.

#include "tests/support/ServiceCalls.h"
#include "tests/support/ServiceProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

struct Journey
{
    const char* name;
    std::vector<const char*> scripts;
    // Whether the backend hosts the games-service issuer that signs the device in at the title.
    bool gamesService = true;
    // Played only in a real window (MF_JOURNEY_DISPLAY=window): the offscreen journeys cover the same steps.
    bool windowOnly = false;
};

void PrintTo(const Journey& journey_, std::ostream* out_)
{
    *out_ << journey_.name;
}

std::vector<std::string> Words(const std::string& line_)
{
    std::istringstream in(line_);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string ReadFile(const std::filesystem::path& path_)
{
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WindowDisplay()
{
    const char* display = std::getenv("MF_JOURNEY_DISPLAY");
    return display != nullptr && std::string(display) == "window";
}

class JourneyTest : public testing::TestWithParam<Journey>
{
protected:
    void SetUp() override
    {
        if (!testsupport::ServiceProcess::Available())
            GTEST_SKIP() << "mergefront-backend is not built here";
        ASSERT_TRUE(_service.Start());
    }

    // One run of the game on the journey's data folder; its exit status, with its output in log_.
    int Play(const std::string& script_, std::string& log_)
    {
        std::filesystem::create_directories(_data.path());
        const std::string logPath =
            _data.path() + "/" + std::filesystem::path(script_).stem().string() + ".log";
        std::vector<std::string> args = {MF_PROGRAM,
                                         "--script",
                                         std::string(MF_SCRIPTS_DIR) + "/" + script_,
                                         "--script-host",
                                         "3:4",
                                         "--backend",
                                         _service.url(),
                                         "--data-dir",
                                         _data.path() + "/game",
                                         "--resources",
                                         MF_RESOURCES,
                                         "--seed",
                                         "7"};
        // Drawn, as a player sees it, but small: the taps are in design units and land alike.
        if (!WindowDisplay())
            args.insert(args.begin() + 1, {"--offscreen", "--size", "320x180"});
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0)
            return -1;
        const pid_t pid = fork();
        if (pid == 0)
        {
            // The game's ends of the host pipes become 3 and 4 whatever numbers they had.
            const int in = dup(toGame[0]), out = dup(fromGame[1]);
            dup2(in, 3);
            dup2(out, 4);
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            for (int fd = 5; fd < 1024; ++fd)
                close(fd);
            // Screenshots land in MF_JOURNEY_SHOTS when it names a folder, else in the data folder.
            const char* shots = std::getenv("MF_JOURNEY_SHOTS");
            if (chdir(shots != nullptr && *shots != '\0' ? shots : _data.path().c_str()) != 0)
                _exit(126);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_VIDEODRIVER", WindowDisplay() ? "x11" : "dummy", 1);
            std::vector<char*> argv;
            for (auto& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        Serve(fromGame[0], toGame[1]);
        close(fromGame[0]);
        close(toGame[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        log_ = ReadFile(logPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Answers the game's host steps, one line each, until the game closes its end.
    void Serve(int requests_, int answers_)
    {
        std::string line;
        char c = 0;
        while (read(requests_, &c, 1) == 1)
        {
            if (c != '\n')
            {
                line += c;
                continue;
            }
            const std::string answer = Answer(Words(line)) + "\n";
            line.clear();
            if (write(answers_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
                return;
        }
    }

    std::string Answer(const std::vector<std::string>& words_)
    {
        if (words_.empty())
            return "an empty request";
        if (words_[0] == "stop-backend" && words_.size() == 1)
        {
            _service.Stop();
            return "ok";
        }
        if (words_[0] == "start-backend" && words_.size() == 1)
            return _service.Start() ? "ok" : "the backend did not start again";
        if (words_[0] == "admin" && words_.size() > 1)
        {
            std::vector<std::string> args(words_.begin() + 1, words_.end());
            for (size_t i = 1; i < args.size(); ++i)
                if (args[i - 1] == "--file" && std::filesystem::path(args[i]).is_relative())
                    args[i] = std::string(MF_SCRIPTS_DIR) + "/" + args[i];
            _service.Admin(args);
            return testing::Test::HasFailure() ? "the admin command failed" : "ok";
        }
        return "unknown request \"" + words_[0] + "\"";
    }

    testsupport::ServiceProcess _service{GetParam().gamesService};
    testsupport::TempFolder _data;
};

TEST_P(JourneyTest, PlaysToItsEnd)
{
    for (const char* script : GetParam().scripts)
    {
        std::string log;
        const int status = Play(script, log);
        ASSERT_EQ(status, 0) << script << " failed; the game's output:\n" << log;
    }
}

// The window-only journeys are there only when a window is asked for: elsewhere they would show as
// skipped tests, and CI compares the skips of its runs.
std::vector<Journey> Journeys()
{
    const std::vector<Journey> all = {
        {"FirstDay", {"first-day.script", "first-day-again.script"}},
        {"BackendAway", {"backend-away.script", "backend-away-again.script"}},
        {"CustomLogin", {"custom-login.script"}, false},
        {"FirstStage", {"first-stage.script"}, true, true},
    };
    std::vector<Journey> shown;
    for (const Journey& journey : all)
        if (!journey.windowOnly || WindowDisplay())
            shown.push_back(journey);
    return shown;
}

INSTANTIATE_TEST_SUITE_P(, JourneyTest, testing::ValuesIn(Journeys()),
                         [](const testing::TestParamInfo<Journey>& info_) { return info_.param.name; });

} // namespace
