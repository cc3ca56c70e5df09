#pragma once
// Readable class names for messages: the class's own name without its namespaces or enclosing classes
// ("BuffData", "WaitingData"), as the game's messages name classes.

#include <string>
#include <typeinfo>

namespace mf
{

std::string TypeName(const std::type_info& type_);

template <class T> std::string TypeName()
{
    return TypeName(typeid(T));
}

} // namespace mf
