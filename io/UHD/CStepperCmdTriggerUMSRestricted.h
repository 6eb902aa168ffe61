#pragma once
// The stepper-command trigger that lets an armed command start only while the main shaft is
// inside a named position window. Arming asks the drive to keep the window open at least as
// long as the command's motion needs (and gives the configured minimum back when the command
// ends); an error trace reports a motion that outlasts its window, which is not stopped. A
// switch to another window (setWindow) waits until no command is armed or running. An optional
// probe output is raised while a motion started by a window report runs.
// Thread: the axis handler's, which creates it; the window reports arrive there, and the runner
// arms, disarms and releases it there. Owned by the axis handler, shared by its commands.
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "io/UHD/IStepperCmdTrigger.h"

#include <cstdint>
#include <string>

namespace IOPI {
class IDigitalOutput;
}

namespace UHD {

class CStepperCmdTriggerUMSRestricted
    : public IStepperCmdTrigger,
      public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    // Window times above this are taken as this (microseconds).
    static constexpr std::int32_t kMaxWindowTimeUs = 200000;

    // Registers for the window's reports, without a minimum time.
    explicit CStepperCmdTriggerUMSRestricted(const std::string& windowName);

    // The axis's configured minimum window time (µs); a change is sent to the drive at once.
    void setMinWindowTime(std::uint32_t minTimeUs);
    // Switches to another window as soon as no command is armed or running.
    void setWindow(const std::string& windowName);
    // The output (looked up, checked, opened and set to 0 by the axis handler; borrowed) that
    // goes to 1 while a motion started by a window report runs; null for none.
    void setProbeOutput(IOPI::IDigitalOutput* output) { m_probeOutput = output; }
    // Asks the drive to keep the current window open at least that long.
    void sendMinWindowTime(std::uint32_t minTimeUs);

    // IStepperCmdTrigger.
    void arm(IStepperCmd* command, IStepperCmdTriggerCB* callback) override;
    void disarm() override;
    void release(IStepperCmd* command) override;
    int getWindowTimeUs() override { return m_windowTimeUs; }
    // In the window, and the drive is not positioning the shaft.
    bool canTriggerNow() override;

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;

    const std::string& getWindowName() const { return m_windowName; }

private:
    // Marks the current command started now.
    void start();
    std::int64_t elapsedSinceStartUs() const;
    // Leaves the current window for the next one.
    void switchToNextWindow();

    std::uint32_t m_minWindowTimeUs = 0;
    std::string m_windowName;
    bool m_started = false;
    std::uint32_t m_requestedTimeUs = 0;
    bool m_inWindow = false;
    bool m_nextInWindow = false;
    std::string m_nextWindowName;
    std::int32_t m_nextWindowTimeUs = 0;
    std::int64_t m_startTime = 0;
    std::int32_t m_windowTimeUs = 0;
    IOPI::IDigitalOutput* m_probeOutput = nullptr;
};

} // namespace UHD
