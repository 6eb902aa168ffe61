#pragma once
// Computes the speed law's factor and offset as the line through two calibration points recorded
// by CCmdUMSCalibrationGetSpeed ("Name1", "Name2", in either order): the points (measured speed,
// output x divisor), evaluated at 100 rpm for the offset. Requests SRC_CALIBRATION_SPEED_FACTOR,
// then ..._OFFSET, and traces both at Info on "UMSI". Fails and requests nothing when the points
// share an output or a measured speed, a point variable or the session's variables are missing,
// or the divisor was never announced. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"

#include <string>

namespace UMSI {

class CCmdUMSCalibrationCalculate : public CMDI::ICmd,
                                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdUMSCalibrationCalculate";
    static void registerClass();

    CCmdUMSCalibrationCalculate();
    ~CCmdUMSCalibrationCalculate() override;

    const char* getName() const override { return kClassName; }
    // "Name1", "Name2": the points' names.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_name1;
    std::string m_name2;
};

} // namespace UMSI
