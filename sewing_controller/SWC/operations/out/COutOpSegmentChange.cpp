/*
 * Writes the segment-change flag into the processor's control links and then lets the base class
 * handle the report. The scope handlers choose the flag, writeSegmentChange() spreads it over the
 * pattern level and its segments, and writeAt() performs one write after checking that the link
 * exists at that address.
 */
#include "sewing_controller/SWC/operations/out/COutOpSegmentChange.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

namespace SWC {

void COutOpSegmentChange::writeAt(bool aValue, std::int32_t aPattern, std::int32_t aSegment, bool aSingle)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    const std::string name = swcparam::nameOf(outid::kSewSegmentChange);
    const PARI::ParameterConstPtr link =
        processor != nullptr ? processor->getControlInput(outid::kSewSegmentChange, aPattern, aSegment, -1)
                             : PARI::ParameterConstPtr();
    // A missing processor ends here too, because the link is then null; past this check the
    // processor pointer can be used. The trace is a warning for a single requested segment and
    // mere information during a sweep.
    if (link.isNull()) {
        g_trace.line(aSingle ? TCSI::kTraceWarning : TCSI::kTraceInfo,
                     "Parameter " + name + " not supported by ControlLink");
        return;
    }
    TCSI_ASSERT(link->getId() == outid::kSewSegmentChange);
    USPI::SElementAddress address;
    address.pattern = aPattern;
    address.segment = aSegment;
    const PARI::ParameterConstPtr flag(
        new PARI::CParameter(outid::kSewSegmentChange, PARI::VariantPtr(new PARI::CVariant(aValue))));
    // The flag goes to the temporary layer. A refused write is only traced, so a sweep continues
    // with the next segment.
    if (!processor->setControlLinkValue(flag, &address, true, true, false, PARI::CParameter::eTemporaryLayer)) {
        g_trace.line(TCSI::kTraceWarning, "setControlLinkValue( " + name + " )  failed  ControlLink returned false");
    }
}

void COutOpSegmentChange::writeSegmentChange(bool aValue, std::int32_t aSegment)
{
    const std::int32_t pattern = CSWCHelper::getPatternIndex();
    if (aSegment >= 0) {
        writeAt(aValue, pattern, aSegment, true);
        return;
    }
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    // A count left at -1 is taken as one segment, so segment 0 is still tried. A count of 0 stays
    // 0 and leaves only the pattern-level write.
    if (segments < 0) {
        segments = 1;
    }
    writeAt(aValue, pattern, -1, false);
    for (std::int32_t segment = 0; segment < segments; ++segment) {
        writeAt(aValue, pattern, segment, false);
    }
}

void COutOpSegmentChange::onCLChangeScope(std::int32_t aId)
{
    writeSegmentChange(false, -1);
    COutOperation::onCLChangeScope(aId);
}

void COutOpSegmentChange::onCLEnterScope(std::int32_t aId)
{
    bool flag = false;
    const PARI::ParameterConstPtr mode = readControlLink(outid::kSewLengthControlMode);
    if (!mode.isNull()) {
        TCSI_ASSERT(mode->getId() == outid::kSewLengthControlMode);
    }
    if (swcparam::hasValue(mode)) {
        const std::int32_t replayMode = swcparam::valueOf(mode)->getLong();
        if (replayMode == 1 || replayMode == 3 || replayMode == 7) {
            // One condition is enough, and presence of the links is tested, not their values. In
            // mode 3 with the manual link present, the flag is true only if one of the other three
            // links exists.
            flag = readControlLink(outid::kSewManualIsActive).isNull() ||
                   !readControlLink(outid::kSewMmCounterIsActive).isNull() ||
                   !readControlLink(outid::kSewLmsIsActive).isNull() ||
                   !readControlLink(outid::kSewStitchCounterIsActive).isNull();
        }
    }
    writeSegmentChange(flag, -1);
    COutOperation::onCLEnterScope(aId);
}

} // namespace SWC
