// The only file that includes Beast: it costs much to compile, so everything else talks to it
// through the plain HttpRequest and HttpResponse.
#include "backend/api_server.h"

#include "backend/core_log.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/range/iterator_range.hpp>
#include <signal.h>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace backend
{

namespace
{

// Joins the parts without JSON escaping, so pass only literals free of quotes, backslashes and
// control characters. Send adds the content type.
HttpResponse PlainError(int status_, const char* code_, const char* message_)
{
    HttpResponse response;
    response.status = status_;
    response.body = std::string("{\"error\":\"") + code_ + "\",\"message\":\"" + message_ + "\"}";
    return response;
}

} // namespace

// State shared by the acceptor, the sessions and the periodic jobs. Member order matters: options
// comes before workers, whose initializer reads it, and io comes before the acceptor, timers and
// work guard, so that these are destroyed while io still exists.
struct HttpServer::Impl
{
    ServerOptions options;
    HttpHandler handler;
    asio::io_context io;
    asio::thread_pool workers;
    tcp::acceptor acceptor;
    std::vector<std::thread> ioThreads;
    std::vector<std::unique_ptr<asio::steady_timer>> timers;
    // Owns the tick functions made by Every; a pending wait holds just a weak pointer to its own.
    std::vector<std::shared_ptr<std::function<void()>>> tickers;
    std::atomic<bool> stopped{false};
    // Without this guard io.run() would return, and its thread end, whenever no operation is
    // pending.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning;

    // Reads the pool size from the member, because options_ has been moved from by then. A setting
    // of 0 or less still gives one worker.
    Impl(ServerOptions options_, HttpHandler handler_)
        : options(std::move(options_)), handler(std::move(handler_)), workers(std::max(1, options.workers)),
          acceptor(io), keepRunning(io.get_executor())
    {
    }

    void Accept();
};

namespace
{

// One connection, serving one request at a time: ReadRequest, OnHeader, ReadBody, OnRead, the
// handler on a worker, Send, then WaitForRequest or Close. Each pending operation holds a shared
// pointer to the session, which therefore lives until its last callback is gone. The socket is
// bound to a strand, so its callbacks never overlap and the fields need no lock.
class Session : public std::enable_shared_from_this<Session>
{
public:
    Session(tcp::socket socket_, HttpServer::Impl& server_) : _stream(std::move(socket_)), _server(server_)
    {
        // The peer may already have gone; with the error code form that gives an empty address
        // instead of an exception.
        boost::system::error_code ec;
        auto endpoint = _stream.socket().remote_endpoint(ec);
        _peer = ec ? "" : endpoint.address().to_string();
    }

    void Start() { ReadRequest(); }

private:
    // Between requests on a kept-alive connection only the idle timeout runs; once the first byte of
    // the next request is in (or was already, pipelined), the read timeout bounds its header and body.
    void WaitForRequest()
    {
        // Waiting on the socket here could stall: the client may send nothing more until the
        // request already in the buffer is answered.
        if (_buffer.size() > 0)
        {
            return ReadRequest();
        }
        _stream.expires_after(_server.options.idleTimeout);
        _stream.async_read_some(_buffer.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec_, size_t read_)
                                {
                                    if (ec_)
                                    {
                                        return self->OnReadError(ec_);
                                    }
                                    // Makes the bytes just read visible to the parser; without it
                                    // the start of the request would be lost.
                                    self->_buffer.commit(read_);
                                    self->ReadRequest();
                                });
    }

    // One deadline for the whole request, from its first byte (or, on a new connection, from the
    // connection) to the end of its body: a slow client cannot stretch it by sending in pieces.
    void ReadRequest()
    {
        // A parser serves a single message, so each request gets a new one. The buffer stays, as
        // it may already hold the start of this request.
        _parser.emplace();
        // An error found before the header is parsed is then answered as HTTP/1.1, not with the
        // version of the previous request.
        _version = 11;
        _parser->body_limit(_server.options.bodyLimit);
        _parser->header_limit(16 * 1024);
        _stream.expires_after(_server.options.readTimeout);
        http::async_read_header(_stream, _buffer, *_parser,
                                beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
    }

    void OnHeader(beast::error_code ec_, size_t)
    {
        if (ec_)
        {
            return OnReadError(ec_);
        }
        // Beast writes the version as major times ten plus minor, so 10 is HTTP/1.0 and 11 is
        // HTTP/1.1.
        _version = _parser->get().version();
        if (beast::iequals(_parser->get()[http::field::expect], "100-continue"))
        {
            // Clients that ask first (curl does for larger bodies) would otherwise wait a second.
            auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            // async_write only refers to the message, so the callback captures the pointer to keep
            // it alive until the write ends.
            http::async_write(_stream, *proceed,
                              [self = shared_from_this(), proceed](beast::error_code ec_, size_t)
                              {
                                  if (ec_)
                                  {
                                      return self->Close();
                                  }
                                  self->ReadBody();
                              });
            // The callback goes on to ReadBody once the interim answer is out; falling through
            // would start a second read on the same stream.
            return;
        }
        ReadBody();
    }

    void ReadBody()
    {
        // Goes on with the same parser and sets no new deadline, so the time spent on the header
        // counts here too.
        http::async_read(_stream, _buffer, *_parser,
                         beast::bind_front_handler(&Session::OnRead, shared_from_this()));
    }

    void OnReadError(beast::error_code ec_)
    {
        // The rest of the body is still unread and would be taken for the next request, so the
        // connection cannot be kept after this answer. The same holds for the header limit below.
        if (ec_ == http::error::body_limit)
        {
            return Send(PlainError(413, "too_large", "the request body is over the limit"), false);
        }
        if (ec_ == http::error::header_limit)
        {
            return Send(PlainError(431, "headers_too_large", "the request headers are over the limit"),
                        false);
        }
        // The client has gone or time has run out, so there is nobody to answer. An end of stream
        // is also how a kept-alive connection normally finishes.
        if (ec_ == http::error::end_of_stream || ec_ == beast::error::timeout || ec_ == asio::error::eof ||
            ec_ == asio::error::connection_reset || ec_ == asio::error::operation_aborted)
        {
            return Close();
        }
        // Beast's HTTP errors share one category, which includes the limits and the end of stream
        // handled above, so this test must come after them. What is left here is a malformed or
        // cut-off message; errors from other categories just close the connection.
        if (ec_.category() == beast::error_code(http::error::end_of_stream).category())
        {
            return Send(PlainError(400, "bad_http", "the request is not valid HTTP/1.1"), false);
        }
        Close();
    }

    void OnRead(beast::error_code ec_, size_t)
    {
        if (ec_)
        {
            return OnReadError(ec_);
        }
        auto& message = _parser->get();
        // The worker gets its own copy of the data, because the parsed message belongs to the
        // session and is replaced by the next ReadRequest.
        auto request = std::make_shared<HttpRequest>();
        request->method = std::string(message.method_string());
        request->target = std::string(message.target());
        request->body = std::move(message.body());
        request->authorization = std::string(message[http::field::authorization]);
        // Every X-Forwarded-For field in order, as one list: a proxy that adds its own field after
        // one the client sent must be the one whose entry comes last.
        for (const auto& field : boost::make_iterator_range(message.equal_range("X-Forwarded-For")))
        {
            // Fields "a" and "b, c" become "a, b, c".
            request->forwardedFor += (request->forwardedFor.empty() ? "" : ", ") + std::string(field.value());
        }
        request->peerAddress = _peer;
        bool keepAlive = message.keep_alive();
        // The handler's time counts against no deadline; Send starts a new one for the answer.
        _stream.expires_never();
        // The handler may touch storage: it runs on the worker pool, and the answer comes back to
        // this connection's strand.
        asio::post(_server.workers,
                   [self = shared_from_this(), request, keepAlive]
                   {
                       HttpResponse response;
                       // An exception leaving a pool thread would end the process, so standard
                       // exceptions become a 500 here. The client gets a fixed text and the
                       // details go to the log.
                       try
                       {
                           response = self->_server.handler(*request);
                       }
                       catch (const std::exception& e)
                       {
                           Log::Error("unhandled error in {0}: {1}", request->method, e.what());
                           response = PlainError(500, "internal", "internal error");
                       }
                       asio::post(self->_stream.get_executor(),
                                  [self, response = std::move(response), keepAlive]() mutable
                                  { self->Send(std::move(response), keepAlive); });
                   });
    }

    void Send(HttpResponse response_, bool keepAlive_)
    {
        auto message = std::make_shared<http::response<http::string_body>>();
        // An HTTP/1.0 client gets an HTTP/1.0 answer, which says "Connection: keep-alive" when the
        // connection stays open (1.0 closes by default).
        message->version(_version == 10 ? 10 : 11);
        message->result(static_cast<http::status>(response_.status));
        message->set(http::field::server, "mergefront-backend");
        message->set(http::field::content_type, "application/json");
        // set replaces a field of the same name: a handler can override the content type above,
        // and of two headers with one name the last wins.
        for (const auto& [name, value] : response_.headers)
        {
            message->set(name, value);
        }
        message->body() = std::move(response_.body);
        // What this writes depends on the version, which must be set first: staying open is
        // implied in 1.1 but has to be stated in 1.0.
        message->keep_alive(keepAlive_);
        // Derives Content-Length from the body, so it must follow the body assignment.
        message->prepare_payload();
        // The read timeout also bounds the write, so a client that stops reading cannot hold the
        // session forever.
        _stream.expires_after(_server.options.readTimeout);
        http::async_write(_stream, *message,
                          [self = shared_from_this(), message, keepAlive_](beast::error_code ec_, size_t)
                          {
                              if (ec_ || !keepAlive_)
                              {
                                  return self->Close();
                              }
                              self->WaitForRequest();
                          });
    }

    void Close()
    {
        boost::system::error_code ignored;
        // Tells the peer that no more data follows. It may have disconnected already, so a failure
        // here does not matter.
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _stream.close();
    }

    beast::tcp_stream _stream;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    HttpServer::Impl& _server;
    std::string _peer;
    unsigned _version = 11;
};

} // namespace

void HttpServer::Impl::Accept()
{
    // Gives every accepted socket a strand of its own: sessions can run in parallel on the io
    // threads while the callbacks of one session stay in sequence.
    acceptor.async_accept(asio::make_strand(io),
                          [this](beast::error_code ec_, tcp::socket socket_)
                          {
                              // Checked before the error, because closing the acceptor also
                              // completes this wait with an error and must not start another one.
                              if (stopped)
                              {
                                  return;
                              }
                              if (!ec_)
                              {
                                  // Sends small answers at once instead of letting TCP hold them
                                  // back to fill a packet. If the option fails, the session still
                                  // starts.
                                  socket_.set_option(tcp::no_delay(true), ec_);
                                  std::make_shared<Session>(std::move(socket_), *this)->Start();
                              }
                              // Keeps one accept pending; a failed accept is skipped and does not
                              // end the loop.
                              Accept();
                          });
}

HttpServer::HttpServer(ServerOptions options_, HttpHandler handler_)
    : _impl(std::make_unique<Impl>(std::move(options_), std::move(handler_)))
{
}

HttpServer::~HttpServer()
{
    Stop();
}

uint16_t HttpServer::Start()
{
    tcp::endpoint endpoint(asio::ip::make_address(_impl->options.host), _impl->options.port);
    _impl->acceptor.open(endpoint.protocol());
    // Must come before bind. It lets a restarted server take the port while old connections are
    // still in TIME_WAIT.
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen(asio::socket_base::max_listen_connections);
    // Queued before the threads start, so they find work at once.
    _impl->Accept();
    for (int i = 0; i < std::max(1, _impl->options.ioThreads); ++i)
    {
        _impl->ioThreads.emplace_back([this] { _impl->io.run(); });
    }
    // With port 0 the system picks the port at bind, so the real one is read back from the socket.
    return _impl->acceptor.local_endpoint().port();
}

namespace
{
// One source for both the blocked and the awaited set: sigwait needs each signal it waits for to
// be blocked.
sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
} // namespace

void HttpServer::HoldStopSignals()
{
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void HttpServer::RunUntilSignal()
{
    // The signals are held (HoldStopSignals), so one sent at any moment since is waiting here.
    const sigset_t set = StopSignals();
    // Has no further effect after HoldStopSignals; without that call it still blocks the signals
    // in this thread, as sigwait requires.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    int signal = 0;
    sigwait(&set, &signal);
    Log::Info("stopping on signal {0}", signal);
    Stop();
}

// Runs a job through a timer that sets itself again: the timer fires on an io thread, the job goes
// to the worker pool. Each run works on a fresh copy of job_, so state that must last between runs
// has to be held by pointer or reference.
void HttpServer::Every(std::chrono::milliseconds period_, std::function<void()> job_)
{
    auto timer = std::make_unique<asio::steady_timer>(_impl->io);
    // Stays valid when the vector grows, since only the owning pointers move, not the timers.
    auto* raw = timer.get();
    _impl->timers.push_back(std::move(timer));
    // The function has to call itself again. Capturing its own shared pointer would form a cycle
    // that is never freed, hence the weak one.
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [this, raw, period_, job_ = std::move(job_), weak = std::weak_ptr<std::function<void()>>(tick)]
    {
        // Counts from now, so the first run comes one full period after Every is called.
        raw->expires_after(period_);
        raw->async_wait(
            [this, job_, weak](const boost::system::error_code& ec_)
            {
                auto next = weak.lock();
                if (ec_ || _impl->stopped || !next)
                {
                    return;
                }
                // The timer is set again right after this post, not when the job ends. With a
                // period of 1000 ms and a job of 2500 ms, up to three runs can overlap, so a job
                // must tolerate that.
                asio::post(_impl->workers,
                           [job_]
                           {
                               try
                               {
                                   job_();
                               }
                               catch (const std::exception& e)
                               {
                                   Log::Error("periodic job failed: {0}", e.what());
                               }
                           });
                (*next)();
            });
    };
    _impl->tickers.push_back(tick);
    (*tick)();
}

void HttpServer::Stop()
{
    // Lets one caller through, so the destructor can call Stop again after RunUntilSignal. A
    // second caller returns at once, even if the first is still joining threads.
    if (_impl->stopped.exchange(true))
    {
        return;
    }
    asio::post(_impl->io,
               [this]
               {
                   boost::system::error_code ignored;
                   _impl->acceptor.close(ignored);
                   for (auto& timer : _impl->timers)
                   {
                       timer->cancel();
                   }
               });
    _impl->keepRunning.reset();
    // Makes run() return without waiting for pending operations, so open connections are not
    // drained.
    _impl->io.stop();
    // Stop waits for the io threads and then the workers, so it must not be called from a handler
    // or a periodic job.
    for (auto& thread : _impl->ioThreads)
    {
        thread.join();
    }
    // Waits for handlers and jobs already queued. Joined after the io threads, which by then can
    // post nothing more.
    _impl->workers.join();
}

} // namespace backend
