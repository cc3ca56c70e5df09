#pragma once
// HTTP on one worker thread, answers on the thread that polls. The game calls Poll once per frame;
// an answer is handed over by the second Poll after its request at the earliest, so it always lands
// in a later frame than the request, wherever in the frame the request was made, and never inside
// the call that made it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services
{

enum class HttpFailure : uint8_t
{
    NONE,
    UNREACHABLE, // no connection, or it broke before an answer
    TIMEOUT,
    TOO_LARGE, // the answer is over the size limit
    REFUSED,   // not sent: refused on this side
    OTHER,     // TLS and other transport errors
};

struct HttpRequest
{
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::string> headers; // "Name: value"
    long connectTimeoutMs = 5000;
    long timeoutMs = 15000;
};

struct HttpResult
{
    long status = 0; // 0: no HTTP answer
    std::string body;
    HttpFailure failure = HttpFailure::NONE;
    std::string error; // transport error text
};

class HttpWorker
{
public:
    using Done = std::function<void(HttpResult&&)>;

    HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;
    // Stops the worker; transfers still running are dropped and their callbacks never run.
    ~HttpWorker();

    void Submit(HttpRequest request_, Done done_);
    // Queues an answer made on this side (a refusal), delivered like any other.
    void Post(HttpResult result_, Done done_);
    // Hands over the answers that are due. Callbacks may submit; what they submit waits for later
    // polls. A Poll from inside a callback does nothing.
    void Poll();

    // Requests whose callback has not run yet.
    size_t pendingCount() const { return _waiting.size(); }

    // Blocks until no request of any worker in the process is on the wire, so every answer sent for
    // is in and waits for its Poll; false when timeout_ passed first. For tests and tools that have
    // nothing else to do until the answers come.
    static bool WaitForTransfers(std::chrono::milliseconds timeout_);

    static constexpr size_t MAX_ANSWER_BYTES = 8 * 1024 * 1024;

private:
    struct Waiting
    {
        uint64_t stamp;
        Done done;
    };
    struct Finished
    {
        uint64_t id;
        HttpResult result;
    };
    struct Job
    {
        uint64_t id;
        HttpRequest request;
    };

    void StartThread();
    void Run();

    // Main-thread state.
    uint64_t _polls = 0;
    uint64_t _nextId = 1;
    bool _polling = false;
    std::map<uint64_t, Waiting> _waiting;
    std::vector<Finished> _ready;

    // Shared with the worker.
    std::mutex _mutex;
    std::deque<Job> _incoming;
    std::vector<Finished> _finished;
    size_t _onTheWire = 0; // submitted, not yet finished
    bool _stop = false;
    void* _multi = nullptr; // CURLM*
    std::thread _thread;
};

} // namespace services
