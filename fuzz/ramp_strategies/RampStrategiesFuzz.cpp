// Fuzz target: the stepper ramp-strategy files of the internal drive. The input is stored as a
// strategy file and loaded into a root as the stepper script command loads one. A root that loads
// calculates moves of a few lengths with a callback that checks its brackets and without one: both
// must leave the same steps and time. It is then written in XMLENV and read back, which must give
// the same bytes and the same moves again (when the form holds its strings: it escapes nothing).
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzTarget.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kFileName = "fuzz-strategies.xml";

// Move lengths and time budgets: short enough that a tree at the check's limits stays quick.
struct Move {
    std::int32_t steps;
    std::int32_t timeUs;
};
constexpr Move kMoves[] = {{0, 0}, {1, 5000}, {7, -1}, {64, 200000}, {300, 2000000}, {-5, 1000}};

// Counts the steps and checks that the blocks open and close in turn.
class CheckingCallback : public IOPI::IStepperRampStrategy::IStepperRampCB {
public:
    void beginRepeat(int count) override
    {
        if (m_open) {
            problem = "beginRepeat inside an open block";
        }
        if (count < 1 || count > 255) {
            problem = "beginRepeat with a count of " + std::to_string(count);
        }
        m_open = true;
    }
    void endRepeat() override
    {
        if (!m_open) {
            problem = "endRepeat without an open block";
        }
        m_open = false;
    }
    void toggleDirection() override {}
    void addStep(std::uint16_t) override { ++steps; }

    // After a run: a block still open is a problem too.
    std::string finish() const { return m_open ? "a block left open" : problem; }

    std::string problem;
    std::int64_t steps = 0;

private:
    bool m_open = false;
};

// What the moves leave, as text.
std::string runMoves(IOPI::IStepperRampStrategy& strategy, const std::string& document)
{
    std::string outcome;
    for (const Move& move : kMoves) {
        CheckingCallback callback;
        std::int32_t steps = move.steps;
        std::int32_t timeUs = move.timeUs;
        strategy.calculate(steps, timeUs, &callback);
        std::int32_t quietSteps = move.steps;
        std::int32_t quietTimeUs = move.timeUs;
        strategy.calculate(quietSteps, quietTimeUs, nullptr);
        if (!callback.finish().empty()) {
            kvdfuzz::reportFinding("move of " + std::to_string(move.steps) + " steps: " + callback.finish(), document);
        }
        if (quietSteps != steps || quietTimeUs != timeUs) {
            kvdfuzz::reportFinding("move of " + std::to_string(move.steps) +
                                       " steps: without a callback the strategy leaves other steps or time",
                                   document);
        }
        outcome += std::to_string(steps) + " " + std::to_string(timeUs) + " " + std::to_string(callback.steps) + ";";
    }
    return outcome;
}

// Reads what the machine wrote into a new root, as a configuration that embeds a root would.
MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> readBack(const std::string& bytes)
{
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(bytes.c_str(), static_cast<std::int32_t>(bytes.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(*root);
    if (input.getStatus() != SERI::kStreamGood || !root->checkTree()) {
        kvdfuzz::reportFinding("the strategies the machine wrote do not load again", bytes);
    }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(std::filesystem::path(kvdfuzz::installMachineRoot()) / "V" / kFileName,
                  std::ios::binary | std::ios::trunc)
        << input;
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
    if (!root->load(kFileName)) {
        return 0;
    }
    const std::string moves = runMoves(*root, input);
    if (!kvdfuzz::xmlenvHoldsEveryString(*root)) {
        return 0;
    }
    const std::string first = kvdfuzz::writeDocument(kvdfuzz::Format::kXmlenv, *root);
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> again = readBack(first);
    const std::string second = kvdfuzz::writeDocument(kvdfuzz::Format::kXmlenv, *again);
    if (second != first) {
        kvdfuzz::reportFinding("the strategies read back write other bytes", first, second);
    }
    if (runMoves(*again, first) != moves) {
        kvdfuzz::reportFinding("the strategies read back make other moves", first);
    }
    return 0;
}
