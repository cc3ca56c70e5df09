/*
 * Turns every visible particle of the sibling system into one draw item in the UI's draw list.
 * Size and colour come from the system, while the widget supplies its tint and depth and the
 * context supplies alpha, clip and order, so particles fade and clip with their panel.
 */
#include "ui/UIParticleWidget.h"

#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "toolkit/DrawList.h"
#include "ui/UIBuilder.h"

namespace mf
{

void UIParticleWidget::Fill(toolkit::DrawContext& ctx_)
{
    const auto* system = GetObject().GetComponent<engine::ParticleSystem>();
    if (!system || system->particles().empty())
        return;
    const auto atlas = UIBuilder::UIAtlas();
    const toolkit::SpriteFrame* frame = atlas ? atlas->Find(DOT_SPRITE) : nullptr;
    for (const engine::Particle& particle : system->particles())
    {
        const float size = system->SizeOf(particle);
        // Written as a negated comparison so that a NaN size is skipped along with zero and
        // negative ones.
        if (!(size > 0))
            continue;
        engine::Color tint = toolkit::Multiply(system->ColorOf(particle), color());
        // The product is cut to a whole number, so an alpha of 1 at a context alpha of 0.5 becomes
        // 0 and the particle is dropped below.
        tint.a = static_cast<uint8_t>(tint.a * ctx_.alpha);
        if (tint.a == 0)
            continue;
        toolkit::DrawItem item;
        item.panelDepth = ctx_.panelDepth;
        item.widgetDepth = depth();
        item.order = ctx_.order;
        item.clip = ctx_.clip;
        item.tint = tint;
        // The particle position is the centre of its square: position (10, 20) with size 4 gives a
        // rectangle starting at (8, 18).
        const toolkit::Rect local{particle.position.x - size * 0.5f, particle.position.y - size * 0.5f, size,
                                  size};
        ctx_.Quad(local, item.dst, item.angle);
        if (frame)
        {
            item.texture = atlas->texture().get();
            item.src = frame->rect;
            item.hasSrc = true;
        }
        ctx_.list.AddItem(item);
    }
}

} // namespace mf
