#pragma once
// The object templates the UI instantiates by resource id: the overlay layers (block, message
// popup, waiting, screen fader, tutorial popup), the battle log's line item, the audio object and the
// effects. Registered under their resource paths; the game registers them once at start-up.

namespace engine
{
class Assets;
}

namespace mf
{

void RegisterUITemplates(engine::Assets& assets_);

} // namespace mf
