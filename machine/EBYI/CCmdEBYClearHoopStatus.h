#pragma once
// Script command: reports a known hoop status in the module's place, hoop 1 at rest at "PositionX",
// "PositionY" with both sensors not in order, and succeeds at once. As the last hoop status it is
// where CCmdEBYMoveModuleRelative starts from. Thread: as every command. Owned by the script that
// holds it.
#include "commands/CMDI/core/ICmd.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"

#include <cstdint>

namespace EBYI {

class CCmdEBYClearHoopStatus : public CMDI::ICmd, public CMsgEBYHoopStatus::CMsgEBYHoopStatusSender {
public:
    static constexpr const char* kClassName = "CCmdEBYClearHoopStatus";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEBYClearHoopStatus();
    ~CCmdEBYClearHoopStatus() override;

    const char* getName() const override { return kClassName; }
    // "PositionX", "PositionY": whole numbers.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_positionX = 0;
    std::int32_t m_positionY = 0;
};

} // namespace EBYI
