#pragma once
// The stitch regulator's 41 events (ids 8201 to 8241). Each class allocates from a pool of its own,
// named after it: 8 blocks, 16 for evASLStreamErrorOccurred; an empty pool reports once and serves
// from the heap. A token parameter holds a reference to the confirmation token of a life-cycle
// step, so the step completes only when the event is freed, handled or not.
// Three events are built once by their owners and posted again and again, with delete-after-
// consume cleared: evASLOnStreamReceived, evASLOnStreamSent and evASLStreamErrorOccurred. Such an
// event is never queued twice: the poster asks markQueued, which answers false while the event
// waits in the queue, and the owner calls markTaken as it takes the event (see NOTE 1 in the .cpp).
// Thread: built on any thread, handled on the stitch regulator's.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <atomic>
#include <cstdint>

namespace ASL {

class CZrlCommand;
class IZRLFootCB;
class IModeCB;

// The guard of an event that its owner reuses.
class CReusedEventGuard {
public:
    // True when the event was not queued and now counts as queued: post it then, else not.
    bool markQueued() { return !m_queued.exchange(true); }
    // The owner has taken the event from its queue; it may be posted again.
    void markTaken() { m_queued = false; }
    bool isQueued() const { return m_queued.load(); }

private:
    std::atomic<bool> m_queued{false};
};
// 8201: sewing is to start; enableZrlSwitchOff lets the regulator stop it by itself.
class evASLStartSewing : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8201;

    evASLStartSewing() : FwEvent(kId) {}
    explicit evASLStartSewing(bool enableZrlSwitchOff) : FwEvent(kId), enableZrlSwitchOff(enableZrlSwitchOff) {}

    bool enableZrlSwitchOff{};
};

// 8202: sewing is to stop.
class evASLStopSewing : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8202;

    evASLStopSewing() : FwEvent(kId) {}
};

// 8203: the foot's reply is complete (reused by the foot reader).
class evASLOnStreamReceived : public FwEvent, public CReusedEventGuard {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8203;

    evASLOnStreamReceived() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

// 8204: the frame is out (reused by the foot writer).
class evASLOnStreamSent : public FwEvent, public CReusedEventGuard {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8204;

    evASLOnStreamSent() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

// 8205: read length reply bytes into buffer.
class evASLRead : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8205;

    evASLRead() : FwEvent(kId) {}
    evASLRead(char* buffer, std::uint32_t length) : FwEvent(kId), buffer(buffer), length(length) {}

    char* buffer{};
    std::uint32_t length{};
};

// 8206: write length frame bytes from buffer.
class evASLWrite : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8206;

    evASLWrite() : FwEvent(kId) {}
    evASLWrite(const char* buffer, std::uint32_t length) : FwEvent(kId), buffer(buffer), length(length) {}

    const char* buffer{};
    std::uint32_t length{};
};

// 8207: the running foot command has finished; command is the one that reports.
class evASLOnCommandExecuted : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8207;

    evASLOnCommandExecuted() : FwEvent(kId) {}
    explicit evASLOnCommandExecuted(CZrlCommand* command) : FwEvent(kId), command(command) {}

    CZrlCommand* command{};
};

// 8208: execute the command for the requester.
class evASLExecuteCommand : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8208;

    evASLExecuteCommand() : FwEvent(kId) {}
    evASLExecuteCommand(CZrlCommand* command, IZRLFootCB* requester)
        : FwEvent(kId), command(command), requester(requester)
    {
    }

    CZrlCommand* command{};
    IZRLFootCB* requester{};
};

// 8209: queue the command for the requester.
class evASLAddToCmdList : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8209;

    evASLAddToCmdList() : FwEvent(kId) {}
    evASLAddToCmdList(CZrlCommand* command, IZRLFootCB* requester)
        : FwEvent(kId), command(command), requester(requester)
    {
    }

    CZrlCommand* command{};
    IZRLFootCB* requester{};
};

// 8210: prepare the termination; the step completes when the event is freed.
class evASLDoPrepareTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8210;

    evASLDoPrepareTerminate() : FwEvent(kId) {}
    explicit evASLDoPrepareTerminate(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(token) {}

    SYMI::CConfirmationTokenPtr token;
};

// 8211: a foot command succeeded.
class evASLCommandDone : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8211;

    evASLCommandDone() : FwEvent(kId) {}
};

// 8212: a foot command failed for good.
class evASLCommandFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8212;

    evASLCommandFailed() : FwEvent(kId) {}
};

// 8213: the foot's mode: 'a' application, 'p' bootloader.
class evASLModeIs : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8213;

    evASLModeIs() : FwEvent(kId) {}
    explicit evASLModeIs(char mode) : FwEvent(kId), mode(mode) {}

    char mode{};
};

// 8214: a foot command timed out for good.
class evASLCommandTimeout : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8214;

    evASLCommandTimeout() : FwEvent(kId) {}
};

// 8215: the foot started its application.
class evASLApplicationStarted : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8215;

    evASLApplicationStarted() : FwEvent(kId) {}
};

// 8216: the main shaft reached its position.
class evASLOnRunToPositionDone : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8216;

    evASLOnRunToPositionDone() : FwEvent(kId) {}
};

// 8217: the fabric did not move enough for a stitch.
class evASLFabricNotMoved : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8217;

    evASLFabricNotMoved() : FwEvent(kId) {}
};

// 8218: the sensor test is to start (token empty when no step waits).
class evASLTestZrlSensor : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8218;

    evASLTestZrlSensor() : FwEvent(kId) {}
    explicit evASLTestZrlSensor(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(token) {}

    SYMI::CConfirmationTokenPtr token;
};

// 8219: prepare a mode change.
class evASLDoPrepareModeChange : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8219;

    evASLDoPrepareModeChange() : FwEvent(kId) {}
    explicit evASLDoPrepareModeChange(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(token) {}

    SYMI::CConfirmationTokenPtr token;
};

// 8220: a sensor resolution.
class evASLResolutionIs : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8220;

    evASLResolutionIs() : FwEvent(kId) {}
    explicit evASLResolutionIs(float resolution) : FwEvent(kId), resolution(resolution) {}

    float resolution{};
};

// 8221: one sensor reading.
class evASLxyDataIs : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8221;

    evASLxyDataIs() : FwEvent(kId) {}
    evASLxyDataIs(std::int32_t x, std::int32_t y) : FwEvent(kId), x(x), y(y) {}

    std::int32_t x{};
    std::int32_t y{};
};

// 8222: the sensor test is to stop.
class evASLDoStopTestZrlSensor : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8222;

    evASLDoStopTestZrlSensor() : FwEvent(kId) {}
    explicit evASLDoStopTestZrlSensor(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(token) {}

    SYMI::CConfirmationTokenPtr token;
};

// 8223: run the command again after a time-out.
class evASLOnCommandTimeout : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8223;

    evASLOnCommandTimeout() : FwEvent(kId) {}
    evASLOnCommandTimeout(CZrlCommand* command, IZRLFootCB* requester)
        : FwEvent(kId), command(command), requester(requester)
    {
    }

    CZrlCommand* command{};
    IZRLFootCB* requester{};
};

// 8224: run the command again after a failure.
class evASLOnCommandFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8224;

    evASLOnCommandFailed() : FwEvent(kId) {}
    evASLOnCommandFailed(CZrlCommand* command, IZRLFootCB* requester)
        : FwEvent(kId), command(command), requester(requester)
    {
    }

    CZrlCommand* command{};
    IZRLFootCB* requester{};
};

// 8225: the state of the foot's LED.
class evASLLedIsOn : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8225;

    evASLLedIsOn() : FwEvent(kId) {}
    explicit evASLLedIsOn(bool on) : FwEvent(kId), on(on) {}

    bool on{};
};

// 8226: the foot needs a firmware update.
class evASLDownloadIsNecessary : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8226;

    evASLDownloadIsNecessary() : FwEvent(kId) {}
};

// 8227: start.
class evASLDoStart : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8227;

    evASLDoStart() : FwEvent(kId) {}
};

// 8228: start the firmware download.
class evASLdoStartDownload : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8228;

    evASLdoStartDownload() : FwEvent(kId) {}
};

// 8229: start the foot test.
class evASLStartZRLTest : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8229;

    evASLStartZRLTest() : FwEvent(kId) {}
};

// 8230: enter the stitch-regulator mode (token empty when no step waits).
class evASLDoEnterStitchRegulatorMode : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8230;

    evASLDoEnterStitchRegulatorMode() : FwEvent(kId) {}
    explicit evASLDoEnterStitchRegulatorMode(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(token) {}

    SYMI::CConfirmationTokenPtr token;
};

// 8231: the main shaft reported an error.
class evASLMainDriveBlocked : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8231;

    evASLMainDriveBlocked() : FwEvent(kId) {}
};

// 8232: a UART error 0 to 5 (reused by the foot reader, one per code).
class evASLStreamErrorOccurred : public FwEvent, public CReusedEventGuard {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8232;

    evASLStreamErrorOccurred() : FwEvent(kId) { setDeleteAfterConsume(false); }
    explicit evASLStreamErrorOccurred(std::int32_t errorCode) : FwEvent(kId), errorCode(errorCode)
    {
        setDeleteAfterConsume(false);
    }

    std::int32_t errorCode{};
};

// 8233: reset the UART.
class evASLResetUartDevice : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8233;

    evASLResetUartDevice() : FwEvent(kId) {}
};

// 8234: tell the callback the mode.
class evASLGetMode : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8234;

    evASLGetMode() : FwEvent(kId) {}
    explicit evASLGetMode(IModeCB* callback) : FwEvent(kId), callback(callback) {}

    IModeCB* callback{};
};

// 8235: sew securing stitches.
class evASLSetSecuringStitches : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8235;

    evASLSetSecuringStitches() : FwEvent(kId) {}
};

// 8236: a timer tick.
class evASLTimeElapsed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8236;

    evASLTimeElapsed() : FwEvent(kId) {}
};

// 8237: the queued commands were dropped.
class evASLOnCommandCancelled : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8237;

    evASLOnCommandCancelled() : FwEvent(kId) {}
};

// 8238: evaluate the stop-measurement reply.
class evASLCheckResult : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8238;

    evASLCheckResult() : FwEvent(kId) {}
};

// 8239: the firmware download failed.
class evASLDownloadFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8239;

    evASLDownloadFailed() : FwEvent(kId) {}
};

// 8240: the system mode changed.
class evASLSystemModeChanged : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8240;

    evASLSystemModeChanged() : FwEvent(kId) {}
};

// 8241: calibrate.
class evASLDoCalibrate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 8241;

    evASLDoCalibrate() : FwEvent(kId) {}
};

} // namespace ASL
