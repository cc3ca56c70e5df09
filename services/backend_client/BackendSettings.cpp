/*
 * Checks the settings one after another and returns the first problem found.
 */
#include "services/backend_client/BackendSettings.h"

#include "services/backend_client/ServiceAddress.h"

namespace services
{

std::string BackendSettings::Validate() const
{
    std::string error;
    if (!ServiceAddress::Check(url, error))
    {
        return error;
    }
    if (connectTimeoutMs <= 0 || requestTimeoutMs <= 0)
    {
        return "the timeouts must be above 0";
    }
    for (const std::string* text : {&applicationId, &applicationKey})
    {
        for (unsigned char c : *text)
        {
            // These texts become header lines, which a line break (0x0A) would split. As unsigned
            // char, bytes from 0x80 up are not negative and pass.
            if (c < 0x20 || c == 0x7F)
            {
                return "the application credentials must not hold control characters";
            }
        }
    }
    return "";
}

} // namespace services
