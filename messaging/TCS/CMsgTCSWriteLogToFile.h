#pragma once
// Asks the log-to-file controller to write the pending lines of one log file (or of every log
// file, when the file name is empty) into text files of that name in the folder. Scripts and the
// PC link build it by class name.
#include "messaging/MSGI/MsgClass.h"

#include <string>
#include <utility>

namespace TCS {

class CMsgTCSWriteLogToFile : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgTCSWriteLogToFile, onMsgTCSWriteLogToFile)

    CMsgTCSWriteLogToFile() = default;
    // In the order of the sender's send: the folder, then the log file name.
    CMsgTCSWriteLogToFile(std::string filePrefix, std::string fileName)
        : m_filePrefix(std::move(filePrefix)), m_fileName(std::move(fileName))
    {
    }

    const std::string& getFilePrefix() const { return m_filePrefix; }
    const std::string& getFileName() const { return m_fileName; }

private:
    std::string m_filePrefix;
    std::string m_fileName;
};

} // namespace TCS
