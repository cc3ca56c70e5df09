#pragma once

#include "Player.h"

#include <gtest/gtest.h>
#include <memory>

namespace backend::test
{

// The options of the service processes the backend tests start: info logs (some tests read them),
// eight workers, cheap hashes, the tests' games-service seed.
inline testsupport::ServiceOptions BackendOptions(Storage storage_, std::vector<std::string> extraArgs_ = {})
{
    testsupport::ServiceOptions options;
    options.storage = storage_;
    options.gamesSigningKey = GamesSigningKey();
    options.workers = 8;
    options.logLevel = "info";
    options.extraArgs = std::move(extraArgs_);
    return options;
}

// A fresh server per test on each storage the machine offers; storages that are not set up here
// (no MF_TEST_POSTGRES_URL or MF_TEST_REDIS_ADDR) skip.
class BackendTest : public ::testing::TestWithParam<Storage>
{
protected:
    void SetUp() override
    {
        if (!ServiceProcess::Available(GetParam()))
        {
            GTEST_SKIP() << StorageName(GetParam()) << " is not configured on this machine";
        }
        server = std::make_unique<ServiceProcess>(BackendOptions(GetParam(), ExtraArgs()));
        ASSERT_TRUE(server->Start());
    }

    void TearDown() override
    {
        // A clean stop exits 0; a sanitizer report or a crash does not.
        if (server)
        {
            EXPECT_TRUE(server->Stop()) << "server did not stop cleanly:\n" << server->StderrText();
        }
    }

    virtual std::vector<std::string> ExtraArgs() { return {}; }

    std::unique_ptr<Player> NewPlayer() { return std::make_unique<Player>(server->port()); }

    std::unique_ptr<Player> SignedIn(const std::string& prefix_ = "player")
    {
        auto player = NewPlayer();
        player->SignUpAndIn(UniqueName(prefix_));
        return player;
    }

    std::unique_ptr<ServiceProcess> server;
};

} // namespace backend::test

#define MF_BACKEND_STORAGES(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Storage, Suite,                                                                 \
                             ::testing::Values(::backend::test::Storage::SQLITE,                             \
                                               ::backend::test::Storage::SQLITE_REDIS,                       \
                                               ::backend::test::Storage::POSTGRES),                          \
                             [](const auto& info_) { return ::backend::test::StorageName(info_.param); })
