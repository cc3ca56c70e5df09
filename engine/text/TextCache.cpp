/*
 * Keeps textures in a list ordered by last use, with a hash index from key to list node. Find
 * moves a hit to the front, and Insert adds at the front and evicts from the back, so neither has
 * to search the list. The list, the index and the pixel total must change together.
 */
#include "engine/text/TextCache.h"

#include <functional>

namespace engine
{
namespace
{

size_t Pixels(const std::shared_ptr<Texture>& texture_)
{
    // A null texture weighs nothing but still takes up an entry. The casts come before the product
    // so that it is computed in size_t.
    return texture_ != nullptr
               ? static_cast<size_t>(texture_->Width()) * static_cast<size_t>(texture_->Height())
               : 0;
}

} // namespace

TextKey TextKey::Make(const std::string& text_, int pixelSize_, Color color_, int wrapWidth_)
{
    // One byte per channel, red highest: 255, 128, 0, 255 gives 0xFF8000FF.
    const uint32_t rgba = (uint32_t{color_.r} << 24) | (uint32_t{color_.g} << 16) |
                          (uint32_t{color_.b} << 8) | uint32_t{color_.a};
    // Zero and negative widths both mean no wrapping, so they share one key.
    return TextKey{text_, pixelSize_, rgba, wrapWidth_ > 0 ? wrapWidth_ : 0};
}

size_t TextKeyHash::operator()(const TextKey& key_) const
{
    size_t hash = std::hash<std::string>{}(key_.text);
    const auto mix = [&hash](uint64_t value)
    {
        hash ^= std::hash<uint64_t>{}(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<uint32_t>(key_.pixelSize));
    mix(key_.rgba);
    mix(static_cast<uint32_t>(key_.wrapWidth));
    return hash;
}

TextCache::TextCache(size_t maxEntries_, size_t maxPixels_) : _maxEntries(maxEntries_), _maxPixels(maxPixels_)
{
}

std::shared_ptr<Texture> TextCache::Find(const TextKey& key_)
{
    const auto found = _index.find(key_);
    if (found == _index.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator held by the index stays valid.
    _entries.splice(_entries.begin(), _entries, found->second);
    return found->second->second;
}

void TextCache::Insert(TextKey key_, std::shared_ptr<Texture> texture_)
{
    const auto found = _index.find(key_);
    if (found != _index.end())
    {
        // The old entry has to go first: emplace does not replace an existing key, and the index
        // would stay on the old node.
        _pixels -= Pixels(found->second->second);
        _entries.erase(found->second);
        _index.erase(found);
    }
    _pixels += Pixels(texture_);
    _entries.emplace_front(key_, std::move(texture_));
    _index.emplace(std::move(key_), _entries.begin());
    _EvictOverflow();
}

void TextCache::_EvictOverflow()
{
    // The newest entry stays even when it alone is over the pixel budget.
    while (_entries.size() > 1 && (_entries.size() > _maxEntries || _pixels > _maxPixels))
    {
        _pixels -= Pixels(_entries.back().second);
        // Erased before the node is popped, since the key passed here lives in that node.
        _index.erase(_entries.back().first);
        _entries.pop_back();
    }
}

void TextCache::Clear()
{
    _entries.clear();
    _index.clear();
    _pixels = 0;
}

} // namespace engine
