/*
 * Defines the answer message and serialises the box id, then the result code, each by name.
 */
#include "ui/UICI/CMsgUICMessageBoxResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UICI {

MSGI_DEFINE_MESSAGE(CMsgUICMessageBoxResult, 8)

void CMsgUICMessageBoxResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "BoxId", m_boxId);
    SERI::addSimple(context, "Result", m_result);
}

} // namespace UICI
