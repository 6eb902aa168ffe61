#pragma once
// Script command: calibrates the embroidery module and waits for its hoop status; succeeds when
// the status says "MovingStatus" 1 (at rest), fails on any other value or after 10000 ms without one.
// Thread: as every command (see AEbyHoopStatusCmd). Owned by the script that holds it.
#include "machine/EBYI/AEbyHoopStatusCmd.h"
#include "machine/EBYI/CMsgEBYCalibrateModule.h"

namespace EBYI {

class CCmdEBYCalibrateModule : public AEbyHoopStatusCmd, public CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleSender {
public:
    static constexpr const char* kClassName = "CCmdEBYCalibrateModule";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEBYCalibrateModule();
    ~CCmdEBYCalibrateModule() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void sendRequest() override;
    bool isSuccess(const CMsgEBYHoopStatus& status) const override;
};

} // namespace EBYI
