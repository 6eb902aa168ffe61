#include "machine/EBYI/CMsgEBYStitchData.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYStitchData, 8)

// The stitch records stay in the process. A message that holds stitch data writes, for a unit
// that is played outside the process (the message gateway forwards the module's messages to the
// PC), what the unit needs to stitch each colour to its end: the stitch count and each layer
// record's last stitch (a layer starts after the one before, the first at 0). A message built by
// class name holds none and declares nothing, so that reading never makes stitch data.
void CMsgEBYStitchData::serialize(SERI::ISerContext& context)
{
    if (m_stitches.get() == nullptr) {
        return;
    }
    const CEBYStitches& stitches = *m_stitches;
    std::int32_t count = stitches.getStitchCount();
    std::vector<std::int32_t> lasts;
    lasts.reserve(static_cast<std::size_t>(stitches.getLayerInfoCount()));
    for (std::int32_t i = 0; i < stitches.getLayerInfoCount(); ++i) {
        lasts.push_back(stitches.getLayerInfo(i).getLastStitch());
    }
    SERI::addSimple(context, "StitchCount", count);
    SERI::CSimpleCollection<std::vector<std::int32_t>> last("LayerLastStitches", &lasts);
    context.addCollection(last);
}

} // namespace EBYI
