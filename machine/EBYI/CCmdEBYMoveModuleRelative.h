#pragma once
// Script command: moves the hoop by "OffsetX" and "OffsetY" (tenths of a millimetre) from the
// position of the last hoop status delivered and succeeds on the next hoop status, whatever it says;
// fails at once when no hoop status has been delivered yet, and after 2500 ms without an answer.
// Thread: as every command (see AEbyHoopStatusCmd). Owned by the script that holds it.
#include "machine/EBYI/AEbyHoopStatusCmd.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"

#include <cstdint>

namespace EBYI {

class CCmdEBYMoveModuleRelative : public AEbyHoopStatusCmd,
                                  public CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionSender {
public:
    static constexpr const char* kClassName = "CCmdEBYMoveModuleRelative";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEBYMoveModuleRelative();
    ~CCmdEBYMoveModuleRelative() override;

    const char* getName() const override { return kClassName; }
    // "OffsetX", "OffsetY": whole numbers.
    void serialize(SERI::ISerContext& context) override;

protected:
    bool beginRun() override;
    void sendRequest() override;
    bool isSuccess(const CMsgEBYHoopStatus& status) const override;

private:
    std::int32_t m_offsetX = 0;
    std::int32_t m_offsetY = 0;
    // The target of the run, from the last hoop status and the offsets.
    std::int32_t m_targetX = 0;
    std::int32_t m_targetY = 0;
};

} // namespace EBYI
