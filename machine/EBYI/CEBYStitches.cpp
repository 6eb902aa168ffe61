/*
 * Stores stitches and layer records in two vectors and works out which layer a stitch belongs to.
 * The stitch's own byte answers for low layer numbers; for the rest the ranges in the layer
 * records are searched, so those have to be added before the question is asked.
 */
#include "machine/EBYI/CEBYStitches.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "machine/EBYI/EbyiTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstddef>

namespace EBYI {

CEBYStitches::CEBYStitches(std::int32_t expectedStitchCount)
{
    // A negative count cast to size_t would become a huge reservation. The count is no limit:
    // further stitches still fit.
    if (expectedStitchCount > 0) {
        m_stitches.reserve(static_cast<std::size_t>(expectedStitchCount));
    }
}

const CEBYStitch& CEBYStitches::getStitch(std::int32_t index) const
{
    if (index < 0 || index >= getStitchCount()) {
        TCSI::CTraceObservable& observable = g_trace;
        if (observable.isEnabled(TCSI::kTraceFatalError)) {
            observable.line(TCSI::kTraceFatalError, "index ", index, " exceeds stitch-count of ",
                            static_cast<std::int32_t>(getStitchCount()));
        }
        TCSI_ASSERT_AT(false, 100);
    }
    return m_stitches[static_cast<std::size_t>(index)];
}

const CEBYLayerInfo& CEBYStitches::getLayerInfo(std::int32_t index) const
{
    TCSI_ASSERT_AT(index >= 0 && index < getLayerInfoCount(), 59);
    return m_layers[static_cast<std::size_t>(index)];
}

std::int32_t CEBYStitches::getLayerOfStitch(std::int32_t index) const
{
    const std::int32_t layer = getStitch(index).getLayer();
    if (layer < CEBYStitch::kLayerSaturated) {
        return layer;
    }
    // Layers below 255 are named by the byte itself, so the search can skip them. For stitch 9000
    // with byte 255, a record 255 covering 8000 to 8999 is passed over and a record 256 covering
    // 9000 to 9500 returns 256.
    std::int32_t position = CEBYStitch::kLayerSaturated;
    for (; position < getLayerInfoCount(); ++position) {
        const CEBYLayerInfo& info = m_layers[static_cast<std::size_t>(position)];
        if (info.getFirstStitch() <= index && info.getLastStitch() >= index) {
            return position;
        }
    }
    return position;
}

void CEBYStitches::addRef()
{
    OSSI::incrementCounter(&m_refCount);
}

void CEBYStitches::release()
{
    // The decision uses the returned count, as the member must not be read once another thread may
    // have deleted the object.
    if (OSSI::decrementCounter(&m_refCount) == 0) {
        delete this;
    }
}

} // namespace EBYI
