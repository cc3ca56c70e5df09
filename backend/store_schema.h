#pragma once

#include "backend/store_database.h"

#include <string>
#include <vector>

namespace backend
{

// Versioned migrations: every file of migrations/ runs once, in name order, inside one transaction
// that also records it, so a crash mid-way leaves the schema at the previous version.
class Schema
{
public:
    // The names of the migrations applied by this call.
    static std::vector<std::string> Migrate(Database& database_);
    static std::vector<std::string> Applied(Database& database_);
};

} // namespace backend
