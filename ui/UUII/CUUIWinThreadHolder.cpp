#include "ui/UUII/CUUIWinThreadHolder.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "platform/PlatformThread.h"
#include "ui/UUII/CUUIWinThread.h"

#include <string>

namespace UUII {

namespace {

TCSI::CTraceObservable g_trace("UUII");

} // namespace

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
    CUUIWinThread* thread = CUUIWinThread::existingInstance();
    if (thread == nullptr) {
        return;
    }
    // The UI thread itself goes on with its caller and ends when it next takes an event.
    if (thread->getOsThreadId() == platform::currentThreadId()) {
        thread->terminateWinThread();
        return;
    }
    // The handle is taken before the event: the thread deletes itself, and its own handle, as
    // it ends. Waiting for that end keeps the tear-down (and the process's exit) from running
    // while the thread still lets go of its objects.
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());
    thread->terminateWinThread();
    if (!platform::waitForThread(handle, kEndWaitMs)) {
        const std::string text =
            "The UI thread did not end within " + std::to_string(kEndWaitMs) + " ms of its terminate event";
        g_trace.line(TCSI::kTraceError, text.c_str());
    }
    platform::closeThreadHandle(handle);
}

} // namespace UUII
