/*
 * Reads the current parameter value and sends back a shifted one as a change request. Success
 * means only that the request was sent.
 */
#include "drives/UMSI/CCmdUMSCalibration55rpm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/UmsiCalibration.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSCalibration55rpm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCalibration55rpm>);
}

CCmdUMSCalibration55rpm::CCmdUMSCalibration55rpm() = default;

CCmdUMSCalibration55rpm::~CCmdUMSCalibration55rpm() = default;

void CCmdUMSCalibration55rpm::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Increment", m_increment);
}

void CCmdUMSCalibration55rpm::doExecute()
{
    const std::optional<std::int32_t> value =
        readCalibrationParameter(*this, kCalibration55RpmValue, "SRC_CALIBRATION_SPEED_55RPM_VALUE");
    if (!value) {
        notifyFailed();
        return;
    }
    // Widening first keeps the sum of two 32-bit values from overflowing before it is narrowed.
    // With a value of 1200 and an Increment of -50, 1150 is sent.
    send(kCalibration55RpmValue, wrapTo32(std::int64_t{*value} + m_increment));
    notifySuccessful();
}

} // namespace UMSI
