#pragma once
// The server-side reward charts: the list of charts with the id of each chart's current file, and
// the rows of the coupon reward chart (which reward a used coupon gives).

#include "server/ServerTypes.h"
#include "user/ItemTypeUtil.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <deque>
#include <string>
#include <vector>

namespace mf
{

class Chart
{
public:
    class Data
    {
    public:
        Data(ChartType type_, std::string chartID_) : type(type_), chartID(std::move(chartID_)) {}

        ChartType type;
        std::string chartID;
    };

    // A chart whose name is no ChartType member's is skipped. Entries are never removed.
    void AddChart(const std::string& chartName_, const std::string& chartID_);
    // The first entry of that type, or null.
    const Data* GetChartData(ChartType type_) const;
    // Only the coupon reward chart is kept: its rows replace the reward list. A row without a
    // positive reward id and coupon number is skipped.
    void SetChartContents(const Data& data_, const boost::json::array& rows_);
    // The first reward row with that coupon number, or null.
    const RewardData* GetRewardData(int couponID_) const;

    const std::deque<Data>& chartList() const { return _chartList; }
    const std::vector<RewardData>& rewardList() const { return _rewardList; }

    // 0 for a missing value, empty text or text that is not a 32-bit number.
    static int ToInt(const boost::json::value* value_);
    // The value's text; "" for a missing value.
    static std::string ToString(const boost::json::value* value_);
    // The "S" of a typed column of row_, or null.
    static const boost::json::value* TextOf(const boost::json::value& row_, std::string_view column_);

private:
    // A deque: the entries handed out stay where they are when more are added.
    std::deque<Data> _chartList;
    std::vector<RewardData> _rewardList;
};

} // namespace mf
