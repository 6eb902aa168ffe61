/*
 * Stores one point for CCmdUMSCalibrationCalculate, pairing the speed measured now with the output
 * computed from the present factor, divisor and offset. That output is calculated, not read back,
 * so it fits the measurement only if the shaft is being run at RefSpeed under these same
 * parameters.
 */
#include "drives/UMSI/CCmdUMSCalibrationGetSpeed.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/UmsiCalibration.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSCalibrationGetSpeed::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCalibrationGetSpeed>);
}

CCmdUMSCalibrationGetSpeed::CCmdUMSCalibrationGetSpeed() = default;

CCmdUMSCalibrationGetSpeed::~CCmdUMSCalibrationGetSpeed() = default;

void CCmdUMSCalibrationGetSpeed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "RefSpeed", m_refSpeed);
}

void CCmdUMSCalibrationGetSpeed::doExecute()
{
    const auto real = readCalibrationParameter(*this, kCurrentSpeed, "KVD_CURRENT_SPEED");
    const auto factor = readCalibrationParameter(*this, kCalibrationFactor, "SRC_CALIBRATION_SPEED_FACTOR");
    const auto divisor = readCalibrationParameter(*this, kCalibrationDivisor, "SRC_CALIBRATION_SPEED_DIVISOR");
    const auto offset = readCalibrationParameter(*this, kCalibrationOffset, "SRC_CALIBRATION_SPEED_OFFSET");
    if (!real || !factor || !divisor || !offset) {
        notifyFailed();
        return;
    }
    if (*divisor == 0) {
        notifyFailed("SRC_CALIBRATION_SPEED_DIVISOR is 0");
        return;
    }
    // The offset belongs to 100, hence the subtraction. RefSpeed 300, factor 50, offset 5000 and
    // divisor 100 give (200 * 50 + 5000) / 100 = 150; the division drops any fraction.
    const std::int32_t dac = wrapTo32(((std::int64_t{m_refSpeed} - 100) * *factor + *offset) / *divisor);
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    variables->setVariable(m_name + "_refspeed", m_refSpeed);
    // The suffixes _realspeed and _dac must match those readPoint looks up.
    variables->setVariable(m_name + "_realspeed", *real);
    variables->setVariable(m_name + "_dac", dac);
    notifySuccessful();
}

} // namespace UMSI
