#pragma once
// Script command that stores the fabric feed Y's current step position, the WorkFeedSteps of the
// last state message, in the session's position context for a later CCmdFFYPopPosition. Fails
// while the position is unknown. Thread: as every command. Owned by its script.
#include "commands/CMDI/core/CPositionContext.h"
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace FFYI {

class CCmdFFYPushPosition : public CMDI::ICmd {
public:
    // The session's stored step positions, oldest first.
    class CFFYPositionContext : public CMDI::CPositionContext<std::int32_t> {};

    static constexpr const char* kClassName = "CCmdFFYPushPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFYPushPosition();
    ~CCmdFFYPushPosition() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace FFYI
