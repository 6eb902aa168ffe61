/*
 * Checks how CElementPointer turns four numbers (combination, pattern, segment, action) into an
 * element of the tree whose root it was given. The pointer holds a root, the numbers and a cyclic
 * flag, and it looks the element up from them, so an address may name something that does not
 * exist. Small trees from the builder are walked, compared, cut and serialised. The expectations
 * check both the element returned and the numbers left behind, because a failed move may keep,
 * change or clear the address.
 */
#include "stitch_processor/USP/operands/CElementPointer.h"

#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CElementPointer;
using USP::ElementPtr;
using usptest::elementAt;

// "c,p,s,a" of the pointer.
std::string addressOf(const CElementPointer& pointer)
{
    // Joining the numbers lets one EXPECT_EQ cover all four levels and print the whole address on
    // a mismatch; -1 stands for a level that is not set.
    return std::to_string(pointer.getCombinationNumber()) + "," + std::to_string(pointer.getPatternNumber()) + "," +
           std::to_string(pointer.getSegmentNumber()) + "," + std::to_string(pointer.getActionNumber());
}

// One pattern of two segments of two actions each.
ElementPtr smallTree()
{
    // Counting the combination this is 1 + 1 + 2 + 4 = 8 elements, which is the length of the
    // pre-order walk expected below.
    return usptest::makeUniformTree(1, 2, 2);
}

// Setting a root does not move the pointer: the numbers stay at -1 and nothing resolves until
// toRoot sets the combination number to 0.
TEST(CElementPointer, DefaultPointerResolvesToNothingUntilItHasARoot)
{
    ElementPtr tree = smallTree();
    CElementPointer pointer;
    EXPECT_EQ(pointer.getElement(), nullptr);
    EXPECT_EQ(addressOf(pointer), "-1,-1,-1,-1");
    pointer.setRoot(tree.get());
    EXPECT_EQ(pointer.getElement(), nullptr);
    EXPECT_EQ(pointer.toRoot(), tree.get());
    EXPECT_EQ(pointer.getElement(), tree.get());
    EXPECT_EQ(addressOf(pointer), "0,-1,-1,-1");

    // Without a root, toRoot must leave the combination number at -1 as well, so the address does
    // not look set when it cannot resolve.
    CElementPointer rootless;
    EXPECT_EQ(rootless.toRoot(), nullptr);
    EXPECT_EQ(rootless.getCombinationNumber(), -1);
}

// getElementAt looks up the numbers passed in, but it still depends on the pointer having been
// placed, here by toRoot.
TEST(CElementPointer, ResolvesAddressesUpToTheFirstMinusOne)
{
    ElementPtr tree = smallTree();
    CElementPointer pointer(tree.get(), false);
    pointer.toRoot();
    struct Case {
        std::int32_t pattern;
        std::int32_t segment;
        std::int32_t action;
        AElement* expected;
    };
    // The first -1 ends the address, and a number after it makes the address invalid: {0, -1, 0}
    // gives null, not pattern 0. The last three rows are one past the end at each level, such as
    // segment 2 where only 0 and 1 exist.
    const Case cases[] = {
        {-1, -1, -1, tree.get()},
        {0, -1, -1, elementAt(tree, 0)},
        {0, 1, -1, elementAt(tree, 0, 1)},
        {0, 1, 1, elementAt(tree, 0, 1, 1)},
        {-1, 0, -1, nullptr},
        {0, -1, 0, nullptr},
        {1, -1, -1, nullptr},
        {0, 2, -1, nullptr},
        {0, 0, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + "," + std::to_string(c.segment) + "," + std::to_string(c.action));
        EXPECT_EQ(pointer.getElementAt(c.pattern, c.segment, c.action), c.expected);
    }
    // The same arguments returned the root in the first row, so the null comes from the pointer's
    // own state.
    pointer.invalidate();
    EXPECT_EQ(pointer.getElementAt(-1, -1, -1), nullptr);
}

// pointTo stores the numbers before it is known whether they resolve. With one segment in the
// tree, segment 1 is missing, yet the address reads 0,0,1,-1; getPattern still works because it
// needs only the levels above the gap.
TEST(CElementPointer, PointToKeepsNumbersThatResolveToNothing)
{
    ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    CElementPointer pointer(tree.get(), false);
    EXPECT_EQ(pointer.pointTo(0, 1, -1), nullptr);
    EXPECT_EQ(addressOf(pointer), "0,0,1,-1");
    EXPECT_EQ(pointer.getPattern(), elementAt(tree, 0));
    EXPECT_EQ(pointer.getSegment(), nullptr);
    EXPECT_EQ(pointer.getAction(), nullptr);
    EXPECT_EQ(pointer.pointTo(0, 0, 1), elementAt(tree, 0, 0, 1));
    EXPECT_EQ(pointer.getAction(), elementAt(tree, 0, 0, 1));
}

// A fresh pointer stands before the root, so the first next returns the root itself and eight
// steps visit the whole tree.
TEST(CElementPointer, NextWalksTheTreeInPreOrder)
{
    ElementPtr tree = smallTree();
    const std::vector<std::string> expected = {"0,-1,-1,-1", "0,0,-1,-1", "0,0,0,-1", "0,0,0,0",
                                               "0,0,0,1",    "0,0,1,-1",  "0,0,1,0",  "0,0,1,1"};
    for (bool cyclic : {false, true}) {
        SCOPED_TRACE(cyclic ? "cyclic" : "not cyclic");
        // Each pass needs its own pointer, since the walk starts from the unset address.
        CElementPointer pointer(tree.get(), cyclic);
        std::vector<std::string> visited;
        for (std::size_t step = 0; step < expected.size(); ++step) {
            AElement* element = pointer.next();
            EXPECT_EQ(element, pointer.getElement());
            EXPECT_NE(element, nullptr);
            visited.push_back(addressOf(pointer));
        }
        EXPECT_EQ(visited, expected);
        // The ninth step is where the flag matters: a cyclic pointer wraps to the root, the other
        // clears all its numbers to -1.
        AElement* after = pointer.next();
        if (cyclic) {
            EXPECT_EQ(after, tree.get());
            EXPECT_EQ(addressOf(pointer), "0,-1,-1,-1");
        } else {
            EXPECT_EQ(after, nullptr);
            EXPECT_EQ(addressOf(pointer), "-1,-1,-1,-1");
        }
    }
    // A combination number set by hand does not replace a root; next fails and clears it again.
    CElementPointer rootless;
    rootless.setCombinationNumber(0);
    EXPECT_EQ(rootless.next(), nullptr);
    EXPECT_EQ(rootless.getCombinationNumber(), -1);
}

TEST(CElementPointer, NextPassesOverChildlessElements)
{
    // Pattern 0 without segments; pattern 1 with an empty segment and one of one action.
    ElementPtr tree = usptest::makeTree({{{}}, {{{{}, {}}, {{5.0f}, {1.0f}}}}});
    CElementPointer pointer(tree.get(), false);
    std::vector<std::string> visited;
    // The loop ends because the pointer is not cyclic; a cyclic one would return the root after
    // the last element and never give null.
    while (pointer.next() != nullptr) {
        visited.push_back(addressOf(pointer));
    }
    // After 0,0,-1,-1 the walk finds no segment and goes on to pattern 1; after 0,1,0,-1 it finds
    // no action and goes on to segment 1.
    EXPECT_EQ(visited,
              (std::vector<std::string>{"0,-1,-1,-1", "0,0,-1,-1", "0,1,-1,-1", "0,1,0,-1", "0,1,1,-1", "0,1,1,0"}));
}

// The twin tree has the same shape and the same address, but another root, so the two pointers
// differ.
TEST(CElementPointer, SameOnlyOnTheSameRootAndElement)
{
    ElementPtr tree = smallTree();
    ElementPtr twin = smallTree();
    CElementPointer here(tree.get(), false);
    CElementPointer there(twin.get(), false);
    here.pointTo(0, 1, 0);
    there.pointTo(0, 1, 0);
    EXPECT_FALSE(here.isSame(there));
    CElementPointer again(here);
    EXPECT_TRUE(here.isSame(again));
    // Action 5 does not exist, so the pointer resolves to nothing and is not the same even as
    // itself.
    again.pointTo(0, 1, 5);
    EXPECT_FALSE(here.isSame(again));
    EXPECT_FALSE(again.isSame(again));
}

TEST(CElementPointer, CommonAncestorIsTheDeepestSharedLevel)
{
    ElementPtr tree = usptest::makeUniformTree(2, 3, 4);
    CElementPointer pointer(tree.get(), false);
    pointer.pointTo(0, 1, 3);
    struct Case {
        std::int32_t pattern;
        std::int32_t segment;
        std::int32_t action;
        AElement* common;
    };
    // Levels are compared from the top and the first difference ends the match: against 0,1,3 the
    // address 1,1,3 shares only the root, although segment and action numbers are equal.
    const Case cases[] = {
        {0, 2, 0, elementAt(tree, 0)},
        {1, 1, 3, tree.get()},
        {0, 1, 0, elementAt(tree, 0, 1)},
        {0, 1, 3, elementAt(tree, 0, 1, 3)},
    };
    for (const Case& c : cases) {
        CElementPointer other(tree.get(), false);
        other.pointTo(c.pattern, c.segment, c.action);
        EXPECT_EQ(pointer.getCommonAncestor(other), c.common);
    }
    // Pointers on different roots have no common ancestor, whatever their numbers are.
    ElementPtr twin = usptest::makeUniformTree(1, 1, 1);
    CElementPointer foreign(twin.get(), false);
    foreign.pointTo(0, 1, 3);
    EXPECT_EQ(pointer.getCommonAncestor(foreign), nullptr);

    // Cutting moves the pointer itself up to the shared level, here from 0,0,1,3 to pattern 0.
    CElementPointer other(tree.get(), false);
    other.pointTo(0, 2, 0);
    EXPECT_EQ(pointer.cutToCommonAncestor(other), elementAt(tree, 0));
    EXPECT_EQ(addressOf(pointer), "0,0,-1,-1");

    // Two kinds of mismatch end differently: an other pointer with no combination number leaves
    // this one where it was, while one on a foreign root clears it.
    pointer.pointTo(0, 1, 3);
    other.setCombinationNumber(-1);
    EXPECT_EQ(pointer.cutToCommonAncestor(other), elementAt(tree, 0, 1, 3));
    EXPECT_EQ(addressOf(pointer), "0,0,1,3");
    EXPECT_EQ(pointer.cutToCommonAncestor(foreign), nullptr);
    EXPECT_EQ(addressOf(pointer), "-1,-1,-1,-1");
}

// A move that finds no neighbour or parent returns null and leaves the pointer in place. The chain
// relies on this: toParent fails at the root, and the following toLastChild still starts from
// there.
TEST(CElementPointer, NavigatesBetweenParentsChildrenAndSiblings)
{
    ElementPtr tree = usptest::makeUniformTree(2, 3, 4);
    CElementPointer pointer(tree.get(), false);
    pointer.toRoot();
    EXPECT_EQ(pointer.toParent(), nullptr);
    EXPECT_EQ(pointer.toLastChild(), elementAt(tree, 1));
    EXPECT_EQ(pointer.toFirstChild(), elementAt(tree, 1, 0));
    EXPECT_EQ(pointer.toLastChild(), elementAt(tree, 1, 0, 3));
    EXPECT_EQ(pointer.toFirstChild(), nullptr);
    EXPECT_EQ(addressOf(pointer), "0,1,0,3");
    EXPECT_EQ(pointer.toNextSibling(), nullptr);
    EXPECT_EQ(pointer.toPreviousSibling(), elementAt(tree, 1, 0, 2));
    EXPECT_EQ(pointer.toParent(), elementAt(tree, 1, 0));
    EXPECT_EQ(pointer.toNextSibling(), elementAt(tree, 1, 1));
    EXPECT_EQ(pointer.toPreviousSegment(), elementAt(tree, 1, 0));
    EXPECT_EQ(pointer.toPreviousSegment(), nullptr);
    EXPECT_EQ(pointer.toParent(), elementAt(tree, 1));
    EXPECT_EQ(pointer.toPreviousPattern(), elementAt(tree, 0));
    EXPECT_EQ(pointer.toPreviousSibling(), nullptr);
    EXPECT_EQ(pointer.toNextPattern(), elementAt(tree, 1));
    EXPECT_EQ(pointer.toNextPattern(), nullptr);
    EXPECT_EQ(addressOf(pointer), "0,1,-1,-1");
    EXPECT_EQ(pointer.toParent(), tree.get());

    // A childless segment: the first child's numbers are taken all the same.
    ElementPtr sparse = usptest::makeTree({{{{{}, {}}}}});
    CElementPointer inEmpty(sparse.get(), false);
    inEmpty.pointTo(0, 0, -1);
    EXPECT_EQ(inEmpty.toFirstChild(), nullptr);
    EXPECT_EQ(addressOf(inEmpty), "0,0,0,0");
    // toLastChild leaves the action number at -1, so unlike after toFirstChild the address still
    // names the segment despite the null result.
    inEmpty.pointTo(0, 0, -1);
    EXPECT_EQ(inEmpty.toLastChild(), nullptr);
    EXPECT_EQ(addressOf(inEmpty), "0,0,0,-1");
}

TEST(CElementPointer, SetToElementTakesTheElementsAddressAndCollectsItsPath)
{
    ElementPtr tree = usptest::makeUniformTree(2, 3, 4);
    CElementPointer pointer;
    pointer.setToElement(tree.get(), elementAt(tree, 1, 2, 3));
    EXPECT_EQ(addressOf(pointer), "0,1,2,3");
    EXPECT_EQ(pointer.getRoot(), tree.get());
    // A null element is ignored and the former address stays.
    pointer.setToElement(tree.get(), nullptr);
    EXPECT_EQ(addressOf(pointer), "0,1,2,3");

    std::vector<AElement*> path;
    // The path runs from the pointer's element upwards and leaves out the element it stops at.
    // With null as the stop it goes through to the root: action, segment, pattern, combination,
    // hence four entries.
    pointer.collectPath(path, elementAt(tree, 1));
    EXPECT_EQ(path, (std::vector<AElement*>{elementAt(tree, 1, 2, 3), elementAt(tree, 1, 2)}));
    path.clear();
    pointer.collectPath(path, nullptr);
    EXPECT_EQ(path.size(), 4u);
    EXPECT_EQ(path.back(), tree.get());
}

TEST(CElementPointer, StoredFormIsTheFourNumbersWithoutRootOrCycle)
{
    ElementPtr tree = smallTree();
    CElementPointer stored(tree.get(), true);
    stored.pointTo(0, 1, 0);
    const std::string text = usptest::writeXmlenv(stored);
    for (const char* name : {"ElementPointer", "CombinationNumber", "PatternNumber", "SegmentNumber", "ActionNumber"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    }
    // The stored pointer had a root and was cyclic; the read one has neither and must be given a
    // root before the two can be the same.
    CElementPointer read;
    ASSERT_EQ(usptest::readXmlenv(text, read), SERI::kStreamGood) << text;
    EXPECT_EQ(addressOf(read), "0,0,1,0");
    EXPECT_EQ(read.getRoot(), nullptr);
    EXPECT_FALSE(read.isCyclic());
    read.setRoot(tree.get());
    EXPECT_TRUE(read.isSame(stored));
}

} // namespace
