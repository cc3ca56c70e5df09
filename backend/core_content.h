#pragma once

#include "backend/core_clock.h"
#include "backend/store_content.h"

#include <boost/json/object.hpp>
#include <string>

namespace backend
{

// What the operators publish for every player: the latest version, charts, coupons and mail.
class Content
{
public:
    Content(ContentStore& store_, const Clock& clock_) : _store(store_), _clock(clock_) {}

    // {"version": text, "type": number}; type 1 lets the game go on, 2 forces an update.
    boost::json::object Version();
    void SetVersion(const std::string& version_, int type_);

    boost::json::object ChartList();
    // Every cell as {"S": text}. Throws 404 for an unknown file.
    boost::json::object ChartContents(int64_t fileId_);
    // Turns an operator's chart file into the stored rows: a JSON array of flat objects, or CSV with
    // a header line. Every cell becomes text. Throws std::invalid_argument for a malformed file.
    static std::string ParseChartFile(const std::string& text_, bool csv_);

    boost::json::object CouponList();
    // {"uuid": text}. Throws 404 for an unknown code, 409 when this player used it before.
    boost::json::object UseCoupon(int64_t userId_, const std::string& code_);

    // {"items": [{"item": {"M": {"Idx": {"S"}}}, "itemCount": {"N"}, "title": {"S"}}]}: each post once.
    boost::json::object ReceiveMail(int64_t userId_);

    static constexpr size_t MAX_COUPON_CODE = 128;

private:
    ContentStore& _store;
    const Clock& _clock;
};

} // namespace backend
