/*
 * Carries a catalog reader, the source of the combination, and the index to insert after. The
 * index is stored as given, so its range is for the receiver to judge.
 */
#include "messaging/MSBI/CMsgSewLoadAndInsertCombination.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewLoadAndInsertCombination::CMsgSewLoadAndInsertCombination(
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader, std::int32_t insertAfterIndex)
    : m_insertAfterIndex(insertAfterIndex), m_catalogReader(catalogReader)
{
}

void CMsgSewLoadAndInsertCombination::accept(IMsgHandler& handler) const
{
    handler.onMsgSewLoadAndInsertCombination(*this);
}

BTI::ITypedWriter& CMsgSewLoadAndInsertCombination::writeDetails(BTI::ITypedWriter& writer) const
{
    // Only the index is written; the catalog reader does not show in the details.
    return writer.writeCString("InsertAfterIndex: ").writeLong(m_insertAfterIndex);
}

} // namespace MSBI
