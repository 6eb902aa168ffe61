#pragma once
// For the tests of the product's setup, service and embroidery sub-applications: one of them made
// and brought up on the real UI thread as the main application does it (create, resolve, start on
// the UI thread, initialise with a confirmation, start, then the start of its run mode), with the
// UI thread's window loop, a UI platform whose screen parent is the kit's presentation manager, a
// touch control that notes the calibration's calls, the machine keys the sub-applications bind
// (pressed from a key thread) and a recorder of the bus messages they send.
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/PDCI/IPointingDeviceControlMGR.h"
#include "io/PDCI/ITouchControl.h"
#include "io/VFM/CKeyCodeMap.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/IUISubApp.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UUII/IUUIMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace subappkeytest {

// The machine keys of the virtual functions that the sub-applications bind: key 200 + code fires
// the code when pressed.
constexpr int kBoundCodes[] = {17, 18, 19, 21, 32, 46};
constexpr std::int32_t keyOf(int code)
{
    return 200 + code;
}

// Notes the calibration's calls: "start", "point x,y", "finish".
class SakTouchControl : public PDCI::ITouchControl {
public:
    void finishCalibration() override { note("finish"); }
    void startCalibration(PDCI::ITouchCalibrationCB* /*answers*/) override { note("start"); }
    void calibratePoint(std::int32_t x, std::int32_t y) override
    {
        note("point " + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    void note(const std::string& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

class SakPointingManager : public SYMI::CTestSubSystemMGR<PDCI::IPointingDeviceControlMGR> {
public:
    SakPointingManager() : CTestSubSystemMGR("PDC") {}
    PDCI::ITouchControl* getTouchControl() override { return &touch; }
    SakTouchControl touch;
};

class SakPlatform : public SYMI::CTestSubSystemMGR<UUII::IUUIMGR> {
public:
    SakPlatform() : CTestSubSystemMGR("UUI") {}
    void startUIThread() override {}
};

class SakKeyThreadOwner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "KEY"; }
    std::uint32_t getDefaultPriority() const override { return 25; }
};

class SubAppFixture : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        uicutiltest::WindowFixture::SetUp();
        // The embroidery sub-application's combined design needs the design services.
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
        // A map that an earlier test of the process loaded from its store goes first.
        VFM::CKeyCodeMap::deleteInstance();
        VFM::CKeyCodeMap::createInstance([](VFM::CKeyCodeMap& map) {
            std::string elements;
            for (int code : kBoundCodes) {
                elements += "<Element v=\"KeyCodeMapEntry\"><Priority>0 </Priority><ActivationOnPressed>1 "
                            "</ActivationOnPressed><KeyCode><e>" +
                            std::to_string(keyOf(code)) + " </e></KeyCode><VirtualFunctionCode>" +
                            std::to_string(code) + " </VirtualFunctionCode><XOR_Functions></XOR_Functions></Element>";
            }
            const std::string text =
                "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>" + elements + "</Entries></VFM::CKeyCodeMap></root>";
            SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
            streamer.streamComplexType(map);
            return streamer.getStatus() == SERI::kStreamGood;
        });
        for (SYMI::ISubSystemMGR* manager :
             {static_cast<SYMI::ISubSystemMGR*>(&platform), static_cast<SYMI::ISubSystemMGR*>(&pointing)}) {
            THM::CThreadMGR::instance()->registerThreadOwner(manager);
        }
        THM::CThreadMGR::instance()->registerThreadOwner(&keyOwner);
        keyThread = keyOwner.getThread();
        ASSERT_TRUE(keyRunners.runOn(keyThread, [this] { keys.emplace(); }));
        UUII::IUUIMGR::setInstance(&platform);
        SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::setInstance(&pointing);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        bus.subscribeMsgHandler(&recorder, 0);
        // The machine is not locked: every key gets through.
        ASSERT_TRUE(onUi([] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(8, 156); }));
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        bringDown();
        bus.unsubscribeMsgHandler(&recorder);
        SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::clearInstanceIf(&pointing);
        SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(keyRunners.runOn(keyThread, [this] { keys.reset(); }));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&keyOwner);
        for (SYMI::ISubSystemMGR* manager :
             {static_cast<SYMI::ISubSystemMGR*>(&platform), static_cast<SYMI::ISubSystemMGR*>(&pointing)}) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(manager);
        }
        VFM::CKeyCodeMap::deleteInstance();
        UEPI::IUepMGR::destroyInstance();
        uicutiltest::WindowFixture::TearDown();
        keyRunners.clear();
    }

    // Makes the sub-application on the UI thread and brings it up for the run mode and sub-mode, as
    // the main application does when it chooses it; with start, its run mode starts too.
    template <class SubApp>
    SubApp* bringUp(std::int32_t runMode, std::int32_t subMode, bool start = true)
    {
        SubApp* made = nullptr;
        bool ok = false;
        EXPECT_TRUE(onUi([&] {
            made = new SubApp(nullptr);
            subApp = made;
            ok = made->create() && made->readConfiguration() && made->resolveRelations() && made->startOnThread(ui);
            made->setRunMode(runMode);
            made->setSubMode(subMode);
        }));
        EXPECT_TRUE(ok);
        uicitest::ConfirmProbe step;
        made->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        EXPECT_TRUE(settle());
        EXPECT_EQ(step.done.load(), 1) << "initialised";
        if (start) {
            made->start();
            EXPECT_TRUE(settle());
            startRunMode(runMode, subMode);
        }
        return made;
    }
    // The start of a run mode while the sub-application is current.
    void startRunMode(std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(onUi([&] {
            subApp->setRunMode(runMode);
            subApp->setSubMode(subMode);
            subApp->onStartRunMode(runMode, subMode);
        }));
        ASSERT_TRUE(settle());
    }
    // De-initialises, terminates and deletes the sub-application, as the main application does.
    void bringDown()
    {
        if (subApp == nullptr) {
            return;
        }
        uicitest::ConfirmProbe step;
        subApp->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        EXPECT_TRUE(settle());
        EXPECT_EQ(step.done.load(), 1) << "de-initialised";
        EXPECT_TRUE(onUi([this] { subApp->terminate(); }));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([this] { delete subApp; }));
        subApp = nullptr;
    }

    // De-initialises the sub-application, then asks for its terminate step and deletes it at once,
    // before its statechart takes the step, as an owner that ends in a hurry does.
    void deleteBeforeTerminateIsTaken()
    {
        uicitest::ConfirmProbe step;
        subApp->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([this] {
            subApp->terminate();
            delete subApp;
        }));
        subApp = nullptr;
        EXPECT_TRUE(settle());
    }

    // Presses the machine key of the code.
    void press(int code)
    {
        ASSERT_TRUE(keyRunners.runOn(keyThread, [&] {
            keys->send(keyOf(code), true);
            keys->send(keyOf(code), false);
        }));
        ASSERT_TRUE(settle());
    }
    // The bus messages heard since the last call.
    std::vector<std::string> heard()
    {
        std::vector<std::string> all = recorder.heard();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_heardBefore), all.end());
        m_heardBefore = all.size();
        return fresh;
    }
    // Whether a dialog on the screen shows the content, or the content lies on the screen itself
    // (a window built in place).
    bool onScreen(const GkThing* content)
    {
        bool found = false;
        EXPECT_TRUE(onUi([&] {
            for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                auto* dialog = dynamic_cast<UIF::CUIFDialog*>(child);
                found = found || (content != nullptr && child == content) ||
                        (content != nullptr && dialog != nullptr && dialog->getContent() == content);
            }
        }));
        return found;
    }

    FwManualTickTimerFactory ticks;
    SakPlatform platform;
    SakPointingManager pointing;
    SakKeyThreadOwner keyOwner;
    fwtest::ThreadRunners keyRunners;
    FwThread* keyThread = nullptr;
    std::optional<KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender> keys;
    uicutiltest::BusRecorder recorder;
    UICI::IUISubApp* subApp = nullptr;

private:
    std::size_t m_heardBefore = 0;
};

} // namespace subappkeytest
