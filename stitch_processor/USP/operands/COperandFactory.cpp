/*
 * Turns a type name into a new, default-made object. The element pointer is handled apart, since
 * it gets no factory; other names are searched in a table that pairs each name with a creating
 * function, and the operand found is then connected to this factory and, where it applies, to the
 * machine default factory. An unknown name gives null, which the caller has to expect.
 */
#include "stitch_processor/USP/operands/COperandFactory.h"

#include "stitch_processor/USP/operands/CBiggerOperation.h"
#include "stitch_processor/USP/operands/CBiggerOrEqualOperation.h"
#include "stitch_processor/USP/operands/CConditionalOperation.h"
#include "stitch_processor/USP/operands/CConstantOperation.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/operands/CDifferenceOperation.h"
#include "stitch_processor/USP/operands/CDivisionOperation.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/CEqualOperation.h"
#include "stitch_processor/USP/operands/CHeightOfOperation.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/operands/CNegativeOperation.h"
#include "stitch_processor/USP/operands/CProductOperation.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "stitch_processor/USP/operands/CReferencingOperation.h"
#include "stitch_processor/USP/operands/CSmallerOperation.h"
#include "stitch_processor/USP/operands/CSmallerOrEqualOperation.h"
#include "stitch_processor/USP/operands/CSumOperation.h"
#include "stitch_processor/USP/operands/CWidthOfOperation.h"

#include <cstring>

namespace USP {

namespace {

// Gives all operand types a creating function of the same signature, so that the table can hold
// plain function pointers. The caller owns the object returned.
template <class T>
IOperand* makeOperand()
{
    return new T;
}

// One row of the table. The type name has to match what the operand calls itself, as
// "NegativeOperation" matches CNegativeOperation::getName(); an operand type without a row cannot
// be created here.
struct SOperandKind {
    const char* typeName;
    IOperand* (*make)();
};

// Searched in this order; the first equal name wins.
constexpr SOperandKind kOperandKinds[] = {
    {"ConstantOperation", &makeOperand<CConstantOperation>},
    {"ControlOperation", &makeOperand<CControlLink>},
    {"MachineControlOperation", &makeOperand<CMachineControlLink>},
    {"ReferencingOperation", &makeOperand<CReferencingOperation>},
    {"PropertyOperation", &makeOperand<CPropertyOperation>},
    {"HeightOfOperation", &makeOperand<CHeightOfOperation>},
    {"WidthOfOperation", &makeOperand<CWidthOfOperation>},
    {"SumOperation", &makeOperand<CSumOperation>},
    {"DifferenceOperation", &makeOperand<CDifferenceOperation>},
    {"ProductOperation", &makeOperand<CProductOperation>},
    {"DivisionOperation", &makeOperand<CDivisionOperation>},
    {"NegativeOperation", &makeOperand<CNegativeOperation>},
    {"ConditionalOperation", &makeOperand<CConditionalOperation>},
    {"BiggerOrEqualOperation", &makeOperand<CBiggerOrEqualOperation>},
    {"BiggerOperation", &makeOperand<CBiggerOperation>},
    {"EqualOperation", &makeOperand<CEqualOperation>},
    {"SmallerOperation", &makeOperand<CSmallerOperation>},
    {"SmallerOrEqualOperation", &makeOperand<CSmallerOrEqualOperation>},
};

} // namespace

std::unique_ptr<SERI::IComplexType> COperandFactory::create(const char* typeName)
{
    // Checked first, because strcmp must not be given a null pointer.
    if (typeName == nullptr) {
        return nullptr;
    }
    if (std::strcmp(typeName, "ElementPointer") == 0) {
        return std::make_unique<CElementPointer>();
    }
    for (const SOperandKind& kind : kOperandKinds) {
        // Whole names are compared, so "BiggerOperation" is not mistaken for
        // "BiggerOrEqualOperation", wherever the two stand in the table.
        if (std::strcmp(typeName, kind.typeName) != 0) {
            continue;
        }
        IOperand* operand = kind.make();
        operand->setOperandFactory(this);
        // The cast picks out the machine variant only; a plain control link gives null here and
        // goes without the machine default factory.
        if (auto* machineLink = dynamic_cast<CMachineControlLink*>(operand)) {
            machineLink->setMachineDefaultFactory(getMachineDefaultFactory());
        }
        // The caller becomes the owner. No reference is counted here, so a holder that releases
        // its operands later must first take one, as COperandMap::readFrom does.
        return std::unique_ptr<SERI::IComplexType>(operand);
    }
    return nullptr;
}

} // namespace USP
