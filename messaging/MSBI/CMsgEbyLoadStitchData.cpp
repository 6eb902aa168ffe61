/*
 * Carries a catalog reader and a catalog node to a handler; accept picks the handler operation by
 * the message's own class, so receivers need no cast.
 */
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEbyLoadStitchData::CMsgEbyLoadStitchData(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader,
                                             const MMU::CRcPtr<PCC::CCatalogNode>& catalogNode)
    : m_catalogNode(catalogNode), m_catalogReader(catalogReader)
{
}

void CMsgEbyLoadStitchData::accept(IMsgHandler& handler) const
{
    handler.onMsgEbyLoadStitchData(*this);
}

} // namespace MSBI
