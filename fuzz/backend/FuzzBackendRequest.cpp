// Feeds arbitrary bytes through what a request body meets before any storage: the JSON parse with
// its depth limit, the column checks and typed answers, and the id-token verifier. Anything but a
// Failure (the service's clear refusal) is a fault.
#include "backend/api_json.h"
#include "backend/core_columns.h"
#include "backend/core_crypto.h"
#include "backend/core_failure.h"
#include "backend/core_id_token.h"

#include <boost/json.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data_, size_t size_)
{
    static bool started = []
    {
        backend::Crypto::Initialize();
        return true;
    }();
    (void)started;
    std::string text(reinterpret_cast<const char*>(data_), size_);
    try
    {
        boost::json::value body = backend::ParseJsonBody(text, 32);
        boost::json::object columns = backend::Columns::FromBody(body);
        boost::json::serialize(backend::Columns::ToTypedRow("row", columns));
    }
    catch (const backend::Failure&)
    {
    }
    static const backend::IdTokenVerifier verifier(std::string(32, '\x07'), "issuer", "audience");
    try
    {
        verifier.Verify(text, 1700000000);
    }
    catch (const backend::Failure&)
    {
    }
    return 0;
}
