#pragma once
// For the screen tests on the real desktop window (SDL's offscreen driver) with the UI thread's
// window loop: a fixture that opens the window and closes it again, sends pointing messages from
// a machine thread as the pointing device does, waits for the deferred redraw and takes the
// screen's PNG copy, which the tests compare with their references (gktest::MatchesReference).
#include "ui/UIF/widgets/CUIFWidget.h"
#include "framework/testsupport/StepRecorder.h"
#include "ui/UUIWin32/CWinMsgAdapter.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYMI/IManagerCB.h"
#include "gui_kit/testsupport/GkPng.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UUII/CUUIWinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

namespace uiftest {

using AdapterStepProbe = kvdtest::StepRecorder;

class AdapterScreen : public cmditest::Framework {
protected:
    using Pointing = PDCI::CMsgPDCPointingStateChanged;

    void SetUp() override
    {
        cmditest::Framework::SetUp();
        machineThread = makeThread();
        ui = UUII::CUUIWinThread::instance();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(runOn(ui, [&] {
            adapter = new UUIWin32::CWinMsgAdapter(&UUIWin32::CWinMsgAdapter::openMachineWindow, &store);
            ui->startWinLoop(adapter, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return step.done.load(); }));
        bool open = false;
        ASSERT_TRUE(runOn(ui, [&] { open = adapter->hasWindow(); }));
        ASSERT_TRUE(open) << "SDL's offscreen driver opens the window";
    }
    void TearDown() override
    {
        if (sender != nullptr) {
            EXPECT_TRUE(runOn(machineThread, [&] { sender.reset(); }));
        }
        if (adapter != nullptr) {
            ui->terminateWinLoop();
            EXPECT_TRUE(kvdtest::waitUntil([&] {
                bool none = false;
                return runOn(ui, [&] { none = UUIWin32::CWinMsgAdapter::current() == nullptr; }) && none;
            }));
        }
        ::unsetenv("SDL_VIDEODRIVER");
        cmditest::Framework::TearDown();
    }

    // A press or a release (Pointing::kPressed, kReleased) as the machine's pointing device
    // sends it.
    void sendPointing(std::int32_t action, std::int16_t x, std::int16_t y)
    {
        ASSERT_TRUE(runOn(machineThread, [&] {
            if (sender == nullptr) {
                sender = std::make_unique<Pointing::CMsgPDCPointingStateChangedSender>();
            }
            sender->send(action, 1, x, y);
        }));
    }

    // Waits until the UI thread has drawn the redraw it deferred, which it does when it goes idle.
    bool redrawn()
    {
        return kvdtest::waitUntil([&] {
            bool pending = true;
            return runOn(ui, [&] { pending = UIF::CUIFWidget::isDeferredRedrawPending(); }) && !pending;
        });
    }

    // The screen's PNG copy, as the copy command writes it.
    gktest::Picture copied(const std::string& name)
    {
        bool written = false;
        EXPECT_TRUE(runOn(ui, [&] { written = adapter->copyScreenToFile(name); }));
        EXPECT_TRUE(written);
        gktest::Picture picture;
        EXPECT_TRUE(gktest::readPng(root.workPath(name), picture));
        return picture;
    }

    uuiwintest::OsServices services;
    uuiwintest::TemporaryRoot root;
    platform::RegistryStore store{root.path() + "/registry.txt"};
    AdapterStepProbe step;
    UUII::CUUIWinThread* ui = nullptr;
    FwThread* machineThread = nullptr;
    std::unique_ptr<Pointing::CMsgPDCPointingStateChangedSender> sender;
    UUIWin32::CWinMsgAdapter* adapter = nullptr;
};

} // namespace uiftest
