/*
 * Defines a message without fields, so its serialize has nothing to stream.
 */
#include "io/PDCI/CMsgPDCCalibrationDone.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace PDCI {

MSGI_DEFINE_MESSAGE(CMsgPDCCalibrationDone, 12)

void CMsgPDCCalibrationDone::serialize(SERI::ISerContext&) {}

} // namespace PDCI
