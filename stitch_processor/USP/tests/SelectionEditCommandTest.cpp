// The selection commands "select element" (set, toggle, fill) and "select indexed element", and
// the editor adopting, and on undo restoring, the selection.
#include "stitch_processor/USP/editing/CECselectElement.h"

#include "stitch_processor/USP/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CElementVector;
using USP::ElementPtr;
using usptest::args;
using usptest::elementAt;

class SelectionCommandTest : public usptest::EditorFixture {
protected:
    SelectionCommandTest() { editor->setCombination(tree); }

    // The selection as numbers "pattern.segment.action" below the combination.
    std::vector<std::string> selection() const
    {
        std::vector<std::string> names;
        for (AElement* element : editor->getSelection()) {
            std::int32_t p = 0;
            std::int32_t s = 0;
            std::int32_t a = 0;
            element->getElementNumbers(p, s, a);
            names.push_back(std::to_string(p) + "." + std::to_string(s) + "." + std::to_string(a));
        }
        return names;
    }
    CElementVector vectorOf(std::initializer_list<AElement*> elements) const
    {
        CElementVector vector;
        for (AElement* element : elements) {
            vector.append(element);
        }
        return vector;
    }

    ElementPtr tree = usptest::makeUniformTree(2, 2, 6);
};

TEST_F(SelectionCommandTest, SetAndToggleBuildTheSelectionFromTheVectorAndTheElement)
{
    AElement* segment0 = elementAt(tree, 0, 0);
    AElement* segment1 = elementAt(tree, 0, 1);
    AElement* segment2 = elementAt(tree, 1, 0);
    struct Case {
        const char* mode;
        CElementVector vector;
        AElement* element;
        std::vector<std::string> expected;
    };
    // Each case starts from the selection {0.0}.
    const Case cases[] = {
        {"set", {}, nullptr, {}},
        {"set", vectorOf({segment1, segment2}), elementAt(tree, 0), {"0.1.-1", "1.0.-1"}},
        {"set", {}, segment2, {"1.0.-1"}},
        {"toggle", {}, segment0, {}},
        {"toggle", vectorOf({segment0, segment1}), nullptr, {"0.1.-1"}},
        {"toggle", vectorOf({segment1}), elementAt(tree, 1), {"0.0.-1", "0.1.-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + std::string(" ") + std::to_string(c.expected.size()));
        select(segment0);
        ASSERT_TRUE(apply("select element", args()
                                                .with("Mode", c.mode)
                                                .with("SelectElementVector", c.vector)
                                                .with("SelectElement", ElementPtr(c.element))));
        EXPECT_EQ(selection(), c.expected);
    }
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(SelectionCommandTest, FillSelectsTheChildrenBetweenAnchorAndTargetOrFailsWithError5)
{
    select(elementAt(tree, 0, 0, 5));
    ASSERT_TRUE(apply("select element",
                      args().with("Mode", "fill").with("SelectElement", ElementPtr(elementAt(tree, 0, 0, 2)))));
    EXPECT_EQ(selection(), (std::vector<std::string>{"0.0.2", "0.0.3", "0.0.4", "0.0.5"}));

    struct Case {
        const char* what;
        AElement* anchor;
        const char* mode;
        AElement* target;
    };
    const Case failures[] = {
        {"another segment", elementAt(tree, 0, 0, 5), "fill", elementAt(tree, 0, 1, 2)},
        {"no target", elementAt(tree, 0, 0, 5), "fill", nullptr},
        {"anchor without parent", tree.get(), "fill", elementAt(tree, 0)},
        {"unknown mode", elementAt(tree, 0, 0, 5), "add", nullptr},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        select(c.anchor);
        EXPECT_FALSE(apply("select element", args().with("Mode", c.mode).with("SelectElement", ElementPtr(c.target))));
        EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 CECselectElement::apply()"});
        EXPECT_EQ(editor->getSelection().at(0), c.anchor);
    }
    // Nothing selected yet: no anchor.
    select(nullptr);
    EXPECT_FALSE(
        apply("select element", args().with("Mode", "fill").with("SelectElement", ElementPtr(elementAt(tree, 0)))));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 CECselectElement::apply()"});
}

TEST_F(SelectionCommandTest, IndexedSelectionAddressesByNumbersAndFailsSilently)
{
    struct Case {
        std::int32_t pattern;
        std::int32_t segment;
        std::int32_t action;
        AElement* expected;
    };
    const Case cases[] = {
        {0, -1, -1, elementAt(tree, 0)},
        {-1, -1, -1, tree.get()},
        {1, 1, 4, elementAt(tree, 1, 1, 4)},
        {1, 0, -1, elementAt(tree, 1, 0)},
        {-1, 0, -1, nullptr},
        {0, -1, 2, nullptr},
        {2, -1, -1, nullptr},
        {0, 0, 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + "," + std::to_string(c.segment) + "," + std::to_string(c.action));
        select(elementAt(tree, 1, 1));
        const bool applied =
            apply("select indexed element",
                  args().with("PatternIndex", c.pattern).with("SegmentIndex", c.segment).with("ActionIndex", c.action));
        EXPECT_EQ(applied, c.expected != nullptr);
        EXPECT_EQ(editor->getSelection().at(0), c.expected == nullptr ? elementAt(tree, 1, 1) : c.expected);
    }
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(SelectionCommandTest, WithoutCombinationBothFailWithError4)
{
    editor->setCombination(ElementPtr());
    EXPECT_FALSE(apply("select element"));
    EXPECT_FALSE(apply("select indexed element"));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"error 4 -1 CECselectElement::apply()",
                                                       "error 4 -1 CECselectIndexedElement::apply()"}));
}

TEST_F(SelectionCommandTest, UndoChangesNothingAndKeepsTheSelectionTheCommandWasGiven)
{
    // The selection commands never reach the undo list; a command run directly and undone
    // through its own undo changes nothing, and reports true in its context.
    select(elementAt(tree, 0, 1));
    USP::CECselectElement command;
    CElementVector given;
    given.append(elementAt(tree, 0, 1));
    command.setContext(tree, given);
    command.setErrorManager(&errors);
    command.setArguments(args().with("SelectElement", ElementPtr(elementAt(tree, 1))));
    ASSERT_TRUE(command.apply());
    EXPECT_EQ(command.getArgument("NewSelection")->getElementVector().at(0), elementAt(tree, 1));
    EXPECT_TRUE(command.undo());
    EXPECT_EQ(command.getSelection().at(0), elementAt(tree, 0, 1));
}

} // namespace
