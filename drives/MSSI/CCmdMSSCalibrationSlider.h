#pragma once
// Calibrates an end of the speed slider from the slider's position (KVD_SSU_SLIDER_POS, in
// percent): the correction is that share of the range the two correction parameters leave;
// "Upper" true asks for SRC_CALIBRATION_SSU_MAX_VALUE_CORRECTION = its maximum - correction, false
// for SRC_CALIBRATION_SSU_MIN_VALUE_CORRECTION = correction. Fails when the range is empty or a
// parameter was never announced. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"

namespace MSSI {

class CCmdMSSCalibrationSlider : public CMDI::ICmd, public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdMSSCalibrationSlider";
    static void registerClass();

    CCmdMSSCalibrationSlider();
    ~CCmdMSSCalibrationSlider() override;

    const char* getName() const override { return kClassName; }
    // "Upper": bool.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    bool m_upper = false;
};

} // namespace MSSI
