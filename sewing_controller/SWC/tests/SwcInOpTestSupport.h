#pragma once
// For the tests of the in-operations: the operation registry on a framework with a manual tick,
// with the real combination starter, function-chain securing, LMS sensor observer and LMS
// updater, a scripted processor and a recording controller that share one log. The log shows in
// order the controller's calls ("publishParameterChanged NAME value"), the processor's control-link
// writes ("write NAME=value", with "[flags at pattern]" where they are not the standard ones) and
// its rewinds ("rewind 2 -1 -1"). Change requests go through the registry, as a component's do.
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/NumberText.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace swctest {

using InOpLines = std::vector<std::string>;

// The parameter's value as the log shows it: "none", a number ("%g"), a text, or the numbers of a
// vector joined by ",".
inline std::string inOpValueText(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return "null";
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->isNull()) {
        return "none";
    }
    if (value->isString()) {
        return value->getString();
    }
    if (value->isDoubleVector()) {
        std::string text;
        for (const double entry : value->getDoubleVector()) {
            text += (text.empty() ? "" : ",") + SERI::formatDouble("%g", entry);
        }
        return text;
    }
    return value->isScalar() ? SERI::formatDouble("%g", value->getFloat()) : "?";
}

inline std::string inOpName(std::uint16_t id)
{
    const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
    return name != nullptr ? name : std::to_string(id);
}

// The scripted processor that writes its control-link writes and rewinds into the log; it also
// answers the combination's own presser-foot names and logs the refresh of the layout.
class InOpProcessor : public ScriptedSewingProcessor {
public:
    std::vector<std::string>* log = nullptr;
    // The processor's minimum segment length (setCommandCreatorOption) where it is not negative.
    double minimumSegmentLength = -1.0;
    // The answer of getCombinationInfo (the combination's own presser-foot names) when set.
    bool hasOwnPresserFeet = false;
    std::string ownPresserFeet;

    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, const USPI::SElementAddress* where, bool notify,
                             bool update, bool force, std::int32_t layer) override
    {
        std::string line = "write " + inOpName(parameter->getId()) + "=" + inOpValueText(parameter);
        const bool standard = where == nullptr && notify && update && !force && layer == 2;
        if (!standard) {
            line += " [" + std::to_string(notify) + std::to_string(update) + std::to_string(force) +
                    (where != nullptr ? " at " + std::to_string(where->pattern) : "") +
                    (layer != 2 ? " layer " + std::to_string(layer) : "") + "]";
        }
        note(line);
        return ScriptedSewingProcessor::setControlLinkValue(parameter, where, notify, update, force, layer);
    }
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override
    {
        note("rewind " + std::to_string(pattern) + " " + std::to_string(segment) + " " + std::to_string(action));
        return ScriptedSewingProcessor::rewind(pattern, segment, action);
    }
    bool getCombinationInfo(std::string& text) override
    {
        if (hasOwnPresserFeet) {
            text = ownPresserFeet;
        }
        return hasOwnPresserFeet;
    }
    void refreshDisplay() override { note("refreshDisplay"); }
    void setCommandCreatorOption(double& length) override
    {
        if (minimumSegmentLength >= 0.0) {
            length = minimumSegmentLength;
        }
    }

private:
    void note(const std::string& line)
    {
        if (log != nullptr) {
            log->push_back(line);
        }
    }
};

// The recording controller with the published value in its line, and a stitch manager to answer.
class InOpController : public RecordingSewingController {
public:
    SWC::CStitchManager* stitchManager = nullptr;

    void publishParameterChanged(const PARI::ParameterConstPtr& aParameter) override
    {
        RecordingSewingController::publishParameterChanged(aParameter);
        if (recording) {
            calls.back() += " " + inOpValueText(aParameter);
        }
    }
    SWC::CStitchManager* getItsCStitchManager() override
    {
        RecordingSewingController::getItsCStitchManager();
        return stitchManager;
    }
};

inline PARI::ParameterPtr inOpParameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

class InOperationFixture : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        controller.processor = &processor;
        processor.log = &controller.calls;
        thread = timerThread;
        ASSERT_TRUE(runOn(thread, [this] {
            SWC::CSwcLMSUpdater::createInstance(thread);
            starter = std::make_unique<SWC::CSwcCombinationStarter>(&controller, thread);
            EXPECT_TRUE(starter->startBehavior());
            chain = std::make_unique<SWC::CSwcFunctionChainSecuring>(&controller, thread);
            EXPECT_TRUE(chain->startBehavior());
            sensor = std::make_unique<SWC::CSwcLMSSensorCB>(&controller, thread);
            controller.combinationStarter = starter.get();
            controller.functionChainSecuring = chain.get();
            controller.lmsSensorObserver = sensor.get();
            registry = std::make_unique<SWC::CSwcOperations>(&controller);
        }));
        release();
        drain();
        controller.take();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] {
            registry.reset();
            sensor.reset();
            chain.reset();
            starter.reset();
            SWC::CSwcLMSUpdater::deleteInstance();
        }));
        SWC::g_trace.resetLevel();
        SWC::swchelper::resetClassWideState();
        msgitest::ManualTickFramework::TearDown();
    }

    // Runs the function on the operations' thread, then lets that thread handle what it queued
    // (the starter's rewinds, the statechart's events), twice for what those queue in turn.
    void on(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(thread, function));
        drain();
        drain();
    }
    // A change request as a component sends it: to every in-operation bound to its id, in order.
    void request(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { registry->changeParameter(parameter); });
    }
    void requestRelative(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { registry->changeParameterRelative(parameter); });
    }
    // A parameter-changed report, to every in-operation bound to its id in the changed registry.
    void changed(const PARI::ParameterConstPtr& parameter)
    {
        on([&] {
            for (SWC::CInOperation* operation : registry->getBoundChangedInOperations(parameter->getId())) {
                operation->notifyChange(parameter);
            }
        });
    }
    // The in-operation of the class (its name without the namespace).
    SWC::CInOperation* inOperation(const std::string& className) const
    {
        for (const auto& operation : registry->getInOperations()) {
            const SWC::CInOperation& object = *operation;
            int status = 0;
            char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
            const std::string name = status == 0 ? demangled : "";
            std::free(demangled);
            if (name == "SWC::" + className) {
                return operation.get();
            }
        }
        ADD_FAILURE() << "no in-operation " << className;
        return nullptr;
    }
    void execute(const std::string& className)
    {
        SWC::CInOperation* operation = inOperation(className);
        on([&] { operation->execute(); });
    }
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // A combination of the patterns with a length-control mode and the markers given as
    // (pattern, id), analysed by the starter so that it knows its special patterns.
    void specialPatterns(std::int32_t patterns, const std::vector<std::pair<std::int32_t, std::uint16_t>>& markers)
    {
        processor.counts = {patterns, 1, 1};
        processor.setControlLink(inOpParameter(82, new PARI::CVariant(std::int32_t{0})));
        for (const auto& [pattern, id] : markers) {
            processor.setControlLink(inOpParameter(id, new PARI::CVariant(true)), pattern);
        }
        on([&] { starter->analyseCombination(); });
        controller.take();
    }
    // The log without the getters and questions, taken.
    InOpLines actions() { return controller.takeActions(); }
    // The actions without the combination starter's bookkeeping around a restart (its rewind
    // shows), taken.
    InOpLines actionsBesideRestarts()
    {
        InOpLines kept;
        for (const std::string& line : controller.takeActions()) {
            if (line.rfind("updateProcessorValue", 0) != 0 && line.rfind("initCombination", 0) != 0 &&
                line.rfind("updateProcessorState", 0) != 0 && line.rfind("forceProcessTrigger", 0) != 0) {
                kept.push_back(line);
            }
        }
        return kept;
    }
    // The trace lines that contain the text, each from the text on.
    InOpLines tracesWith(const std::string& text) const
    {
        InOpLines found;
        for (const std::string& line : traces.lines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line.substr(line.find(text)));
            }
        }
        return found;
    }

    InOpProcessor processor;
    InOpController controller;
    FwThread* thread = nullptr;
    std::unique_ptr<SWC::CSwcCombinationStarter> starter;
    std::unique_ptr<SWC::CSwcFunctionChainSecuring> chain;
    std::unique_ptr<SWC::CSwcLMSSensorCB> sensor;
    std::unique_ptr<SWC::CSwcOperations> registry;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
};

} // namespace swctest
