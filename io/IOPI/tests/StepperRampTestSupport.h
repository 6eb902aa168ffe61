#pragma once
// Support for the ramp-strategy tests: strategy documents in XMLENV built from small pieces, a
// callback that records what a strategy drives as text, and reading a document into a root as a
// file would be read.
#include "io/IOPI/ramps/CStepperRampStrategyAsLateAsPossible.h"
#include "io/IOPI/ramps/CStepperRampStrategyBestSpeed.h"
#include "io/IOPI/ramps/CStepperRampStrategyCalculatedRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategyDelay.h"
#include "io/IOPI/ramps/CStepperRampStrategyProxy.h"
#include "io/IOPI/ramps/CStepperRampStrategyRepeatableRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCalculatedCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTableZB2.h"
#include "io/IOPI/ramps/CStepperRampStrategySimpleRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategySimpleRampInvertedDirection.h"
#include "io/IOPI/ramps/CStepperRampStrategyStepRange.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTableItemIndex.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseStepDivisor.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ramptest {

// The start-up registers the strategy classes once; so do the tests.
inline void registerStrategyClasses()
{
    IOPI::CStepperRampStrategyRoot::registerTreeClasses();
}

// Records every call as a line: "begin 3", "end", "step 2000", "time 10000", "toggle",
// "table <slot> <words>", "use <slot>", "item <index>", "divisor <divisor>".
class RecordingCallback : public IOPI::IStepperRampStrategy::IStepperRampCB {
public:
    void endRepeat() override { events.push_back("end"); }
    void addTime(std::int32_t timeUs) override { events.push_back("time " + std::to_string(timeUs)); }
    void toggleDirection() override { events.push_back("toggle"); }
    void beginRepeat(int count) override { events.push_back("begin " + std::to_string(count)); }
    void setCurrentTable(const std::vector<std::uint32_t>& table, std::uint16_t slot,
                         IOPI::IStepperRampStrategy* strategy) override
    {
        events.push_back("table " + std::to_string(slot) + " " + std::to_string(table.size()));
        lastTable = table;
        tableOwner = strategy;
    }
    void addStep(std::uint16_t stepTimeUs) override { events.push_back("step " + std::to_string(stepTimeUs)); }
    void useCurrentTable(std::uint16_t slot) override { events.push_back("use " + std::to_string(slot)); }
    void useCurrentTableItemIndex(const std::uint32_t& index) override
    {
        events.push_back("item " + std::to_string(index));
    }
    void setStepDivisor(std::uint16_t divisor) override { events.push_back("divisor " + std::to_string(divisor)); }

    // The events joined by ", ".
    std::string text() const
    {
        std::string all;
        for (const std::string& event : events) {
            all += (all.empty() ? "" : ", ") + event;
        }
        return all;
    }
    // The step times in the order a stepper executes them: each block's steps as often as it
    // repeats.
    std::vector<std::uint16_t> executedSteps() const
    {
        std::vector<std::uint16_t> steps;
        std::vector<std::uint16_t> block;
        int repeat = 1;
        bool open = false;
        for (const std::string& event : events) {
            if (event.rfind("begin ", 0) == 0) {
                repeat = std::stoi(event.substr(6));
                open = true;
            } else if (event == "end") {
                for (int i = 0; i < repeat; ++i) {
                    steps.insert(steps.end(), block.begin(), block.end());
                }
                block.clear();
                open = false;
            } else if (event.rfind("step ", 0) == 0) {
                const auto time = static_cast<std::uint16_t>(std::stoi(event.substr(5)));
                (open ? block : steps).push_back(time);
            }
        }
        return steps;
    }

    std::vector<std::string> events;
    std::vector<std::uint32_t> lastTable;
    IOPI::IStepperRampStrategy* tableOwner = nullptr;
};

// Document pieces. A node: its element (tag, class), its name and its attributes.
inline std::string node(const std::string& type, const std::string& name, const std::string& attributes,
                        const std::string& tag = "Element")
{
    return "<" + tag + " v=\"" + type + "\">\r\n<StrategyName>" + name + "</StrategyName>\r\n" + attributes + "</" +
           tag + ">\r\n";
}

inline std::string simple(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">\r\n";
}

inline std::string list(const std::string& name, const std::vector<std::int64_t>& values)
{
    std::string text;
    for (std::int64_t value : values) {
        text += (text.empty() ? "" : " ") + std::to_string(value);
    }
    return "<" + name + " SIZE=\"" + std::to_string(values.size()) + "\">" + text + "</" + name + ">\r\n";
}

inline std::string children(const std::vector<std::string>& nodes)
{
    std::string text = "<Strategies>\r\n";
    for (const std::string& child : nodes) {
        text += child;
    }
    return text + "</Strategies>\r\n";
}

inline std::string calculatedRamp(const std::string& name, int minStepUs, int maxStepUs,
                                  const std::string& afterAcceleration = "", const std::string& beforeDeceleration = "",
                                  const std::string& tag = "Element")
{
    return node("CStepperRampStrategyCalculatedRamp", name,
                simple("MinStepUs", std::to_string(minStepUs)) + simple("MaxStepUs", std::to_string(maxStepUs)) +
                    simple("StrategyNameAfterAcceleration", afterAcceleration) +
                    simple("StrategyNameBeforeDecceleration", beforeDeceleration),
                tag);
}

inline std::string simpleRamp(const std::string& name, const std::vector<std::int64_t>& stepTimesUs,
                              const std::string& type = "CStepperRampStrategySimpleRamp")
{
    return node(type, name, list("Ramp", stepTimesUs));
}

inline std::string invertedRamp(const std::string& name, const std::vector<std::int64_t>& stepTimesUs)
{
    return simpleRamp(name, stepTimesUs, "CStepperRampStrategySimpleRampInvertedDirection");
}

inline std::string delay(const std::string& name, std::int64_t delayUs)
{
    return node("CStepperRampStrategyDelay", name, simple("DelayUs", std::to_string(delayUs)));
}

inline std::string proxy(const std::string& name, const std::string& target)
{
    return node("CStepperRampStrategyProxy", name, simple("RealStrategyName", target));
}

// A node with children: "CStepperRampStrategyRoot", "...AsLateAsPossible", "...RepeatableRamp"
// or "...BestSpeed" (with extra "Fastest").
inline std::string group(const std::string& type, const std::string& name, const std::vector<std::string>& nodes,
                         const std::string& extra = "")
{
    return node(type, name, children(nodes) + extra);
}

inline std::string bestSpeed(const std::string& name, bool fastest, const std::vector<std::string>& nodes)
{
    return group("CStepperRampStrategyBestSpeed", name, nodes, simple("Fastest", fastest ? "1" : "0"));
}

// lowerEqual and upper are whole child elements (tags "StrategyLowerEqualStepRange" and
// "StrategyUpperStepRange"), or empty for none.
inline std::string stepRange(const std::string& name, std::int64_t range, const std::string& lowerEqual,
                             const std::string& upper)
{
    return node("CStepperRampStrategyStepRange", name, simple("StepRange", std::to_string(range)) + lowerEqual + upper);
}

// The whole file: a root of that name with the children.
inline std::string document(const std::vector<std::string>& nodes, const std::string& rootName = "Top")
{
    return "<root>\r\n<CStepperRampStrategyRoot ID=\"1\">\r\n<StrategyName>" + rootName + "</StrategyName>\r\n" +
           children(nodes) + "</CStepperRampStrategyRoot>\r\n</root>\r\n";
}

// Reads the document into a new root as a strategy file is read, then checks the tree; a root
// without children when either fails.
inline MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> readRoot(const std::string& text, bool* good = nullptr)
{
    registerStrategyClasses();
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
    bool read = false;
    {
        SERI::CTextFileInput::ReaderPtr reader(
            new SERI::CStringBufferReader(text.c_str(), static_cast<std::int32_t>(text.size())));
        SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
        input.streamComplexType(*root);
        read = input.getStatus() == SERI::kStreamGood;
    }
    const bool checked = read && root->checkTree();
    if (good != nullptr) {
        *good = checked;
    }
    return root;
}

// The strategy of that name in the tree read from the document; the test fails without one.
inline MMU::CRcPtr<IOPI::IStepperRampStrategy> strategyOf(const std::string& text, const std::string& name)
{
    bool good = false;
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root = readRoot(text, &good);
    EXPECT_TRUE(good) << text;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> found = root->find(name);
    EXPECT_FALSE(found.isNull()) << name;
    return found;
}

// What one calculation leaves and what it drove.
struct Run {
    std::int32_t steps;
    std::int32_t timeUs;
    RecordingCallback callback;
};

// Calculates with the recording callback, and once more without one, which must leave the same
// steps and time.
inline Run run(IOPI::IStepperRampStrategy& strategy, std::int32_t steps, std::int32_t timeUs)
{
    Run result{steps, timeUs, {}};
    strategy.calculate(result.steps, result.timeUs, &result.callback);
    std::int32_t quietSteps = steps;
    std::int32_t quietTimeUs = timeUs;
    strategy.calculate(quietSteps, quietTimeUs, nullptr);
    EXPECT_EQ(quietSteps, result.steps) << "without a callback";
    EXPECT_EQ(quietTimeUs, result.timeUs) << "without a callback";
    return result;
}

} // namespace ramptest
