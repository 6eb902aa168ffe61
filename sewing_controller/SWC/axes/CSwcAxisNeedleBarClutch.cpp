#include "sewing_controller/SWC/axes/CSwcAxisNeedleBarClutch.h"

#include "drives/NBCI/CMsgNBCStateChanged.h"

namespace SWC {

CSwcAxisNeedleBarClutch::CSwcAxisNeedleBarClutch(const char* name) : CSwcLogicalAxis(name)
{
    myNotAvailableText = " !!! no NeedleBarClutch available !!!";
}

bool CSwcAxisNeedleBarClutch::isAvailable()
{
    return NBCI::CMsgNBCSetNeedleBarClutch::getReceiverCount() > 0;
}

bool CSwcAxisNeedleBarClutch::sendDeclutchEnabled(bool aEnabled)
{
    if (!isAvailable()) {
        noteNotAvailable();
        return false;
    }
    myIsNeedleBarClutchInvolved = aEnabled;
    myDeclutchSender.send(aEnabled);
    return true;
}

bool CSwcAxisNeedleBarClutch::disable()
{
    return sendDeclutchEnabled(false);
}

bool CSwcAxisNeedleBarClutch::enable()
{
    return sendDeclutchEnabled(true);
}

void CSwcAxisNeedleBarClutch::doMove(bool aClutched)
{
    if (!isAvailable()) {
        noteNotAvailable();
        return;
    }
    if (!areMovesEnabled()) {
        return;
    }
    if (myIsNeedleBarClutchInvolved) {
        myClutchSender.send(std::int32_t{aClutched ? 1 : 0});
        myLastClutchCommand = aClutched;
    } else if (myLastClutchCommand) {
        myClutchSender.send(std::int32_t{0});
        myLastClutchCommand = false;
    }
}

void CSwcAxisNeedleBarClutch::getActualValue(bool& aValue)
{
    aValue = myLastClutchCommand;
    const MMU::CRcPtr<NBCI::CMsgNBCStateChanged> state = NBCI::CMsgNBCStateChanged::getLast();
    if (!state.isNull()) {
        aValue = state->isClutched();
    }
}

void CSwcAxisNeedleBarClutch::getValue(bool& aValue)
{
    if (!isAvailable()) {
        noteNotAvailable();
        return;
    }
    getActualValue(aValue);
}

} // namespace SWC
