#pragma once
// A sequence of strategies ("Strategies", in file order) that share a move: each child with fixed
// steps takes exactly its own, and a child of nominal steps 1 (a calculated ramp) takes every
// step the others leave. The base of the root and of the nodes that choose how to run their
// children. Thread and ownership: see IStepperRampStrategy; the children are shared.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace IOPI {

class CStepperRampStrategyWithChildren : public IStepperRampStrategy {
public:
    using Children = std::vector<MMU::CRcPtr<IStepperRampStrategy>>;

    static constexpr const char* kTypeName = "CStepperRampStrategyWithChildren";

    const char* getName() const override { return kTypeName; }
    // "Strategies": children of any strategy class; reading replaces the children. An element of
    // another class fails the node (see NOTE 1 in the .cpp).
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // The sum of the children's steps.
    std::int32_t getSteps() override;
    // Hands the root on to every child.
    void resolve(IStepperRampStrategy* root) override;
    // This node by its name, else each child's find in order.
    MMU::CRcPtr<IStepperRampStrategy> find(const std::string& name) override;
    // One run of each child.
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;
    void unbind() override;

protected:
    const Children& getChildren() const { return m_children; }
    // Lets go of every child.
    void removeChildren();
    // The children share the move as getName's class describes it.
    void calculateChildren(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback);
    // The sum of the children's steps, kept once it is not 0.
    std::int32_t getChildSteps();
    // The sum of the run counts of the children's checks, and the largest of them.
    struct ChildRuns {
        std::uint64_t sum = 0;
        std::uint64_t largest = 0;
    };
    ChildRuns checkChildren(CStepperRampTreeCheck& check);
    bool finishReading(std::string& problem) override;

private:
    Children m_children;
    // Relaxed: every thread that computes it computes the same value.
    std::atomic<std::int32_t> m_childSteps{0};
    // Set when "Strategies" held an element of another class.
    bool m_foreignChild = false;
};

} // namespace IOPI
