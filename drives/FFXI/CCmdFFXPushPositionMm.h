#pragma once
// Script command that stores the fabric feed X's current position in millimetres (the last state
// message's WorkFeedSteps converted with its mapping) in the session's position context for a
// later CCmdFFXPopPositionMm. Fails without a trace while the position is unknown.
// Thread: as every command. Owned by its script.
#include "commands/CMDI/core/CPositionContext.h"
#include "commands/CMDI/core/ICmd.h"

namespace FFXI {

class CCmdFFXPushPositionMm : public CMDI::ICmd {
public:
    // The session's stored positions in millimetres, oldest first.
    class CFFXPositionContext : public CMDI::CPositionContext<float> {};

    static constexpr const char* kClassName = "CCmdFFXPushPositionMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFXPushPositionMm();
    ~CCmdFFXPushPositionMm() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace FFXI
