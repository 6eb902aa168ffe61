/*
 * Answers a script's question about a hoop position in a single call to doExecute, with no
 * waiting. The selector read by serialize picks a pair of getters on the hoop interface; the pair
 * goes out as one message before success is notified, and each failing path returns without
 * sending.
 */
#include "machine/EBYI/CCmdEBYGetHoopPosition.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/EBYI/IEbyHoop.h"
#include "serialisation/SERI/AddSimple.h"

namespace EBYI {

void CCmdEBYGetHoopPosition::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdEBYGetHoopPosition>);
}

CCmdEBYGetHoopPosition::CCmdEBYGetHoopPosition() = default;

CCmdEBYGetHoopPosition::~CCmdEBYGetHoopPosition() = default;

void CCmdEBYGetHoopPosition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "CmdId", m_cmdId);
}

void CCmdEBYGetHoopPosition::doExecute()
{
    IEbyHoop* hoop = IEbyHoop::getInstance();
    if (hoop == nullptr) {
        notifyFailed();
        return;
    }
    // Handled ahead of the validity check because this position is also available while the hoop
    // is invalid; moved below it, the request would fail then.
    if (m_cmdId == 6) {
        send(hoop->getPos6X(), hoop->getPos6Y());
        notifySuccessful();
        return;
    }
    if (!hoop->isHoopValid()) {
        notifyFailed();
        return;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    switch (m_cmdId) {
    case 0:
        x = hoop->getPos0X();
        y = hoop->getPos0Y();
        break;
    case 1:
        x = hoop->getPos1X();
        y = hoop->getPos1Y();
        break;
    case 2:
        x = hoop->getPos2X();
        y = hoop->getPos2Y();
        break;
    case 4:
        x = hoop->getPos4X();
        y = hoop->getPos4Y();
        break;
    case 5:
        x = hoop->getPos5X();
        y = hoop->getPos5Y();
        break;
    // Returning here keeps the initial 0, 0 from being sent as if it were a position.
    default: // 3 has no position; the rest are no position numbers
        notifyFailed();
        return;
    }
    send(x, y);
    notifySuccessful();
}

} // namespace EBYI
