// A writer process is killed with SIGKILL in the middle of its writes; every write whose call had
// returned must read back, and nothing may be torn.

#include "PrefsCrashValues.h"
#include "TempFolder.h"
#include "engine/prefs/Preferences.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

struct CrashRun
{
    int lastReported = -1; // the last write the child said had returned
    bool killed = false;
};

// Starts the writer, kills it once it has reported killAfter_ writes, and drains what it reported.
CrashRun RunAndKill(const std::string& folder_, int count_, bool sync_, int killAfter_)
{
    CrashRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const std::string count = std::to_string(count_);
        execl(MF_PREFS_CRASH_WRITER, MF_PREFS_CRASH_WRITER, folder_.c_str(), count.c_str(),
              sync_ ? "sync" : "nosync", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    uint32_t index = 0;
    size_t have = 0;
    auto* bytes = reinterpret_cast<char*>(&index);
    for (;;)
    {
        const ssize_t n = read(pipeFds[0], bytes + have, sizeof index - have);
        if (n <= 0)
            break;
        have += static_cast<size_t>(n);
        if (have < sizeof index)
            continue;
        have = 0;
        run.lastReported = static_cast<int>(index);
        if (!run.killed && run.lastReported + 1 >= killAfter_)
        {
            kill(child, SIGKILL);
            run.killed = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.killed = run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

// Every key holds its last reported write, or the one write that may have been in flight.
void ExpectEveryReturnedWrite(const engine::Preferences& prefs_, const CrashRun& run_)
{
    const int inFlight = run_.lastReported + 1;
    int checked = 0;
    for (int key = 0; key < crashtest::KEYS; ++key)
    {
        int last = run_.lastReported -
                   ((run_.lastReported - key) % crashtest::KEYS + crashtest::KEYS) % crashtest::KEYS;
        if (last < 0)
            continue;
        const bool ok = crashtest::Holds(prefs_, last) ||
                        (inFlight % crashtest::KEYS == key && crashtest::Holds(prefs_, inFlight));
        EXPECT_TRUE(ok) << "key " << key << " lost write " << last;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

struct CrashCase
{
    const char* name;
    bool sync;
    int count;
    int killAfter;
};

// Without sync the same append protocol runs thousands of writes fast; with sync a shorter run
// covers the synced path (a kill cannot lose what the kernel already has either way).
const CrashCase CRASH_CASES[] = {
    {"no sync, 10000 writes", false, 10000, 5000},
    {"sync after each write", true, 10000, 150},
};

TEST(PreferencesCrashTest, EveryWriteThatReturnedSurvivesAKill)
{
    for (const CrashCase& crash : CRASH_CASES)
    {
        SCOPED_TRACE(crash.name);
        testutil::TempFolder folder;
        const CrashRun run = RunAndKill(folder.Path(), crash.count, crash.sync, crash.killAfter);
        ASSERT_TRUE(run.killed) << "the writer finished or failed before the kill";
        ASSERT_GE(run.lastReported + 1, crash.killAfter);
        engine::Preferences prefs(folder.Path());
        const auto status = prefs.LoadReport().status;
        EXPECT_TRUE(status == engine::PreferencesLoadStatus::LOADED ||
                    status == engine::PreferencesLoadStatus::TAIL_DROPPED)
            << prefs.LoadReport().message;
        // A kill can cut a record short, never damage one that was complete.
        EXPECT_TRUE(prefs.LoadReport().setAsidePath.empty()) << prefs.LoadReport().message;
        ExpectEveryReturnedWrite(prefs, run);
    }
}

} // namespace
