#pragma once
// For the tests of the logical axes: the framework with a controller thread, on which the axes are
// made and moved, and a device thread, on which recorders stand in for the devices' components.
// A recorder is what makes an axis available; every recorder writes what it received, in arrival
// order, to one wire log ("FFX feed 1.5", "FFX range -1 1 2"). The "SWC" traces are captured at
// level Info. A state message sent here is kept as its class's last one before the send returns.
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "sewing_controller/SWC/axes/SwcAxisInternals.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include "drives/FFXI/CMsgFFXSetMaxTraversingRangeMm.h"
#include "drives/FFXI/CMsgFFXSetWorkFeedMm.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "drives/UFYI/CMsgUFYSetWorkFeedMm.h"
#include "drives/UFYI/CMsgUFYWorkFeedStateChanged.h"
#include "drives/NBCI/CMsgNBCEnableDeclutch.h"
#include "drives/NBCI/CMsgNBCSetNeedleBarClutch.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "machine/ASLI/CMsgASLRange.h"
#include "machine/ASLI/CMsgASLSetStitchLength.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "platform/testsupport/LineJournal.h"
#include "serialisation/SERI/NumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swctest {

// What the devices received, in order, from any thread.
class Wire : public kvdtest::LineJournal {
public:
    std::vector<std::string> takeAll() { return take(); }
};

inline std::string number(double value)
{
    return SERI::formatDouble("%g", value);
}

// A receiver that writes each message it handles to the wire as text.
#define SWCTEST_RECORDER(Recorder, Receiver, Handler, Message, text)                                                   \
    class Recorder : public Receiver {                                                                                 \
    public:                                                                                                            \
        explicit Recorder(Wire* wire) : m_wire(wire) {}                                                                \
        void Handler(Message* message) override { m_wire->add(text); }                                                 \
                                                                                                                       \
    private:                                                                                                           \
        Wire* m_wire;                                                                                                  \
    };

// "FFX range <lower> <upper> <stroke>".
inline std::string rangeText(const FFXI::CMsgFFXSetMaxTraversingRangeMm& message)
{
    float lower = 0.0f;
    float upper = 0.0f;
    message.getMaxTraversingRangeMm(lower, upper);
    return "FFX range " + number(lower) + " " + number(upper) + " " + number(message.getMaxStroke());
}

SWCTEST_RECORDER(FFXFeedRecorder, FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver, onMsgFFXSetWorkFeedMm,
                 FFXI::CMsgFFXSetWorkFeedMm, "FFX feed " + number(message->getFeedMm()))
SWCTEST_RECORDER(FFXRangeRecorder, FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmReceiver,
                 onMsgFFXSetMaxTraversingRangeMm, FFXI::CMsgFFXSetMaxTraversingRangeMm, rangeText(*message))
SWCTEST_RECORDER(FFYFeedRecorder, FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver, onMsgFFYSetWorkFeedMm,
                 FFYI::CMsgFFYSetWorkFeedMm, "FFY feed " + number(message->getFeedMm()))
SWCTEST_RECORDER(UFYFeedRecorder, UFYI::CMsgUFYSetWorkFeedMm::CMsgUFYSetWorkFeedMmReceiver, onMsgUFYSetWorkFeedMm,
                 UFYI::CMsgUFYSetWorkFeedMm, "UFY feed " + number(message->getFeedMm()))
SWCTEST_RECORDER(NPXMoveRecorder, NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                 onMsgNPXMoveToPositionMm, NPXI::CMsgNPXMoveToPositionMm,
                 "NPX move " + number(message->getMm()) + " " + std::to_string(message->getBehavior()))
SWCTEST_RECORDER(ASLLengthRecorder, ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthReceiver,
                 onMsgASLSetStitchLength, ASLI::CMsgASLSetStitchLength,
                 "ASL length " + std::to_string(message->getStitchLength()))
SWCTEST_RECORDER(NBCClutchRecorder, NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchReceiver,
                 onMsgNBCSetNeedleBarClutch, NBCI::CMsgNBCSetNeedleBarClutch,
                 "NBC command " + std::to_string(message->getCommand()))
SWCTEST_RECORDER(NBCDeclutchRecorder, NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchReceiver,
                 onMsgNBCEnableDeclutch, NBCI::CMsgNBCEnableDeclutch,
                 std::string("NBC declutch ") + (message->isDeclutchEnabled() ? "on" : "off"))

// Takes the change requests of one parameter id, as the parameter's owner does: "PAR <name> <value>".
class ChangeRequestRecorder : public partest::ChangeRequests {
public:
    ChangeRequestRecorder(Wire* wire, std::uint16_t id) : partest::ChangeRequests({id}), m_wire(wire) {}

private:
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
        std::string text = PARI::CParamInfo::getName(static_cast<std::int16_t>(parameter->getId()));
        text = "PAR " + text + " " + (value->isLong() ? std::to_string(value->getLong()) : number(value->getFloat()));
        m_wire->add(text);
    }

    Wire* m_wire;
};

class AxisBench : public msgitest::Framework {
protected:
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        controller = makeThread("SWCAXES", msgitest::kNormal);
        device = makeThread("SWCDEV", msgitest::kNormal);
        ASSERT_TRUE(runOn(controller, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
    }
    void TearDown() override
    {
        ffxFeed.reset();
        ffxRange.reset();
        ffyFeed.reset();
        ufyFeed.reset();
        npxMove.reset();
        aslLength.reset();
        nbcClutch.reset();
        nbcDeclutch.reset();
        pressureRequests.reset();
        tensionRequests.reset();
        // The axis server that the test's axes made goes with the test, as the manager's end
        // destroys it: the next test's axes start from their factory state.
        EXPECT_TRUE(runOn(controller, [] { SWC::CSwcAxisServer::destroyInstance(); }));
        SWC::g_trace.resetLevel();
        SWC::swcaxis::resetClassWideState();
        SWC::swchelper::resetClassWideState();
        msgitest::Framework::TearDown();
    }
    // What the devices received since the last call: the device thread's queue is run through first,
    // so everything sent before has been handled.
    std::vector<std::string> received()
    {
        EXPECT_TRUE(runOn(device, [] {}));
        return wire.takeAll();
    }
    // Runs the steps on the controller thread and waits for them.
    void onController(std::function<void()> steps) { ASSERT_TRUE(runOn(controller, std::move(steps))); }
    // The fabric feed X's receivers, which make its axis available.
    void attachFabricFeedX()
    {
        ffxFeed = makeOn<FFXFeedRecorder>(device, &wire);
        ffxRange = makeOn<FFXRangeRecorder>(device, &wire);
    }
    // The feed reports the step position with a mapping of stepsPerMm steps a millimetre around 0
    // and the limits +-maxMm.
    void reportFabricFeedX(std::int32_t steps, float maxMm, std::int32_t stepsPerMm = 100)
    {
        const auto maxSteps = static_cast<std::int32_t>(maxMm * static_cast<float>(stepsPerMm));
        ASSERT_TRUE(runOn(device, [=] {
            FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender().send(
                PARI::CNullableValue<std::int32_t>(steps), -maxSteps, maxSteps, -maxMm, maxMm, 0, 0.0f);
        }));
    }

    void attachFabricFeedY() { ffyFeed = makeOn<FFYFeedRecorder>(device, &wire); }
    // The feed Y reports its position in millimetres and its limits.
    void reportFabricFeedY(double mm, float minMm, float maxMm)
    {
        ASSERT_TRUE(runOn(device, [=] {
            FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender().send(
                PARI::CNullableValue<std::int32_t>(0), PARI::CNullableValue<double>(mm), -100, 100, minMm, maxMm, 0,
                0.0f);
        }));
    }

    void attachUpperFeedY() { ufyFeed = makeOn<UFYFeedRecorder>(device, &wire); }
    void reportUpperFeedY(double mm, float minMm, float maxMm)
    {
        ASSERT_TRUE(runOn(device, [=] {
            UFYI::CMsgUFYWorkFeedStateChanged::CMsgUFYWorkFeedStateChangedSender().send(
                PARI::CNullableValue<std::int32_t>(0), PARI::CNullableValue<double>(mm), -100, 100, minMm, maxMm, 0,
                0.0f);
        }));
    }
    void attachNeedlePositionX() { npxMove = makeOn<NPXMoveRecorder>(device, &wire); }
    // The needle reports its step position, steps from minSteps to maxSteps over -maxMm to maxMm.
    void reportNeedlePositionX(std::int32_t steps, std::int32_t minSteps, std::int32_t maxSteps, float maxMm)
    {
        ASSERT_TRUE(runOn(device, [=] {
            NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(PARI::CNullableValue<std::int32_t>(steps),
                                                                        minSteps, maxSteps, -maxMm, maxMm, 0, 0.0f);
        }));
    }

    void attachStitchRegulator() { aslLength = makeOn<ASLLengthRecorder>(device, &wire); }
    // The regulator's range: micrometres and millimetres a step.
    void reportStitchRegulatorRange(std::uint32_t minUm, std::uint32_t maxUm, float resolution)
    {
        ASSERT_TRUE(runOn(device, [=] { ASLI::CMsgASLRange::CMsgASLRangeSender().send(minUm, maxUm, resolution); }));
    }
    void attachNeedleBarClutch()
    {
        nbcClutch = makeOn<NBCClutchRecorder>(device, &wire);
        nbcDeclutch = makeOn<NBCDeclutchRecorder>(device, &wire);
    }
    void reportNeedleBarClutch(bool clutched)
    {
        ASSERT_TRUE(runOn(device, [=] { NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedSender().send(clutched); }));
    }

    // The owners of KVD_PRESSER_FOOT_PRESSURE and KVD_THREAD_TENSION take change requests.
    void attachPresserFootPressure()
    {
        pressureRequests = makeOn<ChangeRequestRecorder>(device, &wire, std::uint16_t{160});
    }
    void attachThreadTension() { tensionRequests = makeOn<ChangeRequestRecorder>(device, &wire, std::uint16_t{300}); }
    // Publishes the parameter as changed: its last known value from then on.
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(
            runOn(device, [=] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
    }

    FwThread* controller = nullptr;
    FwThread* device = nullptr;
    Wire wire;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    msgitest::OnThreadPtr<FFXFeedRecorder> ffxFeed;
    msgitest::OnThreadPtr<FFXRangeRecorder> ffxRange;
    msgitest::OnThreadPtr<FFYFeedRecorder> ffyFeed;
    msgitest::OnThreadPtr<UFYFeedRecorder> ufyFeed;
    msgitest::OnThreadPtr<NPXMoveRecorder> npxMove;
    msgitest::OnThreadPtr<ASLLengthRecorder> aslLength;
    msgitest::OnThreadPtr<NBCClutchRecorder> nbcClutch;
    msgitest::OnThreadPtr<NBCDeclutchRecorder> nbcDeclutch;
    msgitest::OnThreadPtr<ChangeRequestRecorder> pressureRequests;
    msgitest::OnThreadPtr<ChangeRequestRecorder> tensionRequests;
};

} // namespace swctest
