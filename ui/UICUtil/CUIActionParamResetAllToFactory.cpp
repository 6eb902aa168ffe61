/*
 * Sends a reset request for the current scope and, for two exact scope values, a second message on
 * the bus.
 */
#include "ui/UICUtil/CUIActionParamResetAllToFactory.h"

#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICUtil {

namespace {

// The scopes that hold the sewing settings.
constexpr std::int32_t kResetSewingScope = 8;
constexpr std::int32_t kResetGeneralAndSewingScope = 12;

} // namespace

void CUIActionParamResetAllToFactory::execute(float)
{
    send(m_scope);
    // Whole values are compared, not bits: scope 24 contains flag 8 but sends no stitch reset.
    if (m_scope == kResetSewingScope || m_scope == kResetGeneralAndSewingScope) {
        sendBusMsg(new MSBI::CMsgSewResetStitchSettings(MSBI::CMsgSewResetStitchSettings::eTemporary, 1));
    }
}

} // namespace UICUtil
