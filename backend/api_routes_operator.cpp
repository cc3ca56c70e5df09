/*
 * Adds the two operator-only POST routes for submissions to the router. One claims submissions and
 * returns them as the 200 body; the other takes an id from the path and passes on a verdict with
 * an optional reason. Both lambdas keep a reference to the same RankSubmissions object, so the
 * backend must outlive the router.
 */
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

    router_.Add("POST", api::PATH_OPERATOR_REPLAY_CLAIM, Access::OPERATOR,
                [&submissions](ApiCall& call_)
                {
                    const bool hasLimit =
                        call_.body.is_object() && call_.body.as_object().contains(api::KEY_LIMIT);
                    return ApiAnswer{200, submissions.Claim(call_.Text(api::KEY_GAME_VERSION),
                                                            hasLimit ? call_.Integer(api::KEY_LIMIT) : 10)};
                });
    router_.Add("POST", std::string(api::PATH_OPERATOR_REPLAYS) + "{id}/verdict", Access::OPERATOR,
                [&submissions](ApiCall& call_)
                {
                    int64_t id = 0;
                    try
                    {
                        size_t used = 0;
                        id = std::stoll(call_.Param("id"), &used);
                        // stoll stops at the first character it cannot use: "12abc" gives 12 with
                        // used at 2, not 5, so the id becomes 0 and ends in the 404 below. Text
                        // with no number, or one out of range, throws and leaves 0 as well.
                        id = used == call_.Param("id").size() ? id : 0;
                    }
                    catch (const std::exception&)
                    {
                    }
                    if (id <= 0)
                    {
                        throw Failure(404, "no_submission", "no submission with this id");
                    }
                    submissions.Decide(id, call_.Text(api::KEY_VERDICT), call_.OptionalText(api::KEY_REASON));
                    return ApiAnswer{200, json::object()};
                });
}

} // namespace backend
