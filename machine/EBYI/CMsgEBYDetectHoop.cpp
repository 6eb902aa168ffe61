/*
 * Defines the detection request, a bare signal without attributes to serialise.
 */
#include "machine/EBYI/CMsgEBYDetectHoop.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYDetectHoop, 8)

void CMsgEBYDetectHoop::serialize(SERI::ISerContext&) {}

} // namespace EBYI
