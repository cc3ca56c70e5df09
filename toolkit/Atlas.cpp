/*
 * Maps sprite names to rectangles, with optional borders, inside one texture. Load() fetches the
 * picture and its text description through the assets, Parse() reads the description line by line,
 * and Add() checks each frame before storing it. One bad line rejects the whole atlas.
 */
#include "toolkit/Atlas.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <cmath>
#include <sstream>

namespace toolkit
{

bool Atlas::Add(const std::string& name_, const SpriteFrame& f_)
{
    if (name_.empty())
        return false;
    const engine::RectF& r = f_.rect;
    // Written as a negation so that NaN sizes or positions are refused too.
    if (!(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0))
        return false;
    // Without a texture there are no bounds to check against.
    if (_texture && (r.x + r.w > _texture->Width() || r.y + r.h > _texture->Height()))
        return false;
    // Opposite borders may meet but not overlap: 4 + 4 fits a width of 8, 5 + 4 does not.
    if (f_.borderLeft < 0 || f_.borderRight < 0 || f_.borderTop < 0 || f_.borderBottom < 0 ||
        f_.borderLeft + f_.borderRight > r.w || f_.borderTop + f_.borderBottom > r.h)
        return false;
    // Replaces a frame of the same name, which is why Parse() looks for duplicates itself.
    _frames[name_] = f_;
    return true;
}

const SpriteFrame* Atlas::Find(std::string_view name_) const
{
    auto it = _frames.find(name_);
    return it == _frames.end() ? nullptr : &it->second;
}

std::shared_ptr<Atlas> Atlas::Parse(std::shared_ptr<engine::Texture> texture_,
                                    const std::string& description_, std::string& error_)
{
    auto atlas = std::make_shared<Atlas>(std::move(texture_));
    std::istringstream lines(description_);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counts blank and comment lines too, so errors give the line as an editor shows it.
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name))
            continue;
        SpriteFrame frame;
        if (!(fields >> frame.rect.x >> frame.rect.y >> frame.rect.w >> frame.rect.h))
        {
            error_ = "line " + std::to_string(number) + ": expected name x y width height";
            return nullptr;
        }
        // Borders are all or nothing: four numbers or none.
        if (fields >> frame.borderLeft)
        {
            if (!(fields >> frame.borderRight >> frame.borderTop >> frame.borderBottom))
            {
                error_ = "line " + std::to_string(number) + ": borders need left right top bottom";
                return nullptr;
            }
        }
        else if (!fields.eof())
        {
            // Reached when text follows the rectangle but is not a number; at the end of the line
            // eof() is set instead.
            error_ = "line " + std::to_string(number) + ": unreadable border";
            return nullptr;
        }
        std::string extra;
        // The failed border read leaves the stream in an error state, so it is cleared before
        // looking for leftover text.
        if (fields.clear(), fields >> extra)
        {
            error_ = "line " + std::to_string(number) + ": unexpected '" + extra + "'";
            return nullptr;
        }
        if (atlas->Find(name))
        {
            error_ = "line " + std::to_string(number) + ": sprite '" + name + "' appears twice";
            return nullptr;
        }
        if (!atlas->Add(name, frame))
        {
            error_ = "line " + std::to_string(number) + ": sprite '" + name + "' lies outside the texture";
            return nullptr;
        }
    }
    return atlas;
}

std::shared_ptr<Atlas> Atlas::Load(engine::Assets& assets_, std::string_view path_)
{
    auto texture = assets_.LoadTexture(path_);
    if (!texture)
    {
        engine::Log::Error("Atlas::Load: no picture for atlas {}", path_);
        return nullptr;
    }
    // The description lies beside the picture under the same path plus ".atlas"; both are
    // required.
    auto description = assets_.LoadText(std::string(path_) + ".atlas");
    if (!description)
    {
        engine::Log::Error("Atlas::Load: no description for atlas {}", path_);
        return nullptr;
    }
    std::string error;
    auto atlas = Parse(std::move(texture), *description, error);
    if (!atlas)
        engine::Log::Error("Atlas::Load: atlas {}: {}", path_, error);
    return atlas;
}

} // namespace toolkit
