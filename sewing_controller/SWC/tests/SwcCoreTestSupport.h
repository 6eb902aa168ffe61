#pragma once
// For the tests of the sewing controller core: the framework with a manual tick and one thread
// for the controller, the scripted processor behind the processor manager (installed once per
// test process), the stitch manager and the controller built and started on that thread, the key
// codes the controller binds, and the "SWC" traces captured at level Info. Condition-item
// states and parameter-changed messages are written to one wire log by recorders on the same
// thread ("item 2 violated", "575=1,0,0").
#include "sewing_controller/SWC/core/CSewingController.h"
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/core/CSwcConditionItemStateChangedSender.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/modes/CSwcMainDrive.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/tests/VfmTestSupport.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace swctest {

// The processor manager of the test process; it owns the scripted processor.
class CoreProcessorMGR : public USPI::IUniversalSewingProcessorMGR {
public:
    USPI::IUniversalSewingProcessor* getUniversalSewingProcessor() override { return &processor; }
    ScriptedSewingProcessor processor;

    // Installed at the first call; each test runs in a process of its own.
    static ScriptedSewingProcessor& install()
    {
        if (USPI::IUniversalSewingProcessorMGR::getInstance() == nullptr) {
            USPI::IUniversalSewingProcessorMGR::setInstance(new CoreProcessorMGR);
        }
        auto* manager = static_cast<CoreProcessorMGR*>(USPI::IUniversalSewingProcessorMGR::getInstance());
        manager->processor = ScriptedSewingProcessor();
        return manager->processor;
    }
};

SWCTEST_RECORDER(CoreItemRecorder, CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
                 onMsgCCVConditionItemStateChanged, CCVI::CMsgCCVConditionItemStateChanged,
                 "item " + std::to_string(message->getItem()) + (message->getFulFilled() ? " fulfilled" : " violated"))

// "<id>=<value>" for each parameter-changed message of the ids it subscribes to; a vector is
// written comma-separated.
class CoreParameterRecorder : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    CoreParameterRecorder(Wire* wire, std::vector<std::uint16_t> ids) : m_wire(wire)
    {
        for (const std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::string text;
        if (value.isNull()) {
            text = "none";
        } else if (value->isLongVector()) {
            for (const std::int32_t element : value->getLongVector()) {
                text += (text.empty() ? "" : ",") + std::to_string(element);
            }
        } else if (value->isBool()) {
            text = value->getBool() ? "true" : "false";
        } else {
            text = number(value->getFloat());
        }
        m_wire->add(std::to_string(parameter->getId()) + "=" + text);
    }

private:
    Wire* m_wire;
};

inline PARI::ParameterPtr coreParameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

class SwcCoreTest : public msgitest::ManualTickFramework {
protected:
    // Key codes the controller binds, each on its own console key.
    static std::string keyMap()
    {
        std::vector<vfmtest::Row> rows;
        std::uint16_t key = 1;
        for (const std::uint16_t code : {1, 2, 3, 12, 16, 42, 47, 48}) {
            rows.push_back({code, true, {key++}});
        }
        return vfmtest::mapXml(rows);
    }

    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        SWC::CSewingController::resetVirtualFunctionFlags();
        SWC::CSwcConditionItemStateChangedSender::resetClassWideState();
        VFM::CKeyCodeMap::createInstance(vfmtest::loaderOf(keyMap()));
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        processor = &CoreProcessorMGR::install();
        thread = timerThread;
        items = makeOn<CoreItemRecorder>(thread, &wire);
        published = makeOn<CoreParameterRecorder>(thread, &wire, std::vector<std::uint16_t>{381, 575, 577, 120, 14});
        release();
    }
    void TearDown() override
    {
        controller.reset();
        stitchManager.reset();
        items.reset();
        published.reset();
        // The controller's axes come from a server made on first use and kept for the process:
        // the next test gets a new one, without the device limits this test's messages set.
        EXPECT_TRUE(runOn(thread, [] { SWC::CSwcAxisServer::destroyInstance(); }));
        VFM::CKeyCodeMap::deleteInstance();
        SWC::g_trace.resetLevel();
        SWC::CSwcConditionItemStateChangedSender::resetClassWideState();
        SWC::CSewingController::resetVirtualFunctionFlags();
        msgitest::ManualTickFramework::TearDown();
    }

    // The stitch manager and the controller, wired and started as the mode changer does; false
    // when the controller's start failed.
    bool build(bool start = true)
    {
        stitchManager = makeOn<SWC::CStitchManager>(thread, thread);
        controller = makeOn<SWC::CSewingController>(thread, std::string("SWC"), stitchManager.get(), &manager);
        bool started = true;
        EXPECT_TRUE(runOn(thread, [&] {
            stitchManager->setItsISewingController(controller.get());
            stitchManager->startBehavior();
            if (start) {
                started = controller->startBehavior();
            }
        }));
        return started;
    }

    // Runs the function on the controller's thread and then lets that thread handle what it
    // queued (events of the statecharts, messages).
    void on(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(thread, function));
        drain();
    }

    // Publishes the parameter as the last delivered value of its id.
    void deliver(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
        drain();
    }

    // Reads the factory configuration, with the keys given replaced, into the controller's
    // configuration.
    void configure(const std::map<std::string, std::string>& keys)
    {
        std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
        ASSERT_FALSE(text.empty());
        for (const auto& [key, value] : keys) {
            const std::string open = "<" + key + ">";
            const std::size_t from = text.find(open);
            ASSERT_NE(from, std::string::npos) << key;
            const std::size_t to = text.find("</" + key + ">", from);
            text.replace(from + open.size(), to - from - open.size(), value);
        }
        on([&] {
            SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
            streamer.streamComplexType(*controller->getItsCSwcConfiguration());
            EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
        });
    }

    // The shaft's start and stop as the main-drive strategy reports them.
    void machineStarted()
    {
        on([&] { controller->getItsCSwcMainDrive()->notifyMainDriveStarted(); });
    }
    void machineStopped()
    {
        on([&] { controller->getItsCSwcMainDrive()->notifyMainDriveStopped(); });
    }

    std::vector<std::string> wireAfterTick(std::uint32_t ticks = 40)
    {
        tick(ticks);
        drain();
        return wire.takeAll();
    }

    SWC::CSewingControllerMGR manager;
    ScriptedSewingProcessor* processor = nullptr;
    FwThread* thread = nullptr;
    Wire wire;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    msgitest::OnThreadPtr<CoreItemRecorder> items;
    msgitest::OnThreadPtr<CoreParameterRecorder> published;
    msgitest::OnThreadPtr<SWC::CStitchManager> stitchManager;
    msgitest::OnThreadPtr<SWC::CSewingController> controller;
};

} // namespace swctest
