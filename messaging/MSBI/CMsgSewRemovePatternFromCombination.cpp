#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewRemovePatternFromCombination::CMsgSewRemovePatternFromCombination(std::int32_t patternIndex)
    : m_patternIndex(patternIndex)
{
}

void CMsgSewRemovePatternFromCombination::accept(IMsgHandler& handler) const
{
    handler.onMsgSewRemovePatternFromCombination(*this);
}

BTI::ITypedWriter& CMsgSewRemovePatternFromCombination::writeDetails(BTI::ITypedWriter& writer) const
{
    return writer.writeCString("PatternIndex: ").writeLong(m_patternIndex);
}

} // namespace MSBI
