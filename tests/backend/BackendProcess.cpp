/*
 * Runs the backend binary as a child process for tests and sends HTTP requests to it. The
 * constructor makes a private data folder and, for PostgreSQL, a schema name; Start forks the
 * server and reads its port from the first line on its stdout, so port() means something only
 * after Start has succeeded. Admin runs the same binary with the same storage flags. Stop and Kill
 * reap the child and reset _pid, which tells the destructor whether a server is left to stop
 * before the storage goes away. Player sends requests with the token it got by signing in.
 */
#include "BackendProcess.h"

#include "backend/core_crypto.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace json = boost::json;

namespace backend::test
{

namespace
{

// An empty variable counts as unset, so MF_TEST_REDIS_ADDR="" makes Available return false for the
// Redis storage.
const char* Env(const char* name_)
{
    const char* value = std::getenv(name_);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string RunCapture(const std::vector<std::string>& args_, int* exitCode_)
{
    int out[2];
    if (pipe(out) != 0)
    {
        return "";
    }
    pid_t pid = fork();
    if (pid == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const auto& arg : args_)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // execv searches no PATH and returns only on failure; _exit then ends the forked copy
        // without running the test process's exit handlers.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent drops its own write end, or the read loop would never see end of file.
    close(out[1]);
    std::string text;
    char chunk[4096];
    ssize_t n;
    // Drain the pipe before waitpid: a child that writes more than the pipe holds would block, and
    // both processes would wait for each other.
    while ((n = read(out[0], chunk, sizeof(chunk))) > 0)
    {
        text.append(chunk, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    *exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

} // namespace

// The result also serves as the test name suffix in MF_BACKEND_STORAGES, where GoogleTest accepts
// only letters, digits and underscores.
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

// The process id separates test binaries running at once, the counter separates calls within one,
// and the random bytes cover a reused process id. The first call with "mf_test" in process 4242
// gives "mf_test_4242_0_" plus three bytes in hex.
std::string UniqueName(const std::string& prefix_)
{
    static std::atomic<int> counter{0};
    return prefix_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
           Crypto::Hex(reinterpret_cast<const unsigned char*>(Crypto::RandomToken(4).data()), 3);
}

std::string BackendProcess::gamesSigningKey()
{
    // A fixed test seed: 32 bytes of 0x07.
    return Crypto::ToBase64(std::string(32, '\x07'), false);
}

// Looks only at the environment and opens no connection, so a configured server that is down still
// counts as available.
bool BackendProcess::Available(Storage storage_)
{
    switch (storage_)
    {
    case Storage::SQLITE:
        return true;
    case Storage::SQLITE_REDIS:
        return Env("MF_TEST_REDIS_ADDR") != nullptr;
    case Storage::POSTGRES:
        return Env("MF_TEST_POSTGRES_URL") != nullptr;
    }
    return false;
}

BackendProcess::BackendProcess(Storage storage_, std::vector<std::string> extraArgs_)
    : _storage(storage_), _extraArgs(std::move(extraArgs_))
{
    Crypto::Initialize();
    _dataDir = (std::filesystem::temp_directory_path() / UniqueName("mf_backend_test")).string();
    std::filesystem::create_directories(_dataDir);
    if (_storage == Storage::POSTGRES)
    {
        _schema = UniqueName("mf_test");
    }
}

BackendProcess::~BackendProcess()
{
    // The server has to be gone before its schema and folder are removed. After an earlier Stop or
    // Kill this call does nothing.
    Stop();
    if (!_schema.empty())
    {
        if (PGconn* conn = PQconnectdb(Env("MF_TEST_POSTGRES_URL")); PQstatus(conn) == CONNECTION_OK)
        {
            PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + _schema + " CASCADE").c_str()));
            PQfinish(conn);
        }
        else
        {
            // libpq requires PQfinish even for a failed connection; the schema then stays behind
            // in the database.
            PQfinish(conn);
        }
    }
    // The error_code overload reports failures without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

// Start and Admin both build their command line from this, so an admin command sees the data of
// the running server.
std::vector<std::string> BackendProcess::StorageArgs() const
{
    std::vector<std::string> args = {"--data-dir", _dataDir};
    if (_storage == Storage::POSTGRES)
    {
        args.insert(args.end(),
                    {"--postgres-url", Env("MF_TEST_POSTGRES_URL"), "--postgres-schema", _schema});
    }
    if (_storage == Storage::SQLITE_REDIS)
    {
        args.insert(args.end(), {"--redis-addr", Env("MF_TEST_REDIS_ADDR")});
    }
    // Cheap password hashes keep the suite fast; one test checks the real defaults.
    args.insert(args.end(), {"--password-ops-limit", "1", "--password-mem-limit", "8192", "--workers", "8"});
    return args;
}

// May be called again after Stop or Kill: folder and schema stay the same, while port 0 lets the
// system pick a new port.
void BackendProcess::Start()
{
    std::vector<std::string> args = {MF_BACKEND_BIN, "serve", "--listen", "127.0.0.1:0"};
    auto storage = StorageArgs();
    args.insert(args.end(), storage.begin(), storage.end());
    args.insert(args.end(), _extraArgs.begin(), _extraArgs.end());
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::string errPath = _dataDir + "/stderr.log";
    _pid = fork();
    if (_pid == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        // O_APPEND keeps the log of earlier runs when the same instance is started again.
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(err, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // Set in the child only, so the test process's own environment stays unchanged; the 1
        // replaces an inherited value.
        setenv("MF_BACKEND_GAMES_SERVICE_SIGNING_KEY", gamesSigningKey().c_str(), 1);
        std::vector<char*> argv;
        for (const auto& arg : args)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    // Reading byte by byte stops right at the newline while the server keeps running. If the child
    // dies first, end of file ends the loop and the assertion below fails with the log.
    while (read(out[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(out[0]);
    auto colon = line.rfind(':');
    ASSERT_TRUE(line.rfind("listening on ", 0) == 0 && colon != std::string::npos)
        << "server did not start: " << line << "\n"
        << StderrText();
    _port = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
}

void BackendProcess::Stop()
{
    if (_pid > 0)
    {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        // A clean stop exits 0; a sanitizer report or a crash does not.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "server did not stop cleanly:\n"
                                                                   << StderrText();
    }
}

// Ends the server without a chance to clean up and, unlike Stop, expects nothing of its exit
// status. The stored data stays for a later Start.
void BackendProcess::Kill()
{
    if (_pid > 0)
    {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
}

std::string BackendProcess::StderrText() const
{
    std::ifstream in(_dataDir + "/stderr.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BackendProcess::Admin(const std::vector<std::string>& args_) const
{
    std::vector<std::string> args = {MF_BACKEND_BIN, "admin"};
    args.insert(args.end(), args_.begin(), args_.end());
    auto storage = StorageArgs();
    args.insert(args.end(), storage.begin(), storage.end());
    int code = 0;
    std::string out = RunCapture(args, &code);
    EXPECT_EQ(code, 0) << "admin failed: " << out;
    return out;
}

ClientResponse Player::Call(const std::string& method_, const std::string& path_, const json::value& body_)
{
    return _client.Send(method_, path_, json::serialize(body_), token);
}

ClientResponse Player::Call(const std::string& method_, const std::string& path_)
{
    return _client.Send(method_, path_, "", token);
}

// A wrong status records a test failure but does not stop the test; the body is still parsed. A
// body that is not valid JSON comes back as a null value, so callers check the type before reading
// members.
json::value Player::Json(const std::string& method_, const std::string& path_, const json::value& body_,
                         int expectedStatus_)
{
    ClientResponse response = Call(method_, path_, body_);
    EXPECT_EQ(response.status, expectedStatus_) << method_ << " " << path_ << ": " << response.body;
    boost::system::error_code ec;
    json::value parsed = json::parse(response.body, ec);
    return ec ? json::value() : parsed;
}

json::value Player::Json(const std::string& method_, const std::string& path_, int expectedStatus_)
{
    ClientResponse response = Call(method_, path_);
    EXPECT_EQ(response.status, expectedStatus_) << method_ << " " << path_ << ": " << response.body;
    boost::system::error_code ec;
    json::value parsed = json::parse(response.body, ec);
    return ec ? json::value() : parsed;
}

// Builds the request text by hand so that tests control the header lines. headers_ sits in the
// middle of the header block, and the blank line that ends the block is added only after the
// optional Authorization line.
ClientResponse Player::CallWithHeaders(const std::string& method_, const std::string& path_,
                                       const std::string& body_, const std::string& headers_)
{
    std::string raw = method_ + " " + path_ +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + std::to_string(body_.size()) + "\r\n" + headers_;
    if (!token.empty())
    {
        raw += "Authorization: Bearer " + token + "\r\n";
    }
    return _client.SendRaw(raw + "\r\n" + body_);
}

void Player::SignUpAndIn(const std::string& id_, const std::string& password_)
{
    Json("POST", "/v1/auth/signup", json::object{{"id", id_}, {"password", password_}}, 201);
    json::value answer =
        Json("POST", "/v1/auth/signin", json::object{{"id", id_}, {"password", password_}}, 200);
    token = answer.is_object() && answer.as_object().contains("token")
                ? std::string(answer.at("token").as_string())
                : "";
}

} // namespace backend::test
