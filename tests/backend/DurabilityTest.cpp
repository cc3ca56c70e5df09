/*
 * Checks that a write answered with 201 survives a sudden kill of the server. Threads insert rows
 * and note the id of each answered one, the main thread kills the server once enough have
 * succeeded, and after a restart every noted id is looked up again. Writes that got no answer are
 * not judged.
 */
#include "BackendTest.h"

#include <atomic>
#include <boost/json.hpp>
#include <mutex>
#include <set>
#include <thread>

namespace json = boost::json;

namespace backend::test
{

namespace
{

class DurabilityTest : public BackendTest
{
};

// 50 players write 20 rows each at once; the server is killed with SIGKILL part-way. Every write
// that was answered with success must be there after a restart.
TEST_P(DurabilityTest, AnsweredWritesSurviveSigkill)
{
    constexpr int playerCount = 50;
    constexpr int writesEach = 20;
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < playerCount; ++i)
    {
        players.push_back(SignedIn("durable"));
    }
    std::mutex mutex;
    std::vector<std::set<std::string>> answered(playerCount);
    std::atomic<int> successes{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < playerCount; ++p)
    {
        threads.emplace_back(
            [&, p]
            {
                HttpClient client("127.0.0.1", server->port());
                // The destructor counts the thread as finished on the early return as well as at
                // the normal end.
                struct Done
                {
                    std::atomic<int>& count;
                    ~Done() { ++count; }
                } done{finished};
                for (int w = 0; w < writesEach; ++w)
                {
                    ClientResponse response = client.Send(
                        "POST", "/v1/tables/money", json::serialize(json::object{{"gold", w}, {"gem", p}}),
                        players[p]->token);
                    // The first failed write ends the thread, which is how the threads stop after
                    // the kill.
                    if (response.status != 201)
                    {
                        return;
                    }
                    // Covers the set and the counter together.
                    std::lock_guard lock(mutex);
                    answered[p].insert(std::string(json::parse(response.body).at("inDate").as_string()));
                    ++successes;
                }
            });
    }
    // Waits for a third of the 1000 writes, 333 successes. The second condition ends the wait if
    // all threads stop before that, which would otherwise spin forever.
    while (successes.load() < playerCount * writesEach / 3 && finished.load() < playerCount)
    {
        std::this_thread::yield();
    }
    // Killed before the joins, so that writes are still under way.
    server->Kill();
    for (auto& thread : threads)
    {
        thread.join();
    }
    ASSERT_GT(successes.load(), 0);

    ASSERT_TRUE(server->Start());
    int found = 0;
    for (int p = 0; p < playerCount; ++p)
    {
        Player reader(server->port());
        // Reuses the old token, so the sessions must survive the kill too.
        reader.token = players[p]->token;
        json::value rows = reader.Json("GET", "/v1/tables/money?limit=100", 200);
        std::set<std::string> stored;
        for (const auto& row : rows.at("rows").as_array())
        {
            stored.insert(std::string(row.at("inDate").at("S").as_string()));
        }
        for (const auto& inDate : answered[p])
        {
            EXPECT_TRUE(stored.count(inDate)) << "player " << p << " lost row " << inDate;
            found += stored.count(inDate) ? 1 : 0;
        }
    }
    // Also fails if two answered writes of one player shared an id, since the set would hold it
    // once while successes counted two.
    EXPECT_EQ(found, successes.load());
}

INSTANTIATE_TEST_SUITE_P(Storage, DurabilityTest, ::testing::Values(Storage::SQLITE, Storage::POSTGRES),
                         [](const auto& info_) { return StorageName(info_.param); });

} // namespace

} // namespace backend::test
