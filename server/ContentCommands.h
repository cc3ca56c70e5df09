#pragma once
// The commands that read what the game's operators keep on the backend: the chart list and a chart's
// rows, the coupon list and a coupon's use, the administrator mail; and the event log.

#include "server/Chart.h"
#include "server/NetworkCommand.h"

#include <boost/json/object.hpp>

namespace mf
{

class GetChartListCommand final : public NetworkCommand
{
public:
    static constexpr const char* chartNameKey = "chartName";
    static constexpr const char* selectedChartFileIdKey = "selectedChartFileId";

    GetChartListCommand(Chart& chart_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _chart(chart_)
    {
    }
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    Chart& _chart;
};

class GetChartContentsCommand final : public NetworkCommand
{
public:
    GetChartContentsCommand(Chart& chart_, Chart::Data data_, Callback callback_)
        : NetworkCommand(std::move(callback_)), _chart(chart_), _data(std::move(data_))
    {
    }
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    Chart& _chart;
    Chart::Data _data;
};

// Hands every coupon id to the options' coupon list.
class GetCouponListCommand final : public NetworkCommand
{
public:
    static constexpr const char* titleKey = "title";
    static constexpr const char* uuidKey = "uuid";

    using NetworkCommand::NetworkCommand;
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;
};

class UseCouponCommand final : public NetworkCommand
{
public:
    static constexpr const char* uuidKey = "uuid";
    using ExternalCallback = std::function<void(bool success_, int couponID_)>;

    UseCouponCommand(std::string couponCode_, ExternalCallback callback_)
        : NetworkCommand(nullptr), _couponCode(std::move(couponCode_)),
          _externalCallback(std::move(callback_))
    {
    }
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    std::string _couponCode;
    ExternalCallback _externalCallback;
};

// Adds every administrator mail item to the mail box.
class ReceiveMailCommand final : public NetworkCommand
{
public:
    using ExternalCallback = std::function<void(bool success_, bool hasMail_)>;

    explicit ReceiveMailCommand(ExternalCallback callback_)
        : NetworkCommand(nullptr), _externalCallback(std::move(callback_))
    {
    }
    void Send() override;
    void OnResponse(const services::BackendResponse& response_) override;

private:
    ExternalCallback _externalCallback;
};

// The answer is not looked at and no message is shown.
class InsertLogCommand final : public NetworkCommand
{
public:
    InsertLogCommand(LogType type_, boost::json::object parameters_)
        : NetworkCommand(nullptr), _type(type_), _parameters(std::move(parameters_))
    {
    }
    void Send() override;

private:
    LogType _type;
    boost::json::object _parameters;
};

} // namespace mf
