#include "ui/UUIWin32/CUUIWin32MGR.h"

#include "framework/THMI/IWinThread.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUIWin32/CWinMsgAdapter.h"
#include "ui/UUIWin32/UUIWin32Trace.h"

namespace UUIWin32 {

TCSI::CTraceObservable g_trace("UUIWin32");

CUUIWin32MGR::CUUIWin32MGR() : CBasicSubSystemMGR({"UUI", 29, true}, g_trace) {}

bool CUUIWin32MGR::doReadConfiguration()
{
    // The window manager's size is known once every subsystem is created; the screen is made in
    // the initialise step, whose first drawing would commit its pages one by one.
    CWinMsgAdapter::prepareScreen();
    return CBasicSubSystemMGR::doReadConfiguration();
}

void CUUIWin32MGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    UUII::CUUIWinThread::instance()->startWinLoop(new CWinMsgAdapter, std::move(token));
}

void CUUIWin32MGR::doPrepareTerminate(Token token)
{
    traceStep("::doPrepareTerminate");
    UUII::CUUIWinThread* thread = UUII::CUUIWinThread::instance();
    // This step runs on the UI thread, where the window loop's adapter is set and cleared.
    if (thread->getWinMsgAdapter() == nullptr) {
        return;
    }
    thread->prepareTerminateWinLoop(std::move(token));
}

void CUUIWin32MGR::doTerminate()
{
    traceStep("::doTerminate");
    UUII::CUUIWinThread::instance()->terminateWinLoop();
}

void CUUIWin32MGR::startUIThread()
{
    if (THMI::IWinThread* holder = THMI::IWinThread::getInstance()) {
        holder->getThread();
    } else {
        UUII::CUUIWinThread::instance();
    }
}

} // namespace UUIWin32
