#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace backend
{

struct ClientResponse
{
    int status = 0; // 0: the connection failed
    std::string body;
    std::map<std::string, std::string> headers; // names in lower case
};

// A small blocking HTTP/1.1 client over one kept-alive connection, for the load generator and the
// tests. Reconnects when the server closed the connection.
class HttpClient
{
public:
    HttpClient(std::string host_, uint16_t port_);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    ClientResponse Send(const std::string& method_, const std::string& path_, const std::string& body_ = "",
                        const std::string& bearer_ = "");
    // Sends `raw_` as it is and reads one answer (for malformed requests in tests).
    ClientResponse SendRaw(const std::string& raw_);
    void Close();

    // Parses "http://HOST:PORT" (path ignored); throws std::invalid_argument.
    static std::pair<std::string, uint16_t> ParseUrl(const std::string& url_);

private:
    bool Connect();
    ClientResponse Exchange(const std::string& raw_);
    bool ReadResponse(ClientResponse& response_);

    std::string _host;
    uint16_t _port;
    int _socket = -1;
    std::string _buffer;
};

} // namespace backend
