/*
 * Defines a message with two independent lists of times, each serialised as a collection under its
 * own name.
 */
#include "machine/EBYI/CMsgEBYEmbroideryTimes.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYEmbroideryTimes, 8)

void CMsgEBYEmbroideryTimes::serialize(SERI::ISerContext& context)
{
    {
        // The wrapper gets the member's address, so it works on the message's own vector.
        SERI::CSimpleCollection<std::vector<double>> values("DesignLayerTimes", &m_designLayerTimes);
        context.addCollection(values);
    }
    {
        SERI::CSimpleCollection<std::vector<double>> values("DraftLayerTimes", &m_draftLayerTimes);
        context.addCollection(values);
    }
}

} // namespace EBYI
