/*
 * Turns request text into a JSON value and maps parser errors onto Failure codes that the router
 * sends back as 400 answers.
 */
#include "backend/api_json.h"

#include "backend/core_failure.h"

#include <algorithm>
#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

json::value ParseJsonBody(const std::string& body_, int maxDepth_)
{
    if (body_.empty())
    {
        return json::object();
    }
    json::parse_options options;
    // A limit below 1 becomes 1; a negative int cast to size_t would otherwise allow almost
    // unlimited depth.
    options.max_depth = static_cast<size_t>(std::max(1, maxDepth_));
    boost::system::error_code ec;
    json::monotonic_resource resource;
    json::value parsed = json::parse(body_, ec, &resource, options);
    if (ec == json::error::too_deep)
    {
        throw Failure(400, "too_deep", "the JSON body is nested deeper than the limit");
    }
    if (ec)
    {
        throw Failure(400, "invalid_json", "the body is not valid JSON");
    }
    // Copied out of the per-parse resource so it can outlive it.
    return json::value(parsed, json::storage_ptr());
}

} // namespace backend
