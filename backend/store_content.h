#pragma once

#include "backend/store_database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend
{

struct ChartEntry
{
    std::string chartName;
    int64_t fileId = 0;
};

struct CouponEntry
{
    std::string title;
    std::string uuid;
};

struct MailItem
{
    int64_t mailId = 0;
    std::string itemIdx;
    int64_t itemCount = 0;
    std::string title;
};

struct LogEntry
{
    int64_t logId = 0;
    int64_t userId = 0;
    std::string name;
    std::string params;
    int64_t createdAt = 0;
};

// What the operators publish (charts, coupons, mail, the latest version) and the players' logs.
class ContentStore
{
public:
    explicit ContentStore(Database& database_) : _database(database_) {}

    int64_t UploadChart(const std::string& chartName_, const std::string& rowsJson_, int64_t now_);
    // Throws Failure 404 for an unknown file or one of another chart.
    void SelectChart(const std::string& chartName_, int64_t fileId_);
    std::vector<ChartEntry> SelectedCharts();
    std::optional<std::string> ChartRows(int64_t fileId_);

    // Throws Failure 409 when the code exists.
    void CreateCoupon(const std::string& code_, const std::string& uuid_, const std::string& title_,
                      int64_t now_);
    std::vector<CouponEntry> Coupons();
    // The coupon's uuid. Throws Failure 404 for an unknown code, 409 when the player used it before.
    std::string UseCoupon(const std::string& code_, int64_t userId_, int64_t now_);

    int64_t PostMail(const std::string& itemIdx_, int64_t itemCount_, const std::string& title_,
                     int64_t now_);
    // The posts the player had not received yet, marked received in the same transaction.
    std::vector<MailItem> ReceiveMail(int64_t userId_, int64_t now_);

    void InsertLog(int64_t userId_, const std::string& name_, const std::string& params_, int64_t now_);
    // Newest first; an empty name reads every log.
    std::vector<LogEntry> Logs(const std::string& name_, int64_t limit_);

    std::optional<std::string> Meta(const std::string& key_);
    void SetMeta(const std::string& key_, const std::string& value_);
    // Sets the key only when it has no value yet, and returns the value it holds afterwards.
    std::string EnsureMeta(const std::string& key_, const std::string& value_);

    // Rank tables of one kind ("realtime" or "periodic"): uuid and title.
    std::vector<CouponEntry> RankTables(const std::string& kind_);
    void EnsureRankTable(const std::string& kind_, const std::string& uuid_, const std::string& table_,
                         const std::string& column_, const std::string& title_);

private:
    Database& _database;
};

} // namespace backend
