#pragma once
// Copies the file "SourcePath" to "DestinationPath", both machine paths ("V:\...", "PC_CARD\...",
// or relative to the working folder) that the file-access layer confines to the machine root.
// A "BackupNr" above 0 goes into the destination's name before its last dot (record.txt with 3:
// record3.txt; a name without a dot gets it at the end). A copy that fails, a refused path or a
// short read or write among the causes, is traced and fails the command.
// Thread: as every command; the copy runs on the session's thread.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <string>

namespace CMDI {

class CCmdCopyFile : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdCopyFile";
    static void registerClass();

    CCmdCopyFile();
    ~CCmdCopyFile() override;

    const char* getName() const override { return kClassName; }
    // "SourcePath": text; "DestinationPath": text; "BackupNr": whole number, optional, default 0.
    void serialize(SERI::ISerContext& context) override;

    // The destination with the backup number in its name.
    static std::string numberedPath(const std::string& path, std::int32_t backupNr);

protected:
    void doExecute() override;

private:
    std::string m_sourcePath;
    std::string m_destinationPath;
    std::int32_t m_backupNr = 0;
};

} // namespace CMDI
