/*
 * Samples the motor current on a cyclic timer, converts each reading to mA and turns it into an
 * over-current or current-ok event for a statechart. An excess that lasts through the warm-up time
 * is reported as a blocked main drive, and a positioning repeats the report until the current has
 * stayed within its limit for the cool-down time. The samples also feed an averaged current,
 * published as a parameter, and a power evaluator that combines it with the published speed on a
 * timer of its own. resolveRelations must run before initialize, which uses the evaluator it
 * creates.
 */
#include "drives/UMS/CCurrentObserver.h"

#include "drives/UMS/CDrive.h"
#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/UmsTrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <numeric>
#include <string>

namespace UMS {

namespace {

constexpr std::int32_t kWarmUpTimeoutId = 1;
// Must differ from the warm-up id: both timeouts are scheduled for this object, and the handlers
// tell them apart by id.
constexpr std::int32_t kCoolDownTimeoutId = 2;
constexpr std::int32_t kPublishHysteresisMa = 50;
constexpr const char* kInputName = "aiMainMotorCurrent";

} // namespace

class CCurrentObserver_ROOT : public FWK::CRootState {};

class CCurrentObserver_idle : public FWK::CLeaf<CCurrentObserver> {
public:
    CCurrentObserver_idle(CCurrentObserver* owner, CCurrentObserver_ROOT* root)
        : CLeaf(owner, root, root, {&CCurrentObserver::onIdle})
    {
    }
};

class CCurrentObserver_warmUp : public FWK::CLeaf<CCurrentObserver> {
public:
    CCurrentObserver_warmUp(CCurrentObserver* owner, CCurrentObserver_ROOT* root)
        : CLeaf(owner, root, root,
                {&CCurrentObserver::onWarmUp, &CCurrentObserver::enterWarmUp, &CCurrentObserver::exitWarmUp})
    {
    }
};

// Groups the two states that follow a report, so that one handler repeats it in both.
class CCurrentObserver_overCurrentException : public FWK::COrState<CCurrentObserver> {
public:
    CCurrentObserver_overCurrentException(CCurrentObserver* owner, CCurrentObserver_ROOT* root)
        : COrState(owner, root, {&CCurrentObserver::onOverCurrentException})
    {
    }
};

class CCurrentObserver_overCurrent : public FWK::CLeaf<CCurrentObserver> {
public:
    CCurrentObserver_overCurrent(CCurrentObserver* owner, CCurrentObserver_overCurrentException* parent,
                                 CCurrentObserver_ROOT* root)
        : CLeaf(owner, parent, root, {&CCurrentObserver::onOverCurrent})
    {
    }
};

class CCurrentObserver_coolDown : public FWK::CLeaf<CCurrentObserver> {
public:
    CCurrentObserver_coolDown(CCurrentObserver* owner, CCurrentObserver_overCurrentException* parent,
                              CCurrentObserver_ROOT* root)
        : CLeaf(owner, parent, root,
                {&CCurrentObserver::onCoolDown, &CCurrentObserver::enterCoolDown, &CCurrentObserver::exitCoolDown})
    {
    }
};

CCurrentObserver::CCurrentObserver(CDrive& drive, FwThread* thread)
    : FwReactive(thread), m_currentAdc("Current (ADC)", g_trace, 0), m_currentAdcMv("Current (ADC mV)", g_trace, 0),
      m_currentMa("Current (mA)", g_trace, 0), m_drive(drive), m_root(std::make_unique<CCurrentObserver_ROOT>())
{
    m_idle = std::make_unique<CCurrentObserver_idle>(this, m_root.get());
    m_warmUp = std::make_unique<CCurrentObserver_warmUp>(this, m_root.get());
    m_overCurrentException = std::make_unique<CCurrentObserver_overCurrentException>(this, m_root.get());
    m_overCurrent = std::make_unique<CCurrentObserver_overCurrent>(this, m_overCurrentException.get(), m_root.get());
    m_coolDown = std::make_unique<CCurrentObserver_coolDown>(this, m_overCurrentException.get(), m_root.get());
    m_root->setDefault(m_idle.get());
    m_overCurrentException->setDefault(m_overCurrent.get());
    setRootState(m_root.get());
    // The reactive base and the message receiver are each given the thread separately; with the
    // same one, samples, drive messages and statechart timeouts do not run concurrently.
    MSGI::IMsgReceiverThread::setThread(thread);
}

CCurrentObserver::~CCurrentObserver()
{
    stopTimer();
    if (FwReactive::getThread() != nullptr) {
        // Which timeout is pending depends on the current state, so both are cancelled; one left
        // over would be aimed at a destroyed object.
        for (std::int32_t id : {kWarmUpTimeoutId, kCoolDownTimeoutId}) {
            FwReactive::getThread()->unscheduleTimeout(id, this);
        }
    }
    setRootState(nullptr);
}

void CCurrentObserver::resolveRelations()
{
    // The evaluator has to exist before the configuration is read, since serialize hands it over
    // as the nested object. A second call would discard the values already read into it.
    m_powerEvaluator = std::make_unique<CPowerEvaluator>();
}

void CCurrentObserver::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "OverCurrentFastMA", m_overCurrentFastMA);
    SERI::addSimple(context, "OverCurrentSlowMA", m_overCurrentSlowMA);
    SERI::addSimple(context, "WarmUpTimeMs", m_warmUpTimeMs);
    SERI::addSimple(context, "FactorM", m_factorM);
    SERI::addSimple(context, "OffsetFastMA", m_offsetFastMA);
    SERI::addSimple(context, "OffsetSlowMA", m_offsetSlowMA);
    SERI::addSimple(context, "ReferenceVoltageMV", m_referenceVoltageMV);
    SERI::addSimple(context, "CoolDownTimeMs", m_coolDownTimeMs);
    SERI::CComplexAttribute evaluator("PowerEvaluator", m_powerEvaluator.get());
    context.addComplex(evaluator);
}

bool CCurrentObserver::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this)) {
        g_trace.line(TCSI::kTraceError, "UMS_CCurrentObserverConfig could not be loaded");
        return false;
    }
    return true;
}

void CCurrentObserver::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    IOPI::IAnalogInput* input = points != nullptr && points->isRegistered(kInputName)
                                    ? IOPI::IAnalogInput::fromIOPoint(points->getIOPoint(kInputName))
                                    : nullptr;
    // See NOTE 1.
    if (input != nullptr && input->check() && input->open() && input->getRangeMax() != 0) {
        // Set only once the input has passed the tests above, so a null m_input means that no
        // sampling timer is started.
        m_input = input;
        m_rangeMax = static_cast<std::int32_t>(input->getRangeMax());
        m_powerEvaluator->initialize(token);
    } else {
        g_trace.line(TCSI::kTraceError,
                     std::string(kInputName) + " missing or unusable: the current is not supervised");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
    // startBehavior must stay the first operand, because it has to run even when no token was
    // given. It also precedes the sampling timer, so that the first sample finds the statechart
    // started.
    if (!FwReactive::startBehavior() && !token.isNull()) {
        token->reportFailure();
    }
    // Until real samples have filled the buffer, the zeros pull the average down: with ten slots,
    // a first reading of 500 averages 50. The over-current decision does not use the average.
    m_samples.fill(0);
    m_powerEvaluator->start(0);
    if (m_input != nullptr) {
        startCyclicTimer(static_cast<std::uint32_t>(m_slowPeriod));
    }
}

void CCurrentObserver::onTimeout(MSGI::CMsgTimer*)
{
    std::int32_t value = 0;
    TCSI_ASSERT_AT(m_input->read(value, 5), 190);
    onCurrentSample(value);
}

// Judges the newest sample alone, so an excess shows at once; the average over the ring of recent
// samples serves only publishing and the power evaluator.
void CCurrentObserver::onCurrentSample(std::int32_t value)
{
    const bool lowCurrent = m_drive.isLowCurrentActive();
    const std::int32_t offset = lowCurrent ? m_offsetSlowMA : m_offsetFastMA;
    const std::int32_t limit = lowCurrent ? m_overCurrentSlowMA : m_overCurrentFastMA;
    m_samples[static_cast<std::size_t>(m_sampleIndex)] = value;
    m_sampleIndex = (m_sampleIndex + 1) % m_sampleCount;

    const std::int32_t average = std::accumulate(m_samples.begin(), m_samples.end(), 0) / m_sampleCount;
    // Multiplies before dividing, as value / range would truncate to 0 for readings below the full
    // range. With a range of 1024, a reference of 5000 mV and a factor of 2000, a reading of 512
    // gives 2500 mV and then 5000 mA, to which the offset is added.
    const std::int32_t averageMv = average * m_referenceVoltageMV / m_rangeMax;
    const std::int32_t averageMa = m_factorM * averageMv / 1000 + offset;
    const std::int32_t sampleMv = value * m_referenceVoltageMV / m_rangeMax;
    m_current = m_factorM * sampleMv / 1000 + offset;
    m_currentAdc.setValue(value);
    m_currentAdcMv.setValue(sampleMv);
    m_currentMa.setValue(m_current);

    // A current equal to the limit still counts as ok.
    if (m_current > limit) {
        inject<toOverCurrent>();
    } else {
        inject<toCurrentOk>();
    }
    // The first average is published whatever its value; later ones must differ by more than 50 mA
    // from the one last published. After 1000, 1050 is held back and 1051 goes out.
    if (!m_published || averageMa > m_publishedCurrent + kPublishHysteresisMa ||
        averageMa < m_publishedCurrent - kPublishHysteresisMa) {
        m_published = true;
        m_publishedCurrent = averageMa;
        CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(
            new PARI::CParameter(kCurrentParameter, PARI::VariantPtr(new PARI::CVariant(averageMa)),
                                 PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                 PARI::VariantPtr(new PARI::CVariant(std::int32_t{10000})))));
    }
    if (m_powerEvaluator != nullptr) {
        // This is the published value, not the fresh average, so it can be up to 50 mA away from
        // it.
        m_powerEvaluator->addCurrent(m_publishedCurrent);
    }
}

void CCurrentObserver::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    if (message->getState() == UMSI::eUMSDrive_Positioning) {
        inject<toStartDrive>();
    }
}

void CCurrentObserver::onMsgUMSOverCurrentControl(UMSI::CMsgUMSOverCurrentControl* message)
{
    // Stopped first, so that the new period replaces the old one. The sample buffer is kept, and
    // as its length is fixed, the time the average spans changes with the period.
    stopTimer();
    if (m_input != nullptr) {
        startCyclicTimer(static_cast<std::uint32_t>(message->getStart() ? m_fastPeriod : m_slowPeriod));
    }
}

void CCurrentObserver::reportBlocked()
{
    // As the blocking controller does: see NOTE 1 of CBlockingController.cpp.
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_MainDriveBlocked("Current overflow or Overheat"));
    }
    // Sent, like the trace, even when there is no exception manager.
    CMsgCCVConditionItemStateChangedSender::send(CCVI::eMainDriveUnblocked, false, false);
    g_trace.line(TCSI::kTraceError, "Main Motor Blocked: Current overflow or Overheat");
}

const char* CCurrentObserver::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    if (leaf == m_warmUp.get()) {
        return "warmUp";
    }
    if (leaf == m_overCurrent.get()) {
        return "overCurrent";
    }
    return leaf == m_coolDown.get() ? "coolDown" : "idle";
}

// ---- The statechart ----

template <std::int32_t Id>
void CCurrentObserver::inject()
{
    CDriveEvent<Id> event;
    consumeTrigger(&event);
}

std::int32_t CCurrentObserver::onIdle(std::int32_t eventId)
{
    if (eventId != toOverCurrent) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_warmUp.get());
    return kConsumed;
}

// A single sample within the limit ends the warm-up, and the next excess starts the full time
// again. Further over-current events are left unconsumed, so they do not restart the running
// timeout.
std::int32_t CCurrentObserver::onWarmUp(std::int32_t eventId)
{
    if (eventId == toCurrentOk) {
        FWK::changeState(m_root.get(), m_idle.get());
        return kConsumed;
    }
    if (!isDriveTimeout(*this, eventId, kWarmUpTimeoutId)) {
        return kNotConsumed;
    }
    reportBlocked();
    FWK::changeState(m_root.get(), m_overCurrentException.get());
    return kConsumed;
}

// Reached from both substates, since neither consumes the start event. The state is left as it is,
// so the next positioning reports again.
std::int32_t CCurrentObserver::onOverCurrentException(std::int32_t eventId)
{
    if (eventId != toStartDrive) {
        return kNotConsumed;
    }
    reportBlocked();
    return kConsumed;
}

std::int32_t CCurrentObserver::onOverCurrent(std::int32_t eventId)
{
    if (eventId != toCurrentOk) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_coolDown.get());
    return kConsumed;
}

// A new excess goes back to over-current without a fresh report, and the cool-down time starts
// over once the current is ok again.
std::int32_t CCurrentObserver::onCoolDown(std::int32_t eventId)
{
    if (eventId == toOverCurrent) {
        FWK::changeState(m_root.get(), m_overCurrent.get());
        return kConsumed;
    }
    if (!isDriveTimeout(*this, eventId, kCoolDownTimeoutId)) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_idle.get());
    return kConsumed;
}

void CCurrentObserver::enterWarmUp()
{
    FwReactive::getThread()->scheduleTimeout(m_warmUpTimeMs, kWarmUpTimeoutId, this);
}

void CCurrentObserver::exitWarmUp()
{
    // Also needed when the current recovers early: left pending, the timeout could fall into a
    // later warm-up and cut it short.
    FwReactive::getThread()->unscheduleTimeout(kWarmUpTimeoutId, this);
}

void CCurrentObserver::enterCoolDown()
{
    FwReactive::getThread()->scheduleTimeout(m_coolDownTimeMs, kCoolDownTimeoutId, this);
}

void CCurrentObserver::exitCoolDown()
{
    // A cool-down broken off by a new excess would otherwise leave its timeout pending, and the
    // next one could end early.
    FwReactive::getThread()->unscheduleTimeout(kCoolDownTimeoutId, this);
}

// ---- The power evaluator ----

CCurrentObserver::CPowerEvaluator::CPowerEvaluator() : m_powerMonitor("Power", g_trace, 0.0f) {}

CCurrentObserver::CPowerEvaluator::~CPowerEvaluator()
{
    stopTimer();
}

void CCurrentObserver::CPowerEvaluator::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "IdleCurrent", m_idleCurrent);
    SERI::addSimple(context, "ConstantTorque", m_constantTorque);
    SERI::addSimple(context, "GearRatio", m_gearRatio);
}

// The sum passed in counts as one sample: after start(0) and three additions of 900 mA the mean is
// 2700 / 4 = 675 mA. Later intervals begin with no samples.
void CCurrentObserver::CPowerEvaluator::start(std::int32_t sum)
{
    m_currentSum = sum;
    m_sampleCount = 1;
    stopTimer();
    startCyclicTimer(static_cast<std::uint32_t>(m_tickPeriod));
}

void CCurrentObserver::CPowerEvaluator::addCurrent(std::int32_t mA)
{
    m_currentSum += mA;
    ++m_sampleCount;
}

void CCurrentObserver::CPowerEvaluator::onTimeout(MSGI::CMsgTimer*)
{
    // An interval without samples has no mean, and dividing by the count would be a division by
    // zero; the power last published then stands.
    if (m_sampleCount != 0) {
        // Stays 0 when no speed has been published, which makes the power 0 as well.
        std::int32_t speed = 0;
        PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(kCurrentSpeedParameter);
        if (PARI::CParameter::hasValue(published, PARI::CParameter::eTemporaryLayer, true)) {
            speed = published->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
        }
        const double amperes = (m_currentSum / m_sampleCount) / 1000.0;
        // The value is a divisor below. The replacement is kept in the member, so it holds for
        // later ticks too.
        if (m_constantTorque == 0.0) {
            m_constantTorque = 1.0;
        }
        // Angular speed from revolutions per minute, times the gear ratio and the current above
        // idle, divided by the torque constant. At 1500 per minute, ratio 1, 3 A with 1 A idle and
        // a constant of 1, this is 157.1 * 2 = 314.2. At a positive speed, a current below idle
        // gives a negative result.
        const double power =
            2.0 * 3.142 * speed / 60 * m_gearRatio * (amperes - m_idleCurrent) * (1.0 / m_constantTorque);
        m_powerMonitor.setValue(static_cast<float>(power));
        if (power > m_power + 0.1 || power < m_power - 0.1) {
            if (g_trace.isEnabled(TCSI::kTraceInfo)) {
                g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                               "Actual Power " + std::to_string(power) + "W");
            }
            send(PARI::ParameterConstPtr(new PARI::CParameter(
                kPowerParameter, PARI::VariantPtr(new PARI::CVariant(static_cast<float>(power))))));
            // Updated only on publishing, so a slow drift is measured against the published value
            // and goes out once it adds up to more than 0.1.
            m_power = power;
        }
    }
    // Cleared on every tick, with or without a result, so the next mean covers one evaluator
    // period only.
    m_sampleCount = 0;
    m_currentSum = 0;
}

} // namespace UMS

// NOTE 1: the sampling reads the current input unconditionally, and a failed read stops the
// machine. A missing input, or one whose range is 0 (the conversion divides by it), therefore
// fails the initialisation at once, with the input named, rather than the first sample.
