// What the client costs the game's thread: reading an answer, the answer queue, and a whole call
// against a service process on loopback.
#include "services/backend_client/BackendClient.h"
#include "tests/support/ServiceProcess.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <string>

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

// A public call to a real service on loopback, from the call to the callback, polling as a game
// that runs frames as fast as it can.
void BM_ServerTimeRoundTrip(benchmark::State& state_)
{
    if (!testsupport::ServiceProcess::Available())
    {
        state_.SkipWithError("the service is not built here");
        return;
    }
    testsupport::ServiceOptions options;
    options.gamesSigningKey.clear();
    options.logLevel = "error";
    testsupport::ServiceProcess service(options);
    if (!service.Start())
    {
        state_.SkipWithError("the service did not start");
        return;
    }
    BackendSettings settings;
    settings.url = service.url();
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
BENCHMARK(BM_ServerTimeRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace
