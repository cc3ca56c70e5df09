#pragma once
// A sprite atlas: one texture and named rectangles on it, with the borders nine-slicing keeps.
// On disk it is a picture and a description beside it ("<path>.atlas" as a text resource), one
// sprite per line: "name x y width height [left right top bottom]", '#' starting a comment.

#include "engine/platform/Renderer.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{
class Assets;
}

namespace toolkit
{

struct SpriteFrame
{
    engine::RectF rect; // pixels on the texture, top-left origin
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
};

class Atlas
{
public:
    explicit Atlas(std::shared_ptr<engine::Texture> texture_) : _texture(std::move(texture_)) {}

    const std::shared_ptr<engine::Texture>& texture() const { return _texture; }
    // False (nothing added) for an empty name or a rectangle outside the texture.
    bool Add(const std::string& name_, const SpriteFrame& frame_);
    const SpriteFrame* Find(std::string_view name_) const;
    size_t size() const { return _frames.size(); }

    // Null with error_ naming the line at fault.
    static std::shared_ptr<Atlas> Parse(std::shared_ptr<engine::Texture> texture_,
                                        const std::string& description_, std::string& error_);
    // The picture and description under path_ (without extension); null, logged, when either fails.
    static std::shared_ptr<Atlas> Load(engine::Assets& assets_, std::string_view path_);

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s_) const { return std::hash<std::string_view>{}(s_); }
    };
    std::shared_ptr<engine::Texture> _texture;
    std::unordered_map<std::string, SpriteFrame, Hash, std::equal_to<>> _frames;
};

} // namespace toolkit
