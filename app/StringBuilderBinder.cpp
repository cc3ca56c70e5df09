#include "app/StringBuilderBinder.h"

#include <cstdint>

namespace mf
{

namespace
{

// Digits of the largest magnitude (2147483648) and its sign.
constexpr size_t MAX_INT_CHARS = 11;

} // namespace

StringBuilderBinder::StringBuilderBinder(int capacity_) : _capacity(capacity_ > 0 ? capacity_ : 0)
{
    _stringBuilder.reserve(static_cast<size_t>(_capacity));
    _Prefill();
    _parserBuffer.resize(static_cast<size_t>(_capacity));
}

void StringBuilderBinder::Clear()
{
    _stringBuilder.clear();
    _Prefill();
}

StringBuilderBinder& StringBuilderBinder::Append(std::string_view text_)
{
    _stringBuilder.append(text_);
    _TrackCapacity();
    return *this;
}

StringBuilderBinder& StringBuilderBinder::Append(int value_)
{
    if (_parserBuffer.size() < MAX_INT_CHARS)
        _parserBuffer.resize(MAX_INT_CHARS);

    // The magnitude in unsigned arithmetic, so that INT_MIN has one too.
    uint32_t magnitude = value_ < 0 ? 0u - static_cast<uint32_t>(value_) : static_cast<uint32_t>(value_);
    size_t start = _parserBuffer.size();
    do
    {
        _parserBuffer[--start] = static_cast<char>(ZERO_CHARACTER + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value_ < 0)
        _parserBuffer[--start] = '-';

    _stringBuilder.append(_parserBuffer.data() + start, _parserBuffer.size() - start);
    _TrackCapacity();
    return *this;
}

void StringBuilderBinder::_Prefill()
{
    // Fill to the capacity and shrink back: the text is kept, the room is made real.
    const size_t length = _stringBuilder.size();
    _stringBuilder.resize(_stringBuilder.capacity(), '\0');
    _stringBuilder.resize(length);
}

void StringBuilderBinder::_TrackCapacity()
{
    const size_t capacity = _stringBuilder.capacity();
    if (capacity > static_cast<size_t>(_capacity))
    {
        _capacity = static_cast<int>(capacity);
        _Prefill();
    }
}

} // namespace mf
