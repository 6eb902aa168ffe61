#pragma once
// Script command: moves the hoop to a position the module defines ("PositionId") and waits,
// without time-out, for the hoop status; only "MovingStatus" 2 (the move failed) fails it. Without a
// registered hoop interface it succeeds at once and sends nothing.
// Thread: as every command (see AEbyHoopStatusCmd). Owned by the script that holds it.
#include "machine/EBYI/AEbyHoopStatusCmd.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"

#include <cstdint>

namespace EBYI {

class CCmdEBYMoveHoopToDefinedPosition : public AEbyHoopStatusCmd,
                                         public CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender {
public:
    static constexpr const char* kClassName = "CCmdEBYMoveHoopToDefinedPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEBYMoveHoopToDefinedPosition();
    ~CCmdEBYMoveHoopToDefinedPosition() override;

    const char* getName() const override { return kClassName; }
    // "PositionId": whole numbers.
    void serialize(SERI::ISerContext& context) override;

protected:
    bool beginRun() override;
    void sendRequest() override;
    bool isSuccess(const CMsgEBYHoopStatus& status) const override;

private:
    std::int32_t m_positionId = 0;
};

} // namespace EBYI
