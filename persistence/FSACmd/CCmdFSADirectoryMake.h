#pragma once
// Script command that creates the folder "Path" (a machine path) through the file-access
// factory; its parent must exist. Fails without a factory, when the folder exists already or
// cannot be made, and for a path that leaves the machine root (which the factory refuses with an
// Error trace).
// Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace FSACmd {

class CCmdFSADirectoryMake : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSADirectoryMake";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFSADirectoryMake() = default;

    const char* getName() const override { return kClassName; }
    // "Path": a text, mandatory.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_path;
};

} // namespace FSACmd
