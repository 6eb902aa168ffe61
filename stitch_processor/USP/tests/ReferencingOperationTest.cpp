/*
 * Exercises operations that take their value from a constant, from a linked operand or from an
 * element of the tree. The element-based ones hold a position in numbers, which leads to an
 * element only once setOwnerElement has supplied a root. The tests therefore build a tree,
 * construct the operation, set its owner and read it, and then remove a pattern and have the
 * numbers worked out again from the element found. Positions are compared as text, and outputs are
 * preset to a recognisable value to show that a failed call leaves them alone.
 */
#include "stitch_processor/USP/operands/CConstantOperation.h"

#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/operands/CHeightOfOperation.h"
#include "stitch_processor/USP/operands/CLinkingOperation.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "stitch_processor/USP/operands/CReferencingOperation.h"
#include "stitch_processor/USP/operands/CWidthOfOperation.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using USP::CElementPointer;
using USP::OperandPtr;

// A level left at -1 is not addressed: positionAt(2) means a whole pattern, positionAt(2, 1) a
// segment in it. The combination number comes out as 0.
CElementPointer positionAt(std::int32_t pattern, std::int32_t segment = -1, std::int32_t action = -1)
{
    CElementPointer position;
    position.pointTo(pattern, segment, action);
    return position;
}

// The order is combination, pattern, segment, action, so positionAt(2, 1) reads "0,2,1,-1" and a
// pointer that addresses nothing reads "-1,-1,-1,-1".
std::string pointerNumbers(const CElementPointer& pointer)
{
    return std::to_string(pointer.getCombinationNumber()) + "," + std::to_string(pointer.getPatternNumber()) + "," +
           std::to_string(pointer.getSegmentNumber()) + "," + std::to_string(pointer.getActionNumber());
}

TEST(LeafOperation, EachClassKeepsItsNameCodeCountAndDescription)
{
    const usptest::OperandIdentity cases[] = {
        {new USP::CConstantOperation, "ConstantOperation", 1, 0, "returns a constant value"},
        {new USP::CLinkingOperation, "LinkingOperation", 4, 1, "returns the value of another linked operand"},
        {new USP::CReferencingOperation, "ReferencingOperation", 7, 0,
         "does not return any value. this is neede to have parameter-links between elements"},
        {new USP::CPropertyOperation, "PropertyOperation", 8, 0, "returns the value of a property of an element"},
        {new USP::CHeightOfOperation, "HeightOfOperation", 13, 0,
         "returns the height of the referenced element, i.e. the y-extent."},
        {new USP::CWidthOfOperation, "WidthOfOperation", 14, 0,
         "returns the width of the referenced element, i.e. the x-range. this is always positive!"},
    };
    for (const usptest::OperandIdentity& c : cases) {
        usptest::expectIdentity(c);
        // Each type number from 1 to 25 is refused, also by the linking operation, although its
        // operand count is 1.
        for (std::int32_t type = 1; type <= 25; ++type) {
            EXPECT_FALSE(c.operation->canAcceptOperandType(type)) << c.name << ' ' << type;
        }
    }
}

TEST(LeafOperation, ConstantReadsBackItsValueExactlyInEveryForm)
{
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        // The value is -5/32, which binary floating point holds exactly, so the comparison needs
        // no tolerance. The reading object starts without this value, so it can only come from the
        // stored form.
        USP::CConstantOperation written(-0.15625);
        const std::string stored = form.write(written);
        USP::CConstantOperation read;
        EXPECT_EQ(form.read(stored, read), SERI::kStreamGood);
        EXPECT_EQ(read.getConstant(), -0.15625);
    }
}

TEST(LeafOperation, LinkingFollowsItsLinkedOperandAndItsCopySharesIt)
{
    auto* constant = new USP::CConstantOperation(2.5);
    OperandPtr linked(constant);
    OperandPtr link(new USP::CLinkingOperation(linked));
    OperandPtr copy = link->makeDeepCopy();
    // Changed after the copy was made. The copy then gives 7.0 and not 2.5, so even a deep copy of
    // a link refers to the same operand. The plain pointer stays usable because linked still holds
    // the operand.
    constant->setConstant(7.0);

    double value = 0.0;
    ASSERT_TRUE(copy->getValue(&value));
    EXPECT_EQ(value, 7.0);
    EXPECT_TRUE(copy->isValid());

    // A link to nothing may be built and asked: it reports failure, is not valid and leaves the
    // caller's -1 in place.
    OperandPtr empty(new USP::CLinkingOperation(OperandPtr()));
    value = -1.0;
    EXPECT_FALSE(empty->getValue(&value));
    EXPECT_EQ(value, -1.0);
    EXPECT_FALSE(empty->isValid());
    // A link to an operand without a value has none either.
    OperandPtr toNoValue(new USP::CLinkingOperation(OperandPtr(new usptest::CNoValue)));
    EXPECT_FALSE(toNoValue->getValue(&value));
}

TEST(ReferencingOperation, AdjustsItsPositionOnlyForAnInsertedPatternAtOrBeforeItsOwner)
{
    struct Case {
        const char* what;
        CElementPointer pointer;
        CElementPointer positionA;
        CElementPointer positionB;
        bool insert;
        const char* expected;
    };
    // In the row where A and B are both pattern 2, the pointer 4,1,2 becomes 2,1,2: it takes A's
    // pattern number without the + 1 and keeps its own segment and action. The last three rows
    // change nothing, because B at pattern 3 lies behind A at 2, B names a segment, or A names no
    // pattern.
    const Case cases[] = {
        // Takes A's pattern + 1 and A's segment and action numbers, losing its own: the editor's
        // insertion and removal of patterns rely on that.
        {"pattern before, insert", positionAt(2, 1), positionAt(2, 5, 3), positionAt(0), true, "0,3,5,3"},
        {"pattern before, no insert", positionAt(2, 1), positionAt(2, 5, 3), positionAt(0), false, "0,2,1,-1"},
        {"same pattern keeps own numbers", positionAt(4, 1, 2), positionAt(2, 5), positionAt(2), true, "0,2,1,2"},
        {"pattern after", positionAt(2, 1), positionAt(2), positionAt(3), true, "0,2,1,-1"},
        {"B is a segment", positionAt(2, 1), positionAt(2), positionAt(0, 1), true, "0,2,1,-1"},
        {"A without pattern", positionAt(2, 1), CElementPointer(), positionAt(0), true, "0,2,1,-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The adjustment changes the operation's pointer in place, so each row needs an operation
        // of its own.
        USP::CReferencingOperation operation(c.pointer);
        operation.adjustElementPointer(c.positionA, c.positionB, c.insert);
        EXPECT_EQ(pointerNumbers(operation.getElementPointer()), c.expected);
    }
}

TEST(ReferencingOperation, ReportsAMoveOnlyOfItsOwnPatternOrSegment)
{
    struct Case {
        const char* what;
        CElementPointer pointer;
        CElementPointer oldPosition;
        CElementPointer newPosition;
        bool moved;
    };
    // The old position decides what is compared. If it names a segment, pattern and segment must
    // both match the pointer, and the segment number must change: going from 2,1 to 3,1 is not
    // reported. If it names only a pattern, the pattern number alone must match.
    const Case cases[] = {
        {"own segment moves", positionAt(2, 1), positionAt(2, 1), positionAt(2, 4), true},
        {"another segment moves", positionAt(2, 3), positionAt(2, 1), positionAt(2, 4), false},
        {"segment keeps its number", positionAt(2, 1), positionAt(2, 1), positionAt(3, 1), false},
        {"own pattern moves", positionAt(2, 1), positionAt(2), positionAt(5), true},
        {"another pattern moves", positionAt(1, 1), positionAt(2), positionAt(5), false},
        {"an action moves", positionAt(2, 1, 0), positionAt(2, 1, 0), positionAt(2, 1, 3), false},
        {"nothing addressed", positionAt(2, 1), CElementPointer(), positionAt(2, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        USP::CReferencingOperation operation(c.pointer);
        // The preset 9,9,9 shows that the result is written only when a move is reported. It is
        // then the new position as given: for the own pattern moving from 2 to 5 it is
        // "0,5,-1,-1", without the pointer's segment 1.
        CElementPointer result = positionAt(9, 9, 9);
        EXPECT_EQ(operation.getReferenceAfterMove(c.oldPosition, c.newPosition, result), c.moved);
        EXPECT_EQ(pointerNumbers(result), c.moved ? pointerNumbers(c.newPosition) : "0,9,9,9");
    }
}

TEST(ReferencingOperation, ResolvesBelowItsOwnersRootAndRenumbersAfterAMove)
{
    USP::ElementPtr tree = usptest::makeUniformTree(2, 2, 1);
    USP::AElement* target = usptest::elementAt(tree, 1, 1);
    USP::CReferencingOperation operation(positionAt(1, 1));
    EXPECT_FALSE(operation.isValid()) << "no root yet";
    EXPECT_EQ(operation.getResolvedElement(), nullptr);

    // The owner is a segment in the other pattern. The position counts from the root above the
    // owner, not from the owner itself, so 1,1 still finds the target.
    operation.setOwnerElement(USP::ElementPtr(usptest::elementAt(tree, 0, 0)));
    EXPECT_TRUE(operation.isValid());
    EXPECT_EQ(operation.getElement().get(), target);
    EXPECT_EQ(operation.getResolvedElement(), target);
    double value = 0.0;
    // Valid but without a value: this operation only refers to an element, so isValid must not be
    // taken as a promise that getValue succeeds.
    EXPECT_FALSE(operation.getValue(&value));

    // With pattern 0 gone, the target's pattern moves from number 1 to 0. Renumbering starts at
    // the element already resolved and reads its present place, turning 1,1 into 0,1. The old
    // numbers could not be looked up any more, as only one pattern is left.
    tree->removeChild(usptest::elementAt(tree, 0));
    EXPECT_TRUE(operation.resolveReverseReferenceInformation());
    EXPECT_EQ(pointerNumbers(operation.getElementPointer()), "0,0,1,-1");
    EXPECT_EQ(operation.getElement().get(), target);

    // Taking the owner away clears everything at once: the resolved element, the root and the
    // position numbers. Setting an owner again later would not bring the old position back.
    operation.setOwnerElement(USP::ElementPtr());
    EXPECT_EQ(operation.getResolvedElement(), nullptr);
    EXPECT_EQ(operation.getElementPointer().getRoot(), nullptr);
    EXPECT_EQ(pointerNumbers(operation.getElementPointer()), "-1,-1,-1,-1");
    // Without a resolved element renumbering fails (with a warning).
    EXPECT_FALSE(operation.resolveReverseReferenceInformation());
}

TEST(PropertyOperation, GivesTheReferencedPropertyAndKeepsItsIdThroughMoves)
{
    constexpr std::uint16_t kId = 300;
    USP::ElementPtr tree = usptest::makeUniformTree(2, 1, 1);
    USP::AElement* target = usptest::elementAt(tree, 1, 0);
    usptest::setProperty(*target, kId, 2.5f);

    USP::CPropertyOperation property(positionAt(1, 0), kId);
    double value = 0.0;
    EXPECT_FALSE(property.getValue(&value)) << "no root yet";
    // Here the owner is the root of the tree itself. Before this call the position and id are
    // known, but there is no tree in which to look them up.
    property.setOwnerElement(tree);
    ASSERT_TRUE(property.getValue(&value));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(property.isValid());
    EXPECT_FALSE(property.getResolvedParameter().isNull());

    // A copy resolves on its own and carries the id.
    OperandPtr copy = property.makeDeepCopy();
    ASSERT_TRUE(copy->getValue(&value));
    EXPECT_EQ(value, 2.5);

    // The target moves from pattern 1 to pattern 0. Only the position may change; the parameter id
    // has to survive the renumbering.
    tree->removeChild(usptest::elementAt(tree, 0));
    EXPECT_TRUE(property.resolveReverseReferenceInformation());
    EXPECT_EQ(pointerNumbers(property.getElementPointer()), "0,0,0,-1");
    EXPECT_EQ(property.getParameterId(), kId);

    // An element without that property gives no value.
    USP::CPropertyOperation missing(positionAt(0, 0), kId + 1);
    // After the removal, 0,0 is the element that was 1,0. It exists and holds id 300, so the
    // failure comes from id 301 alone.
    missing.setOwnerElement(tree);
    EXPECT_FALSE(missing.getValue(&value));
    EXPECT_FALSE(missing.isValid());
}

TEST(PropertyOperation, StoresPositionAndIdAndForgetsTheIdWhenItNeverResolved)
{
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        // Neither object gets an owner: position and id are stored as plain numbers and need no
        // tree to be written or read.
        USP::CPropertyOperation written(positionAt(3, 1, 2), 417);
        USP::CPropertyOperation read;
        EXPECT_EQ(form.read(form.write(written), read), SERI::kStreamGood);
        EXPECT_EQ(pointerNumbers(read.getElementPointer()), "0,3,1,2");
        EXPECT_EQ(read.getParameterId(), 417);

        // Read without an element tree, it never resolved: renumbering drops the id.
        EXPECT_FALSE(read.resolveReverseReferenceInformation());
        // A failed renumbering is not without effect: the id 417 becomes -1. The operation must
        // have resolved its element before it is renumbered, as in the test above, where the id is
        // kept.
        EXPECT_EQ(read.getParameterId(), -1);
    }
}

TEST(ReferencingOperation, WidthAndHeightGiveNoValueWithoutAReferencedElement)
{
    // The position 0,0 is well formed, but no owner is set, so there is no element to measure.
    OperandPtr operations[] = {new USP::CWidthOfOperation(positionAt(0, 0)),
                               new USP::CHeightOfOperation(positionAt(0, 0))};
    for (const OperandPtr& operation : operations) {
        SCOPED_TRACE(operation->getName());
        double value = -1.0;
        EXPECT_FALSE(operation->getValue(&value));
        EXPECT_EQ(value, -1.0);
        EXPECT_FALSE(operation->isValid());
        // The copy keeps the position even though it has never been resolved.
        EXPECT_EQ(pointerNumbers(operation->makeDeepCopy()->getElementPointer()), "0,0,0,-1");
    }
}

} // namespace
