#include "app/LogManager.h"

#include <cstdio>

namespace mf
{

void LogManager::_EmitError(const std::string& text_)
{
    std::fprintf(stderr, "[ERROR] %s\n", text_.c_str());
}

} // namespace mf
