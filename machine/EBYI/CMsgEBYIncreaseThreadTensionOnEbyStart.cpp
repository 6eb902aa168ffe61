/*
 * Defines a signal whose arrival is its whole content, so serialize is empty.
 */
#include "machine/EBYI/CMsgEBYIncreaseThreadTensionOnEbyStart.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYIncreaseThreadTensionOnEbyStart, 8)

void CMsgEBYIncreaseThreadTensionOnEbyStart::serialize(SERI::ISerContext&) {}

} // namespace EBYI
