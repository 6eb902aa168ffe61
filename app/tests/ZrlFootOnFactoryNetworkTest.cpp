// The stitch regulator's foot link and commands against the emulated foot of the factory network,
// in this process on the manual tick: the foot is detached by default and silent; attached, it
// answers the versions of the factory update table (so a fresh machine runs no update), its
// resolutions in millimetres per count, and the fabric movement in metres as counts that give the
// millimetres back when multiplied by the resolution. The data-sent notice of each frame comes
// before the data-received notice of its reply, so the next command finds the writer idle. A
// regulated sewing run on this foot turns fabric moved at a steady speed into shaft speeds of
// fabric speed / stitch length. The memory stick's factory firmware is installed into the attached
// foot by a download, which verifies every word the foot gives back.
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CRegistry.h"
#include "emulator/PFE/CZrlOutputPoint.h"
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CCommand.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CFillBuffer.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetPageSize.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CGetXYData.h"
#include "machine/ASL/CPage.h"
#include "machine/ASL/CPageWrite.h"
#include "machine/ASL/CReadProgrammMemory.h"
#include "machine/ASL/CSetAddress.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CStartBootloaderMode.h"
#include "machine/ASL/CStartMeasurement.h"
#include "machine/ASL/CStopMeasurement.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "machine/ASL/CUartDeviceCB.h"
#include "machine/ASL/CUpdateTable.h"
#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/CZrlVersionElement.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/tests/RegulatorTestSupport.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using kvdtest::factoryFileText;

// Counts the UART notices in their order and hands them on to the stitch regulator's callback.
class OrderedUartCB : public IOPI::IUartDeviceCB {
public:
    // The wrapped callback is held by reference and not owned, so it has to outlive this object.
    // The fixture therefore destroys the wrapper before the callback it wraps.
    explicit OrderedUartCB(IOPI::IUartDeviceCB& inner) : m_inner(inner) {}
    void onStreamError(int code) override { m_inner.onStreamError(code); }
    void onDataReceived() override
    {
        // The letter is written before the call is handed on. The inner callback may set off
        // further notices while it runs, and their letters then land behind this one, in the order
        // in which the notices arrived.
        order += "r";
        m_inner.onDataReceived();
    }
    void onDataSent() override
    {
        order += "s";
        m_inner.onDataSent();
    }
    std::string order; // on the stitch regulator's thread: the emulated foot answers inside the write

private:
    IOPI::IUartDeviceCB& m_inner;
};

// Two framework threads share the work: the factory network is built and destroyed on m_emulator,
// the reader, the writer and the commands on m_asl. Tests reach them through on(), setItem() and
// run(), and time passes only by the ticks of advance(). What a command reports is gathered in the
// requester's log, which log() copies.
class ZrlFootOnFactoryNetwork : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        // The service manager brackets the base class: it is installed before the base's SetUp and
        // deleted after the base's TearDown, so the base finds it in place throughout.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        ManualTickFramework::SetUp();
        m_store = std::make_unique<platform::RegistryStore>((m_files.path() / "registry.txt").string());
        // The registry gets a bare pointer to a store that the fixture owns. TearDown takes it
        // back with a null pointer before m_store is destroyed.
        PFE::CRegistry::setStore(m_store.get());
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        // The output point's mode is static and so outlives a fixture. Without this reset, a test
        // would start with the state that the previous test in the same process left behind.
        PFE::CZrlOutputPoint::resetSharedState();
        m_emulator = makeThread("PFE", msgitest::kNormal);
        m_asl = makeThread("ASL", msgitest::kNormal);
        release();

        // The network file has to lie under the machine root before load() asks for it by its
        // drive path, V:\Emulator.
        m_files.put("V/Emulator/Machine1.xml", factoryFileText("V/Emulator/Machine1.xml"));
        bool prepared = false;
        ASSERT_TRUE(runOn(m_emulator, [&] {
            m_network = std::make_unique<PFE::CExpressionNamespace>();
            // prepare() is called only after a successful load(). The result is carried out in a
            // local and asserted on the test's thread, because a fatal assertion inside the lambda
            // would leave only the lambda and SetUp would go on.
            prepared = m_network->load("Machine1.xml", "V:\\Emulator") && m_network->prepare();
            m_network->initializeItems(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&m_steps)));
        }));
        ASSERT_TRUE(prepared) << "the factory namespace";

        bool connected = false;
        on([&] {
            // The objects are built from the inside out: the callback takes the bare pointers of
            // reader and writer, and the recording wrapper takes the callback.
            reader = std::make_unique<ASL::CZRLReader>(m_asl);
            writer = std::make_unique<ASL::CZRLWriter>(m_asl);
            uartCB = std::make_unique<ASL::CUartDeviceCB>(reader.get(), writer.get());
            ordered = std::make_unique<OrderedUartCB>(*uartCB);
            executor = std::make_unique<zrltest::RetryingExecutor>(m_asl);
            versions = std::make_unique<ASL::CZrlVersions>();
            // The order of this chain matters: the device is asked for only after connect(), and
            // the recording callback is in place before open(), so that no notice of the open link
            // passes it by. The first step that fails ends the chain.
            connected = reader->connect() && writer->connect() && reader->getUartDevice()->setCallback(ordered.get()) &&
                        reader->open() && writer->open() && reader->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                        writer->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        ASSERT_TRUE(connected) << "the stitch regulator finds uartZrl in the factory network";
    }
    void TearDown() override
    {
        on([&] {
            // The commands hold bare pointers to the reader and the writer, so they go first. The
            // device then lets go of the callback before the wrapper and the callback behind it
            // are destroyed, and the reader and writer go last.
            commands.clear();
            versions.reset();
            executor.reset();
            reader->getUartDevice()->setCallback(nullptr);
            ordered.reset();
            uartCB.reset();
            writer.reset();
            reader.reset();
        });
        // The network goes on the thread that built it, and only after the regulator's side has
        // released the link into it.
        EXPECT_TRUE(runOn(m_emulator, [&] { m_network.reset(); }));
        IOPI::IIOPointMGR::deleteInstance();
        PFE::CRegistry::setStore(nullptr);
        ManualTickFramework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // Returns when the function has run, so a lambda may write into the caller's locals and the
    // test may read them on the next line. A fatal assertion inside the function ends that
    // function alone, and one that fails here ends on() but not its caller.
    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(m_asl, function)); }
    // Lets the two threads exchange messages until they come to rest, without any time passing.
    // Each round gives first the regulator and then the emulator a turn, so a chain of several
    // requests and replies gets through in the forty rounds.
    void settle()
    {
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(runOn(m_asl, [] {}));
            ASSERT_TRUE(runOn(m_emulator, [] {}));
        }
    }
    // An operator's item change, as the control window sends it.
    void setItem(const std::string& itemId, double value)
    {
        // The settling after the send means that the network has taken up the value before the
        // caller's next step reads the foot.
        on([&] { PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender().send(itemId, value); });
        settle();
    }
    // Builds a command on the regulator's thread and leaves its ownership with the fixture. The
    // returned reference stays valid until TearDown: when the vector grows it moves the pointers,
    // not the commands. It suits commands built from reader and writer alone; those that also need
    // a thread are built by hand in the tests.
    template <class Command>
    Command& make()
    {
        Command* made = nullptr;
        on([&] {
            auto command = std::make_unique<Command>(reader.get(), writer.get());
            made = command.get();
            commands.push_back(std::move(command));
        });
        return *made;
    }
    // Starts a command with fresh counters and lets everything run that needs no time. It returns
    // no result: the outcome is in the requester's log. A command that has to wait for a timer is
    // still under way on return and needs advance().
    void run(ASL::CZrlCommand& command)
    {
        on([&] {
            command.resetCounters();
            command.execute(&requester, executor.get());
        });
        settle();
    }
    // Ticks one at a time and settles after each, so that whatever a tick sets off is finished
    // before the next one. Giving all ticks at once could let a timeout expire before a reply that
    // was already on its way had been handled.
    void advance(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            ticks.tick(1);
            settle();
        }
    }
    Log log()
    {
        Log copy;
        // The copy is made on the regulator's thread because the requester's entries are written
        // there.
        on([&] { copy = requester.log; });
        return copy;
    }
    // A file below the machine root.
    void putFile(const std::string& relative, const std::string& bytes) { m_files.put(relative, bytes); }

    std::unique_ptr<ASL::CZRLReader> reader;
    std::unique_ptr<ASL::CZRLWriter> writer;
    std::unique_ptr<ASL::CUartDeviceCB> uartCB;
    std::unique_ptr<OrderedUartCB> ordered;
    std::unique_ptr<zrltest::RetryingExecutor> executor;
    std::unique_ptr<ASL::CZrlVersions> versions;
    std::vector<std::unique_ptr<ASL::CZrlCommand>> commands;
    zrltest::LoggingRequester requester;

private:
    using Steps = kvdtest::StepRecorder;

    // Declared before m_store, so it is destroyed after the store, whose file lies in this folder.
    fsatest::MachineFilesRoot m_files{"kvd-zrl-foot"};
    std::unique_ptr<platform::RegistryStore> m_store;
    FwThread* m_emulator = nullptr;
    FwThread* m_asl = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> m_network;
    Steps m_steps;
};

TEST_F(ZrlFootOnFactoryNetwork, TheDetachedFootIsSilentAndTheAttachedFootAnswersTheFactoryTable)
{
    auto& version = make<ASL::CGetVersion>();
    on([&] { version.setVersions(versions.get()); });
    // The letter is static and so holds for every CGetVersion, not for this object alone. It has
    // to be set again before each run that asks for another version.
    ASL::CGetVersion::setCommandLetter('E');
    run(version);
    // run() lets no time pass, so the silent foot leaves the log empty until these ticks let the
    // command's waiting time run out.
    advance(30);
    EXPECT_EQ(log(), Log{"timeout"}) << "detached by default";

    setItem("ZrlFootConnected", 1);
    // One command object serves all three requests, and each reply puts its string into the shared
    // versions object that the update table reads below. The replies come without a tick, so run()
    // alone is enough.
    for (const char letter : {'E', 'B', 'H'}) {
        ASL::CGetVersion::setCommandLetter(letter);
        run(version);
    }
    EXPECT_EQ(log(), (Log{"timeout", "done", "done", "done"}));

    // The factory update table names exactly the emulated foot's versions: no update.
    bool necessary = true;
    std::vector<std::string> footVersions;
    on([&] {
        // The table gets the same versions object that the replies have filled. If an assertion in
        // this lambda ends it early, necessary is still true and footVersions still empty, so the
        // checks after it fail as well.
        ASL::CUpdateTable table(versions.get());
        ASSERT_TRUE(cmditest::readScriptForm(table, factoryFileText("V/Config/Machine/ASL/ZrlUpdateTable1.xml")));
        ASSERT_EQ(table.getVersions().size(), 1u);
        const ASL::CZrlVersionElement& release = *table.getVersions()[0];
        EXPECT_EQ(ASL::CUpdateTable::tableRevisionNumber(release.getApplicationRevision()),
                  ASL::CUpdateTable::footVersionNumber(versions->getApplicationVersion()));
        EXPECT_EQ(ASL::CUpdateTable::tableRevisionNumber(release.getBootloaderRevision()),
                  ASL::CUpdateTable::footVersionNumber(versions->getBootloaderVersion()));
        EXPECT_EQ(ASL::CUpdateTable::tableRevisionNumber(release.getHardwareRevision()),
                  ASL::CUpdateTable::footVersionNumber(versions->getHardwareRevision()));
        necessary = table.isUpdateNecessary();
        footVersions = {versions->getApplicationVersion(), versions->getBootloaderVersion(),
                        versions->getHardwareRevision()};
    });
    EXPECT_FALSE(necessary);
    EXPECT_EQ(footVersions, (std::vector<std::string>{"0033", "0027", "0030"}));
}

TEST_F(ZrlFootOnFactoryNetwork, ResolutionsAndFabricMovementGiveMillimetres)
{
    setItem("ZrlFootConnected", 1);
    auto& start = make<ASL::CStartApplication>();
    run(start);
    ASSERT_EQ(log(), Log{"done"});
    // Drops the notices of the start command, so that the order checked below belongs to the two
    // resolution requests alone.
    on([&] { ordered->order.clear(); });

    // The factory configuration sets the resolution requests' repeat limit.
    auto& x = make<ASL::CGetResolutionX>();
    auto& y = make<ASL::CGetResolutionY>();
    on([&] {
        x.setVersions(versions.get());
        y.setVersions(versions.get());
        ASL::CAslConfigurations configuration;
        // These parts are never executed, so the two that take a reader and a writer get null
        // pointers. They live only while the script is read; what the test goes on with is what
        // the script set in x and y.
        ASL::CGetSensorData sensorData;
        ASL::CSewWithZrl sewWithZrl(nullptr, nullptr, reader->FwReactive::getThread());
        ASL::CTestZrlSensor testZrlSensor(nullptr, nullptr, reader->FwReactive::getThread());
        configuration.setResolutionXRequest(&x);
        configuration.setResolutionYRequest(&y);
        configuration.setSensorData(&sensorData);
        configuration.setSewWithZrl(&sewWithZrl);
        configuration.setTestZrlSensor(&testZrlSensor);
        ASSERT_TRUE(cmditest::readScriptForm(configuration,
                                             factoryFileText("V/Config/Machine/ASL/ASL_CAslConfigurations1.xml")));
        EXPECT_EQ(x.getRetryMax(), 2);
        x.clear();
        y.clear();
    });
    run(x);
    run(y);
    float resolutionX = 0.0f;
    float resolutionY = 0.0f;
    std::string order;
    on([&] {
        // The commands store their results in the versions object given to them above, and the
        // test reads them from there.
        resolutionX = versions->getSensorResolutionX();
        resolutionY = versions->getSensorResolutionY();
        order = ordered->order;
    });
    EXPECT_FLOAT_EQ(resolutionX, 0.03175f);
    EXPECT_FLOAT_EQ(resolutionY, 0.03175f);
    // The two requests make six exchanges in all. The exact string also fixes their number: a
    // repeated frame would add another pair.
    EXPECT_EQ(order, "srsrsrsrsrsr") << "each frame is reported sent before its reply is received";

    auto& xy = make<ASL::CGetXYData>();
    // The next run takes the fabric's position at that moment as its origin and reports 0 0. The
    // run after the fabric has moved then gives the distance from there.
    on([&] { xy.resetFirstReading(); });
    run(xy);
    setItem("ZrlFabricX", 0.002);  // 2 mm
    setItem("ZrlFabricY", -0.001); // -1 mm
    run(xy);
    const Log reports = log();
    ASSERT_GE(reports.size(), 2u);
    // The log still holds the entries of the earlier commands, so the first reading is found by
    // counting from the end: it stands just before the last one.
    EXPECT_EQ(reports[reports.size() - 2], "xy 0 0");
    std::int32_t countsX = 0;
    std::int32_t countsY = 0;
    on([&] {
        countsX = xy.getX();
        countsY = xy.getY();
    });
    // Counts are whole numbers, so the way back to millimetres may miss by up to one count. For
    // example 2 / 0.03175 is about 62.99: 62 counts give 1.969 mm and 63 give 2.000 mm, and both
    // pass.
    EXPECT_NEAR(countsX * resolutionX, 2.0, resolutionX) << countsX << " counts";
    EXPECT_NEAR(countsY * resolutionY, -1.0, resolutionY) << countsY << " counts";

    auto& mode = make<ASL::CGetMode>();
    run(mode);
    EXPECT_EQ(log().back(), "mode a");
}

TEST_F(ZrlFootOnFactoryNetwork, FabricMovedAtASteadySpeedGivesTheShaftFabricSpeedOverStitchLength)
{
    setItem("ZrlFootConnected", 1);
    run(make<ASL::CStartApplication>());
    FwThread* aslThread = reader->FwReactive::getThread();
    ASL::CAslConfigurations configuration;
    ASL::CTestZrlSensor* testZrlSensor = nullptr;
    auto& x = make<ASL::CGetResolutionX>();
    auto& y = make<ASL::CGetResolutionY>();
    auto& sensor = make<ASL::CGetSensorData>();
    auto& start = make<ASL::CStartMeasurement>();
    ASL::CStopMeasurement* stop = nullptr;
    ASL::CSewWithZrl* sew = nullptr;
    std::unique_ptr<ASL::CCommandRunner> runner;
    std::unique_ptr<zrltest::DriveDouble> drive;
    bool ready = false;
    on([&] {
        // These three commands also take the thread, so make() cannot build them. They are still
        // handed to the fixture's list, and the test keeps bare pointers for the wiring.
        auto stopCommand = std::make_unique<ASL::CStopMeasurement>(reader.get(), writer.get(), aslThread);
        auto sewCommand = std::make_unique<ASL::CSewWithZrl>(reader.get(), writer.get(), aslThread);
        auto testCommand = std::make_unique<ASL::CTestZrlSensor>(reader.get(), writer.get(), aslThread);
        stop = stopCommand.get();
        sew = sewCommand.get();
        testZrlSensor = testCommand.get();
        commands.push_back(std::move(stopCommand));
        commands.push_back(std::move(sewCommand));
        commands.push_back(std::move(testCommand));
        runner = std::make_unique<ASL::CCommandRunner>(aslThread);
        drive = std::make_unique<zrltest::DriveDouble>();
        // The parts are bound before the script is read, since the configuration passes the
        // script's values on to them.
        zrltest::bindRegulatorParts(configuration, x, y, sensor, *sew, *testZrlSensor);
        ready = cmditest::readScriptForm(configuration, zrltest::regulatorFactoryConfiguration());
        x.setVersions(versions.get());
        y.setVersions(versions.get());
        x.clear();
        y.clear();
        sensor.setVersions(versions.get());
        sensor.setShotMode(false);
        sew->setCommandRunner(runner.get());
        sew->setSensorData(&sensor);
        sew->setStartMeasurement(&start);
        sew->setStopMeasurement(stop);
        // The behaviours start only after the wiring above is complete, and only if the
        // configuration was read.
        ready = ready && runner->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                stop->startBehavior(SYMI::CConfirmationTokenPtr()) && sew->startBehavior(SYMI::CConfirmationTokenPtr());
    });
    ASSERT_TRUE(ready);
    // Both resolutions have to be known before sewing starts: the sensor data uses the same
    // versions object, which holds the millimetres per count.
    run(x);
    run(y);
    float resolution = 0.0f;
    on([&] { resolution = versions->getSensorResolutionY(); });
    ASSERT_GT(resolution, 0.0f);
    const float telegramValid = sensor.getCalculation().telegramValid;

    struct Case {
        double fabricMmPerSecond;
        std::uint32_t stitchLengthUm;
    };
    // The expected speeds are 25 * 60000 / 2500 = 600, 20 * 60000 / 4000 = 300 and 10 * 60000 /
    // 1000 = 600 stitches per minute. The first and the last case reach the same speed from
    // different fabric speeds and stitch lengths.
    const Case cases[] = {{25.0, 2500}, {20.0, 4000}, {10.0, 1000}};
    // The fabric item is a position, not a speed. It runs on through all cases, because going back
    // to zero between them would look like a sudden movement.
    double fabricY = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fabricMmPerSecond) + " mm/s, " + std::to_string(c.stitchLengthUm) + " um");
        on([&] {
            // An empty log is what the stopping loop below waits on, so the entry of the previous
            // case has to go.
            requester.log.clear();
            sensor.setStitchLength(c.stitchLengthUm);
            sew->execute(&requester, executor.get());
        });
        settle();
        advance(2);
        ASSERT_EQ(drive->takeOrders().front(), "'' r0 s100") << "continuous sewing starts";
        // The drive double holds the shaft in the phase in which the needle is above the fabric, where
        // every telegram is regulated.
        on([&] { sensor.onPositionReached(ASL::CGetSensorData::eNeedleUpFabric); });

        // stitches per minute = mm per minute / mm per stitch; each telegram may be off by one count.
        const double expected = c.fabricMmPerSecond * 60.0 * 1000.0 / c.stitchLengthUm;
        // One count more in a 10 ms telegram is resolution * 100 mm per second, which makes
        // 6000000 * resolution / stitch length in stitches per minute. With 0.03175 mm and 2500 um
        // that is 76.2, before the division by telegramValid.
        const double oneCount = 6000000.0 * resolution / (c.stitchLengthUm * telegramValid);
        const double hysteresis = sensor.getCalculation().speedChangeHysteresis;
        for (int tick = 0; tick < 150; ++tick) {
            // At 25 mm/s this is 0.25 mm a telegram, about 7.9 counts of 0.03175 mm. The telegrams
            // therefore vary between 7 and 8 counts although the fabric moves evenly, which is why
            // one count is allowed for below.
            fabricY += c.fabricMmPerSecond * 0.01 / 1000.0; // metres in one 10 ms telegram
            setItem("ZrlFabricY", fabricY);
            advance(1);
            if (tick == 60) {
                // Takes away the speeds recorded so far, so that only those of the remaining 89
                // ticks are judged.
                drive->takeSpeeds(); // the filter has settled and the start boost has decayed
            }
        }
        ASL::CSewWithZrl::State state{};
        on([&] { state = sew->getState(); });
        EXPECT_EQ(state, ASL::CSewWithZrl::State::sewingActive);
        // This list may be empty if no new speed was ordered after tick 60, and the loop over it
        // would then check nothing. The speed in force is therefore checked separately.
        const std::vector<std::uint32_t> settled = drive->takeSpeeds();
        std::uint32_t last = 0;
        on([&] { last = ASL::CGetSensorData::getLastRotation(); });
        EXPECT_NEAR(last, expected, oneCount + hysteresis) << "the speed in force";
        for (const std::uint32_t speed : settled) {
            EXPECT_NEAR(speed, expected, oneCount + hysteresis) << "a speed after settling";
        }

        on([&] { sew->stopSewing(); });
        settle();
        advance(2);
        // The stop is complete only when the drive has answered, and the drive double answers when
        // reach() is called. The loop calls it up to four times and ends at the first entry in the
        // log.
        for (int i = 0; i < 4 && log().empty(); ++i) {
            on([&] { drive->reach(); });
            settle();
        }
        EXPECT_EQ(log(), Log{"done"});
        // Discards the orders of the stop, so that the first order of the next case is its own
        // start.
        drive->takeOrders();
    }
    // The runner and the drive double are locals of the test but were made on the regulator's
    // thread, so they are destroyed there too, before the test's scope ends.
    on([&] {
        runner.reset();
        drive.reset();
    });
}

TEST_F(ZrlFootOnFactoryNetwork, TheMemoryStickFirmwareIsDownloadedIntoTheFootAndVerified)
{
    setItem("ZrlFootConnected", 1);
    run(make<ASL::CStartApplication>()); // the foot runs its application, as after an initialisation
    // The firmware file has to be on the stick before the download starts, since the download
    // takes its words from there.
    putFile("PC_CARD/AppData/ZRLApplication0033.hex", factoryFileText("PC_CARD/AppData/ZRLApplication0033.hex"));
    FwThread* aslThread = reader->FwReactive::getThread();
    auto& version = make<ASL::CGetVersion>();
    auto& mode = make<ASL::CGetMode>();
    auto& pageSize = make<ASL::CGetPageSize>();
    auto& erase = make<ASL::CCommand>();
    auto& fill = make<ASL::CFillBuffer>();
    auto& pageWrite = make<ASL::CPageWrite>();
    auto& readMemory = make<ASL::CReadProgrammMemory>();
    auto& setAddress = make<ASL::CSetAddress>();
    auto& startApplication = make<ASL::CStartApplication>();
    auto& startBootloader = make<ASL::CStartBootloaderMode>();
    ASL::CDownload* download = nullptr;
    std::unique_ptr<ASL::CCommandRunner> runner;
    bool started = false;
    on([&] {
        auto made = std::make_unique<ASL::CDownload>(reader.get(), writer.get(), versions.get(), aslThread);
        download = made.get();
        commands.push_back(std::move(made));
        runner = std::make_unique<ASL::CCommandRunner>(aslThread);
        // The version request writes into the same object that the download was built with, so a
        // version read from the foot is the one the download sees.
        version.setVersions(versions.get());
        download->setCommandRunner(runner.get());
        download->setVersionRequest(&version);
        download->setModeRequest(&mode);
        download->setPageSizeRequest(&pageSize);
        download->setChipErase(&erase);
        download->setFillBuffer(&fill);
        download->setPageWrite(&pageWrite);
        download->setReadProgrammMemory(&readMemory);
        download->setSetAddress(&setAddress);
        download->setStartApplication(&startApplication);
        download->setStartBootloaderMode(&startBootloader);
        started = runner->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                  download->startBehavior(SYMI::CConfirmationTokenPtr());
        // The factory table, for a foot one application release behind it.
        ASSERT_TRUE(cmditest::readScriptForm(download->getUpdateTable(),
                                             factoryFileText("V/Config/Machine/ASL/ZrlUpdateTable1.xml")));
        // Only the application differs from the table's 0033, 0027 and 0030, so the application
        // release alone makes the update necessary. The strings are set by hand; the emulated foot
        // itself is not changed.
        versions->setApplicationVersion("0032");
        versions->setBootloaderVersion("0027");
        versions->setHardwareRevision("0030");
        ASSERT_TRUE(download->isUpdateNecessary());
    });
    ASSERT_TRUE(started);
    // The start command above has left a "done" in the log, which would end the waiting loop below
    // before its first tick.
    on([&] { requester.log.clear(); });

    run(*download);
    EXPECT_FALSE(PFE::CZrlOutputPoint::isApplicationMode()) << "switched into the bootloader";
    // Goes on until the first entry, whether success or failure, and for at most 400 ticks. If the
    // download never ends, the log stays empty and the next check fails.
    for (int tick = 0; tick < 400 && log().empty(); ++tick) {
        advance(1);
    }
    EXPECT_EQ(log(), Log{"done"}) << "every word read back equals the file";
    EXPECT_TRUE(PFE::CZrlOutputPoint::isApplicationMode()) << "the application started again";
    std::uint32_t words = 0;
    std::string application;
    on([&] {
        words = ASL::CPage::getPageSize();
        // The test set this version to 0032 before the download, so finding 0033 here shows that
        // it was renewed on the way.
        application = versions->getApplicationVersion();
    });
    EXPECT_EQ(words, 32u) << "the emulated foot's page";
    EXPECT_EQ(application, "0033");
    // The runner is destroyed on the thread it was started on, as at the end of the sewing test.
    on([&] { runner.reset(); });
}

} // namespace
