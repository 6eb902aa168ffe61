// The element-tree editor: recording and the undo and redo lists, the context a command keeps,
// adopting selections and new combinations, the history around setCombination, observers.
#include "stitch_processor/USP/editing/CElementTreeEditor.h"

#include "stitch_processor/USP/editing/AEditCommand.h"
#include "stitch_processor/USP/editing/IElementTreeEditorCB.h"
#include "stitch_processor/USP/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::ElementPtr;
using usptest::args;
using usptest::elementAt;

class RecordingEditorObserver : public USP::IElementTreeEditorCB {
public:
    void onCommandApplied(USP::AEditCommand* command, bool flag) override
    {
        calls.push_back("applied " + command->getName() + (flag ? " +" : " -"));
    }
    void onCommandUndone(USP::AEditCommand* command, bool flag) override
    {
        calls.push_back("undone " + command->getName() + (flag ? " +" : " -"));
    }
    std::vector<std::string> calls;
};

class ElementTreeEditorTest : public usptest::EditorFixture {
protected:
    // The names of the commands on the undo and on the redo list, oldest first.
    std::vector<std::string> history(bool undoList) const
    {
        const USP::CUndoRedoManager& manager = editor->getUndoRedoManager();
        std::vector<std::string> names;
        for (const USP::EditCommandPtr& command : undoList ? manager.getUndoList() : manager.getRedoList()) {
            names.push_back(command->getName() + " " + command->getArgument("NewTitle")->getString());
        }
        return names;
    }
    bool retitle(const char* title) { return apply("set element title", args().with("NewTitle", title)); }
    std::string title() const
    {
        std::string text;
        tree->getTitle(text);
        return text;
    }

    ElementPtr tree = usptest::makeUniformTree(1, 1, 3);
};

TEST_F(ElementTreeEditorTest, WithRecordingOffNothingIsKeptForUndo)
{
    edit(tree, elementAt(tree, 0, 0));
    EXPECT_TRUE(apply("add element"));
    EXPECT_EQ(elementAt(tree, 0, 0)->getChildCount(), 4);
    EXPECT_FALSE(editor->canUndo());
    EXPECT_FALSE(editor->undo(false));
    EXPECT_TRUE(editor->getUndoRedoManager().getUndoList().empty());
}

TEST_F(ElementTreeEditorTest, ANewCommandAfterUndoEmptiesTheRedoList)
{
    edit(tree);
    editor->enableUndoRedo(true);
    ASSERT_TRUE(retitle("A"));
    ASSERT_TRUE(retitle("B"));
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(title(), "A");
    EXPECT_EQ(history(false), std::vector<std::string>{"set element title B"});
    EXPECT_TRUE(editor->canRedo());
    ASSERT_TRUE(retitle("C"));
    EXPECT_EQ(history(true), (std::vector<std::string>{"set element title A", "set element title C"}));
    EXPECT_TRUE(history(false).empty());
    EXPECT_FALSE(editor->canRedo());
    // Switching recording off discards the history; switching it on again starts empty.
    editor->enableUndoRedo(false);
    editor->enableUndoRedo(true);
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(ElementTreeEditorTest, RedoAppliesAgainInTheContextOfTheFirstApplication)
{
    USP::AElement* pattern = elementAt(tree, 0);
    edit(tree, pattern);
    editor->enableUndoRedo(true);
    ASSERT_TRUE(retitle("pattern title"));
    ASSERT_TRUE(editor->undo(false));
    select(tree.get());
    ASSERT_TRUE(editor->redo(false));
    std::string text;
    pattern->getTitle(text);
    EXPECT_EQ(text, "pattern title");
    EXPECT_EQ(title(), "");
    EXPECT_EQ(history(true), std::vector<std::string>{"set element title pattern title"});
}

TEST_F(ElementTreeEditorTest, SelectionsAndResetNeverEnterTheHistory)
{
    edit(tree);
    editor->enableUndoRedo(true);
    ASSERT_TRUE(retitle("A"));
    select(elementAt(tree, 0, 0));
    EXPECT_EQ(editor->getSelection().at(0), elementAt(tree, 0, 0));
    ASSERT_TRUE(apply("select indexed element", args().with("PatternIndex", 0)));
    EXPECT_EQ(editor->getSelection().at(0), elementAt(tree, 0));
    EXPECT_EQ(history(true), std::vector<std::string>{"set element title A"});

    // "reset" with an empty combination: a fresh one of one pattern with one segment, and no
    // history.
    ASSERT_TRUE(apply("reset"));
    const ElementPtr fresh = editor->getCombination();
    ASSERT_FALSE(fresh.isNull());
    EXPECT_NE(fresh.get(), tree.get());
    ASSERT_EQ(fresh->getChildCount(), 1);
    EXPECT_EQ(fresh->getChild(0)->getChildCount(), 1);
    EXPECT_EQ(fresh->getChild(0)->getChild(0)->getType(), USP::AElement::eSegment);
    EXPECT_FALSE(editor->canUndo());
    // The selection is not the editor's to change here.
    EXPECT_EQ(editor->getSelection().at(0), elementAt(tree, 0));

    // "reset" adopts a given combination; a pattern is refused with error 5.
    ASSERT_TRUE(apply("reset", args().with("NewCombination", tree)));
    EXPECT_EQ(editor->getCombination().get(), tree.get());
    EXPECT_FALSE(apply("reset", args().with("NewCombination", ElementPtr(elementAt(tree, 0)))));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 CECreset::apply()"});
    EXPECT_EQ(editor->getCombination().get(), tree.get());
}

TEST_F(ElementTreeEditorTest, SetCombinationKeepsTheHistoryOnlyForTheSameCombination)
{
    edit(tree);
    editor->enableUndoRedo(true);
    ASSERT_TRUE(retitle("A"));
    editor->setCombination(tree);
    EXPECT_TRUE(editor->canUndo());
    editor->setCombination(usptest::makeUniformTree(1, 1, 1));
    EXPECT_FALSE(editor->canUndo());
    ASSERT_TRUE(apply("reset", args().with("NewCombination", tree)));
    editor->setCombination(ElementPtr());
    EXPECT_TRUE(editor->getCombination().isNull());
}

TEST_F(ElementTreeEditorTest, AFailedUndoLeavesTheCommandOnTheRedoList)
{
    USP::AElement* segment = elementAt(tree, 0, 0);
    edit(tree, segment);
    editor->enableUndoRedo(true);
    ASSERT_TRUE(
        apply("add reference", args().with("ReferenceName", "Extent Y").with("NewReference", usptest::fixed(1.0))));
    EXPECT_FALSE(editor->undo(false));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 pOldReference.isNull()"});
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(editor->canRedo());
    EXPECT_FALSE(segment->getRefExtY().isNull());
}

TEST_F(ElementTreeEditorTest, AFailedRedoLeavesTheCommandOnTheUndoList)
{
    USP::AElement* segment = elementAt(tree, 0, 0);
    const ElementPtr removed(elementAt(tree, 0, 0, 1));
    edit(tree, removed.get());
    editor->enableUndoRedo(true);
    ASSERT_TRUE(apply("remove element"));
    ASSERT_TRUE(editor->undo(false));
    // The element goes another way; the command's second application finds no parent.
    segment->removeChild(removed.get());
    EXPECT_FALSE(editor->redo(false));
    EXPECT_TRUE(editor->canUndo());
    EXPECT_FALSE(editor->canRedo());
    ASSERT_EQ(takeReports().size(), 1u);
}

TEST_F(ElementTreeEditorTest, ObserversAreToldOnceEachWithTheCallersFlag)
{
    RecordingEditorObserver observer;
    editor->addObserver(&observer);
    editor->addObserver(&observer);
    editor->addObserver(nullptr);
    edit(tree);
    editor->enableUndoRedo(true);
    ASSERT_TRUE(apply("set element title", args().with("NewTitle", "A"), true));
    ASSERT_TRUE(editor->undo(false));
    ASSERT_TRUE(editor->redo(true));
    EXPECT_FALSE(apply("remove element"));
    // removeObserver does nothing: the observer stays.
    editor->removeObserver(&observer);
    EXPECT_TRUE(editor->hasObserver(&observer));
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"applied select element -", "applied set element title +",
                                                        "undone set element title -", "applied set element title +",
                                                        "undone set element title -"}));
}

TEST_F(ElementTreeEditorTest, CanApplyAsksAFreshCommandInThePresentContext)
{
    EXPECT_FALSE(editor->canApplyCommand("remove element"));
    edit(tree, elementAt(tree, 0, 0, 1));
    EXPECT_TRUE(editor->canApplyCommand("remove element"));
    EXPECT_FALSE(editor->canApplyCommand("set element id"));
    EXPECT_FALSE(editor->canApplyCommand("unknown"));
    EXPECT_TRUE(takeReports().empty());
}

TEST(ElementTreeEditorDeathTest, AMissingCommandFactoryStops)
{
    USP::CElementTreeEditor* editor = USP::CElementTreeEditor::getInstance();
    EXPECT_DEATH(editor->applyCommand("reset", {}, false), "");
    EXPECT_DEATH(editor->canApplyCommand("reset"), "");
    USP::CElementTreeEditor::destroyInstance();
}

} // namespace
