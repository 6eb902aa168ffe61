#pragma once
// Stands in for the UI platform's holder in tests: a plain framework thread, made on first
// demand, as the UI thread. Terminating only forgets it; the framework's end ends the thread.
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FwThread.h"

namespace THMI {

class CTestWinThreadHolder : public IWinThread {
public:
    FwThread* getThread() override
    {
        if (m_terminated) return nullptr;
        if (m_thread == nullptr) {
            m_thread = new FwThread;
            m_thread->start();
        }
        return m_thread;
    }
    void terminate() override { m_terminated = true; }

private:
    FwThread* m_thread = nullptr;
    bool m_terminated = false;
};

} // namespace THMI
