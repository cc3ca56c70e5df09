#pragma once

#include "BackendProcess.h"

#include <gtest/gtest.h>
#include <memory>

namespace backend::test
{

// A fresh server per test on each storage the machine offers; storages that are not set up here
// (no MF_TEST_POSTGRES_URL or MF_TEST_REDIS_ADDR) skip.
class BackendTest : public ::testing::TestWithParam<Storage>
{
protected:
    void SetUp() override
    {
        if (!BackendProcess::Available(GetParam()))
        {
            GTEST_SKIP() << StorageName(GetParam()) << " is not configured on this machine";
        }
        server = std::make_unique<BackendProcess>(GetParam(), ExtraArgs());
        server->Start();
    }

    virtual std::vector<std::string> ExtraArgs() { return {}; }

    std::unique_ptr<Player> NewPlayer() { return std::make_unique<Player>(server->port()); }

    std::unique_ptr<Player> SignedIn(const std::string& prefix_ = "player")
    {
        auto player = NewPlayer();
        player->SignUpAndIn(UniqueName(prefix_));
        return player;
    }

    std::unique_ptr<BackendProcess> server;
};

} // namespace backend::test

#define MF_BACKEND_STORAGES(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Storage, Suite,                                                                 \
                             ::testing::Values(::backend::test::Storage::SQLITE,                             \
                                               ::backend::test::Storage::SQLITE_REDIS,                       \
                                               ::backend::test::Storage::POSTGRES),                          \
                             [](const auto& info_) { return ::backend::test::StorageName(info_.param); })
