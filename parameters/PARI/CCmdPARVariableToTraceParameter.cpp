#include "parameters/PARI/CCmdPARVariableToTraceParameter.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/ParamVariableSupport.h"
#include "serialisation/SERI/AddSimple.h"

#include <vector>

namespace PARI {

// The cyclic timer of the sampling, bound to the thread that makes it; each tick samples.
class CCmdPARVariableToTraceParameter::CSampleTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    explicit CSampleTimer(CCmdPARVariableToTraceParameter& command) : m_command(command) {}
    void onTimeout(MSGI::CMsgTimer*) override { m_command.onSampleTick(); }

private:
    CCmdPARVariableToTraceParameter& m_command;
};

void CCmdPARVariableToTraceParameter::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdPARVariableToTraceParameter>);
}

CCmdPARVariableToTraceParameter::CCmdPARVariableToTraceParameter() : AParamCmd(false) {}

CCmdPARVariableToTraceParameter::~CCmdPARVariableToTraceParameter()
{
    stopSampling();
}

void CCmdPARVariableToTraceParameter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ParamName", m_paramName);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "Size", m_size);
    SERI::addSimple(context, "SampleTimeMs", m_sampleTimeMs);
}

void CCmdPARVariableToTraceParameter::addSample(double value)
{
    std::size_t bound = kMaxSamples;
    if (m_size > 0 && static_cast<std::size_t>(m_size) < bound) {
        bound = static_cast<std::size_t>(m_size);
    }
    m_samples.push_back(value);
    while (m_samples.size() > bound) {
        m_samples.pop_front();
    }
}

void CCmdPARVariableToTraceParameter::variableChanged(const std::string& name, double value)
{
    if (name == m_variable) {
        addSample(value);
    }
}

void CCmdPARVariableToTraceParameter::onSampleTick()
{
    double value = 0;
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    if (variables != nullptr) {
        variables->getVariable(m_variable, value);
    }
    addSample(value);
}

void CCmdPARVariableToTraceParameter::onPrepare()
{
    stopSampling();
    if (m_sampleTimeMs < 1) {
        m_observed = CMDI::variablesOf(*this, true);
        m_observed->addObserver(this);
        return;
    }
    // The timer table stops the program for a period beyond its count; a script's value must not
    // do that.
    const std::uint32_t longest =
        MSGI::CMsgTimerTable::instance().getLongestTimeMs(MSGI::CMsgTimerTable::Longest::taken);
    if (static_cast<std::uint32_t>(m_sampleTimeMs) > longest) {
        trace("SampleTimeMs " + std::to_string(m_sampleTimeMs) + " is too long for a timer", TCSI::kTraceError);
        return;
    }
    if (m_timer == nullptr) {
        m_timer = std::make_unique<CSampleTimer>(*this);
    }
    if (!m_timer->tryStartCyclicTimer(static_cast<std::uint32_t>(m_sampleTimeMs),
                                      MSGI::CMsgTimer::CMsgTimerReceiver::Requester::outside)) {
        trace("no free timer for sampling", TCSI::kTraceError);
    }
}

void CCmdPARVariableToTraceParameter::onTerminate()
{
    stopSampling();
}

void CCmdPARVariableToTraceParameter::stopSampling()
{
    if (m_timer != nullptr) {
        m_timer->stopTimer();
    }
    if (m_observed != nullptr) {
        m_observed->removeObserver(this);
        m_observed = nullptr;
    }
}

void CCmdPARVariableToTraceParameter::doExecute()
{
    bool published = false;
    if (resolveParamName(*this, m_paramName, m_id)) {
        if (CParamInfo::getType(static_cast<std::int16_t>(m_id)) == CVariant::eDoubleVector) {
            const std::vector<double> samples(m_samples.begin(), m_samples.end());
            send(ParameterConstPtr(
                ParameterPtr(new CParameter(static_cast<std::uint16_t>(m_id), VariantPtr(new CVariant(samples))))));
            published = true;
        } else {
            trace("Not a VECT_DOUBLE Parameter: " + m_paramName, TCSI::kTraceError);
        }
    }
    if (m_size < 0) {
        m_samples.clear();
    }
    if (published) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace PARI
