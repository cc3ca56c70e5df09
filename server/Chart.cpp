/*
 * Keeps the ids of the known charts and turns the coupon reward rows into records that are looked
 * up by coupon number. Cells are read leniently: TextOf finds the value, ToString makes it text
 * and ToInt a number, with empty text or 0 for what cannot be read.
 */
#include "server/Chart.h"

#include "app/EnumFormat.h"
#include "app/LogManager.h"

#include <boost/describe/enum_from_string.hpp>
#include <charconv>

namespace mf
{

void Chart::AddChart(const std::string& chartName_, const std::string& chartID_)
{
    ChartType type{};
    // The name must equal an enumerator's name exactly, including case; other charts are skipped.
    if (!boost::describe::enum_from_string(chartName_.c_str(), type))
    {
        LogManager::Log(LogFlags::NETWORK, "Chart::AddChart skipped the chart {0}", chartName_);
        return;
    }
    _chartList.emplace_back(type, chartID_);
}

const Chart::Data* Chart::GetChartData(ChartType type_) const
{
    // A type added twice keeps both entries, and the first one wins.
    for (const Data& data : _chartList)
    {
        if (data.type == type_)
            return &data;
    }
    return nullptr;
}

void Chart::SetChartContents(const Data& data_, const boost::json::array& rows_)
{
    if (data_.type != ChartType::CouponReward)
        return;
    // The new rows replace the old ones, so pointers from an earlier GetRewardData are no longer
    // valid.
    _rewardList.clear();
    for (const boost::json::value& row : rows_)
    {
        const int rewardID = ToInt(TextOf(row, "RewardID"));
        const int couponID = ToInt(TextOf(row, "Serverid"));
        const std::string text = ToString(TextOf(row, "Text"));
        // ToInt gives 0 for a missing or unreadable cell, so this one test rejects those as well
        // as negative numbers. A missing text is accepted as empty.
        if (rewardID > 0 && couponID > 0)
            _rewardList.emplace_back(rewardID, couponID, text);
        else
            LogManager::LogWarning(
                "Chart::SetChartContents skipped a row without reward id or coupon number.");
    }
}

const RewardData* Chart::GetRewardData(int couponID_) const
{
    for (const RewardData& data : _rewardList)
    {
        if (data.couponID == couponID_)
            return &data;
    }
    return nullptr;
}

int Chart::ToInt(const boost::json::value* value_)
{
    const std::string text = ToString(value_);
    if (text.empty())
        return 0;
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    // The whole text must be a number that fits: "12" gives 12, while "12a" and "99999999999" are
    // logged and give 0. Empty text returned 0 earlier, without a log.
    if (error != std::errc() || at != end)
    {
        LogManager::LogError("Chart::ToInt the value is not a number. value : {0}", text);
        return 0;
    }
    return number;
}

std::string Chart::ToString(const boost::json::value* value_)
{
    if (value_ == nullptr)
        return {};
    if (value_->is_string())
        return std::string(value_->as_string());
    if (value_->is_int64())
        return std::to_string(value_->as_int64());
    if (value_->is_uint64())
        return std::to_string(value_->as_uint64());
    if (value_->is_bool())
        return value_->as_bool() ? "true" : "false";
    // Null, fractional numbers, arrays and objects all end up as empty text.
    return {};
}

// Each cell wraps its value in an object under "S", as in {"RewardID": {"S": "12"}}. A missing
// level or one of another type gives null, which ToString accepts.
const boost::json::value* Chart::TextOf(const boost::json::value& row_, std::string_view column_)
{
    const boost::json::object* row = row_.if_object();
    const boost::json::value* cell = row != nullptr ? row->if_contains(column_) : nullptr;
    const boost::json::object* typed = cell != nullptr ? cell->if_object() : nullptr;
    return typed != nullptr ? typed->if_contains("S") : nullptr;
}

} // namespace mf
