/*
 * Checks a dictionary keyed by two, three or four values and the insertion-ordered map tested
 * beside it. The dictionary nests one map per leading key, so values come out grouped by first
 * key, and removing the last entry leaves an empty inner map behind. Missing keys are treated
 * differently by depth: with two keys any gap raises, while with three or four a missing first key
 * gives the default value. The map's own test covers growth, removal and order over many keys.
 */
#include "tables/MultiKeyDictionary.h"

#include <gmock/gmock.h>
#include <stdexcept>
#include <string>

namespace mf
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;

TEST(MultiKeyDictionary, AddReplacesAndValuesKeepInsertionOrder)
{
    MultiKeyDictionary<int, int, std::string> map;
    map.Add(2, 1, "b");
    map.Add(1, 5, "c");
    map.Add(2, 0, "a");
    map.Add(2, 1, "B"); // a present pair is replaced, in place
    EXPECT_EQ(map.Get(2, 1), "B");
    EXPECT_EQ(map.Count(), 3u);
    // Order is by first key as first added, then by second key within it. "c" was added before
    // "a", but key 2 came first, so both of its values precede "c".
    EXPECT_THAT(map.CloneValues(), ElementsAre("B", "a", "c"));
    std::vector<std::string> walked(map.Values().begin(), map.Values().end());
    EXPECT_THAT(walked, ElementsAre("B", "a", "c"));
}

TEST(MultiKeyDictionary, MissingPairsRaiseAndRemoveKeepsTheInnerMap)
{
    MultiKeyDictionary<int, int, int> map;
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_THAT(map.CloneValues(), IsEmpty());
    EXPECT_THROW(map.Get(1, 1), std::out_of_range);
    // Set also adds a pair that is not there yet; it does not need an earlier Add.
    map.Set(1, 1, 10);
    EXPECT_THROW(map.Get(1, 2), std::out_of_range);
    // The failed Get just above must not have created an entry for (1, 2).
    EXPECT_FALSE(map.ContainsKey(1, 2));
    EXPECT_FALSE(map.Remove(1, 2));
    EXPECT_FALSE(map.Remove(3, 1));
    EXPECT_TRUE(map.Remove(1, 1));
    EXPECT_FALSE(map.ContainsKey(1, 1));
    EXPECT_TRUE(map.Contains(1)); // the emptied inner map stays
    EXPECT_EQ(map.Count(), 0u);
    // The walk has to step over the emptied inner map, or begin would stop on a map with nothing
    // to give.
    EXPECT_TRUE(map.Values().begin() == map.Values().end());
}

TEST(MultiKeyDictionary, ThreeAndFourKeys)
{
    MultiKeyDictionary<int, int, int, const char*> three;
    // This read comes before anything is added and must not throw. The default of a pointer is
    // null.
    EXPECT_EQ(three.Get(1, 2, 3), nullptr); // missing first key: the default value
    three.Add(1, 2, 3, "x");
    three.Set(1, 2, 4, "y");
    three.Add(5, 0, 0, "z");
    EXPECT_STREQ(three.Get(1, 2, 3), "x");
    EXPECT_TRUE(three.ContainsKey(1, 2, 4));
    EXPECT_FALSE(three.ContainsKey(1, 3, 4));
    EXPECT_THROW(three.Get(1, 9, 9), std::out_of_range); // a missing later key raises
    EXPECT_EQ(three.Count(), 3u);
    // Every value, in order: a map that holds values does not answer with none.
    EXPECT_THAT(three.CloneValues(), ElementsAre(StrEq("x"), StrEq("y"), StrEq("z")));

    MultiKeyDictionary<int, int, int, int, int> four;
    // The same rule one level deeper: the default int is 0, so a caller can't tell it from a
    // stored 0.
    EXPECT_EQ(four.Get(1, 2, 3, 4), 0);
    four.Add(1, 2, 3, 4, 42);
    EXPECT_TRUE(four.ContainsKey(1, 2, 3, 4));
    EXPECT_FALSE(four.ContainsKey(1, 2, 3, 5));
    EXPECT_EQ(four.Get(1, 2, 3, 4), 42);
    EXPECT_THROW(four.Get(1, 2, 3, 5), std::out_of_range);
}

TEST(OrderedMap, GrowsAndRemovesWithoutLosingKeysOrOrder)
{
    // Keys shaped like table ids (group * 10000 + grade * 100 + level) collide in low bits.
    OrderedMap<int, int> map;
    // The loops below make 20 times 30, or 600 keys, from 10101 up to 200130, enough to make the
    // map grow several times.
    std::vector<int> keys;
    for (int group = 1; group <= 20; ++group)
        for (int level = 1; level <= 30; ++level)
            keys.push_back(group * 10000 + 100 + level);
    for (const int key : keys)
        EXPECT_TRUE(map.TryAdd(key, key * 2));
    // Index 7 is not a multiple of 3, so key 10108 survives the removals. The later check that it
    // holds 20216 proves this refused add did not overwrite it with 0.
    EXPECT_FALSE(map.TryAdd(keys[7], 0));
    // Every third key goes, 200 in all, which leaves gaps spread over the whole map rather than at
    // one end.
    for (std::size_t i = 0; i < keys.size(); i += 3)
        EXPECT_TRUE(map.Remove(keys[i]));
    EXPECT_FALSE(map.Remove(keys[0]));
    std::vector<int> expected;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const int* value = map.Find(keys[i]);
        if (i % 3 == 0)
        {
            EXPECT_EQ(value, nullptr) << keys[i];
            continue;
        }
        ASSERT_NE(value, nullptr) << keys[i];
        EXPECT_EQ(*value, keys[i] * 2);
        expected.push_back(keys[i]);
    }
    // The walk must give the 400 remaining keys in the order they were added, with no trace of the
    // removed ones.
    std::vector<int> order;
    for (const auto& [key, value] : map)
        order.push_back(key);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(map.Find(424242), nullptr);
}

} // namespace
} // namespace mf
