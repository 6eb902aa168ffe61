/*
 * Gives the answer its script form, Result before Id; a form lacking Result is expected to be
 * rejected.
 */
#include "machine/ASLI/CMsgASLSewResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace ASLI {

MSGI_DEFINE_MESSAGE(CMsgASLSewResult, 8)

void CMsgASLSewResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Result", m_result);
    SERI::addSimple(context, "Id", m_id);
}

} // namespace ASLI
