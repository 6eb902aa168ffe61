#pragma once
// The operating-system thread under a framework thread, or a wrapper of an existing thread.
// Created by FwOsServiceFactory; used by FwThread, which owns it.
#include "framework/statecharts/FwMemoryManager.h"
#include "platform/PlatformThread.h"

#include <cstdint>

// Ends a thread through its handle: on the executing thread the handle goes to the
// handle-closing reactive and the thread ends; on any other thread the thread is terminated.
using FwThreadEndCallback = void (*)(platform::ThreadHandle handle);

void fwEndCurrentThread(platform::ThreadHandle handle);
void fwTerminateThread(platform::ThreadHandle handle);

class FwOsThread {
public:
    FW_USE_MEMORY_MANAGER

    FwOsThread(platform::ThreadHandle handle, std::uint32_t threadId, bool wrapper);
    virtual ~FwOsThread();

    FwOsThread(const FwOsThread&) = delete;
    FwOsThread& operator=(const FwOsThread&) = delete;

    // The value is kept as given (the machine's priority numbers).
    void setPriority(std::int32_t priority);
    std::int32_t getPriority() const;
    // A running host thread cannot be suspended; only the start gate of a new thread holds it.
    void suspend() {}
    void resume();
    void start() { resume(); }
    // Writes the handle; returns the thread id.
    std::uint32_t getHandle(platform::ThreadHandle* handle) const;
    platform::ThreadHandle getHandle() const { return m_handle; }
    std::uint32_t getOsThreadId() const { return m_threadId; }
    void setEndInDestructor(bool endInDestructor) { m_endInDestructor = endInDestructor; }
    bool isCurrentThread() const;
    bool isWrapper() const { return m_wrapper; }
    // With onExecutingThread the callback is fwEndCurrentThread, else fwTerminateThread; the
    // argument is the handle.
    void getEndCallback(FwThreadEndCallback* callback, platform::ThreadHandle* argument, bool onExecutingThread) const;

private:
    platform::ThreadHandle m_handle;
    std::uint32_t m_threadId;
    bool m_wrapper;
    bool m_endInDestructor = true;
};
