#pragma once
// Colour markup in label texts: "[ff0000]red[-] plain". [rrggbb] or [rrggbbaa] starts a colour,
// [-] goes back to the colour before it, [c] and [/c] (keep the marked colours) are dropped, and
// "[[" is a literal "[". Anything else in brackets is shown as it stands, so a player's text never
// vanishes.

#include "engine/platform/Renderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace toolkit
{

struct TextRun
{
    std::string text;
    engine::Color color; // multiplies the label's own colour; white for unmarked text
    bool operator==(const TextRun& o_) const
    {
        return text == o_.text && color.r == o_.color.r && color.g == o_.color.g && color.b == o_.color.b &&
               color.a == o_.color.a;
    }
};

class Markup
{
public:
    // Runs of one colour each, in order; with markup_ off the whole text is one white run.
    static std::vector<TextRun> Parse(std::string_view text_, bool markup_ = true);
    // The text without its tags.
    static std::string Strip(std::string_view text_);
    // A text that shows exactly as given when parsed.
    static std::string Escape(std::string_view text_);
};

} // namespace toolkit
