/*
 * Runs HTTP transfers on one background thread per worker and hands the results back on the thread
 * that calls Poll. Submit queues a job under the mutex and wakes the thread; Run drives the
 * transfers through a curl multi handle and puts results in _finished; Poll collects them and runs
 * the callbacks that are due. _waiting, _ready and the poll counter are used without a lock, so
 * Submit, Post and Poll must be called from the same thread.
 */
#include "services/backend_client/HttpWorker.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <curl/curl.h>

namespace services
{

namespace
{

std::once_flag curlGlobal;

// Requests on the wire across all workers, for WaitForTransfers. Taken after a worker's own mutex,
// never before it.
struct Transfers
{
    std::mutex mutex;
    std::condition_variable done;
    size_t onTheWire = 0;

    void Add(size_t count_)
    {
        std::lock_guard lock(mutex);
        onTheWire += count_;
    }
    // Callers add before a job can be taken and remove once its result is stored or dropped, so
    // the count cannot fall below zero.
    void Remove(size_t count_)
    {
        {
            std::lock_guard lock(mutex);
            onTheWire -= count_;
        }
        done.notify_all();
    }
};

// Never destroyed: workers of process-wide services go at exit, after function statics may be gone.
Transfers& AllTransfers()
{
    static auto* transfers = new Transfers;
    return *transfers;
}

// Owns all that curl points into during a transfer: the header list, the error buffer and the
// object itself as write target. It must therefore not move while running, which is why Run holds
// it by unique_ptr.
struct Transfer
{
    uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

// Returning fewer bytes than were offered makes curl end with CURLE_WRITE_ERROR; tooLarge lets
// ResultOf tell this case from other write errors. A body of exactly MAX_ANSWER_BYTES still
// passes.
size_t OnData(char* data_, size_t size_, size_t count_, void* user_)
{
    auto* transfer = static_cast<Transfer*>(user_);
    size_t bytes = size_ * count_;
    if (transfer->body.size() + bytes > HttpWorker::MAX_ANSWER_BYTES)
    {
        transfer->tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer->body.append(data_, bytes);
    return bytes;
}

bool Configure(Transfer& transfer_)
{
    CURL* easy = transfer_.easy;
    const HttpRequest& request = transfer_.request;
    for (const auto& header : request.headers)
    {
        transfer_.headers = curl_slist_append(transfer_.headers, header.c_str());
    }
    // No 100-continue round trip for bodies.
    transfer_.headers = curl_slist_append(transfer_.headers, "Expect:");
    // The chain stops at the first option that fails. Redirects are not followed, so a 302 comes
    // back as an ordinary status. NOSIGNAL keeps curl from using signals for timeouts, which does
    // not suit a program with several threads.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_.headers) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer_) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_.error) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer_) == CURLE_OK;
    // The size has to be set before COPYPOSTFIELDS, which copies that many bytes. Setting the
    // fields also makes the request a POST, so PUT gets its name back through CUSTOMREQUEST below.
    if (request.method == "POST" || request.method == "PUT")
    {
        ok = ok &&
             curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size())) ==
                 CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str()) == CURLE_OK;
    }
    if (request.method != "GET" && request.method != "POST")
    {
        ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()) == CURLE_OK;
    }
    return ok;
}

// CURLE_OK means that an answer arrived, whatever its status: a 404 is returned here as a result
// with a body, not as a transport failure.
HttpResult ResultOf(Transfer& transfer_, CURLcode code_)
{
    HttpResult result;
    if (code_ == CURLE_OK)
    {
        curl_easy_getinfo(transfer_.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer_.body);
        return result;
    }
    result.error = transfer_.error[0] != '\0' ? transfer_.error : curl_easy_strerror(code_);
    switch (code_)
    {
    case CURLE_OPERATION_TIMEDOUT:
        result.failure = HttpFailure::TIMEOUT;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        result.failure = HttpFailure::UNREACHABLE;
        break;
    case CURLE_WRITE_ERROR:
        result.failure = transfer_.tooLarge ? HttpFailure::TOO_LARGE : HttpFailure::OTHER;
        break;
    default:
        result.failure = HttpFailure::OTHER;
        break;
    }
    return result;
}

} // namespace

HttpWorker::HttpWorker()
{
    std::call_once(curlGlobal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpWorker::~HttpWorker()
{
    if (_thread.joinable())
    {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        // Cuts short the wait in curl_multi_poll, which could otherwise hold up the join for a
        // second.
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
        _thread.join();
        // The transfers dropped here will never finish.
        AllTransfers().Remove(_onTheWire);
    }
    if (_multi != nullptr)
    {
        curl_multi_cleanup(static_cast<CURLM*>(_multi));
    }
}

// The multi handle is made before the thread because Run reads it at once. If that fails, no
// thread starts and the next Submit tries again.
void HttpWorker::StartThread()
{
    _multi = curl_multi_init();
    if (_multi != nullptr)
    {
        _thread = std::thread([this] { Run(); });
    }
}

void HttpWorker::Submit(HttpRequest request_, Done done_)
{
    uint64_t id = _nextId++;
    _waiting.emplace(id, Waiting{_polls, std::move(done_)});
    if (!_thread.joinable())
    {
        StartThread();
    }
    if (_multi == nullptr)
    {
        // Goes through _ready like a posted answer, so the callback still hears of the failure
        // from a Poll.
        _ready.push_back(
            Finished{id, HttpResult{0, "", HttpFailure::OTHER, "the HTTP library failed to start"}});
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(Job{id, std::move(request_)});
        // Counted under the same lock that publishes the job, so Run cannot finish it and lower
        // the counts first.
        ++_onTheWire;
        AllTransfers().Add(1);
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Covers every worker in the process and returns false on timeout. True means that no transfer is
// outstanding; the callbacks still need their Polls.
bool HttpWorker::WaitForTransfers(std::chrono::milliseconds timeout_)
{
    Transfers& transfers = AllTransfers();
    std::unique_lock lock(transfers.mutex);
    return transfers.done.wait_for(lock, timeout_, [&] { return transfers.onTheWire == 0; });
}

void HttpWorker::Post(HttpResult result_, Done done_)
{
    uint64_t id = _nextId++;
    _waiting.emplace(id, Waiting{_polls, std::move(done_)});
    _ready.push_back(Finished{id, std::move(result_)});
}

void HttpWorker::Poll()
{
    // A callback that calls Poll again returns here, so deliveries do not nest.
    if (_polling)
    {
        return;
    }
    _polling = true;
    ++_polls;
    {
        std::lock_guard lock(_mutex);
        for (auto& finished : _finished)
        {
            _ready.push_back(std::move(finished));
        }
        _finished.clear();
    }
    // Take the due answers out first: callbacks may submit and post, which touches both lists.
    std::vector<std::pair<Done, HttpResult>> due;
    auto keep = _ready.begin();
    for (auto it = _ready.begin(); it != _ready.end(); ++it)
    {
        auto waiting = _waiting.find(it->id);
        // An answer is due at the second Poll after its request at the earliest: stamped at 5, it
        // is skipped at 6 and delivered at 7, even if it was ready at once.
        if (waiting != _waiting.end() && waiting->second.stamp + 2 <= _polls)
        {
            due.emplace_back(std::move(waiting->second.done), std::move(it->result));
            _waiting.erase(waiting);
        }
        else if (waiting != _waiting.end())
        {
            // A self-move would empty the answer's strings.
            if (keep != it)
                *keep = std::move(*it);
            ++keep;
        }
    }
    _ready.erase(keep, _ready.end());
    for (auto& [done, result] : due)
    {
        if (done)
        {
            done(std::move(result));
        }
    }
    _polling = false;
}

// Each round takes new jobs, lets curl work without blocking, collects finished transfers and then
// sleeps. The mutex is held just for swapping lists and counts, never during curl work.
void HttpWorker::Run()
{
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<Finished> finished;
    while (true)
    {
        std::deque<Job> jobs;
        {
            std::lock_guard lock(_mutex);
            if (_stop)
            {
                break;
            }
            jobs.swap(_incoming);
        }
        for (auto& job : jobs)
        {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = job.id;
            transfer->request = std::move(job.request);
            transfer->easy = curl_easy_init();
            if (transfer->easy == nullptr || !Configure(*transfer) ||
                curl_multi_add_handle(multi, transfer->easy) != CURLM_OK)
            {
                // The job was already counted as on the wire, so a failed setup is reported like a
                // finished transfer and lowers the counts with the rest.
                finished.push_back(
                    Finished{job.id, HttpResult{0, "", HttpFailure::OTHER, "cannot set up the request"}});
                continue;
            }
            running.emplace(transfer->easy, std::move(transfer));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
            {
                continue;
            }
            auto it = running.find(message->easy_handle);
            if (it == running.end())
            {
                continue;
            }
            // The result is read before the handle is removed, because removal invalidates the
            // message.
            finished.push_back(Finished{it->second->id, ResultOf(*it->second, message->data.result)});
            curl_multi_remove_handle(multi, it->first);
            running.erase(it);
        }
        if (!finished.empty())
        {
            std::lock_guard lock(_mutex);
            for (auto& entry : finished)
            {
                _finished.push_back(std::move(entry));
            }
            // Lowered after the results are in _finished, so a caller of WaitForTransfers that
            // sees zero can rely on Poll finding them.
            _onTheWire -= finished.size();
            AllTransfers().Remove(finished.size());
            finished.clear();
        }
        // Sleeps until there is socket activity, a wakeup or a second has passed. A wakeup sent
        // just before this call is not lost: it makes the call return at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles still running must leave the multi handle before their Transfer objects clean them
    // up.
    for (auto& [easy, transfer] : running)
    {
        curl_multi_remove_handle(multi, easy);
    }
}

} // namespace services
