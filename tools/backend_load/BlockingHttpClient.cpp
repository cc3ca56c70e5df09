/*
 * Sends HTTP/1.1 requests over one blocking socket that stays open between calls. Send builds the
 * request text and SendRaw takes it ready made; both go through Exchange, which connects when
 * needed, writes all bytes and lets ReadResponse take the reply apart. The socket (-1 when closed)
 * and the buffer of received but unused bytes belong together: Close resets both, so leftovers of
 * an old connection are not read as the start of a new reply. Nothing here locks, so an object
 * serves one request at a time.
 */
#include "tools/backend_load/BlockingHttpClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace backend
{

HttpClient::HttpClient(std::string host_, uint16_t port_) : _host(std::move(host_)), _port(port_) {}

HttpClient::~HttpClient()
{
    Close();
}

std::pair<std::string, uint16_t> HttpClient::ParseUrl(const std::string& url_)
{
    std::string rest = url_;
    const std::string scheme = "http://";
    if (rest.rfind(scheme, 0) == 0)
    {
        rest = rest.substr(scheme.size());
    }
    rest = rest.substr(0, rest.find('/'));
    auto colon = rest.rfind(':');
    std::string port = colon == std::string::npos ? "" : rest.substr(colon + 1);
    // A colon at position 0 means an empty host. Allowing only digits, and five at most, keeps
    // std::stoi from throwing.
    if (colon == 0 || port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos)
    {
        throw std::invalid_argument("the URL needs http://HOST:PORT");
    }
    return {rest.substr(0, colon), static_cast<uint16_t>(std::stoi(port))};
}

// May be called repeatedly: the socket is closed only once because it is set to -1 right after.
void HttpClient::Close()
{
    if (_socket >= 0)
    {
        ::close(_socket);
        _socket = -1;
    }
    _buffer.clear();
}

bool HttpClient::Connect()
{
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses are asked for; the loop tries them in the resolver's order
    // until one accepts.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(_host.c_str(), std::to_string(_port).c_str(), &hints, &found) != 0)
    {
        return false;
    }
    for (addrinfo* at = found; at != nullptr; at = at->ai_next)
    {
        int fd = ::socket(at->ai_family, at->ai_socktype, at->ai_protocol);
        if (fd < 0)
        {
            continue;
        }
        if (::connect(fd, at->ai_addr, at->ai_addrlen) == 0)
        {
            // Sends small requests at once instead of letting TCP hold them back to fill a packet.
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
            // A receive that waits 30 seconds without data returns an error, which ReadResponse
            // treats like a lost connection, so a silent server cannot block the caller forever.
            timeval timeout{30, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
            _socket = fd;
            break;
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return _socket >= 0;
}

ClientResponse HttpClient::Send(const std::string& method_, const std::string& path_,
                                const std::string& body_, const std::string& bearer_)
{
    std::string raw = fmt::format("{0} {1} HTTP/1.1\r\nHost: {2}:{3}\r\n", method_, path_, _host, _port);
    if (!bearer_.empty())
    {
        raw += "Authorization: Bearer " + bearer_ + "\r\n";
    }
    // A POST or PUT with an empty body still states a length of 0, so the server knows that
    // nothing follows. A GET without a body gets neither header.
    if (!body_.empty() || method_ == "POST" || method_ == "PUT")
    {
        raw += fmt::format("Content-Type: application/json\r\nContent-Length: {0}\r\n", body_.size());
    }
    raw += "\r\n" + body_;
    return Exchange(raw);
}

ClientResponse HttpClient::SendRaw(const std::string& raw_)
{
    return Exchange(raw_);
}

ClientResponse HttpClient::Exchange(const std::string& raw_)
{
    // One retry on a fresh connection: the server may have closed an idle one.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Has to be noted before Connect sets the socket: it tells a connection left from an
        // earlier call, which earns a second attempt, from one opened just now.
        bool reused = _socket >= 0;
        if (_socket < 0 && !Connect())
        {
            return ClientResponse{};
        }
        size_t sent = 0;
        bool ok = true;
        while (sent < raw_.size())
        {
            // The kernel may take only part of the data, hence the loop. MSG_NOSIGNAL turns
            // writing to a closed connection into an error return instead of a signal that ends
            // the process.
            ssize_t n = ::send(_socket, raw_.data() + sent, raw_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
            {
                ok = false;
                break;
            }
            sent += static_cast<size_t>(n);
        }
        ClientResponse response;
        if (ok && ReadResponse(response))
        {
            // Header names were stored in lower case, so this lookup works however the server
            // wrote them. Closing here makes the next request open a new connection.
            auto connection = response.headers.find("connection");
            if (connection != response.headers.end() && connection->second == "close")
            {
                Close();
            }
            return response;
        }
        Close();
        if (!reused)
        {
            // A request that already reached the server on a fresh connection is not sent twice.
            return response;
        }
    }
    return ClientResponse{};
}

bool HttpClient::ReadResponse(ClientResponse& response_)
{
    // Appends whatever has arrived. Zero bytes (the server closed) and a negative result (error or
    // timeout) both count as failure.
    auto fill = [this]() -> bool
    {
        char chunk[16384];
        ssize_t n = ::recv(_socket, chunk, sizeof(chunk), 0);
        if (n <= 0)
        {
            return false;
        }
        _buffer.append(chunk, static_cast<size_t>(n));
        return true;
    };
    size_t headerEnd;
    // The whole buffer is searched after each read, so a blank line split between two chunks is
    // still found.
    while ((headerEnd = _buffer.find("\r\n\r\n")) == std::string::npos)
    {
        if (!fill())
        {
            return false;
        }
    }
    std::string head = _buffer.substr(0, headerEnd);
    _buffer.erase(0, headerEnd + 4);
    size_t lineEnd = head.find("\r\n");
    std::string statusLine = head.substr(0, lineEnd);
    auto space = statusLine.find(' ');
    if (space == std::string::npos)
    {
        return false;
    }
    // In "HTTP/1.1 200 OK" the number starts after the first space and atoi stops at the next one,
    // giving 200.
    response_.status = std::atoi(statusLine.c_str() + space + 1);
    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size())
    {
        size_t end = head.find("\r\n", at);
        if (end == std::string::npos)
        {
            // The last header has no line end of its own, since the head was cut off before it.
            // Stepping two past the end then finishes the loop.
            end = head.size();
        }
        std::string line = head.substr(at, end - at);
        auto colon = line.find(':');
        if (colon != std::string::npos)
        {
            std::string name = line.substr(0, colon);
            // The unsigned char parameter matters: tolower is undefined for the negative values a
            // plain char can have.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            response_.headers[name] = value;
        }
        at = end + 2;
    }
    // A reply without Content-Length is taken to have an empty body.
    size_t length = 0;
    if (auto it = response_.headers.find("content-length"); it != response_.headers.end())
    {
        length = std::stoul(it->second);
    }
    while (_buffer.size() < length)
    {
        if (!fill())
        {
            return false;
        }
    }
    response_.body = _buffer.substr(0, length);
    // Only this reply's bytes are removed. With a length of 5 and 8 bytes buffered, the last 3
    // stay as the beginning of the next reply.
    _buffer.erase(0, length);
    return true;
}

} // namespace backend
