#include "ui/UUIWin32/CUUIWin32MGR.h"

#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUIWin32/UUIWin32Trace.h"

namespace UUIWin32 {

TCSI::CTraceObservable g_trace("UUIWin32");

CUUIWin32MGR::CUUIWin32MGR() : CBasicSubSystemMGR({"UUI", 29, true}, g_trace) {}

void CUUIWin32MGR::startUIThread()
{
    UUII::CUUIWinThread::instance();
}

} // namespace UUIWin32
