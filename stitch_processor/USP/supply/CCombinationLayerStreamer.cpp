/*
 * Streams a combination's items as separate parameter sets, held in one vector in item order.
 * readFrom refills that vector and writeTo sends it out again, with a CLayerItemStreamer doing the
 * work for each item. getSet gives access to the sets in between.
 */
#include "stitch_processor/USP/supply/CCombinationLayerStreamer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "stitch_processor/USP/supply/CLayerItemStreamer.h"

namespace USP {

CCombinationLayerStreamer::CCombinationLayerStreamer(std::uint16_t droppedId)
    : SERI::ICollectionAttribute("Properties", 0), m_droppedId(droppedId)
{
}

CCombinationLayerStreamer::~CCombinationLayerStreamer() = default;

// The returned pointer stays owned by the streamer and is valid until the next readFrom or the
// streamer's end.
const PARI::CRwParamSet* CCombinationLayerStreamer::getSet(std::int32_t index) const
{
    if (index < 0 || index >= getSetCount()) {
        return nullptr;
    }
    return m_sets[static_cast<std::size_t>(index)].get();
}

SERI::IInputStreamer& CCombinationLayerStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    m_sets.clear();
    std::int32_t read = 0;
    for (; read < getCount() && streamer.isGood(); ++read) {
        auto set = std::make_unique<PARI::CRwParamSet>();
        CLayerItemStreamer item(*set, PARI::CParameter::eDefaultLayer);
        // Moving the pointer leaves the set at its address, so item still refers to it. If the
        // third item fails, three sets are kept but read is 2.
        m_sets.push_back(std::move(set));
        streamer.streamCollection(item);
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
    }
    endRead(read, "CCombinationLayerStreamer");
    return streamer;
}

SERI::IOutputStreamer& CCombinationLayerStreamer::writeTo(SERI::IOutputStreamer& streamer)
{
    TCSI_ASSERT(getCount() == getSetCount());
    for (const std::unique_ptr<PARI::CRwParamSet>& set : m_sets) {
        TCSI_ASSERT(set != nullptr);
        // This changes the kept set itself, so getSet no longer shows the id afterwards.
        set->removeParameter(m_droppedId);
        CLayerItemStreamer item(*set, PARI::CParameter::eDefaultLayer);
        streamer.streamCollection(item);
    }
    return streamer;
}

} // namespace USP
