/*
 * Builds the JSON answers for version, charts, coupons and mail from what the content store holds,
 * and converts an operator's chart file into the text kept as chart rows. ParseChartFile and
 * ChartContents are two ends of one format: the first makes every cell a string, and the second
 * reads every cell as a string without checking. The object holds only references to the store and
 * the clock, so both must outlive it.
 */
#include "backend/core_content.h"

#include "backend/api/wire.h"
#include "backend/core_clock.h"
#include "backend/core_columns.h"
#include "backend/core_failure.h"

#include <boost/json.hpp>
#include <sstream>
#include <stdexcept>

namespace json = boost::json;

namespace backend
{

namespace
{

// Strings are returned as they are because serialize would wrap them in quotes. Null becomes an
// empty cell, 12 becomes the text 12, and a nested list or object becomes its JSON text.
std::string CellText(const json::value& value_)
{
    if (value_.is_string())
    {
        return std::string(value_.as_string());
    }
    if (value_.is_null())
    {
        return "";
    }
    return json::serialize(value_);
}

// One CSV record: fields split at commas, quoted fields may hold commas, quotes ("") and line breaks.
bool ReadCsvRecord(std::istream& in_, std::vector<std::string>& fields_)
{
    fields_.clear();
    std::string field;
    bool quoted = false;
    // Tells an empty line from the end of the input: a lone line break gives one empty field and
    // true, the end gives no field and false.
    bool any = false;
    char c;
    while (in_.get(c))
    {
        any = true;
        if (quoted)
        {
            if (c == '"')
            {
                // Inside quotes a doubled quote stands for one: the second is seen with peek, then
                // consumed, so "a""b" reads as a"b. A quote followed by anything else, or by the
                // end of the input, closes the quoted part.
                if (in_.peek() == '"')
                {
                    field += '"';
                    in_.get();
                }
                else
                {
                    quoted = false;
                }
            }
            else
            {
                field += c;
            }
        }
        else if (c == '"')
        {
            // A quote opens a quoted part anywhere in a field, not just at its start: ab"c,d"e is
            // the one field abc,de.
            quoted = true;
        }
        else if (c == ',')
        {
            fields_.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // field is collected.
            field.clear();
        }
        else if (c == '\n')
        {
            break;
        }
        else if (c != '\r')
        {
            field += c;
        }
    }
    if (quoted)
    {
        throw std::invalid_argument("CSV field with an unclosed quote");
    }
    // No comma follows the last field, so it is added here. "a," therefore gives two fields, the
    // second empty, and a last line without a line break still counts.
    if (any)
    {
        fields_.push_back(std::move(field));
    }
    return any;
}

} // namespace

json::object Content::Version()
{
    // Before any version has been set, the answer is an empty version with type 1. The stored type
    // must be a number, or std::stoi throws; SetVersion writes only 1 or 2.
    return json::object{{api::KEY_VERSION, _store.Meta("app.version").value_or("")},
                        {api::KEY_TYPE, std::stoi(_store.Meta("app.update_type").value_or("1"))}};
}

void Content::SetVersion(const std::string& version_, int type_)
{
    // Checked before the first write, so a refused type leaves the stored version as it was.
    if (type_ != 1 && type_ != 2)
    {
        throw std::invalid_argument("update type must be 1 (optional) or 2 (forced)");
    }
    _store.SetMeta("app.version", version_);
    _store.SetMeta("app.update_type", std::to_string(type_));
}

json::object Content::ChartList()
{
    json::array rows;
    for (const auto& chart : _store.SelectedCharts())
    {
        rows.push_back(json::object{{api::KEY_CHART_NAME, Columns::Text(chart.chartName)},
                                    {api::KEY_SELECTED_CHART_FILE_ID, Columns::Number(chart.fileId)}});
    }
    return json::object{{api::KEY_ROWS, std::move(rows)}};
}

json::object Content::ChartContents(int64_t fileId_)
{
    auto stored = _store.ChartRows(fileId_);
    if (!stored)
    {
        throw NotFound("no chart file with this id");
    }
    json::array rows;
    // Relies on the shape ParseChartFile produces: an array of flat objects whose values are all
    // strings.
    json::value parsed = json::parse(*stored);
    for (const auto& row : parsed.as_array())
    {
        json::object typed;
        for (const auto& [key, value] : row.as_object())
        {
            typed[key] = Columns::Text(std::string(value.as_string()));
        }
        rows.push_back(std::move(typed));
    }
    return json::object{{api::KEY_ROWS, std::move(rows)}};
}

std::string Content::ParseChartFile(const std::string& text_, bool csv_)
{
    json::array rows;
    if (csv_)
    {
        std::istringstream in(text_);
        std::vector<std::string> header;
        std::vector<std::string> fields;
        if (!ReadCsvRecord(in, header) || header.empty())
        {
            throw std::invalid_argument("CSV chart without a header line");
        }
        int line = 1;
        while (ReadCsvRecord(in, fields))
        {
            // Counts records, with the header as 1, so the first data record is 2. A line break
            // inside quotes does not add to it.
            ++line;
            // A blank line reads as a single empty field. It is skipped but still counted, and in
            // a chart with one column a row with an empty cell is skipped the same way.
            if (fields.size() == 1 && fields[0].empty())
            {
                continue;
            }
            if (fields.size() != header.size())
            {
                throw std::invalid_argument("CSV line " + std::to_string(line) +
                                            " has another number of fields");
            }
            json::object row;
            for (size_t i = 0; i < header.size(); ++i)
            {
                // The size check above keeps fields[i] in range. If the header repeats a name, the
                // later column replaces the earlier one.
                row[header[i]] = fields[i];
            }
            rows.push_back(std::move(row));
        }
    }
    else
    {
        boost::system::error_code ec;
        // The error code overload does not throw on bad syntax, so a malformed file ends in the
        // same std::invalid_argument as one of the wrong shape.
        json::value parsed = json::parse(text_, ec);
        if (ec || !parsed.is_array())
        {
            throw std::invalid_argument("a JSON chart must be an array of objects");
        }
        for (const auto& entry : parsed.as_array())
        {
            if (!entry.is_object())
            {
                throw std::invalid_argument("a JSON chart must be an array of objects");
            }
            json::object row;
            for (const auto& [key, value] : entry.as_object())
            {
                row[key] = CellText(value);
            }
            rows.push_back(std::move(row));
        }
    }
    return json::serialize(rows);
}

json::object Content::CouponList()
{
    json::array rows;
    for (const auto& coupon : _store.Coupons())
    {
        rows.push_back(json::object{{api::KEY_TITLE, Columns::Text(coupon.title)},
                                    {api::KEY_UUID, Columns::Text(coupon.uuid)}});
    }
    return json::object{{api::KEY_ROWS, std::move(rows)}};
}

json::object Content::UseCoupon(int64_t userId_, const std::string& code_)
{
    if (code_.empty() || code_.size() > MAX_COUPON_CODE)
    {
        // No stored code is empty or longer: it is unknown, like any other code that does not exist.
        throw NotFound("no coupon with this code");
    }
    return json::object{{api::KEY_UUID, _store.UseCoupon(code_, userId_, _clock.NowMs())}};
}

json::object Content::ReceiveMail(int64_t userId_)
{
    json::array items;
    for (const auto& mail : _store.ReceiveMail(userId_, _clock.NowMs()))
    {
        // The item is wrapped by hand as a typed map, so it has the same form as a map column that
        // ToTyped would produce.
        items.push_back(json::object{
            {api::KEY_ITEM,
             json::object{{api::TYPE_MAP, json::object{{api::KEY_IDX, Columns::Text(mail.itemIdx)}}}}},
            {api::KEY_ITEM_COUNT, Columns::Number(mail.itemCount)},
            {api::KEY_TITLE, Columns::Text(mail.title)},
            {api::KEY_MAIL_ID, Columns::Number(mail.mailId)}});
    }
    return json::object{{api::KEY_ITEMS, std::move(items)}};
}

} // namespace backend
