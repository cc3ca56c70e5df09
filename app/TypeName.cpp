/*
 * Demangles a type's name and cuts it down to its last component, leaving that component's
 * template arguments in place: mf::Pool<mf::A> becomes Pool<mf::A>.
 */
#include "app/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace mf
{

namespace
{

// The last "::" part that is not inside template arguments: "mf::Pool<mf::A>::B" gives "B".
std::string_view LastComponent(std::string_view name_)
{
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name_.size(); ++i)
    {
        const char c = name_[i];
        // Parentheses nest as well, so a "::" inside a function's parameter list is skipped too.
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name_.size() && name_[i + 1] == ':')
        {
            start = i + 2;
            ++i;
        }
    }
    return name_.substr(start);
}

} // namespace

std::string TypeName(const std::type_info& type_)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so free must release the buffer; the result is copied
    // out before that happens.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type_.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || demangled == nullptr)
        return type_.name();
    return std::string(LastComponent(demangled.get()));
}

} // namespace mf
