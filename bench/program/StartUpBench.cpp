// Start-up to the first frame, as a whole process: fork, exec, the engine, the resources, the
// application root's start-up and one frame of the start screen, then a clean exit. Offscreen (the
// software renderer draws that frame) and headless; a fresh data folder each time is a first start.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

int RunOnce(const std::vector<std::string>& args_)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& arg : args_)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StartUpToFirstFrame(benchmark::State& state_, const char* display_)
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mf_bench_startup_" + std::to_string(getpid()));
    // No backend listens on port 9: the start screen does not wait for one.
    const std::vector<std::string> args = {
        MF_PROGRAM,   display_,     "--frames",    "1",         "--resources",
        MF_RESOURCES, "--data-dir", data.string(), "--backend", "http://127.0.0.1:9"};
    for (auto _ : state_)
    {
        std::filesystem::remove_all(data);
        if (RunOnce(args) != 0)
        {
            state_.SkipWithError("mergefront did not exit cleanly");
            break;
        }
    }
    std::filesystem::remove_all(data);
}

BENCHMARK_CAPTURE(StartUpToFirstFrame, offscreen, "--offscreen")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StartUpToFirstFrame, headless, "--headless")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
