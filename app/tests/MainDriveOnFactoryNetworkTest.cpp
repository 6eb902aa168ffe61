// The main motor's drive with its factory configuration and calibration on the factory network
// of the emulated hardware, in this process on the manual tick: the configuration and the
// calibration agree with the emulated motor over the whole speed range, and the real network
// follows the drive's requests (a ramp up to 600 rpm, the shaft turning 1440 increments a second,
// a stop that brings it to a stand), and a stop ordered on a window's entry ends in the window
// however late the drive's thread handles the entry.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMS/CDrive.h"
#include "drives/UMS/CWindowCB.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFE/CRegistry.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/StepRecorder.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kvdtest::factoryFileText;

class MainDriveOnFactoryNetwork : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        // The program's tests run without the operating-system services; the machine's parts need them.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        ManualTickFramework::SetUp();
        m_store = std::make_unique<platform::RegistryStore>((m_files.path() / "registry.txt").string());
        PFE::CRegistry::setStore(m_store.get());
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        m_emulator = makeThread("PFE", msgitest::kNormal);
        m_driveThread = makeThread("UMS", msgitest::kNormal);
        release();

        m_files.put("V/Emulator/Machine1.xml", factoryFileText("V/Emulator/Machine1.xml"));
        bool prepared = false;
        ASSERT_TRUE(runOn(m_emulator, [&] {
            m_network = std::make_unique<PFE::CExpressionNamespace>();
            prepared = m_network->load("Machine1.xml", "V:\\Emulator") && m_network->prepare();
        }));
        ASSERT_TRUE(prepared) << "the factory namespace";
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        m_speed = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"));
        m_shaft = IOPI::IMachinePosition::fromIOPoint(points->getIOPoint("IO_MachinePosition"));
        ASSERT_TRUE(m_speed != nullptr && m_shaft != nullptr);

        const std::string configuration = factoryFileText("V/Config/Machine/UMS/UMS_CDrive1.xml");
        const std::string calibration = factoryFileText("V/Import/ParameterSet48.xml");
        ASSERT_TRUE(runOn(m_driveThread, [&] {
            drive = std::make_unique<UMS::CDrive>(m_driveThread);
            drive->resolveRelations();
            m_configured = cmditest::readScriptForm(*drive, configuration);
            // The factory definitions of "SRC_CALIBRATION_SPEED", as a fresh machine's set starts.
            PARI::CRwParamSet factory;
            m_calibrated = cmditest::readScriptForm(factory, calibration);
            PARI::CRwParamSet::Iterator at;
            factory.begin(at);
            while (factory.hasNext(at)) {
                drive->getCalibrationSet().getParameterSet().addParameter(factory.getNext(at));
            }
            drive->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&m_step)));
            m_started = drive->startBehavior();
        }));
        ASSERT_TRUE(m_configured) << "UMS_CDrive1.xml";
        ASSERT_TRUE(m_calibrated) << "ParameterSet48.xml";
        ASSERT_FALSE(m_step.failed) << "the drive finds its points in the factory network";
        ASSERT_TRUE(m_started);
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(m_driveThread, [&] {
            m_windowStop.reset();
            m_windows.reset();
            drive.reset();
        }));
        EXPECT_TRUE(runOn(m_emulator, [&] { m_network.reset(); }));
        IOPI::IIOPointMGR::deleteInstance();
        PFE::CRegistry::setStore(nullptr);
        ManualTickFramework::TearDown();
        m_holders.clear();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    void onDrive(const std::function<void()>& function) { ASSERT_TRUE(runOn(m_driveThread, function)); }
    // One tick of 10 ms: the message timers and timeouts, the emulator's tick of the network, and
    // what they queued for the drive.
    void step()
    {
        ticks.tick(1);
        ASSERT_TRUE(runOn(m_emulator, [] { PFE::CMsgPFETick::CMsgPFETickSender().send(); }));
        ASSERT_TRUE(runOn(m_driveThread, [] {}));
        ASSERT_TRUE(runOn(m_driveThread, [] {}));
    }
    std::int32_t measuredSpeed()
    {
        std::int32_t value = -1;
        EXPECT_TRUE(m_speed->read(value));
        return value;
    }
    std::int32_t position()
    {
        std::int32_t value = -1;
        EXPECT_TRUE(m_shaft->getPosition(value));
        return value;
    }
    // The increments the shaft moves forward in count ticks (144 a turn, each tick well below
    // half a turn).
    std::int32_t forwardIncrements(std::uint32_t count)
    {
        std::int32_t moved = 0;
        std::int32_t last = position();
        for (std::uint32_t i = 0; i < count; ++i) {
            step();
            const std::int32_t now = position();
            moved += (now - last + 144) % 144;
            last = now;
        }
        return moved;
    }

    // The shaft's windows from the factory table on the drive's thread, synchronised.
    void makeWindows()
    {
        const std::string table = factoryFileText("V/Config/Machine/UMS/UMS_WindowEncoderManager1.xml");
        bool configured = false;
        onDrive([&] {
            m_windows = std::make_unique<UMS::CWindowEncoderManager>(m_driveThread);
            m_windows->resolveRelations();
            configured = cmditest::readScriptForm(*m_windows, table);
            m_windows->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&m_step)));
        });
        ASSERT_TRUE(configured) << "UMS_WindowEncoderManager1.xml";
        ASSERT_FALSE(m_step.failed) << "the windows find their points in the factory network";
        onDrive([] {});
        onDrive([&] { ASSERT_TRUE(m_windows->isSynchronized()); });
    }
    // A receiver that stops the drive when the shaft enters the window, as the position
    // controller ends a move.
    void stopOnEntryInto(const std::string& window)
    {
        onDrive([&] {
            m_windowStop = std::make_unique<WindowStop>(drive.get());
            m_windowStop->setManager(m_windows.get());
            ASSERT_NE(m_windowStop->registerWindow(window, true, false, nullptr), nullptr);
        });
    }
    // The emulator's tick alone, while the drive's thread stands.
    void tickTheShaft()
    {
        ticks.tick(1);
        ASSERT_TRUE(runOn(m_emulator, [] { PFE::CMsgPFETick::CMsgPFETickSender().send(); }));
    }
    // Runs the function while the drive's thread is held busy, as a loaded host can hold it back;
    // it goes on with what was queued for it meanwhile once the function returns.
    void whileTheDriveIsHeld(const std::function<void()>& function) { m_holders.runWhileHeld(m_driveThread, function); }
    int entries() const { return m_windowStop != nullptr ? m_windowStop->entries.load() : 0; }

    std::unique_ptr<UMS::CDrive> drive;

private:
    // Stops the drive at every entry into its window (the drive's thread).
    class WindowStop : public UMS::CWindowCB {
    public:
        explicit WindowStop(UMS::CDrive* drive) : m_drive(drive) {}
        void onWindow(const std::string&, bool inWindow, std::int32_t, std::uint32_t, void*) override
        {
            if (inWindow) {
                ++entries;
                m_drive->onSetSpeed(0, 0);
            }
        }
        std::atomic<int> entries{0};

    private:
        UMS::CDrive* m_drive;
    };

    using Steps = kvdtest::StepRecorder;

    fsatest::MachineFilesRoot m_files{"kvd-ums-drive"};
    // Cleared once the framework has ended: the held thread reads its runner after the hold.
    fwtest::ThreadRunners m_holders;
    std::unique_ptr<platform::RegistryStore> m_store;
    FwThread* m_emulator = nullptr;
    FwThread* m_driveThread = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> m_network;
    IOPI::IDigitalInput* m_speed = nullptr;
    IOPI::IMachinePosition* m_shaft = nullptr;
    std::unique_ptr<UMS::CWindowEncoderManager> m_windows;
    std::unique_ptr<WindowStop> m_windowStop;
    Steps m_step;
    bool m_configured = false;
    bool m_calibrated = false;
    bool m_started = false;
};

// The factory configuration and calibration fit the emulated motor: the high-speed range starts at
// 100 rpm, "MaxSpeed" is within the DAC's range, the motor turns every speed of the high-speed
// range within 1 rpm and every low speed within one DAC step.
TEST_F(MainDriveOnFactoryNetwork, TheFactoryCalibrationFitsTheEmulatedMotor)
{
    std::uint32_t lowSpeedMax = 0;
    std::int32_t maxSpeed = 0;
    std::int32_t rpmPerBit = 0;
    std::int32_t topDac = 0;
    onDrive([&] {
        lowSpeedMax = drive->getLowSpeedMax();
        maxSpeed = drive->getMaxSpeed();
        rpmPerBit = drive->getRpmPerBit();
        topDac = drive->calcValueDAC(static_cast<std::uint32_t>(maxSpeed));
    });
    EXPECT_EQ(lowSpeedMax, 100u) << "the calibration script counts its speeds from 100 rpm";
    EXPECT_GT(maxSpeed, 100);
    EXPECT_LE(topDac, 65535);

    for (std::int32_t rpm = 1; rpm <= maxSpeed; ++rpm) {
        onDrive([&] { drive->setReferenceSpeed(rpm); });
        const std::int32_t measured = measuredSpeed();
        if (rpm >= static_cast<std::int32_t>(lowSpeedMax)) {
            ASSERT_LE(std::abs(measured - rpm), 1) << rpm << " rpm";
        } else {
            ASSERT_LE(std::abs(measured - rpm) * 100, rpmPerBit + 100) << rpm << " rpm";
        }
    }
}

TEST_F(MainDriveOnFactoryNetwork, TheShaftFollowsTheDrivesRampTurnsAtTheRequestedSpeedAndStops)
{
    onDrive([&] { drive->onSetSpeed(600, 50); });
    std::vector<std::int32_t> ramp{measuredSpeed()};
    for (int tick = 0; tick < 30; ++tick) {
        step();
        if (measuredSpeed() != ramp.back()) {
            ramp.push_back(measuredSpeed());
        }
    }
    EXPECT_EQ(ramp, (std::vector<std::int32_t>{150, 200, 250, 300, 350, 400, 450, 500, 550, 600}))
        << "one step of 50 rpm every 20 ms from the lowest ramp speed";
    EXPECT_EQ(measuredSpeed(), 600);

    const std::int32_t moved = forwardIncrements(100);
    EXPECT_NEAR(moved, 1440, 15) << "600 rpm: 10 turns of 144 increments in a second";

    onDrive([&] { drive->onSetSpeed(0, 0); });
    step();
    EXPECT_EQ(measuredSpeed(), 0);
    EXPECT_LE(forwardIncrements(50), 15) << "the shaft comes to a stand";
    EXPECT_EQ(forwardIncrements(50), 0);
}

// The drive stops the shaft on its entry into the needle-stop window (140 to 4 of 144 increments).
// Its thread held back from before the entry, as a loaded host can hold it, the shaft enters the
// window on the emulator's ticks and waits there until the drive has handled the entry; the needle
// stands in the window, however many ticks went by meanwhile.
TEST_F(MainDriveOnFactoryNetwork, AStopOnAWindowsEntryEndsInTheWindowHoweverLateTheDrivesThreadIs)
{
    ASSERT_NO_FATAL_FAILURE(makeWindows());
    // 300 rpm: 7.2 increments a tick, less than the window's 9.
    onDrive([&] { drive->onSetSpeed(300, 0); });
    for (int tick = 0; tick < 100 && measuredSpeed() != 300; ++tick) {
        step();
    }
    ASSERT_EQ(measuredSpeed(), 300);
    for (int tick = 0; tick < 100 && (position() < 100 || position() > 120); ++tick) {
        step();
    }
    ASSERT_TRUE(position() >= 100 && position() <= 120) << position();
    ASSERT_NO_FATAL_FAILURE(stopOnEntryInto("USC_NeedleStopTop"));

    std::vector<std::int32_t> held;
    int entriesWhileHeld = -1;
    whileTheDriveIsHeld([&] {
        for (int tick = 0; tick < 30; ++tick) {
            tickTheShaft();
            held.push_back(position());
        }
        // Counted before the thread goes on: once released, it handles the entry at once.
        entriesWhileHeld = entries();
    });
    EXPECT_EQ(entriesWhileHeld, 0) << "nothing was handled on the held thread";
    for (int tick = 0; tick < 10; ++tick) {
        step();
    }
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(measuredSpeed(), 0);
    const std::int32_t stopped = position();
    EXPECT_TRUE(stopped >= 140 || stopped <= 4) << "the needle stands at " << stopped;
    EXPECT_EQ(held.back(), stopped) << "the shaft waited in the window for the drive";
    EXPECT_EQ(forwardIncrements(20), 0) << "and stands";
}

} // namespace
