#pragma once
// For tests that look at what the UI thread draws: the kit's loop on the UI thread over a screen
// of the machine's size, the UI thread's kit queue and a presentation manager, until the kit's
// close message. The screen pointer is set while the loop runs; the running flag is set once the
// loop runs and cleared after it has given the screen, queue and manager back. The loop's start
// step is probed with uuiitest::WindowLoopStep. redrawnPicture gives what that screen shows.
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/CUUIGkMessageQueue.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/IUUIWinMsgAdapter.h"
#include "ui/UUII/testsupport/HeadlessWindowLoop.h"

#include <atomic>

namespace uicutiltest {

class ScreenWindowLoop : public UUII::IUUIWinMsgAdapter {
public:
    ScreenWindowLoop(std::atomic<bool>& running, L32Screen*& screen) : m_running(running), m_screen(screen) {}
    void run(Token token) override
    {
        const GkRectangle whole(0, 0, 479, 271);
        L32Screen screen(whole);
        GkThing::SetScreen(&screen);
        UUII::CUUIGkMessageQueue queue(UUII::CUUIWinThread::existingInstance());
        GkPresentationManager manager(whole);
        GkThing::SetMessageQueue(&queue);
        GkThing::SetPresentationManager(&manager);
        token = nullptr;
        m_screen = &screen;
        m_running.store(true);
        manager.Execute();
        GkThing::SetPresentationManager(nullptr);
        GkThing::SetMessageQueue(nullptr);
        GkThing::SetScreen(nullptr);
        m_screen = nullptr;
        m_running.store(false);
    }

private:
    std::atomic<bool>& m_running;
    L32Screen*& m_screen;
};

// The whole screen drawn afresh, as shown (UI thread, while the loop runs).
inline gktest::Picture redrawnPicture(L32Screen& screen)
{
    UIF::CUIFWidget::flushDeferredRedraw();
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    screen.Invalidate(manager->RealRect());
    manager->Draw();
    return gktest::DisplayPicture(screen);
}

} // namespace uicutiltest
