#pragma once

#include "backend/api_router.h"
#include "backend/core_backend.h"

namespace backend
{

// Every call of the service, each a thin handler: read the fields, call the logic, shape the answer.
void AddAccountRoutes(Router& router_, Backend& backend_);
void AddGameRoutes(Router& router_, Backend& backend_);
// The calls of operators' tools, authenticated by the operator token.
void AddOperatorRoutes(Router& router_, Backend& backend_);

} // namespace backend
