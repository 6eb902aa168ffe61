#pragma once
// Adds "Increment" to the main motor's output value for 55 rpm
// (SRC_CALIBRATION_SPEED_55RPM_VALUE) and requests the sum, without waiting for the change. Fails
// with an Error trace when the value was never announced. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"

#include <cstdint>

namespace UMSI {

class CCmdUMSCalibration55rpm : public CMDI::ICmd, public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdUMSCalibration55rpm";
    static void registerClass();

    CCmdUMSCalibration55rpm();
    ~CCmdUMSCalibration55rpm() override;

    const char* getName() const override { return kClassName; }
    // "Increment": long.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_increment = 0;
};

} // namespace UMSI
