/*
 * Supplies the steps of a move to a numbered position: beginRun decides whether there is anything
 * to do, sendRequest passes the number on, and isSuccess judges the status that comes back.
 */
#include "machine/EBYI/CCmdEBYMoveHoopToDefinedPosition.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/IEbyHoop.h"
#include "serialisation/SERI/AddSimple.h"

namespace EBYI {

void CCmdEBYMoveHoopToDefinedPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdEBYMoveHoopToDefinedPosition>);
}

// The 0 stands for no time-out, so the wait lasts until a status arrives.
CCmdEBYMoveHoopToDefinedPosition::CCmdEBYMoveHoopToDefinedPosition() : AEbyHoopStatusCmd(0) {}

CCmdEBYMoveHoopToDefinedPosition::~CCmdEBYMoveHoopToDefinedPosition() = default;

void CCmdEBYMoveHoopToDefinedPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionId", m_positionId);
}

bool CCmdEBYMoveHoopToDefinedPosition::beginRun()
{
    if (IEbyHoop::getInstance() == nullptr) {
        // No hoop that could move: nothing to ask the module.
        notifySuccessful();
        // False keeps the request from being sent, so the outcome has to be notified beforehand.
        return false;
    }
    return true;
}

void CCmdEBYMoveHoopToDefinedPosition::sendRequest()
{
    send(m_positionId);
}

bool CCmdEBYMoveHoopToDefinedPosition::isSuccess(const CMsgEBYHoopStatus& status) const
{
    // A status of 0 also succeeds, so success doesn't prove that the hoop is at rest.
    return status.getMovingStatus() != 2;
}

} // namespace EBYI
