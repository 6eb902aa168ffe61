/*
 * Defines the message that lets a start go ahead; its empty serialize matches its lack of
 * attributes.
 */
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSImmediatelyBeforeStartOk, 8)

void CMsgUMSImmediatelyBeforeStartOk::serialize(SERI::ISerContext&) {}

} // namespace UMSI
