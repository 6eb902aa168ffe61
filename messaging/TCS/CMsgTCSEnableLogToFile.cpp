/*
 * Defines the message class and serialises its single flag under the name "Enable".
 */
#include "messaging/TCS/CMsgTCSEnableLogToFile.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TCS {

MSGI_DEFINE_MESSAGE(CMsgTCSEnableLogToFile, 8)

void CMsgTCSEnableLogToFile::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Enable", m_enable);
}

} // namespace TCS
