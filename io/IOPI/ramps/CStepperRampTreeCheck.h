#pragma once
// Checks a tree of ramp strategies read from outside before anything calculates with it: every
// step range has both children and every proxy its target; no node reaches itself again through
// children and bound names (its calculation would never end, and the circle of counted references
// would keep the nodes alive for ever); no chain of nodes that a calculation runs through is deeper
// than kMaxDepth (the calculation recurses along it); and one calculation runs at most kMaxRuns
// nodes (the nodes that try their children first run them twice, so nesting them multiplies).
// The first problem found is kept. Thread: the reading one; lives for one check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace IOPI {

class IStepperRampStrategy;

class CStepperRampTreeCheck {
public:
    static constexpr std::size_t kMaxDepth = 100;
    static constexpr std::uint64_t kMaxRuns = 100000;

    // Checks the node and everything its calculation reaches (a null node: nothing). Answers the
    // most node calculations that one calculation of the node makes, at most kMaxRuns + 1; 0
    // once a problem was found.
    std::uint64_t visit(IStepperRampStrategy* node);
    // Records a problem of the node; only the first one counts.
    void fail(const IStepperRampStrategy& node, const std::string& problem);

    bool failed() const { return !m_problem.empty(); }
    // "<class name> '<strategy name>': <problem>"; empty while none was found.
    const std::string& getProblem() const { return m_problem; }

    // Sums and multiples of run counts, held at kMaxRuns + 1.
    static std::uint64_t add(std::uint64_t a, std::uint64_t b);
    static std::uint64_t times(std::uint64_t count, std::uint64_t factor);

private:
    struct Checked {
        std::uint64_t runs;
        // The longest chain of nodes from this one down.
        std::size_t height;
    };
    struct Frame {
        const IStepperRampStrategy* node;
        std::size_t childHeight;
    };

    std::unordered_map<const IStepperRampStrategy*, Checked> m_checked;
    std::vector<Frame> m_path;
    std::string m_problem;
};

} // namespace IOPI
