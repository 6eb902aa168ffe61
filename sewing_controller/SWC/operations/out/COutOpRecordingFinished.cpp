/*
 * Reacts to a report of the recording-finished flag: the flag is read and traced, and when it is
 * true the current length-control mode is looked up in a table of recording and replay pairs and
 * replaced by its replay mode. The base class handles the report in either case, after the mode
 * has been switched.
 */
#include "sewing_controller/SWC/operations/out/COutOpRecordingFinished.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <string>

namespace SWC {

namespace {

// A recording mode and the replay that follows it, with the trace of the switch.
struct SRecordingReplay {
    std::int32_t recording;
    std::int32_t replay;
    const char* text;
};

// Each recording value occurs once, so the search, which does not stop at a hit, writes at most
// once. A mode outside the first column, such as 3, is left alone.
constexpr SRecordingReplay kRecordingReplays[] = {
    {2, 3, " set PARI::SEW_LENGTH_CONTROL_MODE  ------>  STITCH_COUNTER_REPLAY"},
    {5, 1, " set PARI::SEW_LENGTH_CONTROL_MODE  ------>  LMS_REPLAY"},
    {6, 7, " set PARI::SEW_LENGTH_CONTROL_MODE  ------>  MM_COUNTER_REPLAY"},
};

} // namespace

void COutOpRecordingFinished::onSOChangeValue(std::int32_t aId)
{
    const PARI::ParameterConstPtr finished = readStateOutput(aId);
    TCSI_ASSERT(!finished.isNull());
    // A flag without a value counts as not finished.
    const bool done = swcparam::hasValue(finished) && swcparam::valueOf(finished)->getBool();
    g_trace.line(TCSI::kTraceInfo, "COutOpRecordingFinished::onSOChangeValue( " +
                                       swcparam::nameOf(static_cast<std::uint16_t>(aId)) + " = " +
                                       (done ? "true" : "false") + " )");
    if (done) {
        const PARI::ParameterConstPtr mode = readControlLink(outid::kSewLengthControlMode);
        if (!mode.isNull()) {
            TCSI_ASSERT(mode->getId() == outid::kSewLengthControlMode);
            // A mode without a value becomes 0, which matches no table row, so nothing is written.
            const std::int32_t value = swcparam::hasValue(mode) ? swcparam::valueOf(mode)->getLong() : 0;
            g_trace.line(TCSI::kTraceInfo, "PARI::SEW_LENGTH_CONTROL_MODE  == " + std::to_string(value));
            for (const SRecordingReplay& switchOver : kRecordingReplays) {
                if (switchOver.recording == value) {
                    g_trace.line(TCSI::kTraceInfo, switchOver.text);
                    setControlLinkValue(PARI::ParameterConstPtr(new PARI::CParameter(
                        outid::kSewLengthControlMode, PARI::VariantPtr(new PARI::CVariant(switchOver.replay)))));
                }
            }
        }
    }
    COutOperation::onSOChangeValue(aId);
}

} // namespace SWC
