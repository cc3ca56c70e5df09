#pragma once

#include <boost/json/value.hpp>
#include <string>

namespace backend
{

// Parses a request body within the service's limits: an empty body reads as {}, nesting deeper
// than `maxDepth_` is Failure 400 "too_deep", anything that is not JSON is Failure 400 "invalid_json".
boost::json::value ParseJsonBody(const std::string& body_, int maxDepth_);

} // namespace backend
