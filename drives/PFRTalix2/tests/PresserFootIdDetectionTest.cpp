// The presser-foot recognition on fake points, clocked by the manual tick: the four-step code and
// its id announced once, codes without a row or with two rows, the pause while the drive runs,
// the stitch-regulator foot and the length-sensor foot found by a moving signal.
#include "drives/PFRTalix2/CPresserFootIdDetection.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using PFRTalix2::CPresserFootIdDetection;

// The optical signal: each read takes the next queued value, then keeps the last.
class PfrTestSignal : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 3; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        std::lock_guard lock(m_mutex);
        // The front is the value of the latest read and is dropped only while another one waits
        // behind it, so the queue never runs empty and front() stays valid. With 0, 1, 0, 2, 3
        // queued, five reads give 1, 0, 2, 3, 3.
        if (m_queued.size() > 1) {
            m_queued.pop_front();
        }
        value = m_queued.front();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    // The values of the next reads, the last one kept.
    void feed(std::initializer_list<std::int32_t> values)
    {
        // The test body feeds while the detection may read on its framework thread; the lock keeps
        // a read from falling between the two steps below.
        std::lock_guard lock(m_mutex);
        // Values fed earlier and not yet read are lost; the value read last stays in front, where
        // the next read drops it. Feeding 2 after a read of 0 leaves 0, 2, and the next read gives
        // 2.
        m_queued.assign({m_queued.front()});
        m_queued.insert(m_queued.end(), values);
    }

private:
    std::mutex m_mutex;
    // One element of value 0, not an empty queue: read() and feed() both use front() without
    // checking.
    std::deque<std::int32_t> m_queued{0};
};

class PfrTestOutput : public IOPI::IDigitalOutput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    void setValue(std::uint32_t value) override { m_value = value; }
    // Starts at 7, outside the range 0 to 1, so a check for 0 after initialize() passes only if
    // the output has been written. Atomic because the test body reads it directly while the
    // detection's thread may write it.
    std::atomic<std::uint32_t> m_value{7};
};

// Keeps the announced ids and the change requests of "KVD_PRESSER_FOOT_RECOGNIZED".
class PfrTestListener : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                        public partest::ChangeRequests {
public:
    PfrTestListener()
    {
        // Both bases bring a registerParameter, so each call names its receiver; an unqualified
        // call would be ambiguous.
        CMsgPARParameterChangedReceiver::registerParameter(CPresserFootIdDetection::kOpticRecognizedParameter, true);
        CMsgPARChangeParameterReceiver::registerParameter(CPresserFootIdDetection::kRecognizedParameter, true);
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        // A repeated id is appended as well, which lets a test tell one announcement from two.
        ids.push_back(static_cast<std::int32_t>(
            message->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble()));
    }
    void onRequest(const PARI::ParameterConstPtr& /*parameter*/) override { ++recognizedRequests; }
    std::vector<std::int32_t> ids;
    int recognizedRequests = 0;
};

// Runs one detection on the thread "thread", while "driver" plays the sender of drive states and
// parameters. The test bodies reach the detection and the listener's unlocked members through
// onPfr(), so these are used on one thread.
class PresserFootIdDetection : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The detection addresses the points by these names, so they are registered before it is
        // made. They are members of the fixture and outlive it.
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootIdDetection::kSignalPoint, &signal);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootIdDetection::kCdSelectPoint, &cd);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootIdDetection::kLed2SelectPoint, &led2);
        thread = makeThread();
        driver = makeThread();
        onPfr([this] {
            // The listener comes first, so that it also hears what the detection announces while
            // it is being set up.
            listener = std::make_unique<PfrTestListener>();
            // The rows 256 and 257 lie above 255, the largest code that four reads of 0 to 3 can
            // give, so a scanned code can't hit them. They serve the length-sensor foot (id 30)
            // and the stitch-regulator foot (id 31).
            detection = std::make_unique<CPresserFootIdDetection>(thread);
            // Two rows for 225: the later one counts. 0 has no row.
            EXPECT_TRUE(cmditest::readScriptForm(
                *detection, "<root><PFRTalix2_CPresserFootIdDetection><TimeoutMs>100</TimeoutMs><Sensor2Id>"
                            "<Element v=\"CSensor2Id\"><Sensor>225</Sensor><Id>7</Id></Element>"
                            "<Element v=\"CSensor2Id\"><Sensor>225</Sensor><Id>8</Id></Element>"
                            "<Element v=\"CSensor2Id\"><Sensor>85</Sensor><Id>2</Id></Element>"
                            "<Element v=\"CSensor2Id\"><Sensor>256</Sensor><Id>30</Id></Element>"
                            "<Element v=\"CSensor2Id\"><Sensor>257</Sensor><Id>31</Id></Element>"
                            "</Sensor2Id></PFRTalix2_CPresserFootIdDetection></root>"));
            EXPECT_TRUE(detection->resolveRelations());
            // The token reports to step, from which a test sees whether the initialisation failed.
            detection->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        });
    }
    void TearDown() override
    {
        // Both objects end on the thread that made them, and while the points are still
        // registered.
        onPfr([this] {
            detection.reset();
            listener.reset();
        });
        cmditest::Framework::TearDown();
        for (const char* name : {CPresserFootIdDetection::kSignalPoint, CPresserFootIdDetection::kCdSelectPoint,
                                 CPresserFootIdDetection::kLed2SelectPoint}) {
            IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(name);
        }
        IOPI::IIOPointMGR::deleteInstance();
    }
    void onPfr(std::function<void()> function)
    {
        // A failed ASSERT_TRUE leaves only this helper, not the calling test. GoogleTest allows it
        // only in functions returning void, so state() and ids() pass their results out through a
        // captured local.
        ASSERT_TRUE(runOn(thread, std::move(function)));
        ASSERT_TRUE(drain(thread, 4));
    }
    // One clock period of the detection (100 ms).
    void clock(int periods = 1)
    {
        // Draining after every tick lets the detection finish one period before the next begins;
        // while it scans, clock(4) is one whole code of four reads.
        for (int i = 0; i < periods; ++i) {
            tick(10);
            ASSERT_TRUE(drain(thread, 4));
        }
    }
    std::string state()
    {
        std::string name;
        onPfr([&] { name = detection->getActiveStateName(); });
        return name;
    }
    std::vector<std::int32_t> ids()
    {
        std::vector<std::int32_t> result;
        // Taking the list empties it, so each call returns just the ids announced since the
        // previous one.
        onPfr([&] { result = std::exchange(listener->ids, {}); });
        return result;
    }
    void driveState(std::int32_t value)
    {
        // In these tests 1 is a running drive and 0 a stopped one.
        ASSERT_TRUE(runOn(driver, [value] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(value); }));
        ASSERT_TRUE(drain(thread, 4));
    }
    void parameter(std::uint16_t id, PARI::CVariant* value)
    {
        // The raw pointer goes into a VariantPtr here, so a caller passes a new CVariant each time
        // and doesn't delete it.
        ASSERT_TRUE(runOn(driver, [id, value] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value))));
        }));
        ASSERT_TRUE(drain(thread, 4));
    }

    PfrTestSignal signal;
    PfrTestOutput cd;
    PfrTestOutput led2;
    FwThread* thread = nullptr;
    FwThread* driver = nullptr;
    drivetest::StepRecorder step;
    std::unique_ptr<PfrTestListener> listener;
    std::unique_ptr<CPresserFootIdDetection> detection;
};

TEST_F(PresserFootIdDetection, AssemblesTheCodeAndAnnouncesItsLastRowOnce)
{
    EXPECT_FALSE(step.failed);
    EXPECT_EQ(state(), "Init");
    EXPECT_EQ(cd.m_value, 0U);
    EXPECT_EQ(led2.m_value, 0U);
    // The first read gives the lowest two bits: 1 + 0 x 4 + 2 x 16 + 3 x 64 = 225.
    signal.feed({1, 0, 2, 3});
    clock();
    EXPECT_EQ(state(), "get00");
    EXPECT_EQ(cd.m_value, 0U);
    EXPECT_EQ(led2.m_value, 1U);
    clock(3);
    EXPECT_EQ(state(), "get11");
    EXPECT_EQ(cd.m_value, 0U) << "outputs off after the last step";
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{8}));
    signal.feed({1, 0, 2, 3, 1, 0, 2, 3});
    clock(8); // the same code again: nothing
    EXPECT_TRUE(ids().empty());

    // A code without a row changes the current code but announces nothing.
    signal.feed({0, 0, 0, 0});
    clock(4);
    EXPECT_TRUE(ids().empty());
    onPfr([this] { EXPECT_EQ(detection->getCurrentCode(), 0); });
    // Four reads of 1 give 1 + 4 + 16 + 64 = 85, the row with id 2.
    signal.feed({1, 1, 1, 1});
    clock(4);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{2}));
}

TEST_F(PresserFootIdDetection, PausesWhileTheDriveRunsAndIgnoresTheStitchRegulatorThen)
{
    // Two of four reads are done when the drive starts. The unfinished code announces nothing:
    // ids() below covers the whole test and holds only 31.
    clock(2);
    driveState(1);
    EXPECT_EQ(state(), "running");
    // While the drive runs this changes no state, and it isn't made up for at the stop, which
    // leads to Init and not to ZRL. It still causes a change request, hence the count of 2 below.
    parameter(CPresserFootIdDetection::kZrlInstalledParameter, new PARI::CVariant(true));
    EXPECT_EQ(state(), "running");
    clock(4);
    EXPECT_EQ(state(), "running");
    driveState(0);
    EXPECT_EQ(state(), "Init");

    parameter(CPresserFootIdDetection::kZrlInstalledParameter, new PARI::CVariant(true));
    EXPECT_EQ(state(), "ZRL");
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{31}));
    onPfr([this] { EXPECT_EQ(listener->recognizedRequests, 2); }); // one per "installed" notification
    parameter(CPresserFootIdDetection::kZrlInstalledParameter, new PARI::CVariant(false));
    EXPECT_EQ(state(), "Init");
}

TEST_F(PresserFootIdDetection, AMovingSignalWhilePollingAnnouncesTheLengthSensorFoot)
{
    // Polling needs both the length sensor to be required and a suitable recommendation: "3A"
    // starts it, "1C" further down leads back to startLMS.
    parameter(CPresserFootIdDetection::kLmsRequiredParameter, new PARI::CVariant(true));
    EXPECT_EQ(state(), "startLMS");
    parameter(CPresserFootIdDetection::kRecommendationParameter, new PARI::CVariant("3A"));
    EXPECT_EQ(state(), "polling");
    signal.feed({2});
    clock(3); // the first read only sets the last value
    EXPECT_EQ(state(), "polling");
    // The reads so far gave 2, 2, 2; this 1 is the first difference between two polling reads, and
    // one is enough.
    signal.feed({1});
    clock();
    EXPECT_EQ(state(), "isLMS");
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{30}));

    // A change request of the recognised flag goes back to polling, announcing the raw value's id.
    signal.feed({1});
    ASSERT_TRUE(runOn(driver, [] {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(CPresserFootIdDetection::kRecognizedParameter,
                                                                          true);
    }));
    ASSERT_TRUE(drain(thread, 4));
    EXPECT_EQ(state(), "polling");
    // The single signal value 1 is taken as the code, without assembling four reads. The table has
    // no row for 1.
    onPfr([this] { EXPECT_EQ(detection->getCurrentCode(), 1); });

    parameter(CPresserFootIdDetection::kRecommendationParameter, new PARI::CVariant("1C"));
    EXPECT_EQ(state(), "startLMS");
    parameter(CPresserFootIdDetection::kLmsRequiredParameter, new PARI::CVariant(false));
    EXPECT_EQ(state(), "Init");
}

TEST_F(PresserFootIdDetection, AnUnknownTableElementIsRefusedWithoutStopping)
{
    onPfr([this] {
        // A second detection, made and destroyed inside this call on the framework thread. The
        // refusal comes back as a false result, and no row is left in its table.
        CPresserFootIdDetection other(thread);
        EXPECT_FALSE(cmditest::readScriptForm(
            other, "<root><PFRTalix2_CPresserFootIdDetection><TimeoutMs>50</TimeoutMs><Sensor2Id>"
                   "<Element v=\"CUnknownRow\"><Sensor>1</Sensor></Element>"
                   "</Sensor2Id></PFRTalix2_CPresserFootIdDetection></root>"));
        EXPECT_EQ(other.getSensor2IdCount(), 0U);
    });
}

} // namespace
