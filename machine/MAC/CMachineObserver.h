#pragma once
// Counts the machine's life: stitches per kind of work (sewing, embroidery, stitch regulator) from
// the main shaft's window "MAC_Stitchcounter", power-on and working minutes per kind, and the
// weighted stitches since the last lubrication and maintenance. Keeps them in the EEPROM, publishes
// them as parameters, and takes the service's resets and corrections as change requests.
// Thread: the machine controller's (made there; its minute timer, drive-state and change-request
// handlers, EEPROM writes and publishing run there); the window handler runs synchronously on the
// main drive's sending thread and only counts. The counters are guarded by one mutex (see NOTE 1
// in the .cpp). Owned by the machine-controller manager.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "io/PDOI/IPowerDownCB.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <mutex>

class FwThread;

namespace MAC {

class CMachineObserver : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                         public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public MSGI::CMsgTimer::CMsgTimerReceiver,
                         public PDOI::IPowerDownCB,
                         public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "MAC_CMachineObserver";
    static constexpr const char* kWindowName = "MAC_Stitchcounter";
    static constexpr std::uint32_t kMinuteMs = 60000;

    // Stitches, power-on minutes and working minutes of one kind of work (or of all).
    struct CCounter {
        std::int32_t stitches = 0;
        std::int32_t powerOnMinutes = 0;
        std::int32_t workingMinutes = 0;
    };
    enum class ECategory { eNone, eSewing, eEmbroidery, eStitchRegulator };
    // What is counted now; a copy taken under the mutex.
    struct CCounters {
        CCounter sewing;
        CCounter embroidery;
        CCounter stitchRegulator;
        CCounter total;
        std::int32_t lubricationBase = 0;
        std::int32_t maintenanceBase = 0;
        // Sewing and stitch-regulator stitches, plus half the embroidery stitches.
        std::int32_t weightedCount() const;
    };

    // A missing thread is a programming error (assertion). Subscribes to the change requests.
    explicit CMachineObserver(FwThread* thread);
    ~CMachineObserver() override;

    // Loads the configuration, then reads the counters when an EEPROM is installed and publishes
    // all twelve figures.
    void readConfiguration();
    // Makes the power-down observer a relation of the machine controller.
    void resolveRelations();
    // Starts the minute and the stitch window; registers for the power down when configured.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // The category of the run mode: Sewing; Embroidery and Setup; StitchRegulator; else none.
    void enterRunMode(std::int32_t runMode);
    // Leaves the window, the minute and the power down; the token goes with the return.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    unsigned int getPowerDownPriority() override { return 5; }
    FwThread* getPowerDownThread() override { return m_thread; }
    void onPowerDown() override;

    const char* getName() const override { return kClassName; }
    // "StoreCountersAtPowerdown": bool, true by default.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    CCounters getCounters() const;
    bool isRunning() const { return m_running; }
    bool isDeinitialized() const { return m_deinitialized; }
    bool getStoreCountersAtPowerdown() const { return m_storeCountersAtPowerdown; }

private:
    void readCounters();
    void writeCounters();
    void publishAll();
    // The minute: counted into the category, the free flash published.
    void minuteTick();
    // Entry of the stopped state: store after more than five unstored minutes, then publish.
    void enterStopped();
    void motorStarted();
    void motorStopped();
    void resetBases(bool maintenance);
    void setCategoryFigure(std::uint16_t id, std::int32_t value);

    FwThread* m_thread;
    mutable std::mutex m_mutex; // guards m_counters and m_category
    CCounters m_counters;
    ECategory m_category = ECategory::eNone;
    bool m_running = false;
    bool m_deinitialized = false;
    std::int32_t m_minutesSinceStore = 0;
    bool m_storeCountersAtPowerdown = true;
    bool m_powerDownRegistered = false;
    std::uint16_t m_objectId = 1;
};

} // namespace MAC
