#include "io/IOPI/points/IDigitalInput.h"

#include "messaging/TCSI/assertionFailed.h"

namespace IOPI {

void IDigitalInput::reserved()
{
    TCSI_ASSERT(false);
}

} // namespace IOPI
