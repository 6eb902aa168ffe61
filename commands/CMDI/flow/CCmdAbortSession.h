#pragma once
// Ends the whole run as failed: it asks its session to abort, and the session's owner (the
// executer) terminates every running command, this one included. It never reports an outcome
// of its own. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

namespace CMDI {

class CCmdAbortSession : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdAbortSession";
    static void registerClass();

    CCmdAbortSession();
    ~CCmdAbortSession() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace CMDI
