#include "framework/statecharts/FwOsThread.h"

FwOsThread::FwOsThread(platform::ThreadHandle handle, std::uint32_t threadId, bool wrapper)
    : m_handle(handle), m_threadId(threadId), m_wrapper(wrapper)
{
}

FwOsThread::~FwOsThread()
{
    if (m_wrapper) {
        // A wrapper never ends its thread; it only gives back its own handle.
        platform::closeThreadHandle(m_handle);
        return;
    }
    if (m_endInDestructor && m_handle != nullptr) {
        FwThreadEndCallback callback = nullptr;
        platform::ThreadHandle argument = nullptr;
        getEndCallback(&callback, &argument, isCurrentThread());
        callback(argument);
    }
    // Otherwise the handle was handed on (to the handle-closing reactive) and is forgotten here.
    m_handle = nullptr;
}

void FwOsThread::setPriority(std::int32_t priority)
{
    platform::setThreadPriority(m_handle, priority);
}

std::int32_t FwOsThread::getPriority() const
{
    return platform::getThreadPriority(m_handle);
}

void FwOsThread::resume()
{
    platform::resumeThread(m_handle);
}

std::uint32_t FwOsThread::getHandle(platform::ThreadHandle* handle) const
{
    if (handle != nullptr) {
        *handle = m_handle;
    }
    return m_threadId;
}

bool FwOsThread::isCurrentThread() const
{
    return platform::currentThreadId() == m_threadId;
}

void FwOsThread::getEndCallback(FwThreadEndCallback* callback, platform::ThreadHandle* argument,
                                bool onExecutingThread) const
{
    *callback = onExecutingThread ? &fwEndCurrentThread : &fwTerminateThread;
    *argument = m_handle;
}

void fwTerminateThread(platform::ThreadHandle handle)
{
    // The thread is asked to end and let go; its handle is closed here, nobody else holds it.
    platform::terminateThread(handle);
    platform::closeThreadHandle(handle);
}
