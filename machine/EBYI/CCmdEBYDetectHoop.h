#pragma once
// Script command: asks the embroidery module to detect the hoop and waits for its hoop status;
// succeeds when the status says "MovingStatus" 1 (at rest), fails on any other value or after 2500 ms
// without one.
// Thread: as every command (see AEbyHoopStatusCmd). Owned by the script that holds it.
#include "machine/EBYI/AEbyHoopStatusCmd.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"

namespace EBYI {

class CCmdEBYDetectHoop : public AEbyHoopStatusCmd, public CMsgEBYDetectHoop::CMsgEBYDetectHoopSender {
public:
    static constexpr const char* kClassName = "CCmdEBYDetectHoop";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEBYDetectHoop();
    ~CCmdEBYDetectHoop() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void sendRequest() override;
    bool isSuccess(const CMsgEBYHoopStatus& status) const override;
};

} // namespace EBYI
