/*
 * Walks the strategies depth first: visit calls a node's checkLinks, which hands the nodes it runs
 * back to visit, while m_path holds the chain being expanded. Finished nodes are remembered with
 * run count and height, so a shared node is expanded once, yet its limits are tested wherever it
 * is reached.
 */
#include "io/IOPI/ramps/CStepperRampTreeCheck.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "io/IOPI/ramps/RampStrategySupport.h"

#include <algorithm>

namespace IOPI {

std::uint64_t CStepperRampTreeCheck::visit(IStepperRampStrategy* node)
{
    if (node == nullptr || failed()) {
        return 0;
    }
    const bool onPath =
        std::any_of(m_path.begin(), m_path.end(), [node](const Frame& frame) { return frame.node == node; });
    if (onPath) {
        fail(*node, "is reached again from itself through its children and the strategies it names");
        return 0;
    }
    Checked checked{};
    if (const auto known = m_checked.find(node); known != m_checked.end()) {
        checked = known->second;
    } else {
        // Tested before descending, so the check's own recursion stays bounded as well.
        if (m_path.size() >= kMaxDepth) {
            fail(*node, "lies more than " + std::to_string(kMaxDepth) + " strategies deep");
            return 0;
        }
        m_path.push_back({node, 0});
        const std::uint64_t runs = node->checkLinks(*this);
        checked = {std::min(runs, kMaxRuns + 1), m_path.back().childHeight + 1};
        m_path.pop_back();
        if (failed()) {
            return 0;
        }
        m_checked.emplace(node, checked);
    }
    // The node is off the path again here. Reached below 60 others, a remembered height of 41
    // makes 101 and fails, though the same node passed at a shallower place.
    if (m_path.size() + checked.height > kMaxDepth) {
        fail(*node, "reaches more than " + std::to_string(kMaxDepth) + " strategies deep");
        return 0;
    }
    if (checked.runs > kMaxRuns) {
        fail(*node, "would run more than " + std::to_string(kMaxRuns) + " strategies in one calculation");
        return 0;
    }
    if (!m_path.empty()) {
        m_path.back().childHeight = std::max(m_path.back().childHeight, checked.height);
    }
    return checked.runs;
}

void CStepperRampTreeCheck::fail(const IStepperRampStrategy& node, const std::string& problem)
{
    if (!failed()) {
        m_problem = describe(node) + ": " + problem;
    }
}

std::uint64_t CStepperRampTreeCheck::add(std::uint64_t a, std::uint64_t b)
{
    return std::min(a + b, kMaxRuns + 1);
}

std::uint64_t CStepperRampTreeCheck::times(std::uint64_t count, std::uint64_t factor)
{
    // Factors already held at 100001 multiply to about 10^10, far within 64 bits.
    return std::min(count * factor, kMaxRuns + 1);
}

} // namespace IOPI
