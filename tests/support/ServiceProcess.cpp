#include "tests/support/ServiceProcess.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport
{

namespace
{

#ifdef MF_BACKEND_BIN
const char* backendBinary = MF_BACKEND_BIN;
#else
const char* backendBinary = nullptr;
#endif

// 32 bytes of 0x2A, Base64: the issuer's test signing seed.
const char* gamesSigningSeed = "KioqKioqKioqKioqKioqKioqKioqKioqKioqKioqKio=";

std::string UniqueFolder(const std::string& prefix_)
{
    static std::atomic<int> counter{0};
    std::random_device random;
    return (std::filesystem::temp_directory_path() /
            (prefix_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
             std::to_string(random() % 100000)))
        .string();
}

pid_t Spawn(const std::vector<std::string>& args_, int stdoutFd_, const std::string& stderrPath_,
            const std::vector<std::string>& env_)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        dup2(stdoutFd_, STDOUT_FILENO);
        int err = ::open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (err >= 0)
        {
            dup2(err, STDERR_FILENO);
        }
        for (const auto& entry : env_)
        {
            putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv;
        for (const auto& arg : args_)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

} // namespace

bool ServiceProcess::Available()
{
    return backendBinary != nullptr;
}

ServiceProcess::ServiceProcess(bool gamesService_)
    : _gamesService(gamesService_), _dataDir(UniqueFolder("mf_svc"))
{
    std::filesystem::create_directories(_dataDir);
}

ServiceProcess::~ServiceProcess()
{
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

std::vector<std::string> ServiceProcess::StorageArgs() const
{
    return {"--data-dir", _dataDir, "--password-ops-limit", "1", "--password-mem-limit", "8192",
            "--workers",  "4"};
}

bool ServiceProcess::Start()
{
    // A restart keeps the port, so a client configured for the first run reaches the second.
    const std::string listen = "127.0.0.1:" + std::to_string(_port);
    std::vector<std::string> args = {backendBinary, "serve", "--listen", listen, "--log-level", "warning"};
    for (auto& arg : StorageArgs())
    {
        args.push_back(arg);
    }
    std::vector<std::string> env;
    if (_gamesService)
    {
        env.push_back(std::string("MF_BACKEND_GAMES_SERVICE_SIGNING_KEY=") + gamesSigningSeed);
    }
    int out[2];
    if (pipe(out) != 0)
    {
        return false;
    }
    _pid = Spawn(args, out[1], _dataDir + "/stderr.log", env);
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(out[0]);
    auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos)
    {
        ADD_FAILURE() << "the service did not start: " << line;
        Stop();
        return false;
    }
    _port = std::stoi(line.substr(colon + 1));
    return true;
}

void ServiceProcess::Stop()
{
    if (_pid > 0)
    {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
}

std::string ServiceProcess::Admin(const std::vector<std::string>& args_) const
{
    std::vector<std::string> args = {backendBinary, "admin"};
    args.insert(args.end(), args_.begin(), args_.end());
    for (auto& arg : StorageArgs())
    {
        args.push_back(arg);
    }
    int out[2];
    if (pipe(out) != 0)
    {
        return "";
    }
    pid_t pid = Spawn(args, out[1], _dataDir + "/admin.log", {});
    close(out[1]);
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(out[0], chunk, sizeof(chunk))) > 0)
    {
        text.append(chunk, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "admin " << args_[0] << " failed: " << text;
    return text;
}

TempFolder::TempFolder() : _path(UniqueFolder("mf_svc_user")) {}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

bool PollUntil(const std::function<void()>& poll_, const std::function<bool()>& done_,
               std::chrono::milliseconds deadline_)
{
    auto end = std::chrono::steady_clock::now() + deadline_;
    while (!done_())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        poll_();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

services::BackendResponse Await(services::BackendClient& client_,
                                const std::function<void(services::BackendClient::Callback)>& call_)
{
    services::BackendResponse answer;
    bool done = false;
    call_(
        [&](const services::BackendResponse& response_)
        {
            answer = response_;
            done = true;
        });
    EXPECT_TRUE(PollUntil([&] { client_.Poll(); }, [&] { return done; })) << "no answer in time";
    return answer;
}

services::BackendSettings SettingsFor(const std::string& url_, const std::string& folder_)
{
    services::BackendSettings settings;
    settings.url = url_;
    settings.dataFolder = folder_;
    settings.connectTimeoutMs = 2000;
    settings.requestTimeoutMs = 5000;
    return settings;
}

} // namespace testsupport
