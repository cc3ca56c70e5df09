// The main of every test program that runs the engine.
// - Each engine a test makes without a clock of its own gets a fake one standing on one fixed instant,
//   and so does code that reads the time with no engine running: no test depends on today's date.
// - What a test writes to stderr (the engine's and the game's logs, a child backend's) is held back and
//   shown only when the test fails, each distinct line once with its count, so a failure's log stays
//   readable. MF_TEST_LOGS=all shows everything as it comes. A test that crashes (a sanitizer report,
//   an abort, a segmentation fault) still gets all of it out before the process dies.

#include "engine/time/UtcClock.h"
#include "tests/support/TestClock.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

// For the crash handler: where the held-back lines are, and the real stderr.
volatile int g_heldFd = -1;
volatile int g_realFd = -1;

extern "C" void CopyHeldBackOutAndDie(int signal_)
{
    if (g_heldFd >= 0 && g_realFd >= 0)
    {
        char buffer[4096];
        ::lseek(g_heldFd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(g_heldFd, buffer, sizeof buffer)) > 0;)
            if (::write(g_realFd, buffer, static_cast<std::size_t>(n)) < 0)
                break;
        ::dup2(g_realFd, STDERR_FILENO);
        g_heldFd = -1;
    }
    std::signal(signal_, SIG_DFL);
    std::raise(signal_);
}

// Sanitizers keep their own fault handlers; only where none is installed does this one go in.
void InstallCrashHandlers()
{
    std::signal(SIGABRT, CopyHeldBackOutAndDie);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    {
        struct sigaction current
        {
        };
        if (::sigaction(fault, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            (current.sa_flags & SA_SIGINFO) == 0)
            std::signal(fault, CopyHeldBackOutAndDie);
    }
}

class HeldBackStderr final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::fflush(stderr);
        _file = std::tmpfile();
        if (_file == nullptr)
            return;
        _saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(_file), STDERR_FILENO);
        g_realFd = _saved;
        g_heldFd = ::fileno(_file);
    }

    void OnTestEnd(const ::testing::TestInfo& info_) override
    {
        if (_file == nullptr)
            return;
        std::fflush(stderr);
        g_heldFd = -1;
        ::dup2(_saved, STDERR_FILENO);
        g_realFd = -1;
        ::close(_saved);
        if (info_.result() != nullptr && info_.result()->Failed())
            _Show();
        std::fclose(_file);
        _file = nullptr;
    }

private:
    static constexpr std::size_t MAX_LINES = 200;

    void _Show()
    {
        std::rewind(_file);
        std::vector<std::string> order;
        std::map<std::string, int> counts;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, _file) != nullptr)
        {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            if (counts[line]++ == 0)
                order.push_back(line);
        }
        std::fprintf(stderr, "---- what the failed test logged (%zu distinct lines) ----\n", order.size());
        for (std::size_t i = 0; i < order.size() && i < MAX_LINES; ++i)
        {
            const int count = counts[order[i]];
            if (count > 1)
                std::fprintf(stderr, "%s  (x%d)\n", order[i].c_str(), count);
            else
                std::fprintf(stderr, "%s\n", order[i].c_str());
        }
        if (order.size() > MAX_LINES)
            std::fprintf(stderr, "... and %zu more distinct lines\n", order.size() - MAX_LINES);
        std::fprintf(stderr, "---- end of the log ----\n");
    }

    std::FILE* _file = nullptr;
    int _saved = -1;
};

} // namespace

int main(int argc_, char** argv_)
{
    engine::UtcClock::SetDefaultFactory(
        [] { return std::make_unique<engine::FakeUtcClock>(mf::test::TEST_NOW); });
    ::testing::InitGoogleTest(&argc_, argv_);
    const char* logs = std::getenv("MF_TEST_LOGS");
    if (logs == nullptr || std::string_view(logs) != "all")
    {
        InstallCrashHandlers();
        ::testing::UnitTest::GetInstance()->listeners().Append(new HeldBackStderr);
    }
    return RUN_ALL_TESTS();
}
