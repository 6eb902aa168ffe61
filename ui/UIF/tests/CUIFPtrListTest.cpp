// The pointer list with entries inside: growing past them onto the heap keeps order and entries,
// erasing keeps the others' order, and moving the entries away leaves the list empty and usable,
// from inside and from the heap alike.
#include "ui/UIF/CUIFPtrList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace uifptrlisttest {

using List = UIF::CUIFPtrList<int, 2>;

std::vector<int> uifValues(const List& list)
{
    std::vector<int> values;
    for (const int* entry : list) {
        values.push_back(*entry);
    }
    return values;
}

TEST(CUIFPtrList, growsPastItsInsideEntriesAndErasesInOrder)
{
    int numbers[6] = {0, 1, 2, 3, 4, 5};
    for (std::size_t count = 0; count <= 6; ++count) {
        SCOPED_TRACE(count);
        List list;
        std::vector<int> expected;
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(&numbers[i]);
            expected.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(list.empty(), count == 0);
        EXPECT_EQ(uifValues(list), expected);
        if (count == 0) {
            continue;
        }
        // The standard algorithms work on it as on a vector.
        EXPECT_EQ(std::find(list.begin(), list.end(), &numbers[count - 1]), list.end() - 1);
        list.erase(list.begin());
        expected.erase(expected.begin());
        EXPECT_EQ(uifValues(list), expected);
        list.erase(std::remove(list.begin(), list.end(), &numbers[count - 1]), list.end());
        expected.erase(std::remove(expected.begin(), expected.end(), static_cast<int>(count - 1)), expected.end());
        EXPECT_EQ(uifValues(list), expected);
    }
}

TEST(CUIFPtrList, movingTheEntriesAwayLeavesAnEmptyUsableList)
{
    int numbers[5] = {10, 11, 12, 13, 14};
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
        SCOPED_TRACE(count);
        List list;
        for (std::size_t i = 0; i < count; ++i) {
            list.push_back(&numbers[i]);
        }
        List taken;
        taken.push_back(&numbers[4]);
        list.moveTo(taken);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(taken.size(), count);
        EXPECT_EQ(*taken[0], 10);
        EXPECT_EQ(*taken[count - 1], numbers[count - 1]);
        for (int i = 0; i < 3; ++i) {
            list.push_back(&numbers[i]);
        }
        EXPECT_EQ(uifValues(list), (std::vector<int>{10, 11, 12}));
        list.clear();
        EXPECT_TRUE(list.empty());
    }
}

} // namespace uifptrlisttest
