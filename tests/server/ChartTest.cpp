// The coupon reward chart and the chart list, and the generic error message's text.
#include "server/Chart.h"

#include "server/NetworkCommand.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace mf::test
{
namespace
{

TEST(ChartTest, OnlyRowsWithARewardAndACouponNumberBecomeRewards)
{
    Chart chart;
    chart.AddChart("CouponReward", "3");
    // Fields are read from their "S" entry. The rows with 301, 304 and 305 are kept; the others
    // fall out for a reward of 0, a missing coupon number, "30x", which reads as 0, and a value
    // under "N" instead of "S".
    const boost::json::array rows = boost::json::parse(R"([
        {"RewardID": {"S": "301"}, "Serverid": {"S": "7"}, "Text": {"S": "welcome"}},
        {"RewardID": {"S": "0"}, "Serverid": {"S": "8"}, "Text": {"S": "zero reward"}},
        {"RewardID": {"S": "302"}, "Text": {"S": "no coupon number"}},
        {"RewardID": {"S": "30x"}, "Serverid": {"S": "9"}, "Text": {"S": "not a number"}},
        {"RewardID": {"N": "303"}, "Serverid": {"S": "10"}},
        {"RewardID": {"S": "304"}, "Serverid": {"S": "11"}},
        {"RewardID": {"S": "305"}, "Serverid": {"S": "7"}, "Text": {"S": "second row of coupon 7"}}
    ])")
                                        .as_array();
    // The chart must have been added first, since the lookup result is dereferenced.
    chart.SetChartContents(*chart.GetChartData(ChartType::CouponReward), rows);

    // The count includes both rows of coupon 7: a duplicate stays in the list, and only the lookup
    // prefers the first.
    ASSERT_EQ(chart.rewardList().size(), 3u);
    const RewardData* seven = chart.GetRewardData(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->rewardID, 301) << "the first row of a coupon number wins";
    EXPECT_EQ(seven->text, "welcome");
    ASSERT_NE(chart.GetRewardData(11), nullptr);
    EXPECT_EQ(chart.GetRewardData(11)->text, "") << "a row without a text still counts";
    for (int skipped : {8, 9, 10})
        EXPECT_EQ(chart.GetRewardData(skipped), nullptr) << skipped;

    // A second read replaces the rows; another chart's rows are not kept.
    chart.SetChartContents(
        *chart.GetChartData(ChartType::CouponReward),
        boost::json::parse(R"([{"RewardID": {"S": "9"}, "Serverid": {"S": "1"}}])").as_array());
    EXPECT_EQ(chart.rewardList().size(), 1u);
    // This entry is built by hand and is of another type, so its rows are ignored and the coupon
    // rewards read before stay: coupon 1 is found, coupon 2 is not.
    chart.SetChartContents(
        Chart::Data(ChartType::Reward, "1"),
        boost::json::parse(R"([{"RewardID": {"S": "5"}, "Serverid": {"S": "2"}}])").as_array());
    EXPECT_EQ(chart.GetRewardData(2), nullptr);
    EXPECT_NE(chart.GetRewardData(1), nullptr);
}

TEST(ChartTest, UnknownChartNamesAreSkippedAndTheFirstEntryOfATypeWins)
{
    Chart chart;
    chart.AddChart("Reward", "1");
    chart.AddChart("couponreward", "2"); // not a member's exact name
    chart.AddChart("Shop", "3");
    chart.AddChart("CouponReward", "4");
    const Chart::Data* coupon = chart.GetChartData(ChartType::CouponReward);
    // A repeated list fetch appends again; entries handed out stay valid.
    chart.AddChart("CouponReward", "5");
    // Forty more entries make the list grow well past its first size. A container that moves its
    // elements when growing would leave the pointer taken above dangling.
    for (int i = 0; i < 40; ++i)
        chart.AddChart("Reward", std::to_string(100 + i));
    ASSERT_NE(coupon, nullptr);
    EXPECT_EQ(coupon->chartID, "4");
    EXPECT_EQ(chart.GetChartData(ChartType::CouponReward), coupon);
    EXPECT_EQ(chart.GetChartData(ChartType::Reward)->chartID, "1");
    // Names without a matching type add no entry: 1 Reward, 2 CouponReward and 40 more Reward make
    // 43.
    EXPECT_EQ(chart.chartList().size(), 43u);
}

TEST(ChartTest, ToIntReadsOnlyWholeNumbers)
{
    struct Case
    {
        const char* json;
        int expected;
    };
    // The whole text must be a number that fits an int. A trailing letter, a leading space or a
    // value beyond the range gives 0 and not a partial or clamped result; a plain JSON number is
    // taken as it is.
    const Case cases[] = {{R"("12")", 12}, {R"("")", 0},   {R"("-3")", -3},
                          {R"("7a")", 0},  {R"(" 7")", 0}, {R"("99999999999")", 0},
                          {"15", 15},      {"null", 0}};
    for (const Case& c : cases)
    {
        const boost::json::value value = boost::json::parse(c.json);
        EXPECT_EQ(Chart::ToInt(&value), c.expected) << c.json;
    }
    // A null pointer, for a field that is absent, gives 0 or an empty text instead of failing.
    EXPECT_EQ(Chart::ToInt(nullptr), 0);
    EXPECT_EQ(Chart::ToString(nullptr), "");
}

TEST(ErrorMessageTest, TheGenericTextCarriesTheKindAndTheStatus)
{
    // With no text given, the message names the error kind by its number, 2 and 11 here, so
    // renumbering ErrorType changes what players read.
    EXPECT_EQ(NetworkCommand::ErrorMessageText(ErrorType::SaveGameData, "404", ""), "Server Error (2, 404)");
    EXPECT_EQ(NetworkCommand::ErrorMessageText(ErrorType::SignUp, "409", ""), "Server Error (11, 409)");
    // A given text replaces the generic one, and the kind's number goes with it; only the status
    // stays in the brackets.
    EXPECT_EQ(NetworkCommand::ErrorMessageText(ErrorType::Coupon, "404", "Coupon error"),
              "Coupon error (404)");
}

} // namespace
} // namespace mf::test
