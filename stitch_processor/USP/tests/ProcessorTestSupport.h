#pragma once
// For the processor's tests: a fresh processor set up from the built-in machine defaults, its
// errors noted by an ErrorReportLog, and observers that note every notice as "kind id" or the
// status calls by name.
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/operands/CMachineDefaultFactory.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"
#include "stitch_processor/USP/processor/IProcessorStatusObserver.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorParameterObserver.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace usptest {

class NoticeLog : public USPI::IUniversalSewingProcessorParameterObserver {
public:
    void onChangeRange(std::int32_t id) override { note("range", id); }
    void onChangeScope(std::int32_t id) override { note("scope", id); }
    void onChangeValue(std::int32_t id) override { note("value", id); }
    void onEnterScope(std::int32_t id) override { note("enter", id); }
    void onExitScope(std::int32_t id) override { note("exit", id); }

    std::vector<std::string> take() { return std::exchange(notices, {}); }
    // The notices of the kind and id.
    int count(const std::string& kind, std::int32_t id) const
    {
        int found = 0;
        for (const std::string& notice : notices) {
            found += notice == kind + " " + std::to_string(id) ? 1 : 0;
        }
        return found;
    }

    std::vector<std::string> notices;

private:
    void note(const char* kind, std::int32_t id) { notices.push_back(std::string(kind) + " " + std::to_string(id)); }
};

class StatusLog : public USP::IProcessorStatusObserver {
public:
    void onCommand(const USP::RcCommandPtr& command) override
    {
        calls.push_back(command.isNull() ? "command null" : "command");
    }
    void onProcessed(bool* success) override { calls.push_back(*success ? "processed true" : "processed false"); }
    void onReset() override { calls.push_back("reset"); }
    void onRewound(bool* success) override { calls.push_back(*success ? "rewound true" : "rewound false"); }
    void onSetUp() override { calls.push_back("setUp"); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// A control link of a free-standing parameter of the id and value.
template <class Value>
USP::OperandPtr linkTo(std::uint16_t id, Value value)
{
    return USP::OperandPtr(new USP::CControlLink(makeParameter(id, value)));
}

// The processor as the stitch-pattern manager leaves it: error handler and machine defaults
// given and set up, with no combination.
class ProcessorTestBase : public testing::Test {
protected:
    ProcessorTestBase()
    {
        processor = USP::CProcessor::getInstance();
        processor->setErrorHandler(&errors);
        processor->setMachineDefaultFactory(USP::CMachineDefaultFactory::getInstance());
        processor->reinitialize(false);
        processor->addControlInputObserver(&inputs);
        processor->addStateOutputObserver(&outputs);
        processor->addStatusObserver(&status);
    }
    ~ProcessorTestBase() override
    {
        processor->setPatternBreakEnabled(false);
        USP::CProcessor::destroyInstance();
        USP::CMachineDefaultFactory::destroyInstance();
    }

    // Sets and processes the tree; both must succeed.
    void start(const USP::ElementPtr& tree)
    {
        ASSERT_TRUE(processor->setCombination(tree));
        ASSERT_TRUE(processor->process(false));
        errors.reports.clear();
        inputs.take();
        outputs.take();
        status.take();
    }

    // The machine's control input of the id.
    PARI::ParameterPtr machineInput(std::uint16_t id) { return processor->findMachineControlInput(id)->getParameter(); }

    void setCombinationMode(bool on) { machineInput(USP::ParamId::SEW_MODE_IS_COMBINATION)->setTempValue(on); }

    USP::CProcessor::CCommandIterator& walk() { return processor->getCommandIterator(); }

    ErrorReportLog errors;
    NoticeLog inputs;
    NoticeLog outputs;
    StatusLog status;
    USP::CProcessor* processor = nullptr;
};

} // namespace usptest
