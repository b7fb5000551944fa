// The name index: the lowest index of each name, found through a hash under a key of its own,
// so that names built to collide under one key spread under another.
#include "name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TEntry {
    std::string Name;
};

using TIndex = NameIndex<TEntry>;

// Count names whose search starts in slot 0 of a table of Slots slots under Key: what a
// document could make if it knew the key.
std::vector<std::string> CollidingNames(const TIndex::TKey& Key, size_t Count, uint32_t Slots) {
    std::vector<std::string> names;
    for (uint64_t i = 0; names.size() < Count; ++i) {
        std::string name = "n" + std::to_string(i);
        if ((uint32_t(TIndex::Hash(name, Key)) & (Slots - 1)) == 0) names.push_back(name);
    }
    return names;
}

// The slots that finding every name of the table looks at, in all.
size_t SlotsToFindAll(const std::vector<std::string>& Names, const TIndex::TKey& Key) {
    std::vector<TEntry> table;
    for (const std::string& name : Names) table.push_back({name});
    TIndex index(table, Key);
    for (size_t i = 0; i < table.size(); ++i) index.Add(table[i].Name, int32_t(i));
    size_t slots = 0;
    for (const std::string& name : Names) slots += index.SlotsLookedAt(name);
    return slots;
}

} // namespace

TEST(NameIndex, NamesBuiltToCollideUnderOneKeySpreadUnderAnother) {
    const TIndex::TKey known{1, 2}, other{3, 4};
    // 500 names end in a table of 1024 slots.
    const std::vector<std::string> names = CollidingNames(known, 500, 1024);
    // Under the key they were built for, they form one run: 1 + 2 + ... + 500 slots.
    EXPECT_EQ(SlotsToFindAll(names, known), 500u * 501 / 2);
    EXPECT_LT(SlotsToFindAll(names, other), 3u * 500);
}

// The first entry of a name wins, through every growth of the table; names differ in letter
// case and in their last byte, also past the hash's 8-byte blocks.
TEST(NameIndex, FindsTheLowestIndexOfEachName) {
    std::vector<TEntry> table;
    for (int i = 0; i < 3000; ++i) table.push_back({"name" + std::to_string(i % 1000)});
    table.push_back({"Name1"});
    table.push_back({"a_name_of_sixteen"});
    table.push_back({"a_name_of_sixteeN"});
    TIndex index(table);
    for (size_t i = 0; i < table.size(); ++i) index.Add(table[i].Name, int32_t(i));
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(index.Find("name" + std::to_string(i)), i);
    EXPECT_EQ(index.Find("Name1"), 3000);
    EXPECT_EQ(index.Find("a_name_of_sixteen"), 3001);
    EXPECT_EQ(index.Find("a_name_of_sixteeN"), 3002);
    EXPECT_EQ(index.Find("name1000"), -1);
    EXPECT_EQ(index.Find(""), -1);
    index.Clear();
    EXPECT_EQ(index.Find("name1"), -1);
}
