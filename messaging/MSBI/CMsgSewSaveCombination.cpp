#include "messaging/MSBI/CMsgSewSaveCombination.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewSaveCombination::CMsgSewSaveCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogWriter>& catalogWriter)
    : m_catalogWriter(catalogWriter)
{
}

void CMsgSewSaveCombination::accept(IMsgHandler& handler) const
{
    handler.onMsgSewSaveCombination(*this);
}

} // namespace MSBI
