// mergefront-backend-load: simulated players making the game's calls against a running server.
#include "tools/backend_load/BlockingHttpClient.h"
#include "tools/backend_load/SlowClients.h"

#include <algorithm>
#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace json = boost::json;
using Clock = std::chrono::steady_clock;

namespace
{

struct Options
{
    std::string target = "http://127.0.0.1:8080";
    int players = 100;
    double seconds = 10;
    std::string mix = "game";
    bool json = false;
    double rate = 0; // requests per second of all players together; 0: as fast as answers come
    std::string password = "load-test-password";
    int slowClients = 0;
    int idleClients = 0;
    std::string slowTarget; // where the slow and idle connections go; default the target
    int replayBytes = 1500; // the replay sent with each rank update; 0 sends none, as an old game did
};

const char* usage =
    R"(usage: mergefront-backend-load --target URL --players N --seconds T [--mix MIX] [--rate R] [--json]
  --rate R     pace the players to R requests per second in all (default: each player sends
               its next call as soon as the last one is answered)
  --slow-clients N   meanwhile N connections send a request one byte a second and never finish it
  --idle-clients N   meanwhile N connections send nothing (reconnecting when closed)
  --slow-target URL  where those go (default: the target)
  --replay-bytes N   the replay each rank update carries, in bytes (default 1500, a ranking battle's
                     size; 0: none, as a game from before replays sent)
  MIX: game    the game's mix: saves and loads of rows, rank updates and reads, logs (default)
       writes  row updates only (durable writes)
       reads   row loads and rank lookups only
       signin  sign-ins only (password hashing)
Every player signs up and in once before the clock starts.
)";

enum class Call : uint8_t
{
    SAVE,
    LOAD,
    RANK_UPDATE,
    RANK_READ,
    LOG,
    SIGN_IN,
};

struct PlayerState
{
    std::string id;
    std::string token;
    std::string moneyRow;
    std::string missionRow;
};

struct Tally
{
    std::vector<double> latenciesMs;
    int64_t errors = 0;
};

std::string Field(const std::string& body_, const char* name_)
{
    boost::system::error_code ec;
    json::value value = json::parse(body_, ec);
    if (ec || !value.is_object() || !value.as_object().contains(name_) || !value.at(name_).is_string())
    {
        return "";
    }
    return std::string(value.at(name_).as_string());
}

bool Prepare(backend::HttpClient& client_, PlayerState& player_, const Options& options_)
{
    std::string credentials =
        json::serialize(json::object{{"id", player_.id}, {"password", options_.password}});
    client_.Send("POST", "/v1/auth/signup", credentials);
    player_.token = Field(client_.Send("POST", "/v1/auth/signin", credentials).body, "token");
    if (player_.token.empty())
    {
        return false;
    }
    player_.moneyRow = Field(
        client_.Send("POST", "/v1/tables/money", R"({"gold":0,"gem":0})", player_.token).body, "inDate");
    player_.missionRow = Field(
        client_.Send("POST", "/v1/tables/mission", R"({"chapter":1,"stage":1,"wave":0})", player_.token).body,
        "inDate");
    return !player_.moneyRow.empty() && !player_.missionRow.empty();
}

std::string Base64(const std::string& bytes_)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes_.size(); i += 3)
    {
        uint32_t chunk = static_cast<uint8_t>(bytes_[i]) << 16;
        chunk |= i + 1 < bytes_.size() ? static_cast<uint8_t>(bytes_[i + 1]) << 8 : 0;
        chunk |= i + 2 < bytes_.size() ? static_cast<uint8_t>(bytes_[i + 2]) : 0;
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes_.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes_.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// The rank update's body: with a replay of `replayBytes_` (the service checks only its header; no
// verifier runs in a load test, so every score stays pending).
std::string RankUpdateBody(int64_t value_, const std::string& inDate_, int replayBytes_,
                           std::mt19937& random_)
{
    json::object body{{"table", "mission"}, {"column", "waveRank"}, {"value", value_}, {"inDate", inDate_}};
    if (replayBytes_ > 0)
    {
        std::string bytes = std::string("MFRP\x01\x04", 6) + "load";
        while (static_cast<int>(bytes.size()) < replayBytes_)
        {
            bytes += static_cast<char>(random_() & 0xff);
        }
        body["replay"] = Base64(bytes);
    }
    return json::serialize(body);
}

Call Pick(const std::string& mix_, std::mt19937& random_)
{
    int roll = static_cast<int>(random_() % 100);
    if (mix_ == "writes")
    {
        return Call::SAVE;
    }
    if (mix_ == "reads")
    {
        return roll < 50 ? Call::LOAD : Call::RANK_READ;
    }
    if (mix_ == "signin")
    {
        return Call::SIGN_IN;
    }
    // The game saves a record after each change and loads them on lobby entry; a battle ends with a
    // mission save, a rank update, a rank read and a log.
    if (roll < 40)
    {
        return Call::SAVE;
    }
    if (roll < 65)
    {
        return Call::LOAD;
    }
    if (roll < 77)
    {
        return Call::RANK_UPDATE;
    }
    if (roll < 92)
    {
        return Call::RANK_READ;
    }
    return Call::LOG;
}

int Run(const Options& options_)
{
    auto [host, port] = backend::HttpClient::ParseUrl(options_.target);
    std::vector<PlayerState> players(options_.players);
    std::string run = fmt::format("{0:x}", std::chrono::system_clock::now().time_since_epoch().count());
    std::atomic<int> prepared{0};
    std::atomic<int> failedPrepare{0};
    std::string rankUuid;
    std::mutex rankMutex;
    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    std::vector<Tally> tallies(options_.players);
    std::vector<std::thread> threads;
    for (int i = 0; i < options_.players; ++i)
    {
        threads.emplace_back(
            [&, i, host = host, port = port]
            {
                backend::HttpClient client(host, port);
                PlayerState& player = players[i];
                player.id = fmt::format("load-{0}-{1}", run, i);
                if (!Prepare(client, player, options_))
                {
                    ++failedPrepare;
                    ++prepared;
                    return;
                }
                {
                    std::lock_guard lock(rankMutex);
                    if (rankUuid.empty())
                    {
                        // A busy balancer may answer with its own error page: that player is not ready.
                        boost::system::error_code ec;
                        json::value tables =
                            json::parse(client.Send("GET", "/v1/ranks/realtime", "", player.token).body, ec);
                        const json::value* rows =
                            !ec && tables.is_object() ? tables.as_object().if_contains("rows") : nullptr;
                        if (rows == nullptr || !rows->is_array() || rows->as_array().empty())
                        {
                            ++failedPrepare;
                            ++prepared;
                            return;
                        }
                        rankUuid = std::string(rows->as_array()[0].at("uuid").at("S").as_string());
                    }
                }
                std::mt19937 random(static_cast<unsigned>(i) * 7919u + 1u);
                client.Send("PUT", "/v1/ranks/realtime/update",
                            RankUpdateBody(i % 50, player.missionRow, options_.replayBytes, random),
                            player.token);
                ++prepared;
                go.wait(false);
                Tally& tally = tallies[i];
                int64_t counter = 0;
                // Paced players start spread over one interval so their calls do not arrive in bursts.
                auto interval = options_.rate > 0
                                    ? std::chrono::duration<double>(options_.players / options_.rate)
                                    : std::chrono::duration<double>(0);
                auto next = Clock::now() +
                            std::chrono::duration_cast<Clock::duration>(interval * (i % 1000) / 1000.0);
                while (!stop)
                {
                    if (options_.rate > 0)
                    {
                        std::this_thread::sleep_until(next);
                        next += std::chrono::duration_cast<Clock::duration>(interval);
                    }
                    Call call = Pick(options_.mix, random);
                    ++counter;
                    auto started = Clock::now();
                    backend::ClientResponse response;
                    switch (call)
                    {
                    case Call::SAVE:
                        response = client.Send(
                            "PUT", "/v1/tables/money/" + player.moneyRow,
                            fmt::format(R"({{"gold":{0},"gem":{1}}})", counter, counter % 7), player.token);
                        break;
                    case Call::LOAD:
                        response = client.Send("GET", "/v1/tables/money", "", player.token);
                        break;
                    case Call::RANK_UPDATE:
                        response = client.Send(
                            "PUT", "/v1/ranks/realtime/update",
                            RankUpdateBody(counter % 200, player.missionRow, options_.replayBytes, random),
                            player.token);
                        break;
                    case Call::RANK_READ:
                        response = client.Send("GET", "/v1/ranks/realtime/" + rankUuid + "/me?range=1", "",
                                               player.token);
                        break;
                    case Call::LOG:
                        response = client.Send(
                            "POST", "/v1/logs",
                            R"({"name":"GameResult","params":{"result":"WIN","chapter":1,"stage":2}})",
                            player.token);
                        break;
                    case Call::SIGN_IN:
                        response = client.Send("POST", "/v1/auth/signin",
                                               json::serialize(json::object{
                                                   {"id", player.id}, {"password", options_.password}}));
                        break;
                    }
                    double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                    if (stop && response.status == 0)
                    {
                        break;
                    }
                    tally.latenciesMs.push_back(ms);
                    if (response.status < 200 || response.status >= 300)
                    {
                        ++tally.errors;
                    }
                }
            });
    }
    while (prepared.load() < options_.players)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::unique_ptr<backend::SlowClients> slow;
    if (options_.slowClients > 0 || options_.idleClients > 0)
    {
        auto [slowHost, slowPort] = backend::HttpClient::ParseUrl(
            options_.slowTarget.empty() ? options_.target : options_.slowTarget);
        slow = std::make_unique<backend::SlowClients>(slowHost, slowPort, options_.slowClients,
                                                      options_.idleClients);
        slow->Start();
    }
    // Scripts that act during the run (a failure drill) start their clock on this line.
    std::cerr << "players ready; measuring for " << options_.seconds << " s" << std::endl;
    auto started = Clock::now();
    go = true;
    go.notify_all();
    std::this_thread::sleep_for(std::chrono::duration<double>(options_.seconds));
    stop = true;
    for (auto& thread : threads)
    {
        thread.join();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    backend::SlowClients::Report slowReport;
    if (slow)
    {
        slowReport = slow->Stop();
    }

    std::vector<double> all;
    int64_t errors = failedPrepare.load();
    for (auto& tally : tallies)
    {
        all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
        errors += tally.errors;
    }
    std::sort(all.begin(), all.end());
    auto percentile = [&](double p_)
    {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(p_ * all.size()))];
    };
    double rps = static_cast<double>(all.size()) / elapsed;
    if (options_.json)
    {
        std::cout << json::serialize(json::object{{"requests_per_second", rps},
                                                  {"p50_ms", percentile(0.50)},
                                                  {"p99_ms", percentile(0.99)},
                                                  {"errors", errors}})
                  << "\n";
    }
    else
    {
        std::cout << fmt::format(
            "mix {0}, {1} players, {2:.1f} s: {3} requests, {4:.0f} requests/s, p50 {5:.2f} ms, "
            "p99 {6:.2f} ms, {7} errors\n",
            options_.mix, options_.players, elapsed, all.size(), rps, percentile(0.50), percentile(0.99),
            errors);
    }
    if (slow)
    {
        std::cout << fmt::format(
            "slow clients: {0} ended by the server (longest {1:.0f} ms), {2} still open; idle: "
            "{3} held, {4} closed by the server; {5} connections refused\n",
            slowReport.slowEnded, slowReport.slowLongestMs, slowReport.slowOpen, slowReport.idleHeld,
            slowReport.idleClosed, slowReport.refused);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    try
    {
        for (size_t i = 0; i < args.size(); ++i)
        {
            auto value = [&]() -> std::string
            {
                if (i + 1 >= args.size())
                {
                    throw std::invalid_argument(args[i] + " needs a value");
                }
                return args[++i];
            };
            if (args[i] == "--target")
            {
                options.target = value();
            }
            else if (args[i] == "--players")
            {
                options.players = std::max(1, std::stoi(value()));
            }
            else if (args[i] == "--seconds")
            {
                options.seconds = std::stod(value());
            }
            else if (args[i] == "--mix")
            {
                options.mix = value();
            }
            else if (args[i] == "--rate")
            {
                options.rate = std::stod(value());
            }
            else if (args[i] == "--slow-clients")
            {
                options.slowClients = std::stoi(value());
            }
            else if (args[i] == "--idle-clients")
            {
                options.idleClients = std::stoi(value());
            }
            else if (args[i] == "--slow-target")
            {
                options.slowTarget = value();
            }
            else if (args[i] == "--replay-bytes")
            {
                options.replayBytes = std::stoi(value());
            }
            else if (args[i] == "--json")
            {
                options.json = true;
            }
            else if (args[i] == "--help")
            {
                std::cout << usage;
                return 0;
            }
            else
            {
                throw std::invalid_argument("unknown option " + args[i]);
            }
        }
        if (options.mix != "game" && options.mix != "writes" && options.mix != "reads" &&
            options.mix != "signin")
        {
            throw std::invalid_argument("unknown mix " + options.mix);
        }
        return Run(options);
    }
    catch (const std::exception& e)
    {
        std::cerr << "mergefront-backend-load: " << e.what() << "\n" << usage;
        return 2;
    }
}
