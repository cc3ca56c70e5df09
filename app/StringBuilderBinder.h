#pragma once
// A preallocated text buffer for numbers and texts shown on labels: appending a number writes its digits
// through a digit buffer, so nothing is allocated while the text fits the capacity.

#include <string>
#include <string_view>
#include <vector>

namespace mf
{

class StringBuilderBinder
{
public:
    static constexpr char ZERO_CHARACTER = '0';

    explicit StringBuilderBinder(int capacity_);

    void Clear();
    StringBuilderBinder& Append(std::string_view text_);
    StringBuilderBinder& Append(int value_);

    const std::string& bindedString() const { return _stringBuilder; }
    int capacity() const { return _capacity; }

private:
    // Touches the whole capacity once so that later appends within it do not grow the buffer.
    void _Prefill();
    void _TrackCapacity();

    std::string _stringBuilder;
    std::vector<char> _parserBuffer;
    int _capacity = 0;
};

} // namespace mf
