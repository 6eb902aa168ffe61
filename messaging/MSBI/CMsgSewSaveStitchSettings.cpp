#include "messaging/MSBI/CMsgSewSaveStitchSettings.h"

#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewSaveStitchSettings::CMsgSewSaveStitchSettings() = default;

void CMsgSewSaveStitchSettings::accept(IMsgHandler& handler) const
{
    handler.onMsgSewSaveStitchSettings(*this);
}

} // namespace MSBI
