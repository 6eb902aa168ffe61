#pragma once
// Script command that tests the connection of the exchangeable medium: it succeeds when a
// medium-exchange manager is registered, has a medium, and the medium's loop-back test answers
// true, and fails in every other case. This system has no such manager, so it always fails.
// No attributes. Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

namespace EMFI {

class CCmdEMFCheckLoopBack : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMFCheckLoopBack";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEMFCheckLoopBack() = default;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace EMFI
