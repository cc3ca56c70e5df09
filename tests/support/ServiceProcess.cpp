/*
 * Runs the backend binary as a child process on a loopback port and tells how it starts and ends.
 * The constructor picks what stays the same between runs: data folder, port, Redis prefix and, for
 * Postgres, a schema. Start spawns the service and waits for its first output line; Stop and Kill
 * reap it and reset _pid, so another Start finds the same data. Admin runs one command of the same
 * binary on the same storage. The destructor stops the service before it removes the schema and
 * the folder.
 */
#include "tests/support/ServiceProcess.h"

#include "tests/support/Deadlines.h"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

const char* Env(const char* name_)
{
    const char* value = std::getenv(name_);
    // A variable set to empty text counts as not set.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string UniqueName(const std::string& prefix_)
{
    // With a prefix of letters and underscores the result holds only letters, digits and
    // underscores, so it can stand unquoted in SQL as a schema name.
    static std::atomic<int> counter{0};
    std::random_device random;
    return prefix_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(random() % 100000);
}

// A loopback port that stays ours: bound with SO_REUSEADDR but never listening, so the kernel
// hands it to nobody else, while the service (which binds with SO_REUSEADDR too) can listen on it.
int ReservePort(uint16_t* port_)
{
    // Close-on-exec keeps the reservation out of the spawned service, so this process alone holds
    // it.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    // The port is still 0 here, which lets the kernel choose a free one; getsockname then reads
    // back which it was.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    {
        if (fd >= 0)
        {
            close(fd);
        }
        return -1;
    }
    *port_ = ntohs(address.sin_port);
    return fd;
}

pid_t Spawn(const std::vector<std::string>& args_, int stdoutFd_, const std::string& stderrPath_,
            const std::vector<std::string>& env_)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        // The copy made by dup2 does not inherit close-on-exec, so stdout survives execv while the
        // pipe's own descriptors close.
        dup2(stdoutFd_, STDOUT_FILENO);
        int err = ::open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (err >= 0)
        {
            dup2(err, STDERR_FILENO);
        }
        for (const auto& entry : env_)
        {
            // putenv keeps the pointer instead of copying the text; the strings in env_ live until
            // execv replaces the process.
            putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv;
        for (const auto& arg : args_)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test program, which would otherwise run or be written twice.
        _exit(127);
    }
    return pid;
}

std::string ReadAll(int fd_)
{
    std::string text;
    char chunk[4096];
    ssize_t n;
    // Ends when the last write end of the pipe is closed, so the caller must close its own copy
    // first.
    while ((n = read(fd_, chunk, sizeof(chunk))) > 0)
    {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

} // namespace

std::string StorageName(Storage storage_)
{
    switch (storage_)
    {
    case Storage::SQLITE:
        return "Sqlite";
    case Storage::SQLITE_REDIS:
        return "SqliteRedis";
    case Storage::POSTGRES:
        return "Postgres";
    }
    return "?";
}

bool ServiceProcess::Available()
{
    return backendBinary != nullptr;
}

std::string ServiceProcess::Binary()
{
    return backendBinary != nullptr ? backendBinary : "";
}

bool ServiceProcess::Available(Storage storage_)
{
    // A storage that needs an outside server also needs the variable with that server's address.
    switch (storage_)
    {
    case Storage::SQLITE:
        return Available();
    case Storage::SQLITE_REDIS:
        return Available() && Env("MF_TEST_REDIS_ADDR") != nullptr;
    case Storage::POSTGRES:
        return Available() && Env("MF_TEST_POSTGRES_URL") != nullptr;
    }
    return false;
}

ServiceProcess::ServiceProcess(ServiceOptions options_)
    : _options(std::move(options_)),
      _dataDir((std::filesystem::temp_directory_path() / UniqueName("mf_svc")).string())
{
    std::filesystem::create_directories(_dataDir);
    // For the other storages the name stays empty, which tells the destructor that there is no
    // schema to drop.
    if (_options.storage == Storage::POSTGRES)
    {
        _schema = UniqueName("mf_test");
    }
    _redisPrefix = UniqueName("mf_test") + ":";
    _reservation = ReservePort(&_port);
}

// Without the games service the signing key is emptied, and Start then leaves its variable out of
// the child's environment.
ServiceProcess::ServiceProcess(bool gamesService_)
    : ServiceProcess(
          [gamesService_]
          {
              ServiceOptions options;
              if (!gamesService_)
              {
                  options.gamesSigningKey.clear();
              }
              return options;
          }())
{
}

ServiceProcess::~ServiceProcess()
{
    // The service must have ended before its schema and files are taken away.
    Stop();
    if (_reservation >= 0)
    {
        close(_reservation);
    }
    if (!_schema.empty() && Env("MF_TEST_POSTGRES_URL") != nullptr)
    {
        PGconn* conn = PQconnectdb(Env("MF_TEST_POSTGRES_URL"));
        if (PQstatus(conn) == CONNECTION_OK)
        {
            // Keeps the notices that a cascading drop raises out of the test output.
            PQclear(PQexec(conn, "SET client_min_messages TO warning"));
            PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + _schema + " CASCADE").c_str()));
        }
        PQfinish(conn);
    }
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

std::vector<std::string> ServiceProcess::StorageArgs() const
{
    // Shared by Start and Admin, so that a command works on the data the service uses.
    std::vector<std::string> args = {"--data-dir", _dataDir, "--workers", std::to_string(_options.workers)};
    if (_options.storage == Storage::POSTGRES)
    {
        args.insert(args.end(),
                    {"--postgres-url", Env("MF_TEST_POSTGRES_URL") ? Env("MF_TEST_POSTGRES_URL") : "",
                     "--postgres-schema", _schema});
    }
    if (_options.storage == Storage::SQLITE_REDIS)
    {
        // Keys of their own, so processes sharing the test Redis never see each other's counts.
        args.insert(args.end(), {"--redis-addr", Env("MF_TEST_REDIS_ADDR") ? Env("MF_TEST_REDIS_ADDR") : "",
                                 "--redis-prefix", _redisPrefix});
    }
    if (_options.cheapHashes)
    {
        args.insert(args.end(), {"--password-ops-limit", "1", "--password-mem-limit", "8192"});
    }
    return args;
}

bool ServiceProcess::Start()
{
    _error.clear();
    if (!Available(_options.storage))
    {
        _error = StorageName(_options.storage) + " is not configured here";
    }
    else if (_reservation < 0)
    {
        _error = "no loopback port could be reserved";
    }
    if (!_error.empty())
    {
        ADD_FAILURE() << "the service did not start: " << _error;
        return false;
    }
    std::vector<std::string> args = {backendBinary, "serve",
                                     "--listen",    "127.0.0.1:" + std::to_string(_port),
                                     "--log-level", _options.logLevel};
    for (auto& arg : StorageArgs())
    {
        args.push_back(arg);
    }
    args.insert(args.end(), _options.extraArgs.begin(), _options.extraArgs.end());
    std::vector<std::string> env;
    if (!_options.gamesSigningKey.empty())
    {
        env.push_back("MF_BACKEND_GAMES_SERVICE_SIGNING_KEY=" + _options.gamesSigningKey);
    }
    if (!_options.operatorToken.empty())
    {
        env.push_back("MF_BACKEND_OPERATOR_TOKEN=" + _options.operatorToken);
    }
    int out[2];
    // Close-on-exec matters for other children too: one that inherited the write end would hold
    // the pipe open and hide the end of this service's output.
    if (pipe2(out, O_CLOEXEC) != 0)
    {
        _error = "no pipe";
        ADD_FAILURE() << "the service did not start: " << _error;
        return false;
    }
    _pid = Spawn(args, out[1], _dataDir + "/stderr.log", env);
    // Saved at once, because the calls below may change errno; it has a meaning only when the fork
    // failed.
    const int spawnError = errno;
    // With the parent's write end closed, a service that dies early ends the read below at once
    // instead of using up the deadline.
    close(out[1]);
    // The first line says the service listens; a process that neither says it nor exits is hung.
    std::string line;
    pollfd said{out[0], POLLIN, 0};
    char c;
    // Reads byte by byte to stop exactly at the line's end. The deadline applies to the wait for
    // each byte, not to the whole line.
    while (poll(&said, 1, mf::test::ANSWER_DEADLINE_MS) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(out[0]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("listening on ", 0) != 0)
    {
        _error = "no \"listening on\" line (" + line + "), " + HowItEnded(spawnError) + "\n" + StderrText();
        ADD_FAILURE() << "the service did not start: " << _error;
        // Does nothing when HowItEnded has already reaped the process and reset _pid.
        Kill();
        return false;
    }
    return true;
}

// True when no process is running or when it ended by itself with code 0; a forced kill, a signal
// or another code gives false.
bool ServiceProcess::Stop()
{
    if (_pid <= 0)
    {
        return true;
    }
    kill(_pid, SIGTERM);
    // A service that does not end on SIGTERM is hung in its shutdown: killed, and not a clean stop.
    int exited = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
    // A pidfd becomes readable when its process exits, so poll serves as a wait with a deadline,
    // which waitpid does not offer.
    pollfd ended{exited, POLLIN, 0};
    bool hung = exited >= 0 && poll(&ended, 1, mf::test::ANSWER_DEADLINE_MS) != 1;
    if (exited >= 0)
    {
        close(exited);
    }
    if (hung)
    {
        kill(_pid, SIGKILL);
    }
    int status = 0;
    // Needed after SIGKILL as well: until it is reaped, the ended process stays as a zombie.
    waitpid(_pid, &status, 0);
    _pid = -1;
    return !hung && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ServiceProcess::HowItEnded(int spawnError_)
{
    if (_pid < 0)
    {
        return std::string("no process: ") + std::strerror(spawnError_);
    }
    int status = 0;
    // WNOHANG returns 0 for a process that has not ended, so the report never blocks. One that has
    // ended is reaped here, and _pid is reset so that nobody signals or waits for that id again.
    if (waitpid(_pid, &status, WNOHANG) != _pid)
    {
        return "the process is still running";
    }
    _pid = -1;
    if (WIFSIGNALED(status))
    {
        return "the process was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "the process exited with " + std::to_string(WEXITSTATUS(status));
}

void ServiceProcess::Kill()
{
    if (_pid > 0)
    {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
}

std::string ServiceProcess::StderrText() const
{
    std::ifstream in(_dataDir + "/stderr.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
    if (pipe2(out, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "no pipe for admin";
        return "";
    }
    pid_t pid = Spawn(args, out[1], _dataDir + "/admin.log", {});
    close(out[1]);
    // Output is drained before the wait; in the other order a command that fills the pipe would
    // block on writing while this process waits for its exit.
    std::string text = ReadAll(out[0]);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A failed command fails the test but does not end it, and the caller still gets the text.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "admin " << (args_.empty() ? "" : args_[0]) << " failed: " << text;
    return text;
}

int ServiceProcess::VerifyAllPending() const
{
    // Lines of "ID CREATED user ...", newest first.
    std::istringstream lines(Admin({"replays", "--status", "pending", "--limit", "1000"}));
    int verified = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // The id is the text before the first space: "42 1700 user 7" gives "42". A line without a
        // space is taken whole, and an empty line gives an empty id, which is skipped.
        const std::string id = line.substr(0, line.find(' '));
        if (!id.empty())
        {
            Admin({"verdict", "--id", id, "--verdict", "verified"});
            ++verified;
        }
    }
    return verified;
}

} // namespace testsupport
