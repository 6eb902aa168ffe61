/*
 * Works out the final destination name first and then copies in a single call, whose result
 * decides the command's outcome.
 */
#include "commands/CMDI/flow/CCmdCopyFile.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CUtilities.h"

namespace CMDI {

void CCmdCopyFile::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdCopyFile>);
}

CCmdCopyFile::CCmdCopyFile() = default;

CCmdCopyFile::~CCmdCopyFile() = default;

void CCmdCopyFile::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SourcePath", m_sourcePath);
    SERI::addSimple(context, "DestinationPath", m_destinationPath);
    SERI::addOptional(context, "BackupNr", m_backupNr, 0);
}

std::string CCmdCopyFile::numberedPath(const std::string& path, std::int32_t backupNr)
{
    // Zero, the default, and negative numbers mean no numbering, and the path is used unchanged.
    if (backupNr <= 0) {
        return path;
    }
    const std::string number = std::to_string(backupNr);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return path + number;
    }
    // The second substr keeps the dot: "a.b.txt" with 12 is joined from "a.b", "12" and ".txt" to
    // "a.b12.txt".
    return path.substr(0, dot) + number + path.substr(dot);
}

void CCmdCopyFile::doExecute()
{
    const std::string destination = numberedPath(m_destinationPath, m_backupNr);
    if (!SERI::CUtilities::copyMachineFile(m_sourcePath, destination)) {
        // The text names the numbered destination, which can differ from the path in the script.
        notifyFailed("Failed to copy from " + m_sourcePath + " to " + destination);
        return;
    }
    notifySuccessful();
}

} // namespace CMDI
