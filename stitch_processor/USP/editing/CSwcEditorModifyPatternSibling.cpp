#include "stitch_processor/USP/editing/CSwcEditorModifyPatternSibling.h"

#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

namespace {

constexpr std::int32_t kSiblingTemp = PARI::CParameter::eTemporaryLayer;

// The pattern's value of the id: its operand's parameter, without operand its own property;
// TEMP with fall-through. False without a value.
bool siblingValue(const ElementPtr& pattern, std::uint16_t id, PARI::VariantConstPtr& value)
{
    PARI::ParameterPtr parameter;
    if (const OperandPtr operand = pattern->getControlInput(id); !operand.isNull()) {
        parameter = operand->getParameter();
    } else {
        parameter = pattern->getProperty(id);
    }
    if (!PARI::CParameter::hasValue(parameter, kSiblingTemp, true)) {
        return false;
    }
    value = parameter->getValue(kSiblingTemp, true);
    return true;
}

} // namespace

CSwcEditorModifyPatternSibling::CSwcEditorModifyPatternSibling(CSwcCombinationSupplier* supplier,
                                                               IStitchManager* stitchManager)
    : CSwcEditor(supplier, stitchManager)
{
}

CSwcEditorModifyPatternSibling::~CSwcEditorModifyPatternSibling() = default;

bool CSwcEditorModifyPatternSibling::execute()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " =========>  CSwcEditorModifyPatternSibling::execute()  aufgerufen  *******");
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "USP::CSwcEditorModifyPatternSibling::execute()");
    if (elementTreeEditor() == nullptr || processor() == nullptr) {
        return false;
    }
    const ElementPtr combination = treeCombination();
    TCSI_ASSERT_AT(!combination.isNull(), 55);
    bool ok = true;
    for (std::int32_t number = 0; number < combination->getChildCount(); ++number) {
        const ElementPtr pattern = getPattern(combination, number);
        bool mirrored = false;
        std::int32_t index = -1;
        if (!pattern.isNull()) {
            PARI::VariantConstPtr value;
            if (siblingValue(pattern, ParamId::SEW_PATTERN_MIRROR_VERTICAL, value)) {
                mirrored = value->getBool();
            }
            if (siblingValue(pattern, ParamId::SEW_PATTERN_SIBLING_INDEX, value)) {
                index = value->getLong();
            }
        }
        if (index < 0) {
            continue;
        }
        if (mirrored) {
            pattern->mirrorVertical(0.0, 0.0, false, false);
        }
        {
            TCSI::CScopedTimeTrace insertion(
                g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                "USP::CSwcEditorModifyPatternSibling::execute()     in einem Pattern adressiertes Segment einfuegen");
            ok = insertSiblingSegment(number, index) && ok;
        }
        if (mirrored) {
            pattern->mirrorVertical(0.0, 0.0, false, false);
        }
    }
    return ok;
}

bool CSwcEditorModifyPatternSibling::insertSiblingSegment(std::int32_t, std::int32_t)
{
    return false;
}

} // namespace USP

// NOTE 1: which segment of which sibling pattern the index addresses, and where in the pattern it
// would go, is not settled; an insertion that guessed would change stored combinations in a way
// no reader expects. The step therefore reports false and leaves the pattern as it is.
