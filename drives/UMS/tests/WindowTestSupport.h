#pragma once
// Support for the tests of the shaft's position windows: an encoder double that walks the shaft
// step by step and reports the crossings of the enabled edges as the emulated one does (forward on
// reaching p, backward on leaving it), the drive's turning and A/B inputs, a window receiver that
// notes its reports, and a window manager on a working thread over them, configured from its
// XMLENV text and synchronised.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CWindowCB.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/UmsTrace.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPMgr/CIOPointMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace windowtest {

using Lines = std::vector<std::string>;

// The shaft encoder: EncoderSize positions, walked one step at a time by the test's thread.
class Encoder : public IOPI::IMachinePosition {
public:
    explicit Encoder(std::int32_t size = 144) : m_size(size) {}
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    bool getPosition(std::int32_t& value) override
    {
        value = m_position.load();
        return true;
    }
    bool isPositionValid(bool& valid) override
    {
        valid = true;
        return true;
    }
    void enablePositionInterrupt(std::int32_t edge) override
    {
        std::lock_guard lock(m_mutex);
        m_enabled.insert(edge);
    }
    void disablePositionInterrupt(std::int32_t edge) override
    {
        std::lock_guard lock(m_mutex);
        m_enabled.erase(edge);
    }
    bool setInterruptCB(IOPI::IInterruptCB* callback) override
    {
        std::lock_guard lock(m_mutex);
        m_callback = callback;
        return true;
    }
    // The synchronisation: reported at once, and again whenever the test calls sync.
    void queryPosition(IOPI::IInterruptCB* callback) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_sync = callback;
        }
        callback->onPositionReached(m_position.load(), true);
    }
    void sync()
    {
        IOPI::IInterruptCB* callback = nullptr;
        {
            std::lock_guard lock(m_mutex);
            callback = m_sync;
        }
        callback->onPositionReached(m_position.load(), true);
    }
    bool setSyncLostCB(IOPI::IInterruptCB* callback) override
    {
        std::lock_guard lock(m_mutex);
        m_syncLost = callback;
        return true;
    }
    void setInterruptThread(FwThread*) override {}

    // Walks steps increments (negative: backward), reporting each enabled edge crossed.
    void turn(std::int32_t steps)
    {
        const std::int32_t direction = steps > 0 ? 1 : -1;
        for (std::int32_t i = 0; i != steps; i += direction) {
            std::int32_t position = m_position.load();
            if (direction < 0) {
                report(position, false);
            }
            position = (position + direction + m_size) % m_size;
            m_position.store(position);
            if (direction > 0) {
                report(position, true);
            }
        }
    }
    // Moves to the position without reporting anything.
    void place(std::int32_t position) { m_position.store(position); }
    std::set<std::int32_t> enabled() const
    {
        std::lock_guard lock(m_mutex);
        return m_enabled;
    }
    // Reports a loss of the reference mark at the position.
    void loseSync(std::int32_t position)
    {
        IOPI::IInterruptCB* callback = nullptr;
        {
            std::lock_guard lock(m_mutex);
            callback = m_syncLost;
        }
        callback->onPositionReached(position, true);
    }

private:
    void report(std::int32_t edge, bool forward)
    {
        // Under the lock, as the emulated source calls under its own: a callback set to null
        // waits for a report in progress.
        std::lock_guard lock(m_mutex);
        if (m_callback != nullptr && m_enabled.count(edge) != 0) {
            m_callback->onPositionReached(edge, forward);
        }
    }

    const std::int32_t m_size;
    std::atomic<std::int32_t> m_position{0};
    mutable std::mutex m_mutex;
    std::set<std::int32_t> m_enabled;
    IOPI::IInterruptCB* m_callback = nullptr;
    IOPI::IInterruptCB* m_syncLost = nullptr;
    IOPI::IInterruptCB* m_sync = nullptr;
};

// A digital input whose value the test sets.
class Input : public IOPI::IDigitalInput {
public:
    explicit Input(std::int32_t initial = 0) : value(initial) {}
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 65535; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& out) override
    {
        out = value.load();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return false; }
    std::atomic<std::int32_t> value;
};

// Notes "<window> in|out <direction> <window time>" for each report.
class Receiver : public UMS::CWindowCB {
public:
    void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                  void*) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(name + (inWindow ? " in " : " out ") + std::to_string(direction) + " " +
                          std::to_string(windowTimeUs));
    }
    Lines take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    Lines m_lines;
};

// Records whether the step it confirms failed.
using StepResult = kvdtest::StepRecorder;

// The window table in its XMLENV form: "name:start:stop" windows and "name:trigger" triggers.
inline std::string windowConfiguration(std::uint32_t encoderSize, const std::vector<std::string>& entries)
{
    std::string text =
        "<root><UMS_WindowEncoderManager><EncoderSize>" + std::to_string(encoderSize) + " </EncoderSize><Windows>";
    for (const std::string& entry : entries) {
        const std::size_t first = entry.find(':');
        const std::size_t second = entry.find(':', first + 1);
        const std::string name = entry.substr(0, first);
        text += "<e><Key>" + name + "</Key>";
        if (second == std::string::npos) {
            text += "<Value v=\"UMS_Trigger2Encoder\"><Trigger>" + entry.substr(first + 1) + " </Trigger></Value>";
        } else {
            text += "<Value v=\"UMS_Window2Encoder\"><Start>" + entry.substr(first + 1, second - first - 1) +
                    " </Start><Stop>" + entry.substr(second + 1) + " </Stop></Value>";
        }
        text += "</e>";
    }
    return text + "</Windows></UMS_WindowEncoderManager></root>";
}

// The system's own windows, somewhere on a 144-increment encoder.
inline std::vector<std::string> systemWindows()
{
    return {"MMP_SpeedMeasuring:0:5",     "UMS_ExceptionStop:132:12", "USC_NeedleStopTop:140:4",
            "USC_NeedleStopBottom:68:76", "USCT_BigWindow:120:24",    "USC_Kickback:80:96",
            "EMC_NeedleStopTop:140:4",    "PW_NeedleUp:140:4",        "PW_NeedleDown:68:76",
            "UTO_ObservingTrigger:36"};
}

// A window manager on a working thread (the drive's) over the encoder double and the inputs, its
// traces at Info and captured.
class WindowFixture : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        drive = makeThread();
        m_level = UMS::g_trace.getLevel();
        UMS::g_trace.setLevel(TCSI::kTraceInfo);
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(drive, [this] {
            receivers.clear();
            manager.reset();
        }));
        IOPI::IIOPointMGR::deleteInstance();
        UMS::g_trace.setLevel(m_level);
        Framework::TearDown();
    }

    void registerPoints()
    {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        points->registerIOPoint("IO_MachinePosition", &encoder);
        points->registerIOPoint("diSpeed2", &turning);
        points->registerIOPoint("diUmsAbDirection", &abDirection);
    }

    // Builds, configures and initialises the manager on the drive's thread, then lets the
    // synchronisation that the encoder reports at once arrive.
    void makeManager(const std::vector<std::string>& windows, std::uint32_t encoderSize = 144, bool withPoints = true)
    {
        if (withPoints) {
            registerPoints();
        }
        bool configured = false;
        ASSERT_TRUE(runOn(drive, [&] {
            manager = std::make_unique<UMS::CWindowEncoderManager>(drive);
            manager->resolveRelations();
            configured = cmditest::readScriptForm(*manager, windowConfiguration(encoderSize, windows));
            manager->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        }));
        ASSERT_TRUE(configured);
        ASSERT_TRUE(drain(drive));
    }
    // A receiver on the drive's thread, registered at the window.
    Receiver& listen(const std::string& window, bool notifyNow = false)
    {
        Receiver* made = nullptr;
        EXPECT_TRUE(runOn(drive, [&] {
            receivers.push_back(std::make_unique<Receiver>());
            made = receivers.back().get();
            made->setManager(manager.get());
            made->registerWindow(window, true, notifyNow, nullptr);
        }));
        return *made;
    }
    void onDrive(const std::function<void()>& function) { ASSERT_TRUE(runOn(drive, function)); }
    // Turns the shaft, then lets the crossings arrive on the drive's thread.
    void turn(std::int32_t steps)
    {
        encoder.turn(steps);
        ASSERT_TRUE(drain(drive));
    }
    std::size_t countLines(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& line : traces.lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    FwThread* drive = nullptr;
    Encoder encoder;
    Input turning{0};
    Input abDirection{1};
    StepResult step;
    std::unique_ptr<UMS::CWindowEncoderManager> manager;
    std::vector<std::unique_ptr<Receiver>> receivers;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};

private:
    std::int32_t m_level = 0;
};

} // namespace windowtest
