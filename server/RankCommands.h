#pragma once
// The ranking commands: the real-time rank fed from the mission row's "waveRank" column, the rank
// table's id, and the player's place and score; and the same reads of the periodic ranking.

#include "server/NetworkCommand.h"

namespace mf
{

class UserMission;

class UpdateRTRankCommand final : public NetworkCommand
{
public:
    UpdateRTRankCommand(const UserMission* data_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _data(data_)
    {
    }
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    const UserMission* _data;
};

// The first rank table's id becomes the player's rank id. Silent on failure.
class RankListCommand : public NetworkCommand
{
public:
    static constexpr const char* uuidKey = "uuid";

    using NetworkCommand::NetworkCommand;
    void OnResponse(const services::BackendResponse& response_) override;
};

class GetRTRankListCommand final : public RankListCommand
{
public:
    using RankListCommand::RankListCommand;
    void Send() override;
};

class GetRankListCommand final : public RankListCommand
{
public:
    using RankListCommand::RankListCommand;
    void Send() override;
};

// The player's rank and score, kept only when the answer has both. Silent on failure.
class MyRankCommand : public NetworkCommand
{
public:
    static constexpr const char* rankKey = "rank";
    static constexpr const char* scoreKey = "score";
    static constexpr int range = 1;

    MyRankCommand(std::string rankID_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _rankID(std::move(rankID_))
    {
    }
    void OnResponse(const services::BackendResponse& response_) override;

protected:
    // True when both values were there and were stored.
    bool _Store(const services::BackendResponse& response_) const;

    std::string _rankID;
};

// Also the player's pending score: one the service keeps out of the ranking until it has played its
// battle again. A player with only a pending score has no place (rank 0).
class GetMyRTRankCommand final : public MyRankCommand
{
public:
    static constexpr const char* pendingKey = "pending";

    using MyRankCommand::MyRankCommand;
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;
};

class GetMyRankCommand final : public MyRankCommand
{
public:
    using MyRankCommand::MyRankCommand;
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;
};

} // namespace mf
