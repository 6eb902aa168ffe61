#include "drives/PFRTalix2/CPresserFootIdDetection.h"

#include "drives/PFRTalix2/CPFRLocalFactory.h"
#include "drives/PFRTalix2/CSensor2Id.h"
#include "drives/PFRTalix2/PfrTrace.h"
#include "framework/statecharts/FwStateMachine.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <optional>
#include <string>

namespace PFRTalix2 {

using Detection = CPresserFootIdDetection;

// A leaf that knows its name.
template <class Owner>
class CPresserFootIdDetectionLeaf : public FWK::CLeaf<Owner> {
public:
    CPresserFootIdDetectionLeaf(const char* name, Owner* owner, FwState* parent, FwComponentState* root,
                                FWK::CStateActions<Owner> actions)
        : FWK::CLeaf<Owner>(owner, parent, root, actions), m_name(name)
    {
    }
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

class CPresserFootIdDetection_ROOT : public FWK::CRootState {};

class CPresserFootIdDetection_Detection : public FWK::COrState<Detection> {
public:
    CPresserFootIdDetection_Detection(Detection* owner, FwState* parent)
        : COrState(owner, parent, {&Detection::onDetection})
    {
    }
};

class CPresserFootIdDetection_LMS : public FWK::COrState<Detection> {
public:
    CPresserFootIdDetection_LMS(Detection* owner, FwState* parent)
        : COrState(owner, parent, {&Detection::onLms, &Detection::outputsOff})
    {
    }
};

class CPresserFootIdDetection_runLMS : public FWK::COrState<Detection> {
public:
    CPresserFootIdDetection_runLMS(Detection* owner, FwState* parent) : COrState(owner, parent, {&Detection::onRunLms})
    {
    }
};

namespace {

// The parameter's value in the TEMP layer with fall-through, when it is of the type.
std::optional<bool> pfrBoolean(const PARI::ParameterConstPtr& parameter)
{
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->getType() != PARI::CVariant::eBool) {
        return std::nullopt;
    }
    return value->getBool();
}

std::optional<std::string> pfrText(const PARI::ParameterConstPtr& parameter)
{
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->getType() != PARI::CVariant::eString) {
        return std::nullopt;
    }
    return value->getString();
}

} // namespace

CPresserFootIdDetection::CPresserFootIdDetection(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CPresserFootIdDetection_ROOT>())
{
    FwComponentState* root = m_root.get();
    m_detection = std::make_unique<CPresserFootIdDetection_Detection>(this, root);
    m_init = std::make_unique<Leaf>("Init", this, m_detection.get(), root,
                                    FWK::CStateActions<Detection>{&Detection::onInit, &Detection::outputsOff});
    m_get00 = std::make_unique<Leaf>("get00", this, m_detection.get(), root,
                                     FWK::CStateActions<Detection>{&Detection::onGet00, &Detection::enterGet00});
    m_get01 = std::make_unique<Leaf>("get01", this, m_detection.get(), root,
                                     FWK::CStateActions<Detection>{&Detection::onGet01, &Detection::enterGet01});
    m_get10 = std::make_unique<Leaf>("get10", this, m_detection.get(), root,
                                     FWK::CStateActions<Detection>{&Detection::onGet10, &Detection::enterGet10});
    m_get11 = std::make_unique<Leaf>("get11", this, m_detection.get(), root,
                                     FWK::CStateActions<Detection>{&Detection::onGet11, &Detection::enterGet11});
    m_running = std::make_unique<Leaf>("running", this, root, root,
                                       FWK::CStateActions<Detection>{&Detection::onRunning, &Detection::outputsOff});
    m_lms = std::make_unique<CPresserFootIdDetection_LMS>(this, root);
    m_startLms = std::make_unique<Leaf>("startLMS", this, m_lms.get(), root,
                                        FWK::CStateActions<Detection>{&Detection::onStartLms});
    m_runLms = std::make_unique<CPresserFootIdDetection_runLMS>(this, m_lms.get());
    m_polling = std::make_unique<Leaf>("polling", this, m_runLms.get(), root,
                                       FWK::CStateActions<Detection>{&Detection::onPolling, &Detection::enterPolling});
    m_isLms = std::make_unique<Leaf>(
        "isLMS", this, m_runLms.get(), root,
        FWK::CStateActions<Detection>{&Detection::onIsLms, &Detection::enterIsLms, &Detection::exitIsLms});
    m_zrl = std::make_unique<Leaf>("ZRL", this, root, root,
                                   FWK::CStateActions<Detection>{&Detection::onZrl, &Detection::enterZrl});
    m_root->setDefault(m_detection.get());
    m_detection->setDefault(m_init.get());
    m_lms->setDefault(m_startLms.get());
    m_runLms->setDefault(m_polling.get());
    setRootState(m_root.get());
}

CPresserFootIdDetection::~CPresserFootIdDetection()
{
    stopTimer();
    setRootState(nullptr);
    clearTable();
}

void CPresserFootIdDetection::clearTable()
{
    for (CSensor2Id* row : m_sensor2Id) {
        delete row;
    }
    m_sensor2Id.clear();
}

void CPresserFootIdDetection::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::CComplexCollection<std::vector<CSensor2Id*>> table("Sensor2Id", &m_sensor2Id, &CPFRLocalFactory::instance());
    context.addCollection(table);
}

SERI::IInputStreamer& CPresserFootIdDetection::readFrom(SERI::IInputStreamer& streamer)
{
    clearTable();
    return SERI::IComplexType::readFrom(streamer);
}

bool CPresserFootIdDetection::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*this, kClassName)) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " cannot be loaded");
        return false;
    }
    return true;
}

bool CPresserFootIdDetection::resolveRelations()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) {
        return false;
    }
    m_signal = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(kSignalPoint));
    m_cdSelect = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(kCdSelectPoint));
    m_led2Select = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(kLed2SelectPoint));
    CMsgPARParameterChangedReceiver::registerParameter(kZrlInstalledParameter, true);
    CMsgPARParameterChangedReceiver::registerParameter(kLmsRequiredParameter, true);
    CMsgPARParameterChangedReceiver::registerParameter(kRecommendationParameter, true);
    if (m_signal == nullptr) {
        g_trace.line(TCSI::kTraceError, std::string("the presser-foot signal ") + kSignalPoint + " is missing");
        return false;
    }
    // The timer counts whole ticks up to 65535 of them; the configuration is outside input.
    const std::int32_t period = m_timeoutMs < 1 ? 1 : (m_timeoutMs > 60000 ? 60000 : m_timeoutMs);
    startCyclicTimer(static_cast<std::uint32_t>(period));
    return true;
}

void CPresserFootIdDetection::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    bool ok = m_signal != nullptr && m_signal->check() && m_signal->open();
    for (IOPI::IDigitalOutput* output : {m_cdSelect, m_led2Select}) {
        if (output != nullptr) {
            ok = output->check() && output->open() && ok;
            output->setValue(0);
        }
    }
    if (ok) {
        ok = FwReactive::startBehavior();
    }
    if (!ok) {
        g_trace.line(TCSI::kTraceError, "the presser-foot recognition cannot start");
        if (!token.isNull()) {
            token->reportFailure();
        }
    }
}

template <class Event>
void CPresserFootIdDetection::raise()
{
    Event event;
    consumeTrigger(&event);
}

void CPresserFootIdDetection::onTimeout(MSGI::CMsgTimer*)
{
    raise<toTimer_CPresserFootIdDetection_Event>();
}

void CPresserFootIdDetection::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    if (message->getState() == UMSI::eUMSDrive_AtRest) {
        raise<toStopMainDrive_CPresserFootIdDetection_Event>();
    } else {
        raise<toStartMainDrive_CPresserFootIdDetection_Event>();
    }
}

void CPresserFootIdDetection::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull()) {
        return;
    }
    switch (parameter->getId()) {
    case kZrlInstalledParameter:
        if (const std::optional<bool> installed = pfrBoolean(parameter)) {
            if (*installed) {
                raise<toEnterZRL_CPresserFootIdDetection_Event>();
                CMsgPARChangeParameterSender::send(kRecognizedParameter, false);
            } else {
                raise<toLeaveZRL_CPresserFootIdDetection_Event>();
            }
        }
        break;
    case kLmsRequiredParameter:
        if (const std::optional<bool> required = pfrBoolean(parameter)) {
            if (*required) {
                raise<toEnterLMS_CPresserFootIdDetection_Event>();
            } else {
                raise<toLeaveLMS_CPresserFootIdDetection_Event>();
            }
        }
        break;
    case kRecommendationParameter:
        if (const std::optional<std::string> foot = pfrText(parameter)) {
            if (*foot == kLengthSensorFoot) {
                raise<toEnterLMSDetection_CPresserFootIdDetection_Event>();
            } else {
                raise<toLeaveLMSDetection_CPresserFootIdDetection_Event>();
            }
        }
        break;
    default:
        break;
    }
}

void CPresserFootIdDetection::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (!parameter.isNull() && parameter->getId() == kRecognizedParameter) {
        raise<toLeaveIsLMS_CPresserFootIdDetection_Event>();
    }
}

std::int32_t CPresserFootIdDetection::readInput()
{
    std::int32_t value = 0;
    if (m_signal != nullptr) {
        m_signal->read(value);
    }
    return value;
}

void CPresserFootIdDetection::select(bool cd, bool led2)
{
    m_cdSelect->setValue(cd ? 1 : 0);
    m_led2Select->setValue(led2 ? 1 : 0);
}

void CPresserFootIdDetection::outputsOff()
{
    if (hasOutputs()) {
        select(false, false);
    }
}

std::optional<std::int32_t> CPresserFootIdDetection::findId(std::int32_t code) const
{
    std::optional<std::int32_t> id;
    for (const CSensor2Id* row : m_sensor2Id) {
        if (row->getSensor() == code) {
            id = row->getId();
        }
    }
    return id;
}

void CPresserFootIdDetection::announce(std::int32_t code)
{
    if (const std::optional<std::int32_t> id = findId(code)) {
        CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(
            new PARI::CParameter(kOpticRecognizedParameter, PARI::VariantPtr(new PARI::CVariant(*id)))));
    }
}

// --- transitions ---------------------------------------------------------------------------------

std::int32_t CPresserFootIdDetection::onDetection(std::int32_t eventId)
{
    switch (eventId) {
    case toEnterZRL_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_zrl.get());
        return kConsumed;
    case toEnterLMS_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_lms.get());
        return kConsumed;
    case toStartMainDrive_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_running.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CPresserFootIdDetection::onLms(std::int32_t eventId)
{
    switch (eventId) {
    case toEnterZRL_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_zrl.get());
        return kConsumed;
    case toLeaveLMS_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_detection.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CPresserFootIdDetection::onRunLms(std::int32_t eventId)
{
    if (eventId != toLeaveLMSDetection_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_startLms.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onInit(std::int32_t eventId)
{
    if (eventId != toTimer_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_get00.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onGet00(std::int32_t eventId)
{
    if (eventId != toTimer_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_get01.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onGet01(std::int32_t eventId)
{
    if (eventId != toTimer_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_get10.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onGet10(std::int32_t eventId)
{
    if (eventId != toTimer_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_get11.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onGet11(std::int32_t eventId)
{
    if (eventId != toTimer_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_get00.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onRunning(std::int32_t eventId)
{
    if (eventId != toStopMainDrive_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_detection.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onStartLms(std::int32_t eventId)
{
    if (eventId != toEnterLMSDetection_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_runLms.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onPolling(std::int32_t eventId)
{
    if (eventId != toTimer_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    const std::int32_t value = readInput();
    const bool changed = m_lastInput >= 0 && m_lastInput != value;
    m_lastInput = value;
    if (changed) {
        FWK::changeState(m_root.get(), m_isLms.get());
    }
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onIsLms(std::int32_t eventId)
{
    if (eventId != toLeaveIsLMS_CPresserFootIdDetection_Event::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_polling.get());
    return kConsumed;
}

std::int32_t CPresserFootIdDetection::onZrl(std::int32_t eventId)
{
    switch (eventId) {
    case toEnterLMS_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_lms.get());
        return kConsumed;
    case toLeaveZRL_CPresserFootIdDetection_Event::kId:
        FWK::changeState(m_root.get(), m_detection.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// --- entry and exit actions ----------------------------------------------------------------------

void CPresserFootIdDetection::enterGet00()
{
    m_code = readInput();
    if (hasOutputs()) {
        select(false, true);
    }
}

void CPresserFootIdDetection::enterGet01()
{
    if (hasOutputs()) {
        m_code += 4 * readInput();
        select(true, false);
    }
}

void CPresserFootIdDetection::enterGet10()
{
    if (hasOutputs()) {
        m_code += 16 * readInput();
        select(true, true);
    }
}

void CPresserFootIdDetection::enterGet11()
{
    if (!hasOutputs()) {
        return;
    }
    m_code += 64 * readInput();
    if (m_code != m_currentCode) {
        m_currentCode = m_code;
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, "PresserfootId: " + std::to_string(m_code));
        announce(m_code);
    }
    outputsOff();
}

void CPresserFootIdDetection::enterPolling()
{
    m_lastInput = -1;
}

void CPresserFootIdDetection::enterIsLms()
{
    m_currentCode = kLengthSensorFootCode;
    announce(m_currentCode);
    CMsgPARChangeParameterReceiver::registerParameter(kRecognizedParameter, true);
}

void CPresserFootIdDetection::exitIsLms()
{
    CMsgPARChangeParameterReceiver::registerParameter(kRecognizedParameter, false);
    m_currentCode = readInput();
    announce(m_currentCode);
}

void CPresserFootIdDetection::enterZrl()
{
    m_currentCode = kStitchRegulatorFootCode;
    announce(m_currentCode);
}

const char* CPresserFootIdDetection::getActiveStateName() const
{
    const auto* leaf = static_cast<const Leaf*>(m_root->getActiveLeaf());
    return leaf != nullptr ? leaf->name() : "";
}

} // namespace PFRTalix2
