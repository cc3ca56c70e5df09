#pragma once

#include "tests/support/Deadlines.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace backend::test
{

// One plain TCP connection to the service, for tests of what the server does with the bytes it gets
// (and does not get). Every wait is for an event of the server; the guard only turns a hang into a
// failure.
class RawConnection
{
public:
    explicit RawConnection(uint16_t port_)
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port_);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval guard{mf::test::ANSWER_DEADLINE_MS / 1000, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard));
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { close(_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }

    bool Send(const std::string& bytes_)
    {
        return send(_fd, bytes_.data(), bytes_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes_.size());
    }

    // Reads until one whole answer (headers and a Content-Length body) is in; returns it, "" when the
    // server closed first.
    std::string ReadAnswer()
    {
        while (true)
        {
            size_t end = _buffer.find("\r\n\r\n");
            if (end != std::string::npos)
            {
                size_t length = 0;
                if (auto at = Lower(_buffer.substr(0, end)).find("content-length:"); at != std::string::npos)
                {
                    length = std::stoul(_buffer.substr(at + 15));
                }
                if (_buffer.size() >= end + 4 + length)
                {
                    std::string answer = _buffer.substr(0, end + 4 + length);
                    _buffer.erase(0, answer.size());
                    return answer;
                }
            }
            if (!ReadSome())
            {
                return "";
            }
        }
    }

    // Waits until the server closes the connection: true when it did, false when the guard ran out.
    // Bytes that arrive meanwhile are kept in the buffer.
    bool WaitForClose()
    {
        while (ReadSome())
        {
        }
        return _closedByPeer;
    }

    // True while the server keeps the connection open; does not wait.
    bool IsOpen()
    {
        pollfd ready{_fd, POLLIN, 0};
        while (!_closedByPeer && poll(&ready, 1, 0) > 0 && ReadSome())
        {
        }
        return !_closedByPeer;
    }

    // Waits until the server closes one of the two; that one, or null when the guard ran out.
    static RawConnection* FirstClosed(RawConnection& a_, RawConnection& b_)
    {
        pollfd ready[2] = {{a_._fd, POLLIN, 0}, {b_._fd, POLLIN, 0}};
        while (poll(ready, 2, mf::test::ANSWER_DEADLINE_MS) > 0)
        {
            for (int i = 0; i < 2; ++i)
            {
                RawConnection& connection = i == 0 ? a_ : b_;
                if (ready[i].revents != 0 && !connection.ReadSome())
                {
                    return connection._closedByPeer ? &connection : nullptr;
                }
            }
        }
        return nullptr;
    }

    const std::string& buffer() const { return _buffer; }

private:
    static std::string Lower(std::string text_)
    {
        for (char& c : text_)
        {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text_;
    }

    bool ReadSome()
    {
        char chunk[4096];
        ssize_t n = recv(_fd, chunk, sizeof(chunk), 0);
        if (n > 0)
        {
            _buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        _closedByPeer = n == 0 || errno == ECONNRESET;
        return false;
    }

    int _fd = -1;
    bool _connected = false;
    bool _closedByPeer = false;
    std::string _buffer;
};

} // namespace backend::test
