#pragma once
// Script command that takes the oldest position that CCmdFFYPushPosition stored in the session and
// moves the fabric feed Y there (CMsgFFYMoveToPositionSteps with "Behavior", 0 when absent). It
// succeeds as soon as the move is sent, and at once without sending when the feed reports that
// position already; it does not wait for the feed. Thread: as every command. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"

#include <cstdint>

namespace FFYI {

class CCmdFFYPopPosition : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYPopPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFYPopPosition();
    ~CCmdFFYPopPosition() override;

    const char* getName() const override { return kClassName; }
    // "Behavior": whole number, optional (0).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender m_sender;
    std::int32_t m_behavior = 0;
};

} // namespace FFYI
