#pragma once
// Rendered texts kept for reuse: labels ask for the same text every frame, and rendering it again
// costs far more than a lookup. Least recently used entries go first once the cache is full.

#include "engine/platform/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine
{

struct TextKey
{
    std::string text;
    int pixelSize = 0;
    uint32_t rgba = 0;
    int wrapWidth = 0;

    static TextKey Make(const std::string& text_, int pixelSize_, Color color_, int wrapWidth_);
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash
{
    size_t operator()(const TextKey& key_) const;
};

class TextCache
{
public:
    explicit TextCache(size_t maxEntries_ = 512, size_t maxPixels_ = 16 * 1024 * 1024);

    std::shared_ptr<Texture> Find(const TextKey& key_);
    void Insert(TextKey key_, std::shared_ptr<Texture> texture_);
    void Clear();
    size_t Size() const { return _entries.size(); }

private:
    using Entry = std::pair<TextKey, std::shared_ptr<Texture>>;
    void _EvictOverflow();

    size_t _maxEntries;
    size_t _maxPixels;
    size_t _pixels = 0;
    std::list<Entry> _entries; // most recently used first
    std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> _index;
};

} // namespace engine
