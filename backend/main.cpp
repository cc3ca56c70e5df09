// mergefront-backend: `serve` runs the service, `admin` works on its storage for operators.
#include "backend/api_router.h"
#include "backend/api_routes.h"
#include "backend/api_server.h"
#include "backend/core_backend.h"
#include "backend/core_crypto.h"
#include "backend/core_log.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace backend
{
// Declared in namespace backend rather than in the unnamed one below, so it keeps external linkage
// and another source file can define it.
int RunAdmin(const std::vector<std::string>& args_);
}

namespace
{

using namespace backend;

void PrintUsage()
{
    std::cout << "usage:\n"
                 "  mergefront-backend serve [settings]\n"
                 "  mergefront-backend admin COMMAND [options] [settings]   (admin help lists the commands)\n"
                 "settings (also --config FILE with key = value lines, or MF_BACKEND_<KEY> variables):\n"
              << Settings::Help();
}

// The match is exact and case-sensitive. Any other name, "info" and misspellings included, gives
// INFO, so a wrong level does not stop the start.
LogLevel ParseLevel(const std::string& name_)
{
    if (name_ == "debug")
    {
        return LogLevel::DEBUG;
    }
    if (name_ == "warning")
    {
        return LogLevel::WARNING;
    }
    if (name_ == "error")
    {
        return LogLevel::ERROR;
    }
    return LogLevel::INFO;
}

// Blocks until a stop signal arrives. The callbacks given to the server hold references to the
// locals backend and router, so server is declared after both: locals are destroyed in reverse
// order, and the server goes first.
int Serve(const std::vector<std::string>& args_)
{
    // Before the storage and the server start their threads, so that all of them inherit it.
    HttpServer::HoldStopSignals();
    Settings settings = Settings::Load(args_);
    Log::SetLevel(ParseLevel(settings.logLevel));
    // The last colon separates the port, so a host with colons of its own stays whole:
    // "[::1]:8080" splits into "[::1]" and "8080".
    auto colon = settings.listen.rfind(':');
    if (colon == std::string::npos)
    {
        throw std::invalid_argument("listen must be HOST:PORT");
    }
    Backend backend(settings, true);
    Router router(backend.accounts(), settings.jsonMaxDepth, settings.trustForwardedFor, backend.clock(),
                  settings.trustedProxies);
    // All routes are added before server.Start() below, so no request can meet a half-filled
    // router.
    AddAccountRoutes(router, backend);
    AddGameRoutes(router, backend);
    router.SetOperatorToken(settings.operatorToken);
    AddOperatorRoutes(router, backend);

    ServerOptions options;
    options.host = settings.listen.substr(0, colon);
    options.port = static_cast<uint16_t>(std::stoi(settings.listen.substr(colon + 1)));
    options.ioThreads = settings.ioThreads;
    options.workers = settings.workers;
    options.bodyLimit = static_cast<uint64_t>(settings.bodyLimit);
    options.readTimeout = std::chrono::milliseconds(settings.readTimeoutMs);
    options.idleTimeout = std::chrono::milliseconds(settings.idleTimeoutMs);
    HttpServer server(options, [&router](const HttpRequest& request_) { return router.Handle(request_); });
    uint16_t port = server.Start();
    // Zero or a negative value turns the periodic snapshots off.
    if (settings.periodicRankSeconds > 0)
    {
        server.Every(std::chrono::seconds(settings.periodicRankSeconds),
                     [&backend] { backend.rankings().SnapshotPeriodic(); });
    }
    // Without a cache behind the rank reads there is nothing to check, whatever the interval says.
    if (backend.rankings().usesCache() && settings.rankCacheCheckMs > 0)
    {
        server.Every(std::chrono::milliseconds(settings.rankCacheCheckMs),
                     [&backend] { backend.rankings().CheckCache(); });
    }
    Log::Write(LogLevel::DEBUG, "settings (secrets hidden):\n" + settings.Describe());
    Log::Info("storage: {0}; rank reads: {1}", settings.postgresUrl.empty() ? "sqlite" : "postgres",
              backend.rankings().usesCache() ? "redis" : "database");
    // Tests and scripts read this line to learn the port.
    std::printf("listening on %s:%u\n", options.host.c_str(), static_cast<unsigned>(port));
    // When stdout is a pipe or a file it is normally buffered, and the next call blocks, so
    // without the flush a waiting script would not see the line.
    std::fflush(stdout);
    server.RunUntilSignal();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Crypto::Initialize();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "help")
    {
        PrintUsage();
        // Asking for help succeeds with 0, while a missing command is a usage error and exits with
        // 2.
        return args.empty() ? 2 : 0;
    }
    std::string command = args[0];
    // Serve and RunAdmin get only what follows the command name.
    args.erase(args.begin());
    // Exceptions from either command, such as a listen setting without a colon, end here as one
    // line on stderr and exit code 1.
    try
    {
        if (command == "serve")
        {
            return Serve(args);
        }
        if (command == "admin")
        {
            return RunAdmin(args);
        }
        std::cerr << "unknown command " << command << "\n";
        PrintUsage();
        return 2;
    }
    catch (const std::exception& e)
    {
        std::cerr << "mergefront-backend: " << e.what() << "\n";
        return 1;
    }
}
