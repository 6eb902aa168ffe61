#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSImmediatelyBeforeStartFailed, 8)

void CMsgUMSImmediatelyBeforeStartFailed::serialize(SERI::ISerContext&) {}

} // namespace UMSI
