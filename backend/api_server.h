#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace backend
{

struct HttpRequest
{
    std::string method;
    std::string target;
    std::string body;
    std::string authorization;
    std::string forwardedFor;
    std::string peerAddress;
};

struct HttpResponse
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

struct ServerOptions
{
    std::string host = "127.0.0.1";
    uint16_t port = 0;
    int ioThreads = 2;
    int workers = 32;
    uint64_t bodyLimit = 64 * 1024;
    std::chrono::milliseconds readTimeout{15000};
    std::chrono::milliseconds idleTimeout{60000};
};

// HTTP/1.1 with keep-alive. Sockets are served by `ioThreads` threads; every request is handed to
// a pool of `workers` threads, so a slow handler or storage call never holds up other connections.
class HttpServer
{
public:
    HttpServer(ServerOptions options_, HttpHandler handler_);
    ~HttpServer();

    // Binds and starts accepting; returns the bound port (useful with port 0).
    uint16_t Start();
    // Holds SIGINT and SIGTERM back in the calling thread and every thread it starts later. Call it
    // before any thread starts: a stop signal that comes before RunUntilSignal then waits for it
    // instead of killing the process mid-start.
    static void HoldStopSignals();
    // Blocks until SIGINT or SIGTERM, then stops.
    void RunUntilSignal();
    void Stop();

    // Adds a job that runs every `period_` on a worker thread until the server stops.
    void Every(std::chrono::milliseconds period_, std::function<void()> job_);

    // Public only so the connection code in the source can name it.
    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace backend
