#pragma once
// The position windows of the main shaft: a configured table of named windows and triggers on the
// shaft encoder "IO_MachinePosition" (EncoderSize increments a turn). Components register
// receivers at windows by name and are told each entry and exit, with the direction. The
// position source interrupts only at the edges that a window with receivers needs; each edge's
// reactor carries the crossing to the drive's thread as a preallocated event. The manager also
// synchronises the windows with the encoder's reference mark, publishes the shaft position while
// the drive rests, and bridges the window messages (CMsgUMSPositionRegisterWindow, ...SetMinWindowTime,
// ...SetMaxSpeed, ...WindowReached) to the table.
// Thread: the drive's (everything but the position source's callbacks, which only post). One per
// process, made and owned by the drive's subsystem manager.
#include "io/IOPI/points/IInterruptCB.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "framework/SYMI/CConfirmationToken.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FwThread;

namespace EXMI {
class IException;
}

namespace IOPI {
class IDigitalInput;
class IDigitalOutput;
class IMachinePosition;
} // namespace IOPI

namespace UMS {

class CManager2Encoder;
class CMinTimeCB;

class CWindowEncoderManager : public IOPI::IInterruptCB,
                              public SERI::IComplexType,
                              public SERI::IComplexTypeFactory,
                              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kClassName = "UMS_WindowEncoderManager";

    class CEncoder2Window;
    class CWindow2Encoder;
    class CTrigger2Encoder;
    class CWindow2Msg;
    class CWindowData;
    class CSyncObserver;
    class CSyncLostObserver;
    class CPropagatePosParam;

    using WindowTable = std::map<std::string, std::unique_ptr<CManager2Encoder>>;

    // The drive's thread; a second manager is a programming error (assertion).
    explicit CWindowEncoderManager(FwThread* driveThread);
    ~CWindowEncoderManager() override;

    CWindowEncoderManager(const CWindowEncoderManager&) = delete;
    CWindowEncoderManager& operator=(const CWindowEncoderManager&) = delete;

    // Life cycle, in this order. The minimum-time callback goes to every window, those the
    // configuration makes later and those already made (null: none is called any more).
    void setMinTimeCB(CMinTimeCB* callback);
    bool resolveRelations() { return true; }
    // Loads the configuration from the store (its result), finds the probe output and publishes
    // the window data.
    bool readConfiguration();
    // Finds the position source and the inputs, makes the reactors, the observers, the bridge and
    // the position publisher, and resolves the table. A missing point or a window that cannot
    // serve fails the step (reported on the token); the rest goes on.
    void initialize(const SYMI::CConfirmationTokenPtr& token);

    // The manager whose drive thread is thread, else null.
    static CWindowEncoderManager* getInstance(FwThread* thread);

    std::uint32_t getEncoderSize() const { return m_encoderSize; }
    void setEncoderSize(std::uint32_t encoderSize) { m_encoderSize = encoderSize; }
    // The position source's position; false when there is none or it fails.
    bool getPosition(std::int32_t& position);
    // 0 while "diSpeed2" reads 0 (or cannot be read), else 1 when "diUmsAbDirection" reads non-zero
    // and -1 when it reads 0.
    std::int32_t getDirection();
    bool getAbDirection();
    // The window of that name; null after the Error trace "Unknown Window: <name>".
    CManager2Encoder* findWindow(const std::string& name);
    // The reactor of the position (below EncoderSize, else a programming error).
    CEncoder2Window* getEncoder2Window(std::uint32_t position);
    // The speed the position controller commands, kept as its magnitude (rpm).
    void setCommandedSpeed(std::int32_t rpm);
    std::int32_t getCommandedSpeed() const { return m_commandedSpeed; }
    // Enable and disable the edge at the position source.
    void registerInterrupt(std::uint32_t edge);
    void unregisterInterrupt(std::uint32_t edge);
    bool isSynchronized() const { return m_synchronised; }
    // Every window with receivers evaluates the position, then the manager is synchronised.
    void onSync(std::int32_t position, bool forward);
    // Reports the loss of synchronisation: exception 28 "Sync Error", condition item 48 not
    // fulfilled, an Error trace. The windows go on reporting.
    void raiseSyncError();
    FwThread* getDriveThread() const { return m_driveThread; }
    const WindowTable& getWindows() const { return m_windows; }

    // The position source's callbacks: an edge crossed (position, forward), or an interrupt of a
    // source that does not say which edge.
    void onPositionReached(std::int32_t edge, bool forward) override;
    void onInterrupt() override;
    // Whether a crossing that a reactor posted still waits for its handling on the drive's thread.
    // Any thread.
    bool isReportPending() const override { return m_reportsPending.load() > 0; }
    // A reactor posted a crossing (the position source's thread), or handled one or could not
    // post it (the drive's thread).
    void onReportPosted() { ++m_reportsPending; }
    void onReportHandled() { --m_reportsPending; }

    // The configuration "UMS_WindowEncoderManager": "EncoderSize" and the table "Windows".
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t id) override { m_objectId = id; }
    std::int32_t getVersion() const override { return 1; }
    // "UMS_Window2Encoder" or "UMS_Trigger2Encoder"; any other name is refused (traced, null).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

protected:
    // Hands the exception to the exception manager, holding a reference during the call.
    virtual void reportException(EXMI::IException* exception);

private:
    std::int32_t m_commandedSpeed = 0;
    std::uint32_t m_encoderSize = 10;
    bool m_synchronised = false;
    std::string m_probeOutputName = "doProbe1";
    std::vector<std::unique_ptr<CEncoder2Window>> m_reactors;
    WindowTable m_windows;
    CMinTimeCB* m_minTimeCB = nullptr;
    std::unique_ptr<CPropagatePosParam> m_positionPublisher;
    std::unique_ptr<CSyncLostObserver> m_syncLostObserver;
    std::unique_ptr<CSyncObserver> m_syncObserver;
    std::unique_ptr<CWindow2Msg> m_bridge;
    std::unique_ptr<CWindowData> m_windowData;
    IOPI::IDigitalOutput* m_probeOutput = nullptr;
    IOPI::IDigitalInput* m_abDirection = nullptr;
    IOPI::IDigitalInput* m_turning = nullptr;
    IOPI::IMachinePosition* m_positionSource = nullptr;
    FwThread* m_driveThread;
    std::atomic<std::int32_t> m_reportsPending{0};
    // The factory's configuration object.
    std::uint16_t m_objectId = 1;
};

} // namespace UMS
