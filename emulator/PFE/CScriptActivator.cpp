#include "emulator/PFE/CScriptActivator.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "emulator/PFE/PFETrace.h"
#include "emulator/PFE/PfeEvents.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace PFE {

namespace {

constexpr std::int32_t kPollTimeoutId = 1;

using Activation = CScriptActivator::CScriptActivation;

// The framework thread of the calling OS thread; none, or the framework's main thread, is a
// programming error.
FwThread* callingThread()
{
    FwThread* thread = THM::CThreadMGR::getCallingWorkerThread();
    TCSI_ASSERT(thread != nullptr);
    return thread;
}

void traceWarning(const char* first, const std::string& name, const char* last)
{
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.line(TCSI::kTraceWarning, first, name, last);
    }
}

} // namespace

// The activation's root state: idle by default, observing its input while started.
class CScriptActivation_ROOT : public FWK::CRootState {};

class CScriptActivation_idle : public FWK::CLeaf<Activation> {
public:
    CScriptActivation_idle(Activation* owner, FWK::CRootState* root) : CLeaf(owner, root, root, {&Activation::onIdle})
    {
        root->setDefault(this);
    }
};

class CScriptActivation_observingIOPoint : public FWK::CLeaf<Activation> {
public:
    CScriptActivation_observingIOPoint(Activation* owner, FWK::CRootState* root)
        : CLeaf(owner, root, root, {&Activation::onObserving, &Activation::enterObserving, &Activation::exitObserving})
    {
    }
};

// ---- CScriptActivator ------------------------------------------------------------------------

CScriptActivator::~CScriptActivator()
{
    clear();
}

void CScriptActivator::clear()
{
    for (CScriptActivation* activation : m_activations) {
        delete activation;
    }
    m_activations.clear();
}

void CScriptActivator::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<CScriptActivation*>> activations("ScriptActivations", &m_activations, this);
    context.addCollection(activations);
}

std::unique_ptr<SERI::IComplexType> CScriptActivator::create(const char* typeName)
{
    if (std::string(typeName) == "PFE_ScriptActivation") {
        return std::make_unique<CScriptActivation>();
    }
    traceWarning("CScriptActivator: unknown type '", typeName, "' left out");
    return nullptr;
}

// ---- CScriptActivation -----------------------------------------------------------------------

CScriptActivator::CScriptActivation::CScriptActivation()
    : FwReactive(callingThread(), false), m_root(std::make_unique<CScriptActivation_ROOT>()),
      m_idle(std::make_unique<CScriptActivation_idle>(this, m_root.get())),
      m_observing(std::make_unique<CScriptActivation_observingIOPoint>(this, m_root.get()))
{
    setRootState(m_root.get());
    TCSI_ASSERT(startBehavior());
}

CScriptActivator::CScriptActivation::~CScriptActivation()
{
    getThread()->unscheduleTimeout(kPollTimeoutId, this);
    setRootState(nullptr);
    if (m_executer != nullptr) {
        m_executer->terminate();
    }
}

void CScriptActivator::CScriptActivation::configure(const std::string& pointId, std::uint32_t value,
                                                    const std::string& scriptName)
{
    m_pointId = pointId;
    m_value = value;
    m_scriptName = scriptName;
}

void CScriptActivator::CScriptActivation::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PointId", m_pointId);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "ScriptName", m_scriptName);
}

void CScriptActivator::CScriptActivation::start()
{
    TCSI_ASSERT(send(new evPFEStart));
}

void CScriptActivator::CScriptActivation::stop()
{
    TCSI_ASSERT(send(new evPFEStop));
}

std::int32_t CScriptActivator::CScriptActivation::onIdle(std::int32_t eventId)
{
    if (eventId != evPFEStart::kId) {
        return kNotConsumed;
    }
    connectPoint();
    FWK::changeState(m_root.get(), m_observing.get());
    return kConsumed;
}

std::int32_t CScriptActivator::CScriptActivation::onObserving(std::int32_t eventId)
{
    if (eventId == evPFEStop::kId) {
        FWK::changeState(m_root.get(), m_idle.get());
        return kConsumed;
    }
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kPollTimeoutId) {
        m_observing->exitState();
        m_root->setSubState(nullptr);
        pollPoint();
        FWK::changeState(m_root.get(), m_observing.get());
        return kConsumed;
    }
    return kNotConsumed;
}

void CScriptActivator::CScriptActivation::enterObserving()
{
    getThread()->scheduleTimeout(kPollPeriodMs, kPollTimeoutId, this);
}

void CScriptActivator::CScriptActivation::exitObserving()
{
    getThread()->unscheduleTimeout(kPollTimeoutId, this);
}

void CScriptActivator::CScriptActivation::connectPoint()
{
    if (m_point == nullptr) {
        if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
            m_point = dynamic_cast<IOPI::IDigitalInput*>(points->getIOPoint(m_pointId));
            if (m_point != nullptr) {
                m_point->check();
                m_point->open();
                m_executer = new CMDI::CCmdExecuter(getThread());
                if (!m_executer->loadScriptFile(m_scriptName)) {
                    traceWarning("Script '", m_scriptName, "' could not be loaded");
                }
            }
        }
    }
    if (m_point == nullptr) {
        traceWarning("pointId '", m_pointId, "' could not be resolved as IDigitalInput!");
        return;
    }
    std::int32_t value = 0;
    m_point->read(value);
    m_lastValue = static_cast<std::uint32_t>(value);
}

void CScriptActivator::CScriptActivation::pollPoint()
{
    if (m_point == nullptr) {
        return;
    }
    std::int32_t read = 0;
    m_point->read(read);
    const auto value = static_cast<std::uint32_t>(read);
    if (value == m_lastValue) {
        return;
    }
    m_lastValue = value;
    if (value == m_value && m_executer != nullptr) {
        m_executer->execute(nullptr, false);
    }
}

} // namespace PFE
