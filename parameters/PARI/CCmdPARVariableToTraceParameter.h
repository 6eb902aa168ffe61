#pragma once
// Records a session variable over time, at every change of it or at every tick of a cyclic timer,
// and publishes the record, oldest sample first, as the value of a double-vector parameter each
// time it executes. Sampling starts when the command is prepared and goes on across executions
// until it is terminated or deleted; the record keeps the last "Size" samples (and never more
// than kMaxSamples). Thread: the session's: the sampling timer is made when the command is
// prepared on the session's thread, so its ticks and the variable changes arrive there, and the
// record needs no lock. Owned by its script.
#include "commands/CMDI/variables/CVariableContext.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/ParamCmdSupport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace PARI {

class CCmdPARVariableToTraceParameter : public AParamCmd,
                                        public CMDI::CCmdSession::CVariableContext::IVariableChangedCB,
                                        public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToTraceParameter";
    // The most samples kept whatever "Size" says: a script sampling for hours cannot eat the
    // heap.
    static constexpr std::size_t kMaxSamples = 100000;
    static void registerClass();

    CCmdPARVariableToTraceParameter();
    ~CCmdPARVariableToTraceParameter() override;

    const char* getName() const override { return kClassName; }
    // "ParamName", "Variable" texts; "Size", "SampleTimeMs" whole numbers.
    void serialize(SERI::ISerContext& context) override;

    // Appends the sample and drops the oldest ones beyond the bound.
    void addSample(double value);
    void variableChanged(const std::string& name, double value) override;
    // A tick of the sampling timer: the variable's value, 0 while it does not exist.
    void onSampleTick();

    const std::deque<double>& getSamples() const { return m_samples; }

protected:
    void doExecute() override;
    // Starts sampling; with a timer, on a framework thread the thread manager knows (the
    // session's), to which the timer is bound.
    void onPrepare() override;
    // Stops sampling.
    void onTerminate() override;

private:
    class CSampleTimer;

    void stopSampling();

    std::string m_variable;
    std::int32_t m_size = 0;
    std::int32_t m_sampleTimeMs = 0;
    std::deque<double> m_samples;
    // Made by the first preparation that samples by time.
    std::unique_ptr<CSampleTimer> m_timer;
    // Borrowed from the session, which owns it; set while the command observes it.
    CMDI::CCmdSession::CVariableContext* m_observed = nullptr;
};

} // namespace PARI
