#pragma once
// For tests that need the UI thread's window loop without a desktop window: the kit's loop over a
// presentation manager of the machine screen's size and the UI thread's kit queue, until the kit's
// close message; and a probe of the loop's start step. The running flag is set once the loop runs
// and cleared after it has given the kit's queue and manager back.
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "ui/UUII/CUUIGkMessageQueue.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/IUUIWinMsgAdapter.h"

#include <atomic>

namespace uuiitest {

using WindowLoopStep = kvdtest::StepRecorder;

class HeadlessWindowLoop : public UUII::IUUIWinMsgAdapter {
public:
    explicit HeadlessWindowLoop(std::atomic<bool>& running) : m_running(running) {}
    void run(Token token) override
    {
        UUII::CUUIGkMessageQueue queue(UUII::CUUIWinThread::existingInstance());
        GkPresentationManager manager(GkRectangle(0, 0, 479, 271));
        GkThing::SetMessageQueue(&queue);
        GkThing::SetPresentationManager(&manager);
        token = nullptr;
        m_running.store(true);
        manager.Execute();
        GkThing::SetPresentationManager(nullptr);
        GkThing::SetMessageQueue(nullptr);
        m_running.store(false);
    }

private:
    std::atomic<bool>& m_running;
};

} // namespace uuiitest
