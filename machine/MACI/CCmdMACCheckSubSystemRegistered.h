#pragma once
// Succeeds when a subsystem of the name "Name" has registered with the system manager (the exact
// name), fails otherwise. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace MACI {

class CCmdMACCheckSubSystemRegistered : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckSubSystemRegistered";
    static void registerClass();

    const char* getName() const override { return kClassName; }
    // "Name": string.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_name;
};

} // namespace MACI
