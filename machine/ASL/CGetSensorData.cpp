#include "machine/ASL/CGetSensorData.h"

#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/IZRLFootCB.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cmath>
#include <memory>
#include <numeric>
#include <string>

namespace ASL {

namespace {

constexpr std::uint32_t kTelegramTimeoutMs = 400;
constexpr std::uint32_t kTelegramLength = 3;
constexpr std::uint16_t kMaxFilterLength = CGetSensorData::kFilterSlots;
// rpm × movement conversion: minutes in 10 ms units times the micrometres of a millimetre.
constexpr float kSpeedScale = 6000000.0f;
constexpr const char* kNeedleStopTop = "USC_NeedleStopTop";
constexpr const char* kOneShot = "ASL_OneShot";

bool validFilterLength(std::uint16_t length)
{
    return length >= 1 && length <= kMaxFilterLength;
}

// A filter length: a read value outside 1 to 20 fails the load with an Error trace, since the
// filter would run past its ring of 20 samples.
class CFilterLengthAttribute : public SERI::CSimpleAttribute<std::uint16_t> {
public:
    CFilterLengthAttribute(const char* name, std::uint16_t* member)
        : CSimpleAttribute(name, member, true), m_length(member)
    {
    }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        CSimpleAttribute::readFrom(streamer);
        if (streamer.isGood() && !validFilterLength(*m_length)) {
            g_trace.line(TCSI::kTraceError, std::string("ASL_CGetSensorData: ") + getName() + " = " +
                                                std::to_string(*m_length) + " lies outside 1 to 20");
            streamer.fail(SERI::kStreamFormatError, getName());
        }
        return streamer;
    }
    std::unique_ptr<SERI::ISimpleAttribute> clone() const override
    {
        return std::make_unique<CFilterLengthAttribute>(*this);
    }

private:
    std::uint16_t* m_length;
};

void addFilterLength(SERI::ISerContext& context, const char* name, std::uint16_t& member)
{
    CFilterLengthAttribute attribute(name, &member);
    context.addSimple(attribute);
}

// A filter length outside the ring is traced and brought into it, so that the filter never runs
// past the ring; a read refuses such a configuration, so only an object never loaded gets here.
std::uint16_t usableFilterLength(std::uint16_t length, const char* name)
{
    if (validFilterLength(length)) {
        return length;
    }
    g_trace.line(TCSI::kTraceError,
                 std::string("ASL_CGetSensorData: ") + name + " = " + std::to_string(length) + " lies outside 1 to 20");
    return length == 0 ? 1 : kMaxFilterLength;
}

std::string floatText(float value)
{
    return std::to_string(value);
}

} // namespace

std::uint32_t CGetSensorData::s_lastRotation = 0;

void CGetSensorData::serialize(SERI::ISerContext& context)
{
    Calculation& c = m_calculation;
    SERI::addSimple(context, "cZRL_BOOST_START_OFFSET_BASE_MODE1", c.boostStartOffsetBaseMode1);
    SERI::addSimple(context, "cZRL_BOOST_START_OFFSET_BASE_MODE2", c.boostStartOffsetBaseMode2);
    SERI::addSimple(context, "cZRL_BOOST_START_OFFSET_DYN", c.boostStartOffsetDyn);
    SERI::addSimple(context, "cZRL_BOOST_OFFSET_REDUCTION", c.boostOffsetReduction);
    addFilterLength(context, "cZRL_FILTER_DEFAULTLEN_MODE1", c.filterDefaultLenMode1);
    addFilterLength(context, "cZRL_FILTER_DEFAULTLEN_MODE2", c.filterDefaultLenMode2);
    SERI::addSimple(context, "cZRL_BOOST_START_STOP_DETECT", c.boostStartStopDetect);
    SERI::addSimple(context, "cBASE_RESOLUTION", c.baseResolution);
    SERI::addSimple(context, "cMACHINE_DELAY_TIME_QUAD", c.machineDelayTimeQuad);
    SERI::addSimple(context, "cSPEED_SWITCH_TO_SHOTMODE", c.speedSwitchToShotMode);
    SERI::addSimple(context, "cSPEED_SWITCH_TO_CONTMODE", c.speedSwitchToContMode);
    SERI::addSimple(context, "cSHOTMODE_CUT_IN_TIME", c.shotModeCutInTime);
    SERI::addSimple(context, "cZRL_SSU_SWITCH_OFF_SPEED", c.ssuSwitchOffSpeed);
    SERI::addSimple(context, "cZRL_MAX_SPEED_MAIN_DRIVE", c.maxSpeedMainDrive);
    SERI::addSimple(context, "cZRL_MIN_SPEED_MAIN_DRIVE", c.minSpeedMainDrive);
    SERI::addSimple(context, "cZRL_MOVED_TOO_FAST_BEEPER", c.movedTooFastBeeper);
    SERI::addSimple(context, "cZRL_SPEED_CHANGE_HYSTERESIS", c.speedChangeHysteresis);
    SERI::addSimple(context, "cZRL_SEWING_TIMEOUT", c.sewingTimeout);
    SERI::addSimple(context, "DecelerationBreakOn", c.decelerationBreakOn);
    SERI::addSimple(context, "TelegrammValid", c.telegramValid);
}

void CGetSensorData::setShotMode(bool enabled)
{
    const Calculation& c = m_calculation;
    if (enabled) {
        if (!m_shotModeEnabled && !m_lastResult && m_readArmed) {
            g_trace.line(TCSI::kTraceInfo, "zrlIsActivelyRunning");
            UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(kNeedleStopTop, true, UMSI::eUMSDirection_Forth,
                                                                       1, 100);
        }
        m_shotModeEnabled = true;
        m_filterLength = usableFilterLength(c.filterDefaultLenMode2, "cZRL_FILTER_DEFAULTLEN_MODE2");
        m_needleDownHandled = false;
        g_trace.line(TCSI::kTraceInfo, "ZRL_SHOTMODE_IS_ENABLED = true");
        m_boostBase = c.boostStartOffsetBaseMode2 * c.baseResolution;
        return;
    }
    if (m_shotModeEnabled && !m_lastResult && m_readArmed) {
        g_trace.line(TCSI::kTraceInfo, "zrlIsActivelyRunning");
        UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send("", true, UMSI::eUMSDirection_Forth, 0,
                                                                   c.minSpeedMainDrive);
    }
    m_shotModeEnabled = false;
    m_filterLength = usableFilterLength(c.filterDefaultLenMode1, "cZRL_FILTER_DEFAULTLEN_MODE1");
    g_trace.line(TCSI::kTraceInfo, "ZRL_SHOTMODE_IS_ENABLED = false");
    m_boostBase = c.boostStartOffsetBaseMode1 * c.baseResolution;
}

void CGetSensorData::setStitchLength(std::uint32_t length)
{
    TCSI_ASSERT(m_configuration != nullptr);
    const std::string sent = "StitchLength = " + std::to_string(length) + "um was sent.";
    g_trace.line(TCSI::kTraceInfo, sent);
    if (!m_stitchLength) {
        m_stitchLength = 0;
    }
    if (length == *m_stitchLength) {
        return;
    }
    // The texts name 1.0 and 4.0 mm whatever the configured limits are, as the UI's texts do.
    if (length < m_configuration->getStitchLengthMin()) {
        g_trace.line(TCSI::kTraceError, sent + " StitchLength min=1.0mm allowed.");
        length = m_configuration->getStitchLengthMin();
    } else if (length > m_configuration->getStitchLengthMax()) {
        g_trace.line(TCSI::kTraceError, sent + " StitchLength max=4.0mm allowed.");
        length = m_configuration->getStitchLengthMax();
    }
    const Calculation& c = m_calculation;
    const auto lengthF = static_cast<float>(length);
    m_maxSample = static_cast<float>(c.maxSpeedMainDrive) * c.telegramValid * lengthF * 3.0f / kSpeedScale;
    m_contModeThreshold = static_cast<float>(c.speedSwitchToContMode) * c.telegramValid * lengthF / kSpeedScale;
    m_shotModeThreshold = static_cast<float>(c.speedSwitchToShotMode) * c.telegramValid * lengthF / kSpeedScale;
    m_squareOfStitchLength = static_cast<float>(length * length) / 1000000.0f;
    m_stitchLength = length;
    g_trace.line(TCSI::kTraceInfo, "squareOfStitchLengthInCounts=" + floatText(m_squareOfStitchLength));
}

void CGetSensorData::reset()
{
    m_filterBuffer.fill(0.0f);
    m_shotModeActive = m_shotModeEnabled;
    m_filterPos = 0;
    m_sumX = 0.0f;
    m_sumY = 0.0f;
    m_distanceSquared = 0.0f;
    m_boost = 0.0f;
    m_restCount = 0;
    TCSI_ASSERT(m_stitchLength.has_value());
    TCSI_ASSERT(m_versions != nullptr);
    const Calculation& c = m_calculation;
    // 60,000 here against 6,000,000 after a stitch-length change: the limit after a reset is
    // 100 times as high. Kept as the regulation was tuned with it (see NOTE 1).
    m_maxSample = static_cast<float>(*m_stitchLength) * static_cast<float>(c.maxSpeedMainDrive) * c.telegramValid *
                  3.0f / 60000.0f;
    m_boostIncrement = c.boostStartOffsetDyn * c.baseResolution;
    const float resolutionX = m_versions->getSensorResolutionX();
    const float resolutionY = m_versions->getSensorResolutionY();
    m_kx = resolutionX * resolutionX;
    m_ky = resolutionY * resolutionY;
    m_needleDownHandled = false;
    s_lastRotation = 0;
    m_lastResult = false;
    m_readArmed = false;
}

void CGetSensorData::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    TCSI_ASSERT(getReader() != nullptr);
    setRequester(requester);
    setExecutor(executor);
    // The foot sends its telegrams by itself while it measures: nothing to write.
    getReader()->read(m_telegram.data(), kTelegramLength, this, kTelegramTimeoutMs);
    m_readArmed = true;
}

void CGetSensorData::evaluateReply()
{
    if (!m_active) {
        reportDone();
        return;
    }
    if (m_telegram[0] != 's') {
        onUnexpectedReply("CGetSensorData", m_telegram[0]);
        return;
    }
    const bool moving = regulate(static_cast<std::int8_t>(m_telegram[1]), static_cast<std::int8_t>(m_telegram[2]));
    if (!moving && m_switchOffEnabled) {
        getRequester()->onFabricNotMoved();
    } else {
        getRequester()->onCommandDone();
    }
    finish();
    g_trace.line(TCSI::kTraceInfo, "s received");
}

void CGetSensorData::onMsgASLSetStitchLength(ASLI::CMsgASLSetStitchLength* message)
{
    TCSI_ASSERT(m_configuration != nullptr);
    const std::uint32_t length = message->getStitchLength();
    const std::uint32_t lowest = m_configuration->getStitchLengthMin();
    const std::uint32_t highest = m_configuration->getStitchLengthMax();
    if (length < lowest || length > highest) {
        // See NOTE 2.
        g_trace.line(
            TCSI::kTraceError,
            "CMsgASLSetStitchLength refused: StitchLength = " + std::to_string(length) + "um lies outside " +
                std::to_string(lowest) + " to " + std::to_string(highest) + "um; the stitch length in force " +
                (m_stitchLength ? "stays " + std::to_string(*m_stitchLength) + "um" : std::string("stays unset")));
        return;
    }
    setStitchLength(length);
}

float CGetSensorData::filterStep(float dx, float dy)
{
    const Calculation& c = m_calculation;
    ++m_filterPos;
    if (m_filterPos > m_filterLength - 1) {
        m_filterPos = 0;
    }
    const float square = dx * dx * m_kx + dy * dy * m_ky;
    float sample = static_cast<float>(std::sqrt(static_cast<double>(square)));
    if (sample > m_maxSample) {
        sample = m_maxSample;
    }
    if (sample == 0.0f) {
        if (m_restCount < c.filterDefaultLenMode2) {
            ++m_restCount;
            if (m_restCount >= c.boostStartStopDetect) {
                const float grown = static_cast<float>(m_restCount) * 0.7f * m_boostIncrement + m_boostBase;
                m_boost = *m_stitchLength < 2000u ? static_cast<float>(*m_stitchLength) * grown / 3000.0f
                                                  : grown * 2.0f / 3.0f;
            }
        }
    } else if (sample > 0.1f) {
        m_restCount = 0;
    }
    float boosted = sample;
    if (sample > 0.0f) {
        boosted = sample + m_boost;
        m_boost = m_boost > c.boostOffsetReduction ? m_boost - c.boostOffsetReduction : 0.0f;
    }
    m_filterBuffer[m_filterPos] = sample;
    const float sum = std::accumulate(m_filterBuffer.begin(), m_filterBuffer.begin() + m_filterLength, 0.0f);
    m_filtered = (sum - sample + boosted) / static_cast<float>(m_filterLength);
    return m_filtered;
}

float CGetSensorData::rotationOf(float filtered) const
{
    return kSpeedScale * filtered / (static_cast<float>(*m_stitchLength) * m_calculation.telegramValid);
}

void CGetSensorData::runMainDrive(float rotation)
{
    const Calculation& c = m_calculation;
    auto speed = static_cast<std::uint32_t>(rotation);
    if (speed > c.maxSpeedMainDrive) {
        if (m_tooFastCountdown <= 0) {
            ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastSender::send();
            m_tooFastCountdown = m_tooFastRepeat;
        } else {
            --m_tooFastCountdown;
        }
        speed = c.maxSpeedMainDrive;
    } else {
        m_tooFastCountdown = 0;
    }
    if (speed < c.minSpeedMainDrive) {
        speed = c.minSpeedMainDrive;
    }
    // Unsigned sums: while the last speed is below the hysteresis every value passes.
    if (speed < s_lastRotation + c.speedChangeHysteresis && speed > s_lastRotation - c.speedChangeHysteresis) {
        return;
    }
    UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send("", true, UMSI::eUMSDirection_Forth,
                                                               c.decelerationBreakOn ? 1u : 0u, speed);
    s_lastRotation = speed;
    g_trace.line(TCSI::kTraceInfo, "ulRotation" + std::to_string(speed));
}

bool CGetSensorData::regulate(std::int8_t dx, std::int8_t dy)
{
    const bool result =
        m_shotModeActive && m_shotModeEnabled ? regulateShotMode(dx, dy) : regulateContinuousMode(dx, dy);
    m_lastResult = result;
    return result;
}

bool CGetSensorData::regulateShotMode(std::int8_t dx, std::int8_t dy)
{
    bool result = false;
    m_sumX += static_cast<float>(dx);
    m_sumY += static_cast<float>(dy);
    m_distanceSquared = m_sumX * m_sumX * m_kx + m_sumY * m_sumY * m_ky;
    if (m_phase == eNeedleUpFabric) {
        filterStep(static_cast<float>(dx), static_cast<float>(dy));
    }
    // The distance moved, with the movement expected during the machine's delay, reaches a stitch.
    if (m_calculation.machineDelayTimeQuad * m_filtered * m_filtered + m_distanceSquared >= m_squareOfStitchLength) {
        m_sumX = 0.0f;
        m_sumY = 0.0f;
        if (m_filtered >= m_contModeThreshold) {
            g_trace.line(TCSI::kTraceInfo, "Umschalten shotMode -> continuousMode");
            const float rotation = rotationOf(m_filtered);
            g_trace.line(TCSI::kTraceInfo,
                         "shotMode -> continuousMode: doRunMainDrive( rotation = " + floatText(rotation) + " );");
            runMainDrive(rotation);
            m_shotModeActive = false;
        } else {
            g_trace.line(TCSI::kTraceInfo, "doOneShot");
            UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(kOneShot, true, UMSI::eUMSDirection_Forth, 1,
                                                                       400);
        }
        result = true;
    }
    m_needleDownHandled = false;
    return result;
}

bool CGetSensorData::regulateContinuousMode(std::int8_t dx, std::int8_t dy)
{
    const Calculation& c = m_calculation;
    bool result = false;
    if (m_phase == eNeedleUpFabric) {
        filterStep(static_cast<float>(dx), static_cast<float>(dy));
        const float rotation = rotationOf(m_filtered);
        runMainDrive(rotation);
        result = m_shotModeEnabled || m_filtered > c.ssuSwitchOffSpeed ||
                 rotation >= static_cast<float>(c.minSpeedMainDrive + c.speedChangeHysteresis);
        m_sumX += static_cast<float>(dx);
        m_sumY += static_cast<float>(dy);
        m_needleDownHandled = false;
    }
    if (m_phase == eNeedleDown && !m_needleDownHandled) {
        m_sumX = 0.0f;
        m_sumY = 0.0f;
        m_needleDownHandled = true;
        if (m_filtered <= m_shotModeThreshold && m_shotModeEnabled) {
            m_shotModeActive = true;
            // The text names the needle-top window by its old name; the order goes to the stop window.
            g_trace.line(TCSI::kTraceInfo, "Continuousmode: sendMsgUMSMoveToWindow(USC_NeedleTop, true, "
                                           "UMSI::eUMSDirection_Forth, 0, 100 ); ");
            UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(kNeedleStopTop, true, UMSI::eUMSDirection_Forth,
                                                                       0, 100);
            g_trace.line(TCSI::kTraceInfo, "switchToShotMode");
        }
    }
    return result;
}

} // namespace ASL

// NOTE 1: After a reset the sample limit is stitch length × maximum speed × telegram time × 3 /
// 60,000, after a stitch-length change the same over 6,000,000. The regulation has always run with
// the two: a run starts with the wide limit, and the next stitch-length change narrows it. Changing
// either would change how hard a fast start is followed, so both stay as they are.
//
// NOTE 2: The stitch length comes as a message, from the sewing controller's regulator axis, whose
// bounds are the range this regulator announces, but also from a script or the PC, where any
// number can stand. setStitchLength brings a length outside the configured limits to the nearer
// limit, and a first length of 0 it takes as it is: the regulation then divides by it. A message
// with a length outside the limits is therefore refused as a whole, with an Error trace, and the
// length in force (or none) stays; the regulator sews only lengths it can regulate.
