#include "messaging/MSBI/CMsgSewResetStitchSettings.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgSewResetStitchSettings::CMsgSewResetStitchSettings(std::int32_t layer, std::int32_t value)
    : m_layer(layer), m_value(value)
{
}

void CMsgSewResetStitchSettings::accept(IMsgHandler& handler) const
{
    handler.onMsgSewResetStitchSettings(*this);
}

BTI::ITypedWriter& CMsgSewResetStitchSettings::writeDetails(BTI::ITypedWriter& writer) const
{
    static constexpr const char* kNames[] = {"DEFAULT", "USER", "TEMP"};
    const bool known = m_layer >= eDefault && m_layer <= eTemporary;
    return writer.writeCString("Layer: ").writeCString(known ? kNames[m_layer] : "invalid layer!");
}

} // namespace MSBI
