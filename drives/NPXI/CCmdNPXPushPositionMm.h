#pragma once
// Script command that stores the needle position X's current position in millimetres (the last
// state message's position, converted with its mapping) in the session's position context for a
// later CCmdNPXPopPositionMm. Fails, without a trace, while the axis has not reported a position.
// Thread: as every command. Owned by its script.
#include "commands/CMDI/core/CPositionContext.h"
#include "commands/CMDI/core/ICmd.h"

namespace NPXI {

class CCmdNPXPushPositionMm : public CMDI::ICmd {
public:
    // The session's stored positions in millimetres, oldest first.
    class CNPXPositionContext : public CMDI::CPositionContext<float> {};

    static constexpr const char* kClassName = "CCmdNPXPushPositionMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNPXPushPositionMm();
    ~CCmdNPXPushPositionMm() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace NPXI
