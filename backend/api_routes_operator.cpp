#include "backend/api/wire.h"
#include "backend/api_routes.h"
#include "backend/core_failure.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace backend
{

void AddOperatorRoutes(Router& router_, Backend& backend_)
{
    RankSubmissions& submissions = backend_.submissions();

    router_.Add("POST", api::pathOperatorReplayClaim, Access::OPERATOR,
                [&submissions](ApiCall& call_)
                {
                    const bool hasLimit =
                        call_.body.is_object() && call_.body.as_object().contains(api::keyLimit);
                    return ApiAnswer{200, submissions.Claim(call_.Text(api::keyGameVersion),
                                                            hasLimit ? call_.Integer(api::keyLimit) : 10)};
                });
    router_.Add("POST", std::string(api::pathOperatorReplays) + "{id}/verdict", Access::OPERATOR,
                [&submissions](ApiCall& call_)
                {
                    int64_t id = 0;
                    try
                    {
                        size_t used = 0;
                        id = std::stoll(call_.Param("id"), &used);
                        id = used == call_.Param("id").size() ? id : 0;
                    }
                    catch (const std::exception&)
                    {
                    }
                    if (id <= 0)
                    {
                        throw Failure(404, "no_submission", "no submission with this id");
                    }
                    submissions.Decide(id, call_.Text(api::keyVerdict), call_.OptionalText(api::keyReason));
                    return ApiAnswer{200, json::object()};
                });
}

} // namespace backend
