// The edit-command framework: typed arguments, the command's argument map and context, clones
// and the factory's registry of the 17 commands.
#include "stitch_processor/USP/editing/AEditCommand.h"

#include "stitch_processor/USP/editing/CArgument.h"
#include "stitch_processor/USP/editing/CECaddElement.h"
#include "stitch_processor/USP/editing/CEditCommandFactory.h"
#include "stitch_processor/USP/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using USP::ArgumentPtr;
using USP::CArgument;
using USP::EditCommandPtr;
using USP::ElementPtr;

// The overload chosen by the constructor fixes the kind. The string literal is the delicate case:
// in C++ a character pointer converts to bool in preference to std::string, so the type check also
// shows that "text" doesn't end up as a bool.
TEST(CArgument, EachKindHoldsItsValueUnderItsCodeAndTheOthersStayEmpty)
{
    const ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    USP::CElementVector vector;
    vector.append(tree.get());
    const PARI::ParameterPtr property = usptest::makeParameter(1, std::int32_t{5});
    const USP::OperandPtr operand = usptest::fixed(2.5);
    struct Case {
        ArgumentPtr argument;
        std::uint32_t type;
    };
    const Case cases[] = {
        {new CArgument("b", true), CArgument::eBool},
        {new CArgument("d", 1.5), CArgument::eDouble},
        {new CArgument("i", std::int32_t{-7}), CArgument::eInteger},
        {new CArgument("s", "text"), CArgument::eString},
        {new CArgument("e", tree), CArgument::eElement},
        {new CArgument("v", vector), CArgument::eElementVector},
        {new CArgument("r", operand), CArgument::eReference},
        {new CArgument("p", property), CArgument::eProperty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument->getName());
        EXPECT_EQ(c.argument->getType(), c.type);
        // The pointer in the table is the sole holder, so wrapping a new argument takes exactly
        // one reference.
        EXPECT_EQ(c.argument->getRefCount(), 1);
    }
    EXPECT_TRUE(cases[0].argument->getBool());
    EXPECT_EQ(cases[1].argument->getDouble(), 1.5);
    EXPECT_EQ(cases[2].argument->getInteger(), -7);
    EXPECT_EQ(cases[3].argument->getString(), "text");
    EXPECT_EQ(cases[4].argument->getElement().get(), tree.get());
    EXPECT_EQ(cases[5].argument->getElementVector().at(0), tree.get());
    EXPECT_EQ(cases[6].argument->getReference().get(), operand.get());
    EXPECT_EQ(cases[7].argument->getProperty().get(), property.get());
    // The copied vector is the argument's own.
    vector.clear();
    EXPECT_EQ(cases[5].argument->getElementVector().size(), 1);
    // A null element is a legal value for an element argument: reading it gives a null pointer and
    // doesn't stop.
    EXPECT_TRUE(CArgument("empty", ElementPtr()).getElement().isNull());
}

// Accessors don't convert between kinds, so the string "2.0" isn't parsed as a number. The empty
// pattern accepts whatever text the stop writes.
TEST(CArgumentDeathTest, ATypedAccessorOfAnotherKindStops)
{
    EXPECT_DEATH(CArgument("X", "2.0").getDouble(), "");
    EXPECT_DEATH(CArgument("X", 2.0).getString(), "");
}

TEST(AEditCommand, ArgumentsReplaceByNameAndSetArgumentsKeepsOnlyKnownNames)
{
    USP::CECaddElement command;
    EXPECT_EQ(command.getArguments().size(), 4u);
    // X is already among the four arguments, so this replaces its value and the count stays at
    // four. The null argument after it is ignored.
    command.addArgument(ArgumentPtr(new CArgument("X", 3.0)));
    command.addArgument(ArgumentPtr());
    EXPECT_EQ(command.getArguments().size(), 4u);
    EXPECT_EQ(command.getArgument("X")->getDouble(), 3.0);

    // The given map is merged into the present arguments: Y is taken, Unknown is dropped because
    // the command has no such argument, X keeps the 3.0 set before and Position its default of -1.
    command.setArguments(usptest::args().with("Y", 4.0).with("Unknown", 1.0));
    EXPECT_FALSE(command.hasArgument("Unknown"));
    EXPECT_EQ(command.getArgument("Y")->getDouble(), 4.0);
    EXPECT_EQ(command.getArgument("X")->getDouble(), 3.0);
    EXPECT_EQ(command.getArgument("Position")->getInteger(), -1);
    EXPECT_TRUE(command.getArgument("Missing").isNull());
    // Without a context: no combination and an empty selection, never a null.
    EXPECT_TRUE(command.getCombination().isNull());
    EXPECT_TRUE(command.getSelection().isEmpty());
}

// A clone is a fresh command for the same context. X goes back from 9.0 to 0.0 and Position from 3
// to -1, while the combination and the selection are carried over, so arguments meant for the
// clone have to be set on it after cloning.
TEST(AEditCommand, AClonesArgumentsAreTheDefaultsWithTheContextOnly)
{
    const ElementPtr tree = usptest::makeUniformTree(1, 1, 1);
    USP::CElementVector selection;
    selection.append(tree.get());
    USP::CECaddElement command;
    command.setContext(tree, selection);
    command.setArguments(usptest::args().with("X", 9.0).with("Position", std::int32_t{3}));
    const EditCommandPtr copy = command.clone();
    EXPECT_EQ(copy->getName(), "add element");
    EXPECT_EQ(copy->getArgument("X")->getDouble(), 0.0);
    EXPECT_EQ(copy->getArgument("Position")->getInteger(), -1);
    EXPECT_EQ(copy->getCombination().get(), tree.get());
    EXPECT_EQ(copy->getSelection().at(0), tree.get());
    EXPECT_EQ(copy->getArguments().size(), command.getArguments().size());
}

TEST(CEditCommandFactory, CreatesTheSeventeenCommandsByNameAndNothingElse)
{
    USP::CEditCommandFactory* factory = USP::CEditCommandFactory::getInstance();
    const char* const names[] = {
        "reset",
        "add element",
        "remove element",
        "transfer element",
        "reverse element",
        "select element",
        "select indexed element",
        "track selection",
        "track feed selection",
        "rotate selection",
        "mirror selection",
        "add property",
        "remove property",
        "add reference",
        "remove reference",
        "set element title",
        "set element id",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const EditCommandPtr first = factory->createCommand(name);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first->getName(), name);
        // A fresh command each time, with the context arguments but no context.
        EXPECT_NE(first.get(), factory->createCommand(name).get());
        EXPECT_TRUE(first->hasArgument("Combination"));
        EXPECT_TRUE(first->getCombination().isNull());
        EXPECT_TRUE(first->getSelection().isEmpty());
    }
    EXPECT_TRUE(factory->createCommand("undo").isNull());
    // Names are matched with their case: "reset" is known, "Reset" is not.
    EXPECT_TRUE(factory->createCommand("Reset").isNull());
    EXPECT_FALSE(factory->registerCommand(EditCommandPtr()));
    // A command whose name is already registered is refused, as is a null one, so a registration
    // can't replace an existing command.
    EXPECT_FALSE(factory->registerCommand(EditCommandPtr(new USP::CECaddElement)));
    // Drops the singleton, so that a later test starts from a newly built registry.
    USP::CEditCommandFactory::destroyInstance();
}

class EditFrameworkWithEditor : public usptest::EditorFixture {};

// An argument of the wrong kind makes the command fail with a report before it changes the tree,
// whereas reading it through the typed accessor would stop the process.
TEST_F(EditFrameworkWithEditor, AnArgumentOfAnotherKindFailsTheCheckedPrecondition)
{
    const ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    edit(tree, usptest::elementAt(tree, 0, 0));
    EXPECT_FALSE(apply("add element", usptest::args().with("X", "X")));
    // A single report is expected, so selecting the element beforehand must have reported nothing.
    // Taking the reports also empties the log, which the last check relies on.
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 4 -1 CECaddElement::apply()"});
    // The selected element still has the two children it was built with, so nothing was added.
    EXPECT_EQ(usptest::elementAt(tree, 0, 0)->getChildCount(), 2);
    EXPECT_FALSE(apply("no such command"));
    // An unknown command name also gives false, but without any report, so the caller learns of it
    // from the result alone.
    EXPECT_TRUE(takeReports().empty());
}

} // namespace
