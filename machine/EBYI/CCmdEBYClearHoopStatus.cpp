/*
 * Publishes a hoop status from a script without asking the module. The values that serialize reads
 * become the position, and doExecute sends the message and finishes in the same call, so no answer
 * is awaited.
 */
#include "machine/EBYI/CCmdEBYClearHoopStatus.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace EBYI {

namespace {
// The hoop code and moving status of the reported status: hoop 1, at rest.
constexpr std::int32_t kEbyClearedHoopType = 1;
constexpr std::int32_t kEbyClearedMovingStatus = 1;
} // namespace

void CCmdEBYClearHoopStatus::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdEBYClearHoopStatus>);
}

CCmdEBYClearHoopStatus::CCmdEBYClearHoopStatus() = default;

CCmdEBYClearHoopStatus::~CCmdEBYClearHoopStatus() = default;

void CCmdEBYClearHoopStatus::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionX", m_positionX);
    SERI::addSimple(context, "PositionY", m_positionY);
}

void CCmdEBYClearHoopStatus::doExecute()
{
    // Sent before success is notified, so the status is already out when the command reports its
    // end.
    send(kEbyClearedHoopType, kEbyClearedMovingStatus, m_positionX, m_positionY, false, false);
    notifySuccessful();
}

} // namespace EBYI
