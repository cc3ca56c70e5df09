/*
 * Turns a label's text into coloured runs in one left-to-right scan for '[', with a stack whose
 * top colours the text that follows. Each piece of output goes through Append, which joins
 * neighbours of equal colour, so a tag that changes nothing leaves no split. Strip runs the same
 * scan and keeps only the text, while Escape doubles each '[' so that the scan reads it back as a
 * literal.
 */
#include "toolkit/Markup.h"

namespace toolkit
{

namespace
{

int Hex(char c_)
{
    if (c_ >= '0' && c_ <= '9')
        return c_ - '0';
    if (c_ >= 'a' && c_ <= 'f')
        return c_ - 'a' + 10;
    if (c_ >= 'A' && c_ <= 'F')
        return c_ - 'A' + 10;
    return -1;
}

// A colour tag's body: 6 or 8 hex digits.
bool ParseColor(std::string_view body_, engine::Color& out_)
{
    // The size check keeps body_[i + 1] in range below. Alpha stays 255 when only six digits are
    // given: "ff8000" gives 255, 128, 0, 255. out_ is written only after every pair has parsed.
    if (body_.size() != 6 && body_.size() != 8)
        return false;
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < body_.size(); i += 2)
    {
        const int hi = Hex(body_[i]);
        const int lo = Hex(body_[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        parts[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out_ = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

void Append(std::vector<TextRun>& runs_, std::string_view text_, engine::Color color_)
{
    if (text_.empty())
        return;
    if (!runs_.empty())
    {
        const engine::Color last = runs_.back().color;
        if (last.r == color_.r && last.g == color_.g && last.b == color_.b && last.a == color_.a)
        {
            runs_.back().text.append(text_);
            return;
        }
    }
    runs_.push_back({std::string(text_), color_});
}

} // namespace

std::vector<TextRun> Markup::Parse(std::string_view text_, bool markup_)
{
    const engine::Color white{255, 255, 255, 255};
    std::vector<TextRun> runs;
    if (!markup_)
    {
        Append(runs, text_, white);
        return runs;
    }
    // White sits at the bottom and is never popped, so back() stays valid however many [-] tags a
    // text holds.
    std::vector<engine::Color> stack{white};
    size_t i = 0;
    while (i < text_.size())
    {
        const size_t open = text_.find('[', i);
        if (open == std::string_view::npos)
        {
            Append(runs, text_.substr(i), stack.back());
            break;
        }
        Append(runs, text_.substr(i, open - i), stack.back());
        if (open + 1 < text_.size() && text_[open + 1] == '[')
        {
            Append(runs, "[", stack.back());
            i = open + 2;
            continue;
        }
        const size_t close = text_.find(']', open + 1);
        if (close != std::string_view::npos)
        {
            const std::string_view body = text_.substr(open + 1, close - open - 1);
            engine::Color color;
            if (body == "-")
            {
                if (stack.size() > 1)
                    stack.pop_back();
                i = close + 1;
                continue;
            }
            // [c]…[/c] asks for the marked colours as they are; a label's colour is white unless it
            // says otherwise, so the tags only need to go.
            if (body == "c" || body == "/c")
            {
                i = close + 1;
                continue;
            }
            if (ParseColor(body, color))
            {
                stack.push_back(color);
                i = close + 1;
                continue;
            }
        }
        // No tag matched, so only the bracket is shown and the scan resumes right after it. A tag
        // inside the same span still counts: in "[b[ff0000]c" the first body is "b[ff0000", yet
        // "c" comes out red.
        Append(runs, "[", stack.back());
        i = open + 1;
    }
    return runs;
}

std::string Markup::Strip(std::string_view text_)
{
    std::string out;
    for (const TextRun& run : Parse(text_))
        out += run.text;
    return out;
}

std::string Markup::Escape(std::string_view text_)
{
    std::string out;
    out.reserve(text_.size());
    for (char c : text_)
    {
        out += c;
        // A lone ']' needs no escape, because the scan looks for one only after an unpaired '['.
        if (c == '[')
            out += '[';
    }
    return out;
}

} // namespace toolkit
