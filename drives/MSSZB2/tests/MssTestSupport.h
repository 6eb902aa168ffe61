/*
 * Plays everything around the sensor so that a test can be written as a sequence: set a fake point
 * or send an answer, let ticks pass, then compare the words the listener collected. The sensor
 * lives on one framework thread, the listener and the two senders on a second, and the test body
 * drives both from outside. Helpers that send or tick drain those threads before they return, so
 * the next check sees a settled result. The sensor has to be started before a key, a state query
 * or readings can have an effect.
 */
#pragma once
// The manual speed sensor on its own framework thread over the manual tick, with fake points for
// the connect contact, the pedal and the slider (both 0 ... 255), a listener on another thread that
// keeps what the sensor sends, and helpers that play the upper-shaft control's answers and the
// safety circuit's state.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "drives/MSSI/CMsgMSSToggleStopPosition.h"
#include "drives/MSSZB2/CFootControlSensorObserver.h"
#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "drives/USSI/CMsgUSSState.h"
#include "drives/testsupport/SettableInputs.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CMsgUICMessageBoxClose.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace msstest {

inline constexpr const char* kConnectPoint = "diFootControlConnected";
inline constexpr const char* kPedalPoint = "aiFootControl";
inline constexpr const char* kSliderPoint = "aiSsuSlider";

using MssTestContact = drivetest::SettableDigitalInput;
using MssTestAnalog = drivetest::SettableAnalogInput;

// Keeps what the sensor sends, as words: "Stop", "Start1 50", "Start2 50", "Change 30",
// "Kickback 1", "Abort 0", "box <text>", "close <id>", "toggle", "P141=49", "P156=50".
class MssTestListener : public MSSI::CMsgMSSSet::CMsgMSSSetReceiver,
                        public MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionReceiver,
                        public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver,
                        public UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseReceiver,
                        public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    MssTestListener()
    {
        registerParameter(141, true);
        registerParameter(156, true);
    }
    // The message's state picks the word, so state 1 with value 49 becomes "Start1 49". An
    // unlisted state still leaves a word, which makes an unexpected request fail the comparison
    // instead of vanishing.
    void onMsgMSSSet(MSSI::CMsgMSSSet* message) override
    {
        std::string word;
        switch (message->getState()) {
        case 0:
            word = "Stop";
            break;
        case 1:
        case 2:
            word = "Start" + std::to_string(message->getState()) + " " + std::to_string(message->getValue());
            break;
        case 3:
            word = "Change " + std::to_string(message->getValue());
            break;
        case 6:
            word = "Kickback " + std::to_string(message->getValue());
            break;
        default:
            word = "State" + std::to_string(message->getState()) + " " + std::to_string(message->getValue());
            break;
        }
        // An abort replaces the word that the default branch built and leaves lastSerial alone, so
        // answer() goes on answering the last real request.
        if (message->getState() == -1) {
            word = "Abort " + std::to_string(message->getValue());
        } else {
            lastSerial = static_cast<std::int32_t>(message->getSerialNumber());
        }
        add(word);
    }
    void onMsgMSSToggleStopPosition(MSSI::CMsgMSSToggleStopPosition*) override { add("toggle"); }
    void onMsgUICMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) override
    {
        boxId = static_cast<std::int32_t>(message->getSerialNumber());
        add("box " + message->getText());
    }
    void onMsgUICMessageBoxClose(UICI::CMsgUICMessageBoxClose* message) override
    {
        // The word carries no id: "close" means the box shown last, "close other" means some
        // different box.
        add(message->getBoxId() == boxId.load() ? "close" : "close other");
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        add("P" + std::to_string(parameter->getId()) + "=" + std::to_string(value->getLong()));
    }
    std::vector<std::string> take()
    {
        // Words are added on the control thread and taken by the test body, hence the lock. The
        // exchange leaves an empty list, so each word is handed out once.
        std::lock_guard lock(m_mutex);
        return std::exchange(m_words, {});
    }
    // Only the requests to the control, without the parameters and the boxes.
    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> requests;
        // This empties the whole list, so the parameter and box words it filters out are gone for
        // a later take(). "toggle" passes the filter.
        for (std::string& word : take()) {
            if (word[0] != 'P' && word.rfind("box", 0) != 0 && word.rfind("close", 0) != 0) {
                requests.push_back(std::move(word));
            }
        }
        return requests;
    }

    // Written on the control thread and read by the test body through answer(). It is 0 until the
    // first request, so an order sent before that carries Id 0.
    std::atomic<std::int32_t> lastSerial{0};
    std::atomic<std::int32_t> boxId{0};

private:
    void add(std::string word)
    {
        std::lock_guard lock(m_mutex);
        m_words.push_back(std::move(word));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_words;
};

using MssTestStep = kvdtest::StepRecorder;

// The sensor's configuration in its script form: the pollers every 20 ms, and the given times.
inline std::string sensorForm(std::uint32_t waitButtonStartMs = 2000, std::uint32_t waitInactiveMs = 500,
                              std::uint32_t waitToggleStopMs = 2000)
{
    // The connect and pedal points go in by the same constants that SetUp registers, which leads
    // the sensor to the fakes. The slider's name is not part of this form.
    return std::string("<root><MSS_ManualSpeedSensor><IOPointFCConnect>") + kConnectPoint +
           "</IOPointFCConnect><IOPointFootControl>" + kPedalPoint + "</IOPointFootControl><WaitButtonStartMs>" +
           std::to_string(waitButtonStartMs) +
           "</WaitButtonStartMs><WaitButtonStartEmbMs>200</WaitButtonStartEmbMs><WaitInactiveMs>" +
           std::to_string(waitInactiveMs) + "</WaitInactiveMs><PollingRateMs>20</PollingRateMs><WaitToggleStopMs>" +
           std::to_string(waitToggleStopMs) + "</WaitToggleStopMs></MSS_ManualSpeedSensor></root>";
}

class SensorFixture : public cmditest::Framework {
protected:
    using Sensor = MSSZB2::CManualSpeedSensor;

    void SetUp() override
    {
        cmditest::Framework::SetUp();
        // The manager has to exist before the points can be registered, and the points before a
        // sensor is configured with their names.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        points()->registerIOPoint(kConnectPoint, &connect);
        points()->registerIOPoint(kPedalPoint, &pedal);
        points()->registerIOPoint(kSliderPoint, &slider);
        mss = makeThread();
        control = makeThread();
        ASSERT_TRUE(runOn(control, [this] {
            listener = std::make_unique<MssTestListener>();
            results = std::make_unique<MSSI::CMsgMSSResult::CMsgMSSResultSender>();
            safety = std::make_unique<USSI::CMsgUSSState::CMsgUSSStateSender>();
        }));
    }
    void TearDown() override
    {
        // The sensor goes first because it still polls the points and sends to the listener. The
        // listener and senders are then released on the thread that made them, while that thread
        // still runs.
        stopSensor();
        ASSERT_TRUE(runOn(control, [this] {
            listener.reset();
            results.reset();
            safety.reset();
        }));
        cmditest::Framework::TearDown();
        for (const char* name : {kConnectPoint, kPedalPoint, kSliderPoint}) {
            points()->unregisterIOPoint(name);
        }
        IOPI::IIOPointMGR::deleteInstance();
    }
    static IOPI::IIOPointMGR* points() { return IOPI::IIOPointMGR::getInstance(); }

    // Runs on the sensor's thread and lets what it queued there run out.
    void onMss(std::function<void()> function)
    {
        // Waits until the function has run, which is why callers may capture their locals by
        // reference. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(runOn(mss, std::move(function)));
        settle();
    }
    void settle()
    {
        // The sensor's thread comes first: what it sends lands on the control thread, whose drain
        // then puts the words into the listener.
        ASSERT_TRUE(drain(mss, 4));
        ASSERT_TRUE(drain(control, 2));
    }
    // Machine time passes; the pollers read every 20 ms.
    void wait(std::uint32_t ms)
    {
        // One tick stands for 10 ms and the division rounds down: wait(140) gives 14 ticks,
        // wait(15) one, and wait(5) only settles.
        for (std::uint32_t i = 0; i < ms / 10; ++i) {
            tick(1);
            // Drained after each tick, so that a timer that expires is handled before time moves
            // on.
            ASSERT_TRUE(drain(mss, 2));
        }
        settle();
    }

    // Builds, configures and initialises the sensor; whether the read configuration succeeded.
    bool startSensor(const std::string& form = sensorForm(), const std::string& pedalForm = "")
    {
        bool read = false;
        onMss([&] {
            // The observers must exist before the pedal's form can be read into one of them. After
            // a refused configuration the sensor stays built but not initialised; the caller then
            // resets it directly instead of calling stopSensor(), which would deinitialise it.
            sensor = std::make_unique<Sensor>(mss);
            sensor->createObservers();
            EXPECT_TRUE(cmditest::readScriptForm(*sensor, form));
            if (!pedalForm.empty()) {
                EXPECT_TRUE(cmditest::readScriptForm(*sensor->getFootControlObserver(), pedalForm));
            }
            read = sensor->readConfiguration();
            if (read) {
                SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&initialised));
                sensor->initialize(token);
            }
        });
        return read;
    }
    void stopSensor()
    {
        // Lets a loop call this at the start of each round, and TearDown call it whether or not a
        // sensor is left.
        if (sensor == nullptr) {
            return;
        }
        MssTestStep ended;
        onMss([&] {
            SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&ended));
            sensor->deinitialize(token);
        });
        // A separate trip to the thread: the first one settles, so messages queued by the
        // deinitialisation run out before the sensor is destroyed.
        onMss([this] { sensor.reset(); });
    }

    // The safety circuit's state, as its message announces it.
    void circuitActive(bool active)
    {
        ASSERT_TRUE(runOn(control, [this, active] { safety->send(active); }));
        settle();
    }
    // The control's answer to the last request of any sensor, or an order.
    void answer(std::int32_t state) { answerWithId(listener->lastSerial.load(), state); }
    // The Id decides whether the sensor takes this as the answer to its last request; 1000000 lies
    // above any request a test sends. In the tests 4 and 7 activate, 5 deactivates, and 0 and 8
    // report a stop.
    void answerWithId(std::int32_t id, std::int32_t state)
    {
        ASSERT_TRUE(runOn(control, [this, id, state] { results->send(id, state); }));
        settle();
    }
    // The pedal's raw reading, taken by the next poll.
    void pedalAt(std::int32_t reading)
    {
        pedal.reading = reading;
        // Two ticks, one full polling period, so a poll falls within it.
        wait(20);
    }
    void key(int code)
    {
        // The tests use 30 and 31 for press and release of the kickback key, 32 and 33 for the
        // start/stop key.
        onMss([this, code] { sensor->onVirtualFunction(code); });
    }
    Sensor::EState state()
    {
        Sensor::EState result = Sensor::ROOT;
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(runOn(mss, [&] { result = sensor->getState(); }));
        return result;
    }
    // Plugged in, activated, and the pedal through its null pass: ready to start.
    void readyWithPedal(std::int32_t order = 7)
    {
        // Contact and slider are set before the start so that the first polls already read them.
        // The slider at 255 leaves the speed to the pedal alone.
        connect.level = 1;
        slider.reading = 255;
        ASSERT_TRUE(startSensor());
        circuitActive(true);
        answer(order);
        wait(40);
        pedalAt(0);
        // Covers the 500 ms that the default form sets as WaitInactiveMs, during which the pedal
        // must stay at rest.
        wait(500);
        ASSERT_EQ(state(), Sensor::idle);
        // Drops the words of the start-up, such as the first "Stop", so a test sees only what it
        // causes.
        listener->take();
    }

    // Registered by address, and declared ahead of the sensor so that they are destroyed after it.
    MssTestContact connect;
    MssTestAnalog pedal;
    MssTestAnalog slider;
    FwThread* mss = nullptr;
    FwThread* control = nullptr;
    MssTestStep initialised;
    std::unique_ptr<MssTestListener> listener;
    std::unique_ptr<MSSI::CMsgMSSResult::CMsgMSSResultSender> results;
    std::unique_ptr<USSI::CMsgUSSState::CMsgUSSStateSender> safety;
    std::unique_ptr<Sensor> sensor;
};

} // namespace msstest
