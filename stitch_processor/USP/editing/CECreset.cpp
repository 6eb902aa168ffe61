/*
 * Supplies the combination for the editor to hold. A given one is only checked for its type, while
 * a null one is replaced by a minimal tree built here. Either way the result ends up in
 * "NewCombination", which the editor reads after a successful apply().
 */
#include "stitch_processor/USP/editing/CECreset.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/IElementFactory.h"

namespace USP {

namespace {

constexpr const char* kResetInfo = "CECreset::apply()";

} // namespace

CECreset::CECreset() : AEditCommand("reset")
{
    // "Owner" is declared and never read.
    record("Owner", ElementPtr());
    record("NewCombination", ElementPtr());
}

bool CECreset::checkState()
{
    return true;
}

bool CECreset::undo()
{
    return true;
}

bool CECreset::apply()
{
    TCSI_ASSERT(m_elementFactory != nullptr);
    if (!hasArgument("NewCombination")) {
        reportError(kErrorInvalidArguments, kResetInfo);
        return false;
    }
    ElementPtr combination = getArgument("NewCombination")->getElement();
    if (combination.isNull()) {
        combination = m_elementFactory->createCombination();
        const ElementPtr pattern = m_elementFactory->createPattern();
        const ElementPtr segment = m_elementFactory->createSegment();
        // The counts are compared before linking, while the local pointers should be the sole
        // holders.
        TCSI_ASSERT(combination->getRefCount() == 1 && pattern->getRefCount() == 1 && segment->getRefCount() == 1);
        combination->addChild(pattern);
        pattern->addChild(segment);
    }
    if (combination.isNull() || combination->getType() != AElement::eCombination) {
        reportError(kErrorInvalidArguments, kResetInfo);
        return false;
    }
    // Writing the result back under the input's name lets the caller find it in one place, whether
    // built or given.
    record("NewCombination", combination);
    return true;
}

} // namespace USP
