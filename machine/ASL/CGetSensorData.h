#pragma once
// The sensor-data command of the stitch regulator: reads one measurement telegram of the foot
// ('s', dx, dy) and turns the fabric movement into main-shaft orders, so that every stitch has the
// stitch length in force. In continuous mode every telegram may set a new shaft speed from the
// filtered fabric speed; in shot mode (only while ZRL_SHOTMODE_IS_ENABLED) the shaft stands needle
// up and sews one stitch each time the fabric moved one stitch length. It also holds the
// regulation constants "ZRLCalculationConfiguration" of the stitch-regulator configuration
// (class "ASL_CGetSensorData"). Arithmetic is single precision throughout, as the regulation was
// tuned with it.
// Thread: the stitch regulator's. Owned by the main statechart; one object.
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IPositionNotificationCB.h"
#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"
#include "machine/ASLI/CMsgASLSetStitchLength.h"
#include "serialisation/SERI/IComplexType.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ASL {

class CAslConfigurations;
class CZrlVersions;

class CGetSensorData : public CZrlCommand,
                       public ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthReceiver,
                       public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                       public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastSender,
                       public IPositionNotificationCB,
                       public SERI::IComplexType {
public:
    // The regulation constants as stored; the values the file does not give start at 0, except
    // those with a default of their own.
    struct Calculation {
        float boostStartOffsetBaseMode1 = 15.0f;
        float boostStartOffsetBaseMode2 = 15.0f;
        float boostStartOffsetDyn = 1.0f;
        float boostOffsetReduction = 0.0f;
        std::uint16_t filterDefaultLenMode1 = 0;
        std::uint16_t filterDefaultLenMode2 = 0;
        std::uint16_t boostStartStopDetect = 0;
        float baseResolution = 0.0f;
        float machineDelayTimeQuad = 0.0f;
        std::uint32_t speedSwitchToShotMode = 0;
        std::uint32_t speedSwitchToContMode = 0;
        std::uint32_t shotModeCutInTime = 0;
        float ssuSwitchOffSpeed = 0.0f;
        std::uint32_t maxSpeedMainDrive = 0;
        std::uint32_t minSpeedMainDrive = 0;
        std::int32_t movedTooFastBeeper = 0;
        std::uint32_t speedChangeHysteresis = 0;
        std::uint32_t sewingTimeout = 0;
        bool decelerationBreakOn = false;
        float telegramValid = 1.75f;
    };
    // The ids of the position notifications, the phase of the stitch the shaft entered last.
    enum Phase : std::int16_t { eNeedleUp = 0, eNeedleUpFabric = 1, eNeedleDown = 2 };
    static constexpr std::size_t kFilterSlots = 20;

    CGetSensorData() = default;
    CGetSensorData(CZRLReader* reader, CZRLWriter* writer) : CZrlCommand(reader, writer) {}

    // Configuration object.
    const char* getName() const override { return "ASL_CGetSensorData"; }
    // The 20 constants, each mandatory; a filter length outside 1 to 20 fails a read.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    const Calculation& getCalculation() const { return m_calculation; }

    // Bound once by the main statechart, not owned.
    void setConfiguration(const CAslConfigurations* configuration) { m_configuration = configuration; }
    void setVersions(const CZrlVersions* versions) { m_versions = versions; }

    void enableZrlSwitchOff(bool enabled) { m_switchOffEnabled = enabled; }
    // Must be called before sewing: sets the boost base and the filter length.
    void setShotMode(bool enabled);
    // Micrometres, clamped to the configured limits.
    void setStitchLength(std::uint32_t length);
    // Before every sewing run; a stitch length must have been set.
    void reset();
    void activate() { m_active = true; }
    void deactivate()
    {
        m_active = false;
        m_readArmed = false;
    }

    // Foot command: arms the reader for one telegram (400 ms), writes nothing.
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

    // A length inside the configured limits is set; any other is refused with an Error trace
    // naming the message, and the length in force stays.
    void onMsgASLSetStitchLength(ASLI::CMsgASLSetStitchLength* message) override;
    void onPositionReached(std::int16_t notificationId) override { m_phase = notificationId; }

    // The working state, for the tests and the trace.
    std::optional<std::uint32_t> getStitchLength() const { return m_stitchLength; }
    float getSquareOfStitchLength() const { return m_squareOfStitchLength; }
    float getMaxSample() const { return m_maxSample; }
    float getFiltered() const { return m_filtered; }
    float getBoost() const { return m_boost; }
    bool isShotModeEnabled() const { return m_shotModeEnabled; }
    bool isShotModeActive() const { return m_shotModeActive; }
    std::uint16_t getFilterLength() const { return m_filterLength; }
    static std::uint32_t getLastRotation() { return s_lastRotation; }

    // One filter step on a movement in counts; the new filtered movement per telegram (mm).
    float filterStep(float dx, float dy);
    // One regulation step on a telegram's movement; true when a stitch is made or the fabric moves.
    bool regulate(std::int8_t dx, std::int8_t dy);
    // Asks the main shaft for the speed (rpm), within the limits and the hysteresis.
    void runMainDrive(float rotation);

private:
    float rotationOf(float filtered) const;
    bool regulateShotMode(std::int8_t dx, std::int8_t dy);
    bool regulateContinuousMode(std::int8_t dx, std::int8_t dy);

    Calculation m_calculation;
    std::uint16_t m_objectId = 0;
    const CAslConfigurations* m_configuration = nullptr;
    const CZrlVersions* m_versions = nullptr;

    std::array<char, 3> m_telegram{};
    std::optional<std::uint32_t> m_stitchLength;
    float m_squareOfStitchLength = 0.0f;
    float m_maxSample = 0.0f;
    float m_contModeThreshold = 0.0f;
    float m_shotModeThreshold = 0.0f;
    float m_kx = 0.0f;
    float m_ky = 0.0f;
    std::array<float, kFilterSlots> m_filterBuffer{};
    std::uint16_t m_filterLength = 16;
    std::uint16_t m_filterPos = 0;
    float m_filtered = 0.0f;
    std::uint16_t m_restCount = 0;
    float m_boost = 0.0f;
    float m_boostIncrement = 0.0f;
    float m_boostBase = 0.0f;
    float m_sumX = 0.0f;
    float m_sumY = 0.0f;
    float m_distanceSquared = 0.0f;
    std::int16_t m_phase = eNeedleUp;
    bool m_shotModeEnabled = false;
    bool m_shotModeActive = false;
    bool m_needleDownHandled = false;
    bool m_active = false;
    bool m_readArmed = false;
    bool m_switchOffEnabled = false;
    bool m_lastResult = false;
    std::int32_t m_tooFastCountdown = 0;
    std::int32_t m_tooFastRepeat = 10;
    // One value for the class: there is one object.
    static std::uint32_t s_lastRotation;
};

} // namespace ASL
