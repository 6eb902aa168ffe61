#include "stitch_processor/USP/COperandFactory.h"

#include "stitch_processor/USP/CBiggerOperation.h"
#include "stitch_processor/USP/CBiggerOrEqualOperation.h"
#include "stitch_processor/USP/CConditionalOperation.h"
#include "stitch_processor/USP/CConstantOperation.h"
#include "stitch_processor/USP/CControlLink.h"
#include "stitch_processor/USP/CDifferenceOperation.h"
#include "stitch_processor/USP/CDivisionOperation.h"
#include "stitch_processor/USP/CElementPointer.h"
#include "stitch_processor/USP/CEqualOperation.h"
#include "stitch_processor/USP/CHeightOfOperation.h"
#include "stitch_processor/USP/CMachineControlLink.h"
#include "stitch_processor/USP/CNegativeOperation.h"
#include "stitch_processor/USP/CProductOperation.h"
#include "stitch_processor/USP/CPropertyOperation.h"
#include "stitch_processor/USP/CReferencingOperation.h"
#include "stitch_processor/USP/CSmallerOperation.h"
#include "stitch_processor/USP/CSmallerOrEqualOperation.h"
#include "stitch_processor/USP/CSumOperation.h"
#include "stitch_processor/USP/CWidthOfOperation.h"

#include <cstring>

namespace USP {

namespace {

template <class T>
IOperand* makeOperand()
{
    return new T;
}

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
    if (typeName == nullptr) {
        return nullptr;
    }
    if (std::strcmp(typeName, "ElementPointer") == 0) {
        return std::make_unique<CElementPointer>();
    }
    for (const SOperandKind& kind : kOperandKinds) {
        if (std::strcmp(typeName, kind.typeName) != 0) {
            continue;
        }
        IOperand* operand = kind.make();
        operand->setOperandFactory(this);
        if (auto* machineLink = dynamic_cast<CMachineControlLink*>(operand)) {
            machineLink->setMachineDefaultFactory(getMachineDefaultFactory());
        }
        return std::unique_ptr<SERI::IComplexType>(operand);
    }
    return nullptr;
}

} // namespace USP
