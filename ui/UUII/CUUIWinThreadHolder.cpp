#include "ui/UUII/CUUIWinThreadHolder.h"

#include "ui/UUII/CUUIWinThread.h"

namespace UUII {

FwThread* CUUIWinThreadHolder::getThread()
{
    if (m_terminated) {
        return nullptr;
    }
    return CUUIWinThread::instance();
}

void CUUIWinThreadHolder::terminate()
{
    if (m_terminated) {
        return;
    }
    m_terminated = true;
    if (CUUIWinThread* thread = CUUIWinThread::existingInstance()) {
        thread->terminateWinThread();
    }
}

} // namespace UUII
