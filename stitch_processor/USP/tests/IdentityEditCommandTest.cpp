// The attribute edit commands: element id and title, own properties, and a segment's reference
// slots and property references, each with its undo.
#include "stitch_processor/USP/editing/CECaddReference.h"

#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::ElementPtr;
using USP::OperandPtr;
using usptest::args;
using usptest::elementAt;
namespace ParamId = USP::ParamId;

// The tree has one pattern with two segments of two actions each, so every level below the root
// can be selected. The tests share one pattern of steps: edit() opens a tree with an optional
// selection, apply() runs a command by its name, undo() takes it back, and takeReports() hands
// over the error texts gathered since it was last called.
class IdentityCommandTest : public usptest::EditorFixture {
protected:
    // Undo must be on before the first command runs, as nearly every test checks the record a
    // command leaves behind.
    IdentityCommandTest() { editor->enableUndoRedo(true); }

    ElementPtr tree = usptest::makeUniformTree(1, 2, 2);
    // Both pointers are looked up in the tree, so they must stay declared after it: members are
    // initialised in the order of declaration.
    AElement* pattern = elementAt(tree, 0);
    AElement* segment = elementAt(tree, 0, 0);
};

TEST_F(IdentityCommandTest, IdTakesTheLow16BitsOnCombinationsAndPatternsOnly)
{
    pattern->setObjectId(12);
    edit(tree, pattern);
    // 70000 is 65536 + 4464, so the stored id is 4464. The command still succeeds: an id that is
    // too large is cut, not refused.
    ASSERT_TRUE(apply("set element id", args().with("NewId", 70000)));
    EXPECT_EQ(pattern->getObjectId(), 4464);
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(pattern->getObjectId(), 12);

    for (AElement* element : {static_cast<AElement*>(segment), elementAt(tree, 0, 0, 0)}) {
        select(element);
        EXPECT_FALSE(apply("set element id", args().with("NewId", 1)));
    }
    // One report for each of the two refused elements, the segment and the action. They are taken
    // once after the loop, so the vector holds the same text twice.
    EXPECT_EQ(takeReports(), std::vector<std::string>(2, "error 4 -1 CECsetElementId::apply()"));
}

TEST_F(IdentityCommandTest, TitleChangesAndRestoresButNotOnAnAction)
{
    edit(tree);
    // No NewTitle is given, so the command falls back to its default text instead of failing. With
    // no element named in edit(), the title lands on the root.
    ASSERT_TRUE(apply("set element title"));
    std::string title;
    tree->getTitle(title);
    EXPECT_EQ(title, "(default element title)");
    ASSERT_TRUE(editor->undo(false));
    tree->getTitle(title);
    EXPECT_EQ(title, "");
    // The action is refused even though a valid title is passed, so error 4 comes from the kind of
    // element and not from the argument.
    select(elementAt(tree, 0, 0, 1));
    EXPECT_FALSE(apply("set element title", args().with("NewTitle", "x")));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 4 -1 CECsetElementTitle::apply()"});
}

TEST_F(IdentityCommandTest, AddPropertyReplacesTheOwnPropertyAndUndoPutsTheOldOneBack)
{
    // Both parameters have the same id but are different objects. The checks below compare
    // addresses, which tells a restored original from a mere copy with the same value.
    const PARI::ParameterPtr old = usptest::setProperty(*pattern, ParamId::SEW_MAX_SPEED, std::int32_t{500});
    const PARI::ParameterPtr added = usptest::makeParameter(ParamId::SEW_MAX_SPEED, std::int32_t{800});
    edit(tree, pattern);
    // An empty property: false, and nothing is reported.
    EXPECT_FALSE(apply("add property"));
    EXPECT_TRUE(takeReports().empty());

    ASSERT_TRUE(apply("add property", args().with("SelectedProperty", added)));
    // The element holds the very parameter that was passed in, so a later change to that object
    // would show in the element too.
    EXPECT_EQ(pattern->getProperty(ParamId::SEW_MAX_SPEED).get(), added.get());
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(pattern->getProperty(ParamId::SEW_MAX_SPEED).get(), old.get());

    // A property the element did not hold goes again with undo.
    const PARI::ParameterPtr tension = usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 0.3f);
    ASSERT_TRUE(apply("add property", args().with("SelectedProperty", tension)));
    ASSERT_TRUE(editor->undo(false));
    EXPECT_FALSE(pattern->hasProperty(ParamId::SEW_THREAD_TENSION));
}

TEST_F(IdentityCommandTest, RemovePropertyOfAnAbsentIdSucceedsAndAnEmptyOneIsError5)
{
    const PARI::ParameterPtr own = usptest::setProperty(*segment, ParamId::SEW_BREAK_AT_END, std::int32_t{2});
    // The thread tension is set on the parent pattern only. The second half of the test needs an
    // id that the segment lacks but its parent has.
    usptest::setProperty(*pattern, ParamId::SEW_THREAD_TENSION, 0.7f);
    edit(tree, segment);
    ASSERT_TRUE(apply("remove property", args().with("SelectedProperty", own)));
    EXPECT_FALSE(segment->hasProperty(ParamId::SEW_BREAK_AT_END));
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(segment->getProperty(ParamId::SEW_BREAK_AT_END).get(), own.get());

    // The parent's property is not the segment's own: nothing to remove, and undo changes
    // nothing.
    const PARI::ParameterPtr inherited = usptest::makeParameter(ParamId::SEW_THREAD_TENSION, 0.1f);
    ASSERT_TRUE(apply("remove property", args().with("SelectedProperty", inherited)));
    // A removal that finds nothing still leaves an undo record. Its OldProperty is null, which
    // marks that there is nothing to put back.
    EXPECT_TRUE(editor->getUndoRedoManager().getUndoList().back()->getArgument("OldProperty")->getProperty().isNull());
    EXPECT_TRUE(pattern->hasProperty(ParamId::SEW_THREAD_TENSION));
    ASSERT_TRUE(editor->undo(false));
    // Undo must not give the segment the 0.1 that was passed as an argument. The pattern still
    // holds this id, so the false result also shows that hasProperty() looks at the element alone.
    EXPECT_FALSE(segment->hasProperty(ParamId::SEW_THREAD_TENSION));

    EXPECT_FALSE(apply("remove property"));
    EXPECT_EQ(takeReports(),
              std::vector<std::string>{"error 5 -1 CECremoveProperty::apply()  pSelectedProperty.isNull()"});
}

TEST_F(IdentityCommandTest, ReferenceSlotsAreSetRemovedAndRestoredWithTheSameOperand)
{
    const OperandPtr first = usptest::fixed(1.0);
    const OperandPtr second = usptest::fixed(2.0);
    edit(tree, segment);
    ASSERT_TRUE(apply("add reference", args().with("ReferenceName", "Offset X").with("NewReference", first)));
    // The slot is already filled, so this call records the first operand as the old one. That
    // record is what makes the undo below possible.
    ASSERT_TRUE(apply("add reference", args().with("ReferenceName", "Offset X").with("NewReference", second)));
    EXPECT_EQ(segment->getRefOffX().get(), second.get());
    // Only the second add is taken back. The first operand stays in the slot and is the one
    // removed next.
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(segment->getRefOffX().get(), first.get());

    ASSERT_TRUE(apply("remove reference", args().with("ReferenceName", "Offset X")));
    EXPECT_TRUE(segment->getRefOffX().isNull());
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(segment->getRefOffX().get(), first.get());

    // Added where the slot was empty: undo cannot take it back (error 5) and it stays.
    ASSERT_TRUE(apply("add reference", args().with("ReferenceName", "Extent X").with("NewReference", second)));
    EXPECT_FALSE(editor->undo(false));
    EXPECT_EQ(segment->getRefExtX().get(), second.get());
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 pOldReference.isNull()"});
}

TEST_F(IdentityCommandTest, PropertyReferencesAreKeyedByTheParameterTheyReferTo)
{
    // The fixture's tree has a single pattern. This one has two with a segment each, so that the
    // reference can lead from one pattern into the other.
    const ElementPtr two = usptest::makeUniformTree(2, 1, 2);
    AElement* source = elementAt(two, 1, 0);
    AElement* target = elementAt(two, 0, 0);
    usptest::setProperty(*source, ParamId::SEW_MAX_SPEED, std::int32_t{700});
    USP::CElementPointer pointer(two.get(), false);
    // Pattern 1, segment 0, and -1 for no action: the operand refers to the segment that source
    // points to.
    pointer.pointTo(1, 0, -1);
    const OperandPtr reference(new USP::CPropertyOperation(pointer, ParamId::SEW_MAX_SPEED));
    // The parameter found here becomes the key of the reference, so the test makes no sense if the
    // operand does not resolve.
    ASSERT_FALSE(reference->getParameter().isNull());
    edit(two, target);

    // The name is not the key: the parameter the operand refers to is.
    ASSERT_TRUE(apply("add reference", args().with("ReferenceName", "any name").with("NewReference", reference)));
    EXPECT_EQ(target->getRefProperty(ParamId::SEW_MAX_SPEED).get(), reference.get());
    // Nothing was stored under this key before, so there is no old operand to return to. The
    // reference stays, and the removal below relies on that.
    EXPECT_FALSE(editor->undo(false));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 pOldReference.isNull()"});

    // Removing has no operand to take the key from, so here the name does count: it must be the
    // name of the parameter.
    ASSERT_TRUE(apply("remove reference", args().with("ReferenceName", "SEW_MAX_SPEED")));
    EXPECT_TRUE(target->getRefProperty(ParamId::SEW_MAX_SPEED).isNull());
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(target->getRefProperty(ParamId::SEW_MAX_SPEED).get(), reference.get());
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(IdentityCommandTest, ReferenceFailuresReportTheirTexts)
{
    edit(tree, segment);
    // A null report stands for the one text that ends in the segment's title path, which is known
    // only at run time and is put together in the loop.
    struct Case {
        const char* command;
        usptest::Args arguments;
        const char* report;
    };
    std::string path;
    segment->buildTitlePath(path);
    // The first case names a valid slot but passes no operand. The second names a parameter, which
    // calls for a property operation, and passes a fixed value instead.
    const Case cases[] = {
        {"add reference", args().with("ReferenceName", "Extent Y"), nullptr},
        {"add reference", args().with("ReferenceName", "SEW_MAX_SPEED").with("NewReference", usptest::fixed(1.0)),
         "error 5 -1 pNewReference->getOperationType() != USP::eProperty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_FALSE(apply(c.command, c.arguments));
        const std::string expected =
            c.report == nullptr ? "error 5 -1 CECaddReference::setReference()   " + path : c.report;
        EXPECT_EQ(takeReports(), std::vector<std::string>{expected});
    }
    // A property name the segment holds no reference of: an empty record, whose undo is error 5.
    ASSERT_TRUE(apply("remove reference", args().with("ReferenceName", "SEW_MAX_SPEED")));
    // apply() accepts this name as well. The failure shows only when the record is undone.
    ASSERT_TRUE(apply("remove reference", args().with("ReferenceName", "NO_SUCH_PARAMETER")));
    EXPECT_FALSE(editor->undo(false));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 CECremoveReference::restoreReference()"});
    // Not a segment: error 4.
    select(pattern);
    // Offset X is a valid slot name, as an earlier test shows, so the refusal is due to the
    // selected pattern alone.
    EXPECT_FALSE(apply("remove reference", args().with("ReferenceName", "Offset X")));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 4 -1 CECremoveReference::apply() --> ! canApply()"});
}

} // namespace
