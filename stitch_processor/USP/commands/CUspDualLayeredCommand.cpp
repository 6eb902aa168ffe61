/*
 * Builds, copies and destroys reference-counted stitch commands. A new command passes its feeds
 * and type through checks, while a clone takes over the source's current values as they are.
 * Either way the object starts with a count of zero, and the returned pointer takes the first
 * reference. The release that brings the count back to zero deletes the object.
 */
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cmath>

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CUspDualLayeredCommand, 40)

namespace {

constexpr double kFeedLimit = 1000.0;

// A feed outside the machine's reach (or not a number) is replaced by 0.0, with a Warning.
double checkedFeed(double feed, const char* what)
{
    // Both limits are allowed: 1000.0 is kept, whereas 1000.5 is replaced by 0.0 and not clamped
    // to the limit.
    if (!std::isnan(feed) && feed >= -kFeedLimit && feed <= kFeedLimit) {
        return feed;
    }
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryProcessing,
                       "CUspDualLayeredCommand::CUspDualLayeredCommand(...)   ", what, " = ", feed,
                       "   =======> wird auf 0.0 gesetzt.");
    }
    return 0.0;
}

} // namespace

// The nominal needle position starts equal to needleX; the two can differ later through their
// setters. Neither needle value is range-checked.
CUspDualLayeredCommand::CUspDualLayeredCommand(std::int32_t type, double needleX, double relativeNeedleX,
                                               double fabricFeedY, double fabricFeedX)
    : m_needleX(needleX), m_fabricFeedX(checkedFeed(fabricFeedX, "myFabricFeedX")),
      m_fabricFeedY(checkedFeed(fabricFeedY, "myFabricFeedY")), m_nominalNeedleX(needleX), m_commandType(type),
      m_relativeNeedleX(relativeNeedleX)
{
    if (type < 1 || type > kMaxCommandType) {
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, " invalid CommandType = ", type);
        }
        TCSI::assertionFailed(__FILE__, __LINE__);
    }
}

// The count is left out on purpose: the copy has no owners yet, whatever the source's count is.
CUspDualLayeredCommand::CUspDualLayeredCommand(const CUspDualLayeredCommand& source, CopyTag)
    : m_needleX(source.getNeedleX()), m_breakAtEnd(source.getBreakAtEnd()), m_fabricFeedX(source.getFabricFeedX()),
      m_fabricFeedY(source.getFabricFeedY()), m_breakAtEndPending(source.isBreakAtEndPending()),
      m_spareFlag(source.m_spareFlag), m_nominalNeedleX(source.getNominalNeedleX()),
      m_optionalValue(source.getOptionalValue()), m_commandType(source.getCommandType()),
      m_relativeNeedleX(source.getRelativeNeedleX())
{
}

CUspDualLayeredCommand::~CUspDualLayeredCommand()
{
    TCSI_ASSERT(m_refCount == 0);
}

USPI::DualLayeredCommandPtr CUspDualLayeredCommand::create(std::int32_t type, double needleX, double relativeNeedleX,
                                                           double fabricFeedY, double fabricFeedX)
{
    return USPI::DualLayeredCommandPtr(
        new CUspDualLayeredCommand(type, needleX, relativeNeedleX, fabricFeedY, fabricFeedX));
}

void CUspDualLayeredCommand::addRef()
{
    // One thread only; a wrap would let the next release destroy a command still in use.
    ++m_refCount;
    // The 16-bit count would go from 65535 to 0 here.
    TCSI_ASSERT(m_refCount != 0);
}

void CUspDualLayeredCommand::release()
{
    // Checked before the decrement, since releasing at 0 would wrap to 65535 and the delete would
    // not be reached.
    TCSI_ASSERT(m_refCount != 0);
    if (--m_refCount == 0) {
        // No member may be touched after this point.
        delete this;
    }
}

USPI::DualLayeredCommandPtr CUspDualLayeredCommand::clone() const
{
    return USPI::DualLayeredCommandPtr(new CUspDualLayeredCommand(*this, CopyTag{}));
}

} // namespace USP
