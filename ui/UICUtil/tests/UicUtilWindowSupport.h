#pragma once
// For the tests of the window bases: the models' fixture with the UI thread's window loop running
// without a desktop window (HeadlessWindowLoop), a way to queue work on the UI thread without
// waiting (for work that runs a modal loop), and a content widget that notes its builds and its
// end.
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/testsupport/HeadlessWindowLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace uicutiltest {

using uuiitest::HeadlessWindowLoop;
using uuiitest::WindowLoopStep;

// A panel as a window's content; counts how many live.
class CountedContent : public UIF::CUIFPanel {
public:
    CountedContent() : UIF::CUIFPanel(0, 0, 120, 60, 0, 0) { ++alive; }
    ~CountedContent() override { --alive; }
    static inline int alive = 0;
};

class WindowFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        CountedContent::alive = 0;
        UUII::CUUIWinThread::instance()->startWinLoop(makeWindowLoop(),
                                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
    }
    void TearDown() override
    {
        if (running.load()) {
            UUII::CUUIWinThread::instance()->terminateWinLoop();
            EXPECT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
        }
        ModelFixture::TearDown();
        posts.clear();
    }
    // The UI thread's window loop: one without a screen; a fixture that looks at what is drawn
    // gives one that draws.
    virtual UUII::IUUIWinMsgAdapter* makeWindowLoop() { return new HeadlessWindowLoop(running); }
    // Queues the work on the UI thread and returns at once.
    void post(std::function<void()> work) { posts.post(ui, std::move(work)); }
    // The dialogs on the screen, front first, and whether the front one shows the content.
    int dialogs()
    {
        int count = 0;
        EXPECT_TRUE(onUi([&] {
            for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                count += dynamic_cast<UIF::CUIFDialog*>(child) != nullptr ? 1 : 0;
            }
        }));
        return count;
    }
    GkThing* frontContent()
    {
        GkThing* content = nullptr;
        EXPECT_TRUE(onUi([&] {
            auto* dialog = dynamic_cast<UIF::CUIFDialog*>(GkThing::GetPresentationManager()->FirstChild());
            content = dialog != nullptr ? dialog->getContent() : nullptr;
        }));
        return content;
    }
    int alive()
    {
        int count = 0;
        EXPECT_TRUE(onUi([&] { count = CountedContent::alive; }));
        return count;
    }

    std::atomic<bool> running{false};
    WindowLoopStep step;
    fwtest::ThreadRunners posts;
};

} // namespace uicutiltest
