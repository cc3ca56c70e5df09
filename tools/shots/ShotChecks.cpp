#include "ShotChecks.h"

#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/UIRoot.h"

#include <cmath>
#include <fmt/format.h>
#include <regex>
#include <unordered_map>

namespace mf::shots
{

namespace
{

// Type shrunk below this share of its design size is too small to read.
constexpr float MIN_SHRINK = 0.75f;
// Pixels a label may reach past the screen's edge (rounding of the fit).
constexpr float EDGE_TOLERANCE = 2.0f;
// Share of the frame one colour may cover before the frame counts as blank.
constexpr double BLANK_SHARE = 0.995;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

std::string PathOf(const engine::Object& object_)
{
    std::string path = object_.name();
    for (const engine::Object* parent = object_.parent(); parent != nullptr; parent = parent->parent())
        path = parent->name() + "/" + path;
    return path;
}

bool HasLatinLetter(const std::string& text_)
{
    for (char c : text_)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

// The label's box on the screen, in pixels (top-left origin).
toolkit::Rect ScreenRect(toolkit::Label& label_, const toolkit::UIRoot& root_)
{
    const toolkit::Rect local = label_.LocalRect();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& [x, y] : {std::pair{local.x, local.y}, std::pair{local.xMax(), local.y},
                               std::pair{local.x, local.yMax()}, std::pair{local.xMax(), local.yMax()}})
    {
        const engine::Vector3 world = label_.GetObject().TransformPoint({x, y, 0});
        const engine::Vector3 design = root_.GetObject().InverseTransformPoint(world);
        const toolkit::Vector2 screen = root_.DesignToScreen({design.x, design.y});
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, screen.y);
        maxY = std::max(maxY, screen.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Inside a panel that clips (a scroll view): the panel decides what shows, not the screen's edge.
bool UnderClippingPanel(const engine::Object& object_)
{
    for (const engine::Object* at = &object_; at != nullptr; at = at->parent())
        if (const auto* panel = at->GetComponent<toolkit::Panel>();
            panel != nullptr && panel->clipping() != toolkit::Clipping::NONE)
            return true;
    return false;
}

} // namespace

std::string CheckText(const std::string& text_)
{
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    static const std::regex number(R"(^\d{6}$)");
    static const std::regex spriteName(R"(^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$)");
    if (std::regex_search(text_, placeholder))
        return "an unfilled placeholder";
    if (std::regex_match(text_, number))
    {
        const StringTable* strings = TableManager::instance().stringTable();
        if (strings != nullptr && strings->HasInfo(std::stoi(text_)))
            return "a raw string id";
    }
    if (std::regex_match(text_, spriteName))
        return "a raw name";
    return {};
}

std::vector<std::string> CheckLabels()
{
    std::vector<std::string> findings;
    for (toolkit::UIRoot* root : toolkit::UIRoot::Roots())
    {
        if (!root->GetObject().activeInHierarchy())
            continue;
        for (toolkit::Label* label : root->GetObject().GetComponentsInChildren<toolkit::Label>())
        {
            const std::string& text = label->text();
            if (text.empty() || label->alpha() <= 0)
                continue;
            const std::string where = PathOf(label->GetObject());
            auto report = [&](const std::string& what_)
            {
                findings.push_back(fmt::format("{} \"{}\": {}", where, text, what_));
            };
            if (const std::string bad = CheckText(text); !bad.empty())
                report(bad);
            const toolkit::Overflow overflow = label->overflow();
            if (overflow == toolkit::Overflow::SHRINK_CONTENT || overflow == toolkit::Overflow::CLAMP_CONTENT)
            {
                const toolkit::Vector2 printed = label->printedSize();
                if (printed.x > label->width() + 1 || printed.y > label->height() + 1)
                    report(fmt::format("overflows its {:.0f}x{:.0f} box ({:.0f}x{:.0f})", label->width(),
                                       label->height(), printed.x, printed.y));
            }
            if (label->clipped())
                report("lines cut off");
            if (label->brokeWord() && HasLatinLetter(text))
                report("a word broken between its letters");
            const float designPixels = label->fontSize() * root->scale();
            const float shownPixels = label->renderedPixelSize() * label->drawScale();
            if (designPixels > 0 && shownPixels < designPixels * MIN_SHRINK)
                report(fmt::format("shrunk to {:.0f}% of its size", 100 * shownPixels / designPixels));
            const toolkit::Rect box = ScreenRect(*label, *root);
            if (!UnderClippingPanel(label->GetObject()) &&
                (box.x < -EDGE_TOLERANCE || box.y < -EDGE_TOLERANCE ||
                 box.xMax() > root->screenWidth() + EDGE_TOLERANCE ||
                 box.yMax() > root->screenHeight() + EDGE_TOLERANCE))
                report("reaches past the screen's edge");
        }
    }
    return findings;
}

std::vector<std::string> CheckFrame(engine::Backend& backend_)
{
    engine::FrameImage frame;
    if (!backend_.ReadFrame(frame) || frame.pixels.empty())
        return {"no frame to read"};
    std::unordered_map<uint32_t, size_t> counts;
    size_t most = 0;
    for (uint32_t pixel : frame.pixels)
        most = std::max(most, ++counts[pixel]);
    if (static_cast<double>(most) >= BLANK_SHARE * static_cast<double>(frame.pixels.size()))
        return {fmt::format("the frame is blank ({} colours)", counts.size())};
    // Every frame starts from black: an edge still all black is a bar the screen does not fill.
    auto black = [&](int x_, int y_)
    {
        return frame.pixels[static_cast<size_t>(y_) * static_cast<size_t>(frame.width) +
                            static_cast<size_t>(x_)] == OPAQUE_BLACK;
    };
    auto blackColumn = [&](int x_)
    {
        for (int y = 0; y < frame.height; ++y)
            if (!black(x_, y))
                return false;
        return true;
    };
    auto blackRow = [&](int y_)
    {
        for (int x = 0; x < frame.width; ++x)
            if (!black(x, y_))
                return false;
        return true;
    };
    if (blackColumn(0) || blackColumn(frame.width - 1) || blackRow(0) || blackRow(frame.height - 1))
        return {"black bars: the screen is not filled to its edges"};
    return {};
}

} // namespace mf::shots
