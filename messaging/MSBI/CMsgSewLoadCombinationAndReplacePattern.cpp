/*
 * Carries a catalog reader, the source of the combination, and the index of the pattern it
 * replaces. Unlike the insert message, whose index marks a pattern that stays, this index marks
 * the one to go.
 */
#include "messaging/MSBI/CMsgSewLoadCombinationAndReplacePattern.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewLoadCombinationAndReplacePattern::CMsgSewLoadCombinationAndReplacePattern(
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader, std::int32_t replaceIndex)
    : m_catalogReader(catalogReader), m_replaceIndex(replaceIndex)
{
}

void CMsgSewLoadCombinationAndReplacePattern::accept(IMsgHandler& handler) const
{
    handler.onMsgSewLoadCombinationAndReplacePattern(*this);
}

BTI::ITypedWriter& CMsgSewLoadCombinationAndReplacePattern::writeDetails(BTI::ITypedWriter& writer) const
{
    // The label tells this index from the insert message's; the reader is left out here too.
    return writer.writeCString("ReplaceIndex: ").writeLong(m_replaceIndex);
}

} // namespace MSBI
