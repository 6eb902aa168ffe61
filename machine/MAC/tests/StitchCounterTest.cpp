// The stitch counter and the maintenance reminders: stitches counted per kind of work from the
// stitch window (also from the drive's own thread while the machine controller's minute runs),
// minutes per run mode, the bases kept in an EEPROM, the service's resets, and the reminders given
// once per start up to their warning limits.
#include "machine/MAC/CMachineObserver.h"
#include "machine/MAC/CMaintenanceWatchDog.h"
#include "machine/MAC/tests/MacTestSupport.h"

#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/PLAI/IReceiveDataCB.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// An EEPROM in memory: the usage block and the fixed words; a word can be made to refuse writes.
class MemoryEeprom : public FSAI::IEepromDevice {
public:
    bool readFixedData(std::int32_t index, std::int32_t& value) override
    {
        auto found = words.find(index);
        if (found == words.end()) return false;
        value = found->second;
        return true;
    }
    bool writeFixedData(std::int32_t index, std::int32_t value) override
    {
        if (index == refusedWord) return false;
        words[index] = value;
        return true;
    }
    bool readParamData(std::string&) override { return false; }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData& data) override
    {
        data = service;
        return haveService;
    }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData& data) override
    {
        service = data;
        ++serviceWrites;
        return true;
    }

    std::map<std::int32_t, std::int32_t> words;
    FSAI::CServiceData service;
    bool haveService = true;
    std::int32_t refusedWord = -1;
    int serviceWrites = 0;
};

using WindowSender = UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender;
using DriveSender = UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender;
using ChangeSender = PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender;

constexpr std::uint16_t kStitchesTotal = 474;
constexpr std::uint16_t kSinceMaintenance = 491;
constexpr std::uint16_t kOverMaintenance = 252;
constexpr std::uint16_t kOverLubrication = 254;

std::int32_t lastPublished(std::uint16_t id)
{
    PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.get() == nullptr) return -1;
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
}

class StitchCounter : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        mac = makeThread();
        drive = makeThread();
        eeprom = new MemoryEeprom;
        FSAI::IEepromDevice::setInstance(eeprom);
    }
    void TearDown() override
    {
        if (observer != nullptr) {
            EXPECT_TRUE(runOn(mac, [this] {
                observer->prepareTerminate(SYMI::CConfirmationTokenPtr());
                observer.reset();
            }));
        }
        FSAI::IEepromDevice::deleteInstance();
        cmditest::Framework::TearDown();
    }
    void startObserver()
    {
        ASSERT_TRUE(runOn(mac, [this] {
            observer = std::make_unique<MAC::CMachineObserver>(mac);
            observer->readConfiguration();
            observer->initialize(SYMI::CConfirmationTokenPtr());
        }));
    }
    void runMode(std::int32_t mode)
    {
        ASSERT_TRUE(runOn(mac, [&] { observer->enterRunMode(mode); }));
    }
    void stitches(int count)
    {
        ASSERT_TRUE(runOn(drive, [&] {
            WindowSender sender;
            for (int i = 0; i < count; ++i) {
                sender.send(MAC::CMachineObserver::kWindowName, true, 1, 0);
                sender.send(MAC::CMachineObserver::kWindowName, false, 1, 0);
            }
        }));
    }
    void driveState(std::int32_t state)
    {
        ASSERT_TRUE(runOn(drive, [&] { DriveSender().send(state); }));
        ASSERT_TRUE(drain(mac));
    }
    void minutes(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            tick(6000);
            ASSERT_TRUE(drain(mac));
        }
    }
    void request(std::uint16_t id, std::int32_t value)
    {
        ASSERT_TRUE(runOn(drive, [&] { ChangeSender().send(id, value); }));
        ASSERT_TRUE(drain(mac));
    }
    MAC::CMachineObserver::CCounters counters() { return observer->getCounters(); }

    FwThread* mac = nullptr;
    FwThread* drive = nullptr;
    MemoryEeprom* eeprom = nullptr; // owned by the device slot
    std::unique_ptr<MAC::CMachineObserver> observer;
};

TEST_F(StitchCounter, CountsStitchesPerKindOfWorkAndNothingInService)
{
    startObserver();
    runMode(0);
    stitches(10);
    runMode(1);
    stitches(10);
    runMode(2);
    stitches(7);
    minutes(1);
    const auto c = counters();
    EXPECT_EQ(c.sewing.stitches, 10);
    EXPECT_EQ(c.embroidery.stitches, 10);
    EXPECT_EQ(c.total.stitches, 20);
    EXPECT_EQ(c.weightedCount(), 15);
    EXPECT_EQ(c.total.powerOnMinutes, 0) << "a minute in Service is not counted";
    EXPECT_EQ(lastPublished(kStitchesTotal), 20) << "published when the minute re-entered the stopped state";
}

TEST_F(StitchCounter, ARunningMinuteInSetupIsAnEmbroideryWorkingMinute)
{
    startObserver();
    runMode(3);
    driveState(1);
    minutes(1);
    driveState(0);
    const auto c = counters();
    EXPECT_EQ(c.embroidery.workingMinutes, 1);
    EXPECT_EQ(c.embroidery.powerOnMinutes, 1);
    EXPECT_EQ(c.total.workingMinutes, 1);
    EXPECT_EQ(c.sewing.workingMinutes, 0);
    EXPECT_EQ(eeprom->service.embroideryTime, 1) << "the stop after a counted minute stores the counters";
}

TEST_F(StitchCounter, StoredBasesAboveTheCountAreLoweredAtStart)
{
    eeprom->service.sewingStitches = 100;
    eeprom->service.embroideryStitches = 40;
    eeprom->words[11] = 500; // maintenance base
    eeprom->words[12] = 50;  // lubrication base
    startObserver();
    const auto c = counters();
    EXPECT_EQ(c.weightedCount(), 120);
    EXPECT_EQ(c.maintenanceBase, 120);
    EXPECT_EQ(c.lubricationBase, 120) << "never below the maintenance base";
    EXPECT_EQ(lastPublished(kSinceMaintenance), 0);
}

TEST_F(StitchCounter, TheServiceResetsBothBasesOnlyWithZero)
{
    eeprom->service.sewingStitches = 3000;
    startObserver();
    request(kOverMaintenance, 5);
    EXPECT_EQ(counters().maintenanceBase, 0) << "a non-zero value is ignored";
    request(kOverMaintenance, 0);
    EXPECT_EQ(counters().maintenanceBase, 3000);
    EXPECT_EQ(counters().lubricationBase, 3000);
    EXPECT_EQ(eeprom->words[11], 3000);
    EXPECT_EQ(lastPublished(kSinceMaintenance), 0);
    // A refused write leaves the base as it was.
    runMode(0);
    stitches(5);
    eeprom->refusedWord = 12;
    request(kOverLubrication, 0);
    EXPECT_EQ(counters().lubricationBase, 3000);
}

// The service's corrections come from the PC: one that would make a count negative or a total
// overflow 32 bits is refused and named, and counting and the published figures end at the 32-bit
// bounds instead of wrapping round, also with extreme counters from a damaged EEPROM.
TEST_F(StitchCounter, CorrectionsThatBreakACountAreRefusedAndNoFigureWraps)
{
    eeprom->haveService = true;
    eeprom->service.powerOnTime = INT32_MIN;
    eeprom->service.sewingTime = INT32_MAX;
    eeprom->service.embroideryTime = INT32_MAX;
    eeprom->service.sewingStitches = INT32_MAX;
    eeprom->service.embroideryStitches = INT32_MAX;
    startObserver();
    EXPECT_EQ(counters().total.stitches, INT32_MAX);
    EXPECT_EQ(counters().total.workingMinutes, INT32_MAX);
    EXPECT_EQ(lastPublished(469), 0) << "standby: power-on less working, never below 0";
    EXPECT_EQ(lastPublished(490), INT32_MAX) << "stitches since the lubrication, at the bound";

    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    const struct {
        std::uint16_t id;
        std::int32_t value;
        bool taken;
    } cases[] = {
        {476, 0, true}, {475, INT32_MAX, true}, {476, INT32_MAX, false}, {477, 1, false},         {475, -1, false},
        {472, 0, true}, {471, INT32_MAX, true}, {472, INT32_MAX, false}, {468, INT32_MIN, false}, {468, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + std::to_string(c.value));
        const auto before = counters();
        traces.take();
        request(c.id, c.value);
        const auto after = counters();
        if (c.taken) {
            EXPECT_EQ(traces.text().find("/Error/"), std::string::npos) << traces.text();
        } else {
            EXPECT_NE(
                traces.text().find("the counter " + std::to_string(c.id) + " cannot be " + std::to_string(c.value)),
                std::string::npos)
                << traces.text();
            EXPECT_EQ(after.sewing.stitches, before.sewing.stitches);
            EXPECT_EQ(after.embroidery.stitches, before.embroidery.stitches);
            EXPECT_EQ(after.stitchRegulator.stitches, before.stitchRegulator.stitches);
            EXPECT_EQ(after.embroidery.workingMinutes, before.embroidery.workingMinutes);
            EXPECT_EQ(after.total.powerOnMinutes, before.total.powerOnMinutes);
        }
    }
    EXPECT_EQ(counters().total.stitches, INT32_MAX);
    EXPECT_EQ(counters().total.powerOnMinutes, 100);
    EXPECT_EQ(lastPublished(kStitchesTotal), INT32_MAX);

    runMode(0);
    driveState(1);
    stitches(3);
    minutes(1);
    EXPECT_EQ(counters().sewing.stitches, INT32_MAX) << "full counters stay full";
    EXPECT_EQ(counters().sewing.workingMinutes, INT32_MAX);
    EXPECT_EQ(counters().total.powerOnMinutes, 101);
}

TEST_F(StitchCounter, WithoutAnEepromAResetChangesNothingAndTheMachineGoesOn)
{
    FSAI::IEepromDevice::deleteInstance();
    startObserver();
    request(kOverMaintenance, 0);
    request(kOverLubrication, 0);
    EXPECT_EQ(counters().maintenanceBase, 0);
    runMode(0);
    stitches(1);
    EXPECT_EQ(counters().sewing.stitches, 1);
}

TEST_F(StitchCounter, WindowsOnTheDrivesThreadAndMinutesOnTheControllersLoseNoStitch)
{
    startObserver();
    runMode(0);
    driveState(1);
    constexpr int kStitches = 3000;
    std::thread sewing([this] { stitches(kStitches); });
    // Meanwhile the controller's thread counts minutes, writes and publishes.
    for (int i = 0; i < 20; ++i) {
        tick(6000);
        ASSERT_TRUE(drain(mac));
        ASSERT_TRUE(runOn(mac, [this] { observer->getCounters(); }));
    }
    sewing.join();
    EXPECT_EQ(counters().sewing.stitches, kStitches);
    EXPECT_EQ(counters().total.stitches, kStitches);
    EXPECT_EQ(counters().sewing.workingMinutes, 20);
}

// ---- the reminders

// Answers every store at once; counts them.
class StoringPersistence : public mactest::TextPersistence {
public:
    using mactest::TextPersistence::TextPersistence;
    void storeObject(SERI::IComplexType&, PLAI::IReceiveDataCB* callback) override
    {
        ++stores;
        if (callback != nullptr) callback->receiveStatus(PLAI::IReceiveDataCB::kStatusSuccess);
    }
    int stores = 0;
};

std::string watchDogText(std::int32_t serviceCount, std::int32_t serviceLimit, std::int32_t lubricationCount)
{
    return "<root><MAC_CMaintenanceWatchDog ID=\"1\"><LubricationStitchInterval>180000 </LubricationStitchInterval>"
           "<LubricationWarningCount>" +
           std::to_string(lubricationCount) +
           " </LubricationWarningCount>"
           "<LubricationWarningLimit>3 </LubricationWarningLimit><ServiceStitchInterval>2000000 </ServiceStitchInterval>"
           "<ServiceWarningCount>" +
           std::to_string(serviceCount) +
           " </ServiceWarningCount>"
           "<ServiceWarningLimit>" +
           std::to_string(serviceLimit) +
           " </ServiceWarningLimit>"
           "</MAC_CMaintenanceWatchDog></root>";
}

class MaintenanceReminders : public cmditest::Framework {};

TEST_F(MaintenanceReminders, RemindAtMostTheLimitPerIntervalStep)
{
    FwThread* mac = makeThread();
    struct Case {
        const char* name;
        std::int32_t serviceCount, serviceLimit, lubricationCount;
        std::int32_t m, l;                             // stitches since maintenance and lubrication
        std::int32_t overMaintenance, overLubrication; // published, -1 none
        std::int32_t serviceCountAfter, lubricationCountAfter;
    };
    const Case cases[] = {
        {"one over the interval", 0, 3, 0, 2000001, 0, 1, -1, 1, 0},
        {"the third reminder", 2, 3, 0, 2000001, 0, 1, -1, 3, 0},
        {"threshold doubled after three", 3, 3, 0, 2000001, 0, -1, -1, 3, 0},
        {"past three intervals every start", 9, 3, 0, 6000001, 0, 4000001, -1, 10, 0},
        {"a service suppresses the lubrication", 0, 3, 0, 2000001, 500000, 1, -1, 1, 0},
        {"lubrication", 0, 3, 0, 100, 180001, -1, 1, 0, 1},
        {"after the service the count goes back", 3, 3, 2, 10, 10, -1, -1, 0, 0},
        {"a limit of 0 counts as 1", 1, 0, 0, 2000001, 0, -1, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        StoringPersistence stored(watchDogText(c.serviceCount, c.serviceLimit, c.lubricationCount));
        ASSERT_TRUE(runOn(mac, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender figures;
            figures.send(
                PARI::ParameterPtr(new PARI::CParameter(kSinceMaintenance, PARI::VariantPtr(new PARI::CVariant(c.m)))));
            figures.send(PARI::ParameterPtr(new PARI::CParameter(490, PARI::VariantPtr(new PARI::CVariant(c.l)))));
            figures.send(
                PARI::ParameterPtr(new PARI::CParameter(kOverMaintenance, PARI::VariantPtr(new PARI::CVariant(-1)))));
            figures.send(
                PARI::ParameterPtr(new PARI::CParameter(kOverLubrication, PARI::VariantPtr(new PARI::CVariant(-1)))));
            MAC::CMaintenanceWatchDog watchDog;
            watchDog.setPersistence(&stored);
            watchDog.readConfiguration();
            watchDog.check();
            watchDog.check(); // once per object
            EXPECT_EQ(watchDog.getServiceWarningCount(), c.serviceCountAfter);
            EXPECT_EQ(watchDog.getLubricationWarningCount(), c.lubricationCountAfter);
            EXPECT_GE(watchDog.getServiceWarningLimit(), 1);
        }));
        EXPECT_EQ(lastPublished(kOverMaintenance), c.overMaintenance);
        EXPECT_EQ(lastPublished(kOverLubrication), c.overLubrication);
        EXPECT_EQ(stored.stores > 0,
                  c.serviceCountAfter != c.serviceCount || c.lubricationCountAfter != c.lubricationCount);
        if (c.serviceLimit < 1) {
            EXPECT_NE(capture.text().find("counts as 1"), std::string::npos);
        }
    }
}

} // namespace
