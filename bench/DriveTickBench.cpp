// The main-shaft drive's work per 10 ms tick: the drive's components as the drive manager wires
// them (windows, drive, position controller, minimum-time manager, current supervision, speed
// publisher) on a working thread over the manual tick, with a move to the needle-stop window under
// way at 1100 rpm (many passes to go: the ramp, the brake observer, fast current sampling, the
// blocking check and the window callbacks of about 26 increments a tick all run). Each iteration
// moves the emulated shaft on by one tick's increments, delivers the tick and waits until the
// thread has handled what it brought; the figure is the processor time the drive's thread spent on
// it, against the same tick of a working thread with nothing to do.
#include "bench/BenchSupport.h"
#include "bench/BenchThreads.h"
#include "drives/UMS/CCurrentObserver.h"
#include "drives/UMS/CDrive.h"
#include "drives/UMS/CMinTimeManager.h"
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/CSpeedMsgHandler.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSOverCurrentControl.h"
#include "drives/USSI/CMsgUSSState.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWinThread.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

// Encoder positions run from 0 to 143. The window table below writes the same 144 as text, so both
// must change together; the controller's speed table takes its length from this constant.
constexpr std::int32_t kEncoderSize = 144;
// One speed serves as the shaft's motion per tick, as the value the speed input reads and as the
// speed ordered for the move, so the drive sees a shaft that already runs as ordered.
constexpr std::int32_t kSpeedRpm = 1100;

using kvdbench::BenchOwner;
using kvdbench::BenchRunner;

// The shaft encoder: turned on by the benchmark, reporting the enabled edges it crosses.
class BenchEncoder : public IOPI::IMachinePosition {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    bool getPosition(std::int32_t& value) override
    {
        // Read without the mutex, so a position callback may ask for the position while turn()
        // still holds the lock.
        value = m_position.load();
        return true;
    }
    bool isPositionValid(bool& valid) override
    {
        valid = true;
        return true;
    }
    void enablePositionInterrupt(std::int32_t edge) override { setEdge(edge, true); }
    void disablePositionInterrupt(std::int32_t edge) override { setEdge(edge, false); }
    bool setInterruptCB(IOPI::IInterruptCB* callback) override
    {
        // The lock keeps the callback from being changed while turn() is using it on another
        // thread.
        std::lock_guard lock(m_mutex);
        m_callback = callback;
        return true;
    }
    // Answers at once on the caller's thread, through the callback passed in and not the one kept
    // by setInterruptCB; the callback must not be null.
    void queryPosition(IOPI::IInterruptCB* callback) override { callback->onPositionReached(m_position.load(), true); }
    // The thread is ignored: edges are reported on whichever thread calls turn().
    void setInterruptThread(FwThread*) override {}
    // Forward by the increments, reporting each enabled edge.
    void turn(std::int32_t steps)
    {
        // Held across the callbacks, and the mutex is not recursive: a callback must not enable or
        // disable an edge, or set the callback, directly on this thread, but has to leave that to
        // another one.
        std::lock_guard lock(m_mutex);
        for (std::int32_t i = 0; i < steps; ++i) {
            // Wraps at the end of a turn: from 143 the next position is 144 % 144 = 0.
            const std::int32_t position = (m_position.load() + 1) % kEncoderSize;
            // Stored before the report, so that a callback reading the position gets the edge it
            // is told about.
            m_position.store(position);
            if (m_callback != nullptr && m_enabled[static_cast<std::size_t>(position)]) {
                m_callback->onPositionReached(position, true);
            }
        }
    }

private:
    // Waits for a turn() in progress, so an edge switched from the drive's thread takes effect
    // from the next turn() on, not in the middle of one. The edge indexes the table directly and
    // has to be 0 to 143.
    void setEdge(std::int32_t edge, bool on)
    {
        std::lock_guard lock(m_mutex);
        m_enabled[static_cast<std::size_t>(edge)] = on;
    }
    // Atomic because it is read outside the lock. From 100 the shaft has 40 increments to go to
    // position 140, where the window of the ordered move starts.
    std::atomic<std::int32_t> m_position{100};
    std::mutex m_mutex;
    // One flag for each encoder position; no edge is reported until it has been enabled.
    std::vector<bool> m_enabled = std::vector<bool>(kEncoderSize, false);
    IOPI::IInterruptCB* m_callback = nullptr;
};

// An input that holds the value it was made with, used for both the speed and the direction.
class BenchInput : public IOPI::IDigitalInput {
public:
    explicit BenchInput(std::int32_t value) : m_value(value) {}
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 65535; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = m_value;
        return true;
    }
    // Refuses the callback: this value never changes, so there would be no edge to report.
    bool setInterruptCB(IOPI::IInterruptCB*) override { return false; }

private:
    std::int32_t m_value;
};

// The kind of output is the base class, so one body serves the analogue and the digital outputs.
template <class Kind>
class BenchOutput : public Kind {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 65535; }
    std::uint32_t getRangeMin() override { return 0; }
    // Keeps the compiler from dropping the value, so the work of computing it stays in the
    // measured time.
    void setValue(std::uint32_t value) override { benchmark::DoNotOptimize(value); }
};

// The motor's current at rest: about 530 mA.
class BenchCurrent : public IOPI::IAnalogInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1023; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value, int) override
    {
        value = 685;
        return true;
    }
};

// Fills the object from XML text, as a stored configuration would. Success is judged by the
// streamer's status after the whole object has been read. The text must stay alive during the
// call, as the reader is given its characters by pointer.
bool readText(SERI::IComplexType& object, const std::string& text)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(object);
    return streamer.getStatus() == SERI::kStreamGood;
}

std::string windowTable()
{
    // Key, start and stop of each window in encoder positions. A start above the stop means a
    // window across zero: 140 to 4 covers 140 to 143 and then 0 to 4.
    const char* windows[][3] = {
        {"MMP_SpeedMeasuring", "0", "5"},     {"UMS_ExceptionStop", "132", "12"}, {"USC_NeedleStopTop", "140", "4"},
        {"USC_NeedleStopBottom", "68", "76"}, {"USCT_BigWindow", "120", "24"},    {"USC_Kickback", "80", "96"},
        {"EMC_NeedleStopTop", "140", "4"},    {"PW_NeedleUp", "140", "4"},        {"PW_NeedleDown", "68", "76"},
    };
    std::string text = "<root><UMS_WindowEncoderManager><EncoderSize>144 </EncoderSize><Windows>";
    for (const auto& window : windows) {
        text += std::string("<e><Key>") + window[0] + "</Key><Value v=\"UMS_Window2Encoder\"><Start>" + window[1] +
                " </Start><Stop>" + window[2] + " </Stop></Value></e>";
    }
    // The last entry is of another type, with a single trigger position in place of a start and a
    // stop, so it is added outside the loop.
    return text + "<e><Key>UTO_ObservingTrigger</Key><Value v=\"UMS_Trigger2Encoder\"><Trigger>36 </Trigger>"
                  "</Value></e></Windows></UMS_WindowEncoderManager></root>";
}

// The speed factor, divisor, offset and the value at 55 rpm appear again in addCalibration(); keep
// the two sets equal. MaxSpeed equals the ordered 1100 rpm.
const char* const kDriveConfiguration =
    "<root><UMS_CDrive><SpeedRateMs>5000 </SpeedRateMs><BrakeRateMs>10 </BrakeRateMs><BrakeTolerance>10 </BrakeTolerance>"
    "<SpeedCorrectionFactor>4 </SpeedCorrectionFactor><WaitReduceCorrectionMs>60000 </WaitReduceCorrectionMs>"
    "<LowSpeedMax>100 </LowSpeedMax><RpmPerBit>1630 </RpmPerBit><LowSpeedLowCurrent>0 </LowSpeedLowCurrent>"
    "<MaxSpeed>1100 </MaxSpeed><UseBrakeAtDirChange>0 </UseBrakeAtDirChange><UseSpeedConfig>1 </UseSpeedConfig>"
    "<SpeedFactor>525 </SpeedFactor><SpeedDivisor>10 </SpeedDivisor><SpeedOffset>55000 </SpeedOffset>"
    "<SpeedDac55rpm>3070 </SpeedDac55rpm><HammerObserver v=\"UMS_CHammerObserver\"><InUse>0 </InUse>"
    "<TimeoutMs>50 </TimeoutMs><TimeoutHammerMs>3000 </TimeoutHammerMs></HammerObserver>"
    "<BrakeObserver v=\"UMS_CBrakeObserver\"><MaxBrakeTimeMs>30000 </MaxBrakeTimeMs>"
    "<ObservingTimeS>1000 </ObservingTimeS><Log>0 </Log></BrakeObserver></UMS_CDrive></root>";

std::string controllerConfiguration()
{
    // One entry for each encoder position, all alike, so the configured limit does not depend on
    // where the shaft stands.
    std::string table;
    for (int i = 0; i < kEncoderSize; ++i) {
        table += "<e>200 </e>";
    }
    return "<root><UMS_CPositionController><ExceptionSpeed>100 </ExceptionSpeed><TimeoutMs>0 </TimeoutMs>"
           "<MinTimeAcc>20 </MinTimeAcc><BlockingController v=\"UMS_CBlockingController\"><WaitTimeMs>1000 "
           "</WaitTimeMs><WaitBlockingMs>5000 </WaitBlockingMs></BlockingController>"
           "<SpeedDistanceManager v=\"UMS_CSpeedDistanceManager\"><MaxSpeed>" +
           table + "</MaxSpeed></SpeedDistanceManager></UMS_CPositionController></root>";
}

// The framework over the manual tick with two working threads: the drive's, whose components have
// a move under way, and one with nothing to do. Made once: the framework starts once a program.
class DriveRig {
public:
    DriveRig()
    {
        // The order matters from here on: services, framework, thread owners, then their threads
        // and runners. makeDrive() comes last because it runs work on the drive's thread and calls
        // tick(), which needs both runners and both clocks.
        kvdbench::useOsServices();
        m_ownsFramework = kvdbench::startFramework(m_holder, m_started);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_idleOwner);
        m_thread = m_owner.getThread();
        m_runner = std::make_unique<BenchRunner>(m_thread);
        // Fetched on the thread itself, since pthread_self() names the calling thread; asked for
        // here directly, it would give the clock of the benchmark's own thread.
        m_runner->run([this] { pthread_getcpuclockid(pthread_self(), &m_cpuClock); });
        m_idleRunner = std::make_unique<BenchRunner>(m_idleOwner.getThread());
        m_idleRunner->run([this] { pthread_getcpuclockid(pthread_self(), &m_idleCpuClock); });
        makeDrive();
    }
    ~DriveRig()
    {
        // The components go on the thread they were made on. The current observer was given a
        // reference to the drive and goes before it, and each raw pointer set in makeDrive() is
        // cleared before the object it points to is destroyed: first the manager's pointer to the
        // controller, later the windows' pointer to the manager.
        m_runner->run([this] {
            m_handler.reset();
            m_current.reset();
            if (m_minTime != nullptr) {
                m_minTime->setPositionController(nullptr);
            }
            m_controller.reset();
            m_drive.reset();
            if (m_windows != nullptr) {
                m_windows->setMinTimeCB(nullptr);
            }
            m_minTime.reset();
            m_windows.reset();
        });
        // Only after the components are gone. The registered points are members of the rig and
        // outlive the manager that knows them by address.
        if (IOPI::IIOPointMGR::getInstance() != nullptr) {
            IOPI::IIOPointMGR::deleteInstance();
        }
        // The runners work on the owners' threads, so they are retired before the owners are
        // unregistered.
        BenchRunner::retire(std::move(m_runner));
        BenchRunner::retire(std::move(m_idleRunner));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_idleOwner);
        // A framework that was already running when the rig was made is left running.
        if (m_ownsFramework) {
            kvdbench::endFramework();
        }
    }

    // Needs the framework started, the configurations read, the behaviours started and the
    // controller seen waiting for its window.
    bool ready() const { return m_started && m_ready; }

    // One tick: the shaft moves on by a tick's increments at 1100 rpm, the tick comes and both
    // threads handle what it brought; the processor time of the drive's thread (or of the idle
    // one) for it, in seconds.
    double tick(bool drive = true)
    {
        // Only the clock depends on the argument. The shaft turns and both threads get the tick
        // either way, so the two measurements differ in whose time is read and not in what
        // happens.
        const clockid_t clock = drive ? m_cpuClock : m_idleCpuClock;
        const double before = cpuSeconds(clock);
        // There are 6000 ticks of 10 ms in a minute, so a tick is worth 1100 * 144 / 6000 = 26.4
        // increments. The remainder is carried over: 158400 gives 26 and leaves 2400, the next
        // tick gives 26 and leaves 4800, the third has 163200, gives 27 and leaves 1200. Without
        // the carry the shaft would run slow.
        m_increments += kSpeedRpm * kEncoderSize;
        const std::int32_t steps = m_increments / 6000;
        m_increments %= 6000;
        // Turned on the calling thread: what a callback does directly is not charged to the
        // drive's clock, only what it hands to the drive's thread. The edges come before the tick,
        // so the tick finds the shaft already moved.
        m_encoder.turn(steps);
        kvdbench::benchTicks().tick(1);
        // Empty work makes the caller wait for each thread in turn. The second round is for what
        // the threads posted to themselves or each other while handling the first. This small cost
        // is in both figures.
        for (int i = 0; i < 2; ++i) {
            m_runner->run([] {});
            m_idleRunner->run([] {});
        }
        return cpuSeconds(clock) - before;
    }

private:
    void makeDrive()
    {
        // The points are registered before any component is made, so that the names can be found
        // when the components resolve their relations.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        points->registerIOPoint("IO_MachinePosition", &m_encoder);
        points->registerIOPoint("diSpeed2", &m_speed);
        points->registerIOPoint("diUmsAbDirection", &m_forward);
        points->registerIOPoint("aoMainMotor", &m_dac);
        points->registerIOPoint("doMainMotorBrake", &m_brake);
        points->registerIOPoint("doMainMotorDirection", &m_direction);
        points->registerIOPoint("doLowSpeedHighCurrent", &m_lowSpeed);
        points->registerIOPoint("aiMainMotorCurrent", &m_currentInput);
        bool made = false;
        // Made, wired and started on the drive's thread. The captures by reference rely on run()
        // returning only when the work is done.
        m_runner->run([&] {
            FwThread* thread = m_thread;
            m_windows = std::make_unique<UMS::CWindowEncoderManager>(thread);
            m_controller = std::make_unique<UMS::CPositionController>(thread);
            m_drive = std::make_unique<UMS::CDrive>(thread);
            m_minTime = std::make_unique<UMS::CMinTimeManager>(thread);
            m_handler = std::make_unique<UMS::CSpeedMsgHandler>(thread);
            m_current = std::make_unique<UMS::CCurrentObserver>(*m_drive, thread);
            // The controller and the minimum-time manager point at each other, and the windows
            // point at the manager. These are plain pointers without ownership, which is why the
            // destructor has to undo them.
            m_controller->setManager(m_windows.get());
            m_controller->setDrive(m_drive.get());
            m_controller->setMinTimeManager(m_minTime.get());
            m_minTime->setPositionController(m_controller.get());
            m_windows->setMinTimeCB(m_minTime.get());
            m_drive->resolveRelations();
            m_current->resolveRelations();
            // Stops at the first text that cannot be read. The steps after it still run, but made
            // stays false and the rig never reports ready.
            made = readText(*m_windows, windowTable()) && readText(*m_drive, kDriveConfiguration) &&
                   readText(*m_controller, controllerConfiguration()) &&
                   readText(*m_minTime, "<root><UMS_CMinTimeManager><MinSpeed>70 </MinSpeed><TimeoutMs>5000 "
                                        "</TimeoutMs></UMS_CMinTimeManager></root>");
            addCalibration();
            SYMI::CConfirmationTokenPtr token;
            m_drive->initialize(token);
            m_windows->initialize(token);
            m_controller->initialize(token);
            m_current->initialize(token);
            // The behaviours are started only if every configuration was read, and each only if
            // the one before it started.
            made = made && m_drive->startBehavior() && m_controller->startBehavior() && m_minTime->startBehavior();
            m_handler->start();
            USSI::CMsgUSSState::CMsgUSSStateSender safety;
            safety.send(true);
        });
        // Lets the messages posted during the start be handled before the move is ordered.
        for (int i = 0; i < 4; ++i) {
            m_runner->run([] {});
        }
        // Fast sampling is requested before the move, so that it is already asked for when the
        // move begins.
        m_runner->run([&] {
            UMSI::CMsgUMSOverCurrentControl::CMsgUMSOverCurrentControlSender fastSampling;
            fastSampling.send(true);
            UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender order;
            order.send("USC_NeedleStopTop", false, 1, 1000000, kSpeedRpm);
        });
        // Brings the move past its start before anything is measured: 20 ticks are 20 * 26.4 = 528
        // increments, a little over three and a half turns.
        for (int i = 0; i < 20; ++i) {
            tick();
        }
        std::string state;
        // Read on the drive's thread, where the state changes, so that it cannot change during the
        // reading.
        m_runner->run([&] { state = m_controller->getStateName(); });
        m_ready = made && state == "waitForWindowReached";
    }

    // The factory's speed calibration: factor 525, divisor 10, offset 55000, 3070 at 55 rpm.
    void addCalibration()
    {
        PARI::CRwParamSet& set = m_drive->getCalibrationSet().getParameterSet();
        const std::pair<std::uint16_t, std::int32_t> values[] = {
            {UMS::CDrive::kCalibrationFactorId, 525},
            {UMS::CDrive::kCalibrationDivisorId, 10},
            {UMS::CDrive::kCalibrationOffsetId, 55000},
            {UMS::CDrive::kCalibration55RpmId, 3070},
        };
        for (const auto& [id, value] : values) {
            // Takes out a parameter that may already have this id, so that the new value replaces
            // it instead of standing beside it.
            set.takeParameter(id);
            set.addParameter(PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
        }
    }

    // The clock of a thread counts only the time it spent on a processor, so waiting for work or
    // for the other thread adds nothing.
    static double cpuSeconds(clockid_t clock)
    {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    bool m_ownsFramework = false;
    bool m_started = false;
    // Starts true, but makeDrive() overwrites it with the outcome of the start.
    bool m_ready = true;
    THMI::CTestWinThreadHolder m_holder;
    BenchOwner m_owner{"UMSBENCH"};
    BenchOwner m_idleOwner{"IDLEBENCH"};
    FwThread* m_thread = nullptr;
    std::unique_ptr<BenchRunner> m_runner;
    std::unique_ptr<BenchRunner> m_idleRunner;
    clockid_t m_cpuClock{};
    clockid_t m_idleCpuClock{};
    // The part of an increment left over from the last tick, in 6000ths; always below 6000 between
    // ticks.
    std::int32_t m_increments = 0;
    // The points are plain members declared before the components, and are registered by address,
    // so the rig must not be moved.
    BenchEncoder m_encoder;
    BenchInput m_speed{kSpeedRpm};
    BenchInput m_forward{1};
    BenchOutput<IOPI::IAnalogOutput> m_dac;
    BenchOutput<IOPI::IDigitalOutput> m_brake;
    BenchOutput<IOPI::IDigitalOutput> m_direction;
    BenchOutput<IOPI::IDigitalOutput> m_lowSpeed;
    BenchCurrent m_currentInput;
    std::unique_ptr<UMS::CWindowEncoderManager> m_windows;
    std::unique_ptr<UMS::CPositionController> m_controller;
    std::unique_ptr<UMS::CDrive> m_drive;
    std::unique_ptr<UMS::CMinTimeManager> m_minTime;
    std::unique_ptr<UMS::CSpeedMsgHandler> m_handler;
    std::unique_ptr<UMS::CCurrentObserver> m_current;
};

void runTicks(benchmark::State& state, bool drive)
{
    // Built at the first call and shared by both benchmarks, then destroyed when the program ends.
    // The second benchmark therefore carries on with the same move, from the shaft position the
    // first one left.
    static DriveRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the drive did not start its move");
        return;
    }
    for (auto _ : state) {
        // The library takes seconds here, as tick() returns them; the time spent waiting for the
        // threads stays out of the figure.
        state.SetIterationTime(rig.tick(drive));
    }
}

void BM_DriveTick_ums(benchmark::State& state)
{
    runTicks(state, true);
}

void BM_DriveTick_empty(benchmark::State& state)
{
    runTicks(state, false);
}

// The count is fixed at 1000 ticks, ten seconds of machine time, in which the shaft makes about
// 183 turns. The library would otherwise choose the count itself.
BENCHMARK(BM_DriveTick_ums)->Name("BM_DriveTick/ums")->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriveTick_empty)
    ->Name("BM_DriveTick/empty")
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The names must match what the library makes of the registrations, with the iteration count and
// manual_time appended: a changed count has to be changed here too, or the figure finds no result.
// The limit of 200 µs is 2 % of a 10 ms tick.
KVD_BENCH_FIGURE({"UMS drive work per 10 ms tick, us: a move at 1100 rpm / an empty tick",
                  "BM_DriveTick/ums/iterations:1000/manual_time", "BM_DriveTick/empty/iterations:1000/manual_time",
                  Metric::RealTime, nullptr, Goal::ValueAtMost, 200});

} // namespace
