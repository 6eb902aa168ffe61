#include "machine/EBYI/CMsgEBYStitchData.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYStitchData, 8)

// The stitch data are no attribute: they stay in the process.
void CMsgEBYStitchData::serialize(SERI::ISerContext&) {}

} // namespace EBYI
