/*
 * Defines the message class and serialises the folder first, then the log file name.
 */
#include "messaging/TCS/CMsgTCSWriteLogToFile.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace TCS {

MSGI_DEFINE_MESSAGE(CMsgTCSWriteLogToFile, 8)

void CMsgTCSWriteLogToFile::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FilePrefix", m_filePrefix);
    SERI::addSimple(context, "FileName", m_fileName);
}

} // namespace TCS
