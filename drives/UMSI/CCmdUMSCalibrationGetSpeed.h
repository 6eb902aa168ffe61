#pragma once
// Records a calibration point named "Name" in three session variables: <Name>_refspeed =
// "RefSpeed" (the speed the shaft is run at), <Name>_realspeed = the measured speed
// (KVD_CURRENT_SPEED) and <Name>_dac = the output the current law gives for RefSpeed. A divisor of
// 0, or a parameter never announced, fails it with an Error trace and sets nothing.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <string>

namespace UMSI {

class CCmdUMSCalibrationGetSpeed : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSCalibrationGetSpeed";
    static void registerClass();

    CCmdUMSCalibrationGetSpeed();
    ~CCmdUMSCalibrationGetSpeed() override;

    const char* getName() const override { return kClassName; }
    // "Name": text; "RefSpeed": long (rpm).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_name;
    std::int32_t m_refSpeed = 0;
};

} // namespace UMSI
