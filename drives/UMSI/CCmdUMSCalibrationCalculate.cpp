/*
 * Fits a straight line through two recorded points using whole-number arithmetic and sends its
 * slope and its value at 100 as two change requests. The points come from session variables, the
 * scale from the announced divisor. All checks precede the first send, so a failed run leaves both
 * parameters unrequested.
 */
#include "drives/UMSI/CCmdUMSCalibrationCalculate.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/UmsiCalibration.h"
#include "drives/UMSI/UmsiTrace.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>
#include <utility>

namespace UMSI {

namespace {

struct CalibrationPoint {
    std::int32_t dac = 0;
    std::int32_t real = 0;
};

// The point's output and measured speed, each truncated to a whole number; false when either
// variable is missing.
bool readPoint(const CMDI::CCmdSession::CVariableContext& variables, const std::string& name, CalibrationPoint& point)
{
    return variables.getVariableLong(name + "_dac", point.dac) &&
           variables.getVariableLong(name + "_realspeed", point.real);
}

} // namespace

void CCmdUMSCalibrationCalculate::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCalibrationCalculate>);
}

CCmdUMSCalibrationCalculate::CCmdUMSCalibrationCalculate() = default;

CCmdUMSCalibrationCalculate::~CCmdUMSCalibrationCalculate() = default;

void CCmdUMSCalibrationCalculate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name1", m_name1);
    SERI::addSimple(context, "Name2", m_name2);
}

void CCmdUMSCalibrationCalculate::doExecute()
{
    const auto divisor = readCalibrationParameter(*this, kCalibrationDivisor, "SRC_CALIBRATION_SPEED_DIVISOR");
    if (!divisor) {
        notifyFailed();
        return;
    }
    const CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    CalibrationPoint first;
    CalibrationPoint second;
    if (variables == nullptr || !readPoint(*variables, m_name1, first) || !readPoint(*variables, m_name2, second)) {
        notifyFailed("the calibration points " + m_name1 + " and " + m_name2 + " are not both recorded");
        return;
    }
    // Equal speeds would divide by zero below; equal outputs would give a factor of 0.
    if (first.dac == second.dac || first.real == second.real) {
        notifyFailed();
        return;
    }
    // The offset is taken from the second point with a truncated factor, so a fixed order makes
    // the result independent of which name was given first.
    if (first.real > second.real) {
        std::swap(first, second);
    }
    // The slope scaled by the divisor. For speeds 100 and 300, outputs 50 and 150 and divisor 100:
    // 100 * 100 / 200 = 50.
    const std::int32_t factor =
        wrapTo32((std::int64_t{second.dac} - first.dac) * *divisor / (std::int64_t{second.real} - first.real));
    // Goes back along the line from the faster point to 100. Continuing the example: 150 * 100 -
    // 200 * 50 = 5000, which divided by 100 gives the output 50 recorded at that speed.
    const std::int32_t offset =
        wrapTo32(std::int64_t{second.dac} * *divisor - (std::int64_t{second.real} - 100) * factor);
    if (g_umsiTrace.isEnabled(TCSI::kTraceInfo)) {
        const std::string speeds = "Calibrationdata: realSpeed1: " + std::to_string(first.real) +
                                   " realSpeed2: " + std::to_string(second.real);
        const std::string law =
            "                 factor: " + std::to_string(factor) + " offset: " + std::to_string(offset);
        g_umsiTrace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, speeds.c_str());
        g_umsiTrace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, law.c_str());
    }
    send(kCalibrationFactor, factor);
    send(kCalibrationOffset, offset);
    notifySuccessful();
}

} // namespace UMSI
