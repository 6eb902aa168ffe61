#pragma once
// Script command that stores the tension stepper's current step position, the PositionSteps of the
// last state message, in the session's position context for a later CCmdTTAStepperPopPosition.
// Fails while the stepper has not reported or its position is unknown.
// Thread: as every command. Owned by its script.
#include "commands/CMDI/core/CPositionContext.h"
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace TTAI {

class CCmdTTAStepperPushPosition : public CMDI::ICmd {
public:
    // The session's stored step positions, oldest first.
    class CTTAPositionContext : public CMDI::CPositionContext<std::int32_t> {};

    static constexpr const char* kClassName = "CCmdTTAStepperPushPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdTTAStepperPushPosition();
    ~CCmdTTAStepperPushPosition() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace TTAI
