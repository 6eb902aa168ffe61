#include "ui/UUII/IUUIWinMsgAdapter.h"

#include "framework/statecharts/FwEventQueue.h"

namespace UUII {

void IUUIWinMsgAdapter::prepareTerminate(Token token)
{
    token = nullptr;
}

void IUUIWinMsgAdapter::waitForWork(FwEventQueue* eventQueue)
{
    eventQueue->pend();
}

} // namespace UUII
