#include "drives/UMS/CDrive.h"

#include "drives/UMS/CBrakeObserver.h"
#include "drives/UMS/CBrakePWM.h"
#include "drives/UMS/CHammerObserver.h"
#include "drives/UMS/CSpeedRamp.h"
#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/PDOI/IPowerDownObserver.h"
#include "io/PDOI/IPowerDownObserverMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <string>

namespace UMS {

namespace {

constexpr std::int32_t kPreChangeDirTimeoutId = 1;
constexpr std::int32_t kChangeDirTimeoutId = 2;
constexpr std::int32_t kPostChangeDirTimeoutId = 3;
constexpr std::int32_t kPreChangeDirMs = 100;
constexpr std::int32_t kChangeDirMs = 150;
constexpr std::int32_t kPostChangeDirMs = 50;
constexpr std::uint32_t kUnreadSpeed = 2147483647;

void traceDrive(std::int32_t level, std::int32_t category, const std::string& text)
{
    g_driveTrace.lineIn(level, category, text);
}

void traceInfo(const std::string& text)
{
    traceDrive(TCSI::kTraceInfo, TCSI::kCategoryDefault, text);
}

// Opens the point after its check; false when either fails.
bool checkAndOpen(IOPI::IIOPoint* point)
{
    return point->check() && point->open();
}

} // namespace

// The statechart's local events, each injected synchronously.
using toSpeed_CDrive_Event = CDriveEvent<CDrive::toSpeed>;
using toStartAcc_CDrive_Event = CDriveEvent<CDrive::toStartAcc>;
using toStartBrake_CDrive_Event = CDriveEvent<CDrive::toStartBrake>;
using toStartChangeDir_CDrive_Event = CDriveEvent<CDrive::toStartChangeDir>;
using toStartDrive_CDrive_Event = CDriveEvent<CDrive::toStartDrive>;
using toStartHammer_CDrive_Event = CDriveEvent<CDrive::toStartHammer>;
using toStopDrive_CDrive_Event = CDriveEvent<CDrive::toStopDrive>;
using toStopHammer_CDrive_Event = CDriveEvent<CDrive::toStopHammer>;
using toTimer_CDrive_Event = CDriveEvent<CDrive::toTimer>;

using Drive = CDrive;

class CDrive_ROOT : public FWK::CRootState {};

class CDrive_stopped : public FWK::CLeaf<Drive> {
public:
    CDrive_stopped(Drive* owner, CDrive_ROOT* root) : CLeaf(owner, root, root, {&Drive::onStopped}) {}
};

class CDrive_running : public FWK::COrState<Drive> {
public:
    CDrive_running(Drive* owner, CDrive_ROOT* root)
        : COrState(owner, root, {&Drive::onRunning, &Drive::enterRunning, &Drive::exitRunning})
    {
    }
};

class CDrive_idle : public FWK::COrState<Drive> {
public:
    CDrive_idle(Drive* owner, CDrive_running* parent)
        : COrState(owner, parent, {&Drive::onIdle, &Drive::enterIdle, &Drive::exitIdle})
    {
    }
};

class CDrive_noHammer : public FWK::CLeaf<Drive> {
public:
    CDrive_noHammer(Drive* owner, CDrive_idle* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {&Drive::onNoHammer})
    {
    }
};

class CDrive_Hammer : public FWK::CLeaf<Drive> {
public:
    CDrive_Hammer(Drive* owner, CDrive_idle* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {&Drive::onHammer, &Drive::enterHammer, &Drive::exitHammer})
    {
    }
};

class CDrive_braking : public FWK::CLeaf<Drive> {
public:
    CDrive_braking(Drive* owner, CDrive_running* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {&Drive::onBraking, &Drive::enterBraking, &Drive::exitBraking})
    {
    }
};

class CDrive_changeDirection : public FWK::COrState<Drive> {
public:
    CDrive_changeDirection(Drive* owner, CDrive_ROOT* root)
        : COrState(owner, root, {&Drive::onChangeDirection, &Drive::enterChangeDirection, nullptr})
    {
    }
};

class CDrive_preChangeDir : public FWK::CLeaf<Drive> {
public:
    CDrive_preChangeDir(Drive* owner, CDrive_changeDirection* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {&Drive::onPreChangeDir, &Drive::enterPreChangeDir, &Drive::exitPreChangeDir})
    {
    }
};

class CDrive_changeDir : public FWK::CLeaf<Drive> {
public:
    CDrive_changeDir(Drive* owner, CDrive_changeDirection* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {&Drive::onChangeDir, &Drive::enterChangeDir, &Drive::exitChangeDir})
    {
    }
};

class CDrive_postChangeDir : public FWK::CLeaf<Drive> {
public:
    CDrive_postChangeDir(Drive* owner, CDrive_changeDirection* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {&Drive::onPostChangeDir, &Drive::enterPostChangeDir, &Drive::exitPostChangeDir})
    {
    }
};

class CDrive_endChangeDir : public FWK::CLeaf<Drive> {
public:
    CDrive_endChangeDir(Drive* owner, CDrive_changeDirection* parent, CDrive_ROOT* root)
        : CLeaf(owner, parent, root, {nullptr, &Drive::enterEndChangeDir, nullptr})
    {
    }
};

CDrive::CDrive(FwThread* thread)
    : FwReactive(thread), m_speedDac("Speed DAC", g_driveTrace, 0), m_speedRef("Speed Ref (rpm)", g_driveTrace, 0),
      m_calibration(std::make_unique<PARI::CPublicParamSetPacker>("SRC_CALIBRATION_SPEED")),
      m_root(std::make_unique<CDrive_ROOT>())
{
    TCSI_ASSERT(thread != nullptr);
    CDrive_ROOT* root = m_root.get();
    m_stopped = std::make_unique<CDrive_stopped>(this, root);
    m_running = std::make_unique<CDrive_running>(this, root);
    m_idle = std::make_unique<CDrive_idle>(this, m_running.get());
    m_noHammer = std::make_unique<CDrive_noHammer>(this, m_idle.get(), root);
    m_hammer = std::make_unique<CDrive_Hammer>(this, m_idle.get(), root);
    m_braking = std::make_unique<CDrive_braking>(this, m_running.get(), root);
    m_changeDirection = std::make_unique<CDrive_changeDirection>(this, root);
    m_preChangeDir = std::make_unique<CDrive_preChangeDir>(this, m_changeDirection.get(), root);
    m_changeDir = std::make_unique<CDrive_changeDir>(this, m_changeDirection.get(), root);
    m_postChangeDir = std::make_unique<CDrive_postChangeDir>(this, m_changeDirection.get(), root);
    m_endChangeDir = std::make_unique<CDrive_endChangeDir>(this, m_changeDirection.get(), root);
    root->setDefault(m_stopped.get());
    m_running->setDefault(m_idle.get());
    m_idle->setDefault(m_noHammer.get());
    m_changeDirection->setDefault(m_preChangeDir.get());
    setRootState(root);
    MSGI::IMsgReceiverThread::setThread(thread);
}

CDrive::~CDrive()
{
    if (m_powerDownRegistered) {
        auto* manager = SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::peekInstance();
        if (PDOI::IPowerDownObserver* observer = manager != nullptr ? manager->getPowerDownObserver() : nullptr) {
            observer->unregisterPowerDown(this);
        }
    }
    stopTimer();
    if (FwReactive::getThread() != nullptr) {
        FwReactive::getThread()->unscheduleTimeout(FwEvent::kAnyEventId, this);
    }
    // The parts go first: their statecharts call back into the drive while they stop.
    m_hammerObserver.reset();
    m_speedRamp.reset();
    m_brakePWM.reset();
    m_brakeObserver.reset();
    setRootState(nullptr);
}

// ---- Requests ----

std::int32_t CDrive::onSetSpeed(std::int32_t speed, std::uint32_t step)
{
    const std::uint32_t previous = getActualSpeed();
    const std::uint32_t previousDirection = m_direction;
    traceInfo("onSetSpeed: " + std::to_string(speed) + " ramp: " + std::to_string(step) +
              " oldSpeed: " + std::to_string(previous));
    m_speedRef.setValue(speed);
    m_speedAtRequest = previous;
    if (speed < 0) {
        m_direction = 0;
    } else if (speed > 0) {
        m_direction = 1;
    }
    m_targetSpeed = speed < 0 ? 0u - static_cast<std::uint32_t>(speed) : static_cast<std::uint32_t>(speed);
    m_hammerWatch = speed >= 100;
    m_stepSize = step;

    const std::uint32_t band = m_targetSpeed + m_targetSpeed * static_cast<std::uint32_t>(m_brakeTolerance) / 100;
    if (m_targetSpeed == 0) {
        inject<toStopDrive_CDrive_Event>();
        traceInfo("toStopDrive");
    } else if (m_direction != previousDirection) {
        inject<toStartChangeDir_CDrive_Event>();
    } else if (previous == 0) {
        inject<toStartDrive_CDrive_Event>();
    } else if (previous > band && step == 0) {
        inject<toStartBrake_CDrive_Event>();
    } else if (m_targetSpeed != previous) {
        inject<toStartAcc_CDrive_Event>();
    } else if (step == 0) {
        if (isSpeedWithinTolerance()) {
            traceInfo("nicht bremsen!?");
        } else {
            traceInfo("bremsen!");
            inject<toStartBrake_CDrive_Event>();
        }
    }
    return 0;
}

std::uint32_t CDrive::getActualSpeed()
{
    std::int32_t value = static_cast<std::int32_t>(m_targetSpeed);
    if (m_speedRamp != nullptr) {
        m_speedRamp->getCurrentSpeed(value);
    }
    return static_cast<std::uint32_t>(value);
}

bool CDrive::isSpeedWithinTolerance()
{
    std::int32_t read = static_cast<std::int32_t>(kUnreadSpeed);
    if (m_speed != nullptr) {
        m_speed->read(read);
    }
    const auto measured = static_cast<std::uint32_t>(read);
    const auto tolerance = static_cast<std::uint32_t>(m_brakeTolerance);
    return measured <= m_targetSpeed + m_targetSpeed * tolerance / 100 || measured < tolerance;
}

void CDrive::startHammer()
{
    inject<toStartHammer_CDrive_Event>();
}

void CDrive::stopHammer()
{
    inject<toStopHammer_CDrive_Event>();
}

// ---- The motor output ----

void CDrive::setReferenceSpeed(std::int32_t speed)
{
    m_referenceSpeed = speed;
    traceInfo("Reference Speed: " + std::to_string(speed));
    std::int32_t value = calcValueDAC(static_cast<std::uint32_t>(speed));
    if (m_mainMotor == nullptr) {
        return;
    }
    // See NOTE 1.
    const std::uint32_t rangeMax = m_mainMotor->getRangeMax();
    if (static_cast<std::uint32_t>(value) > rangeMax) {
        traceDrive(TCSI::kTraceError, TCSI::kCategoryDefault,
                   "valueDAC " + std::to_string(value) + " above the range of aoMainMotor, clamped to " +
                       std::to_string(rangeMax));
        value = static_cast<std::int32_t>(rangeMax);
    }
    m_mainMotor->setValue(static_cast<std::uint32_t>(value));
}

std::int32_t CDrive::calcValueDAC(std::uint32_t speed)
{
    m_useSpeedConfig = false;
    const std::int32_t factor = readCalibration(kCalibrationFactorId);
    const std::int32_t divisor = readCalibration(kCalibrationDivisorId);
    const std::int32_t offset = readCalibration(kCalibrationOffsetId);
    const std::int32_t value55 = readCalibration(kCalibration55RpmId);
    if (speed > static_cast<std::uint32_t>(m_maxSpeed)) {
        speed = static_cast<std::uint32_t>(m_maxSpeed);
    }
    std::int32_t value = 0;
    if (speed >= m_lowSpeedMax) {
        setLowSpeedMark(false);
        traceInfo("aSpeed: " + std::to_string(speed) + " cSpeed: " + std::to_string(speed));
        // 32-bit arithmetic with an unsigned division, as the calibration was made with it.
        const std::uint32_t numerator =
            (speed - m_lowSpeedMax) * static_cast<std::uint32_t>(factor) + static_cast<std::uint32_t>(offset);
        value = divisor != 0 ? static_cast<std::int32_t>(numerator / static_cast<std::uint32_t>(divisor)) : -1;
    } else if (speed != 0) {
        setLowSpeedMark(true);
        if (speed == 55) {
            value = value55;
        } else if (m_rpmPerBit != 0) {
            value = ((static_cast<std::int32_t>(speed) - 55) * 100 + 50) / m_rpmPerBit + value55;
        } else {
            value = -1;
        }
    }
    if (value < 0) {
        traceDrive(TCSI::kTraceError, TCSI::kCategoryDefault, "Calculation Error valueDAC");
        value = 0;
    }
    traceDrive(TCSI::kTraceInfo, TCSI::kCategoryOut, "AusgangsSpannung: " + std::to_string(value));
    m_speedDac.setValue(value);
    return value;
}

void CDrive::setLowSpeedMark(bool set)
{
    if (m_lowSpeedMark == set) {
        return;
    }
    IOPI::IDigitalOutput* output = m_lowSpeedLowCurrent ? m_speedLow : m_lowSpeedHighCurrent;
    if (output == nullptr) {
        return;
    }
    output->setValue(set ? 1 : 0);
    m_lowSpeedMark = set;
    if (m_lowSpeedLowCurrent) {
        m_lowCurrentMode = set;
    }
}

std::int32_t CDrive::readCalibration(std::uint16_t id) const
{
    const PARI::ParameterConstPtr parameter = m_calibration->getParameter(id);
    if (parameter.isNull()) {
        return 0;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value.isNull() ? 0 : value->getLong();
}

void CDrive::onPowerDown()
{
    if (m_mainMotor != nullptr) {
        m_mainMotor->setValue(0);
    }
}

void CDrive::onTimeout(MSGI::CMsgTimer*)
{
    inject<toTimer_CDrive_Event>();
}

// ---- Life cycle ----

void CDrive::resolveRelations()
{
    FwThread* thread = FwReactive::getThread();
    m_speedRamp = std::make_unique<CSpeedRamp>(*this, thread);
    m_hammerObserver = std::make_unique<CHammerObserver>(*this, thread);
    m_brakePWM = std::make_unique<CBrakePWM>(thread);
    m_brakeObserver = std::make_unique<CBrakeObserver>(thread);
}

bool CDrive::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool configured = persistence != nullptr && persistence->loadObject(*this);
    if (!configured) {
        traceDrive(TCSI::kTraceError, TCSI::kCategoryDefault, "UMS_CDrive could not be read");
    }
    m_calibration->load();
    bool calibrated = true;
    for (std::uint16_t id : {kCalibrationFactorId, kCalibrationDivisorId, kCalibrationOffsetId, kCalibration55RpmId}) {
        if (m_calibration->getParameter(id).isNull()) {
            traceDrive(TCSI::kTraceError, TCSI::kCategoryDefault,
                       "SRC_CALIBRATION_SPEED lacks the parameter " + std::to_string(id));
            calibrated = false;
        }
    }
    m_useSpeedConfig = false;
    return configured && calibrated;
}

void CDrive::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    auto find = [points](const char* name) { return points != nullptr ? points->getIOPoint(name) : nullptr; };
    IOPI::IAnalogOutput* mainMotor = IOPI::IAnalogOutput::fromIOPoint(find("aoMainMotor"));
    IOPI::IDigitalInput* speed = IOPI::IDigitalInput::fromIOPoint(find("diSpeed2"));
    IOPI::IDigitalOutput* brake = IOPI::IDigitalOutput::fromIOPoint(find("doMainMotorBrake"));
    IOPI::IDigitalOutput* direction = IOPI::IDigitalOutput::fromIOPoint(find("doMainMotorDirection"));
    const bool found = mainMotor != nullptr && speed != nullptr && brake != nullptr && direction != nullptr;
    if (!found || !checkAndOpen(mainMotor) || !checkAndOpen(speed) || !checkAndOpen(brake) ||
        !checkAndOpen(direction)) {
        traceDrive(TCSI::kTraceError, TCSI::kCategoryDefault,
                   "aoMainMotor, diSpeed2, doMainMotorBrake or doMainMotorDirection missing or not usable");
        if (!token.isNull()) {
            token->reportFailure();
        }
    } else {
        m_mainMotor = mainMotor;
        m_speed = speed;
        m_brake = brake;
        m_directionOut = direction;
        m_directionOut->setValue(1);
        for (auto [name, member] : {std::pair{"doMainMotorSpeedLow", &m_speedLow},
                                    std::pair{"doLowSpeedHighCurrent", &m_lowSpeedHighCurrent}}) {
            // Optional: a point the registry does not have is skipped without its Warning.
            if (!points->isRegistered(name)) {
                continue;
            }
            IOPI::IDigitalOutput* output = IOPI::IDigitalOutput::fromIOPoint(find(name));
            if (output != nullptr && checkAndOpen(output)) {
                output->setValue(0);
                *member = output;
            }
        }
    }
    if (m_speedRamp != nullptr) {
        m_speedRamp->startBehavior();
    }
    if (m_hammerObserver != nullptr) {
        m_hammerObserver->initialize();
    }
    if (m_brakePWM != nullptr) {
        m_brakePWM->setBrakeOutput(m_brake);
        m_brakePWM->setBrakeObserver(m_brakeObserver.get());
        m_brakePWM->startBehavior();
    }
    if (auto* manager = SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::getInstance()) {
        PDOI::IPowerDownObserver* observer = manager->getPowerDownObserver();
        TCSI_ASSERT(observer != nullptr);
        observer->registerPowerDown(this);
        m_powerDownRegistered = true;
    }
}

bool CDrive::startBehavior()
{
    TCSI_ASSERT(FwReactive::getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

void CDrive::serialize(SERI::ISerContext& context)
{
    // The observers are made by resolveRelations, before any configuration is read or written.
    TCSI_ASSERT(m_hammerObserver != nullptr && m_brakeObserver != nullptr);
    SERI::addSimple(context, "SpeedRateMs", m_speedRateMs);
    SERI::addSimple(context, "BrakeRateMs", m_brakeRateMs);
    SERI::addSimple(context, "BrakeTolerance", m_brakeTolerance);
    SERI::addSimple(context, "SpeedCorrectionFactor", m_speedCorrectionFactor);
    SERI::addSimple(context, "WaitReduceCorrectionMs", m_waitReduceCorrectionMs);
    SERI::addSimple(context, "LowSpeedMax", m_lowSpeedMax);
    SERI::addSimple(context, "RpmPerBit", m_rpmPerBit);
    SERI::addSimple(context, "LowSpeedLowCurrent", m_lowSpeedLowCurrent);
    SERI::addSimple(context, "MaxSpeed", m_maxSpeed);
    SERI::addSimple(context, "UseBrakeAtDirChange", m_useBrakeAtDirChange);
    SERI::addSimple(context, "UseSpeedConfig", m_useSpeedConfig);
    SERI::addSimple(context, "SpeedFactor", m_speedFactor);
    SERI::addSimple(context, "SpeedDivisor", m_speedDivisor);
    SERI::addSimple(context, "SpeedOffset", m_speedOffset);
    SERI::addSimple(context, "SpeedDac55rpm", m_speedDac55rpm);
    SERI::CComplexAttribute hammer("HammerObserver", m_hammerObserver.get());
    context.addComplex(hammer);
    SERI::CComplexAttribute brake("BrakeObserver", m_brakeObserver.get());
    context.addComplex(brake);
}

const char* CDrive::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    const std::pair<const FwState*, const char*> names[] = {
        {m_stopped.get(), "stopped"},
        {m_noHammer.get(), "noHammer"},
        {m_hammer.get(), "Hammer"},
        {m_braking.get(), "braking"},
        {m_preChangeDir.get(), "preChangeDir"},
        {m_changeDir.get(), "changeDir"},
        {m_postChangeDir.get(), "postChangeDir"},
        {m_endChangeDir.get(), "endChangeDir"},
    };
    for (const auto& [state, name] : names) {
        if (state == leaf) {
            return name;
        }
    }
    return "";
}

// ---- The statechart ----

template <class LocalEvent>
void CDrive::inject()
{
    LocalEvent event;
    consumeTrigger(&event);
}

void CDrive::leaveTopState()
{
    if (FwState* active = m_root->activeSubState()) {
        active->exitState();
        m_root->changeSubState(nullptr);
    }
}

bool CDrive::isTimeout(std::int32_t eventId, std::int32_t timeoutId) const
{
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == timeoutId;
}

std::int32_t CDrive::onStopped(std::int32_t eventId)
{
    switch (eventId) {
    case toStartDrive:
        setDirectionOutput();
        resetSpeed();
        FWK::changeState(m_root.get(), m_running.get());
        return kConsumed;
    case toStartChangeDir:
        FWK::changeState(m_root.get(), m_changeDirection.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDrive::onRunning(std::int32_t eventId)
{
    switch (eventId) {
    case toStopDrive:
        // The states inside running leave first (braking releases the brake as it goes), then
        // the stop applies it.
        leaveTopState();
        stopDrive();
        m_stopped->enterDefault();
        return kConsumed;
    case toStartChangeDir:
        FWK::changeState(m_root.get(), m_changeDirection.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDrive::onIdle(std::int32_t eventId)
{
    switch (eventId) {
    case toStartBrake:
        FWK::changeState(m_root.get(), m_braking.get());
        return kConsumed;
    case toStartAcc:
        changeSpeed();
        watchHammer();
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDrive::onNoHammer(std::int32_t eventId)
{
    if (eventId != toStartHammer) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_hammer.get());
    return kConsumed;
}

std::int32_t CDrive::onHammer(std::int32_t eventId)
{
    if (eventId != toStopHammer) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_noHammer.get());
    return kConsumed;
}

std::int32_t CDrive::onBraking(std::int32_t eventId)
{
    if (eventId != toTimer) {
        return kNotConsumed;
    }
    if (isSpeedWithinTolerance()) {
        FWK::changeState(m_root.get(), m_idle.get());
    }
    return kConsumed;
}

std::int32_t CDrive::onChangeDirection(std::int32_t eventId)
{
    switch (eventId) {
    case toStartChangeDir:
        m_afterChangeTarget = afterChangeAgain;
        return kConsumed;
    case toStartDrive:
        m_afterChangeTarget = afterChangeRunning;
        return kConsumed;
    case toStopDrive:
        m_afterChangeTarget = afterChangeStopped;
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDrive::onPreChangeDir(std::int32_t eventId)
{
    if (!isTimeout(eventId, kPreChangeDirTimeoutId)) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_changeDir.get());
    return kConsumed;
}

std::int32_t CDrive::onChangeDir(std::int32_t eventId)
{
    if (!isTimeout(eventId, kChangeDirTimeoutId)) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_postChangeDir.get());
    return kConsumed;
}

std::int32_t CDrive::onPostChangeDir(std::int32_t eventId)
{
    if (!isTimeout(eventId, kPostChangeDirTimeoutId)) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_endChangeDir.get());
    // The completion transition of endChangeDir: leave the direction change for where the
    // requests that came during it point.
    switch (m_afterChangeTarget) {
    case afterChangeRunning:
        FWK::changeState(m_root.get(), m_running.get());
        break;
    case afterChangeStopped:
        FWK::changeState(m_root.get(), m_stopped.get());
        break;
    default:
        FWK::changeState(m_root.get(), m_changeDirection.get());
        break;
    }
    return kConsumed;
}

void CDrive::enterRunning()
{
    if (!m_hammerWatch) {
        stopHammerObservation();
    }
}

void CDrive::exitRunning()
{
    stopHammerObservation();
}

void CDrive::enterIdle()
{
    watchHammer();
}

void CDrive::exitIdle()
{
    if (!m_hammerWatch) {
        stopHammerObservation();
    }
}

void CDrive::enterHammer()
{
    setReferenceSpeed(0);
}

void CDrive::exitHammer()
{
    setReferenceSpeed(static_cast<std::int32_t>(m_targetSpeed));
}

void CDrive::enterBraking()
{
    if (m_speedRamp != nullptr) {
        m_speedRamp->stopRamp();
    }
    stopTimer();
    startCyclicTimer(static_cast<std::uint32_t>(m_brakeRateMs));
    setReferenceSpeed(static_cast<std::int32_t>(m_targetSpeed));
    if (m_brakePWM != nullptr) {
        m_brakePWM->startBrake(100);
    }
}

void CDrive::exitBraking()
{
    stopTimer();
    if (m_brakePWM != nullptr) {
        m_brakePWM->stopBrake();
    }
    resetSpeed();
}

void CDrive::enterChangeDirection()
{
    m_afterChangeTarget = afterChangeRunning;
}

void CDrive::enterPreChangeDir()
{
    writeBrake(m_useBrakeAtDirChange ? 1 : 0);
    writeDacDirectly(0);
    FwReactive::getThread()->scheduleTimeout(kPreChangeDirMs, kPreChangeDirTimeoutId, this);
}

void CDrive::exitPreChangeDir()
{
    FwReactive::getThread()->unscheduleTimeout(kPreChangeDirTimeoutId, this);
}

void CDrive::enterChangeDir()
{
    setDirectionOutput();
    writeBrake(1);
    FwReactive::getThread()->scheduleTimeout(kChangeDirMs, kChangeDirTimeoutId, this);
}

void CDrive::exitChangeDir()
{
    FwReactive::getThread()->unscheduleTimeout(kChangeDirTimeoutId, this);
}

void CDrive::enterPostChangeDir()
{
    writeBrake(0);
    writeDacDirectly(0);
    FwReactive::getThread()->scheduleTimeout(kPostChangeDirMs, kPostChangeDirTimeoutId, this);
}

void CDrive::exitPostChangeDir()
{
    FwReactive::getThread()->unscheduleTimeout(kPostChangeDirTimeoutId, this);
}

void CDrive::enterEndChangeDir()
{
    resetSpeed();
}

// ---- Actions ----

void CDrive::changeSpeed()
{
    traceInfo("Change Speed to " + std::to_string(m_targetSpeed));
    goToTarget();
}

void CDrive::resetSpeed()
{
    writeBrake(0);
    traceInfo("Reset Speed " + std::to_string(m_targetSpeed));
    goToTarget();
}

void CDrive::goToTarget()
{
    if (m_stepSize > 1 && m_speedRamp != nullptr) {
        m_speedRamp->startRamp(static_cast<std::int32_t>(m_speedAtRequest), static_cast<std::int32_t>(m_targetSpeed),
                               static_cast<std::int32_t>(m_stepSize));
        return;
    }
    setReferenceSpeed(static_cast<std::int32_t>(m_targetSpeed));
    if (m_speedRamp != nullptr) {
        m_speedRamp->stopRamp();
    }
}

void CDrive::stopDrive()
{
    traceDrive(TCSI::kTraceInfo, TCSI::kCategoryOut, "Stop Drive Speed " + std::to_string(m_targetSpeed));
    if (m_speedRamp != nullptr) {
        m_speedRamp->stopRamp();
    }
    setReferenceSpeed(0);
    writeBrake(1);
}

void CDrive::setDirectionOutput()
{
    if (m_directionOut != nullptr) {
        m_directionOut->setValue(m_direction);
    }
}

void CDrive::watchHammer()
{
    if (m_hammerObserver == nullptr) {
        return;
    }
    if (m_hammerWatch) {
        m_hammerObserver->startObserve();
    } else {
        m_hammerObserver->stopObserve();
    }
}

void CDrive::stopHammerObservation()
{
    if (m_hammerObserver != nullptr) {
        m_hammerObserver->stopObserve();
    }
}

void CDrive::writeBrake(std::uint32_t value)
{
    if (m_brake != nullptr) {
        m_brake->setValue(value);
    }
}

void CDrive::writeDacDirectly(std::uint32_t value)
{
    if (m_mainMotor != nullptr) {
        m_mainMotor->setValue(value);
    }
}

} // namespace UMS

// NOTE 1: a DAC value beyond the output's range comes from the speed calibration, which is stored
// and can be changed by a script or over the PC link: outside input. The value is clamped to the
// range and the Error trace names it; the machine does not stop for it.
