// What the client costs the game's thread: reading an answer, the answer queue, and a whole call
// against a service process on loopback.
#include "services/backend_client/BackendClient.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace json = boost::json;
using namespace services;

namespace
{

// A "rows" answer as the service gives it: typed values, one map column per row.
std::string RowsAnswer(int rows_)
{
    json::array rows;
    for (int i = 0; i < rows_; ++i)
    {
        json::object row;
        for (int c = 0; c < 8; ++c)
        {
            row["column" + std::to_string(c)] = json::object{{"N", std::to_string(i * 100 + c)}};
        }
        row["deck_" + std::to_string(1000 + i)] =
            json::object{{"M", json::object{{"groupID", json::object{{"N", std::to_string(1000 + i)}}},
                                            {"isOwned", json::object{{"BOOL", true}}}}}};
        row["inDate"] = json::object{{"S", "1766469600000-0011223344556677"}};
        rows.push_back(std::move(row));
    }
    return json::serialize(json::object{{"rows", std::move(rows)}});
}

void BM_ReadRowsAnswer(benchmark::State& state_)
{
    std::string body = RowsAnswer(static_cast<int>(state_.range(0)));
    for (auto _ : state_)
    {
        HttpResult result{200, body, HttpFailure::NONE, ""};
        BackendResponse response = BackendResponse::FromHttp(std::move(result));
        benchmark::DoNotOptimize(response.GetReturnValue());
    }
    state_.SetBytesProcessed(static_cast<int64_t>(state_.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ReadRowsAnswer)->Arg(1)->Arg(10)->Arg(100);

// A call answered on this side: the cost of queueing and delivering, without the network.
void BM_AnswerQueue(benchmark::State& state_)
{
    BackendClient client(BackendSettings{});
    int delivered = 0;
    for (auto _ : state_)
    {
        client.GetServerTime([&delivered](const BackendResponse&) { ++delivered; });
        client.Poll();
        client.Poll();
    }
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_AnswerQueue);

#ifdef MF_BACKEND_BIN
// A public call to a real service on loopback, from the call to the callback, polling as a game
// that runs frames as fast as it can.
void BM_ServerTimeRoundTrip(benchmark::State& state_)
{
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("mf_svc_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dataDir);
    int out[2];
    if (pipe(out) != 0)
    {
        state_.SkipWithError("no pipe");
        return;
    }
    pid_t pid = fork();
    if (pid == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(MF_BACKEND_BIN, MF_BACKEND_BIN, "serve", "--listen", "127.0.0.1:0", "--data-dir",
              dataDir.c_str(), "--log-level", "error", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(out[0]);
    auto colon = line.rfind(':');
    if (colon == std::string::npos)
    {
        state_.SkipWithError("the service did not start");
    }
    else
    {
        BackendSettings settings;
        settings.url = "http://127.0.0.1:" + line.substr(colon + 1);
        BackendClient client(settings);
        bool ready = false;
        client.Initialize([&ready](const BackendResponse&) { ready = true; });
        while (!ready)
        {
            client.Poll();
        }
        for (auto _ : state_)
        {
            bool done = false;
            client.GetServerTime([&done](const BackendResponse&) { done = true; });
            while (!done)
            {
                client.Poll();
            }
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_ServerTimeRoundTrip)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
