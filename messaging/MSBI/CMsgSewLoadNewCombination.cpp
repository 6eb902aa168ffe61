#include "messaging/MSBI/CMsgSewLoadNewCombination.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewLoadNewCombination::CMsgSewLoadNewCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader)
    : m_catalogReader(catalogReader)
{
}

void CMsgSewLoadNewCombination::accept(IMsgHandler& handler) const
{
    handler.onMsgSewLoadNewCombination(*this);
}

} // namespace MSBI
