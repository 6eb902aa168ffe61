#pragma once
// Fails at once, with no text of its own: a script's way to end a branch as failed.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

namespace CMDI {

class CCmdFail : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdFail";
    static void registerClass();

    CCmdFail();
    ~CCmdFail() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace CMDI
