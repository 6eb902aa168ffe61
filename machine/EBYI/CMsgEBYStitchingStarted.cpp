/*
 * Defines a message without attributes: serialize adds nothing to the context.
 */
#include "machine/EBYI/CMsgEBYStitchingStarted.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYStitchingStarted, 8)

void CMsgEBYStitchingStarted::serialize(SERI::ISerContext&) {}

} // namespace EBYI
