/*
 * Supplies the default steps of the window loop: release the token, draw deferred redraws, then
 * block on the event queue.
 */
#include "ui/UUII/IUUIWinMsgAdapter.h"

#include "framework/statecharts/FwEventQueue.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UUII {

void IUUIWinMsgAdapter::prepareTerminate(Token token)
{
    token = nullptr;
}

void IUUIWinMsgAdapter::beforeWait()
{
    UIF::CUIFWidget::flushDeferredRedraw();
}

void IUUIWinMsgAdapter::waitForWork(FwEventQueue* eventQueue)
{
    eventQueue->pend();
}

} // namespace UUII
