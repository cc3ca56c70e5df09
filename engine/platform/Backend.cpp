/*
 * Picks the back end by kind: HEADLESS is constructed directly, while WINDOW and OFFSCREEN both go
 * to SdlBackend::Create.
 */
#include "engine/platform/Backend.h"

#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SdlBackend.h"

namespace engine
{

std::unique_ptr<Backend> CreateBackend(const BackendSettings& settings_)
{
    if (settings_.kind == BackendKind::HEADLESS)
        return std::make_unique<HeadlessBackend>(settings_);
    return SdlBackend::Create(settings_);
}

} // namespace engine
