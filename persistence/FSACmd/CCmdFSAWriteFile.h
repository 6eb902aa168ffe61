#pragma once
// Script command that writes the bytes of "Data" (the low 8 bits of each element) into the file
// "Path" (a machine path) through the file-access factory: on the internal storage when "Flash"
// is true, else on medium 1; "Truncate" false updates an existing file from its start and keeps
// what is not overwritten. Fails without a factory, when the file cannot be opened (a path that
// leaves the machine root included, which the factory refuses with an Error trace) and when a
// write fails or writes fewer bytes than it was given (traced as an Error).
// Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FSACmd {

class CCmdFSAWriteFile : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAWriteFile";
    // The bytes are written in pieces of this size.
    static constexpr std::uint32_t kBufferSize = 4096;
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFSAWriteFile() = default;

    const char* getName() const override { return kClassName; }
    // "Path" (text), "Flash" (boolean), "Data" (a collection of unsigned whole numbers), then the
    // optional "Truncate" (boolean, true when left out).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_path;
    bool m_flash = true;
    std::vector<std::uint32_t> m_data;
    bool m_truncate = true;
};

} // namespace FSACmd
