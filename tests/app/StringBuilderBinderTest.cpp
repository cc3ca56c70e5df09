/*
 * Exercises StringBuilderBinder by chaining integer and text appends and comparing the built
 * string. Beyond the text it pins down two properties: the constructor's capacity is a starting
 * size that can grow, and text that fits leaves the buffer where it is. The second is seen by
 * comparing data() pointers, which means something only while bindedString() refers to the
 * builder's own string and not to a copy.
 */
#include "app/StringBuilderBinder.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace mf
{
namespace
{

TEST(StringBuilderBinderTest, AppendsIntegersAsDecimalText)
{
    struct Case
    {
        int value;
        const char* expected;
    };
    // INT_MIN has its own row because its magnitude, 2147483648, does not fit in an int, so
    // formatting cannot simply negate the value first.
    const Case cases[] = {
        {0, "0"},
        {-42, "-42"},
        {7, "7"},
        {-1, "-1"},
        {1000000, "1000000"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases)
    {
        StringBuilderBinder binder(16);
        binder.Append(c.value);
        EXPECT_EQ(binder.bindedString(), c.expected) << c.value;
    }
}

TEST(StringBuilderBinderTest, NumbersNeedNoDigitBufferOfTheirSize)
{
    // A capacity too small for the digits still formats every value.
    for (int capacity : {0, 1, 3})
    {
        StringBuilderBinder binder(capacity);
        binder.Append(INT_MIN).Append("/").Append(123);
        EXPECT_EQ(binder.bindedString(), "-2147483648/123") << capacity;
        EXPECT_GE(binder.capacity(), static_cast<int>(binder.bindedString().size()));
    }
}

TEST(StringBuilderBinderTest, MixedAppendsAndClear)
{
    StringBuilderBinder binder(32);
    binder.Append("HP ").Append(5).Append("/").Append(10);
    EXPECT_EQ(binder.bindedString(), "HP 5/10");
    binder.Clear();
    EXPECT_EQ(binder.bindedString(), "");
    binder.Append(-3).Append("%");
    EXPECT_EQ(binder.bindedString(), "-3%");
}

TEST(StringBuilderBinderTest, TextWithinTheCapacityNeverMovesTheBuffer)
{
    StringBuilderBinder binder(64);
    const char* start = binder.bindedString().data();
    for (int round = 0; round < 3; ++round)
    {
        binder.Clear();
        // Each pass adds the 8 characters of "-123456 ", so a round ends at 48 characters, within
        // the 64 reserved.
        for (int i = 0; i < 6; ++i)
            binder.Append(-123456).Append(" ");
        EXPECT_EQ(binder.bindedString().data(), start);
    }
    EXPECT_EQ(binder.capacity(), 64);
}

TEST(StringBuilderBinderTest, GrowingKeepsTheTextAndRecordsTheCapacity)
{
    StringBuilderBinder binder(4);
    const std::string longText(100, 'x');
    binder.Append("ab").Append(longText).Append(9);
    EXPECT_EQ(binder.bindedString(), "ab" + longText + "9");
    // 103 is the length of the text: 2 for "ab", 100 for the run of x and 1 for the digit.
    EXPECT_GE(binder.capacity(), 103);

    // After growing, appends within the new capacity stay in place.
    binder.Clear();
    const char* start = binder.bindedString().data();
    binder.Append(longText);
    EXPECT_EQ(binder.bindedString().data(), start);
}

} // namespace
} // namespace mf
