#include "io/IOPI/ramps/CStepperRampStrategyWithChildren.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/CComplexCollectionBase.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>

namespace IOPI {

namespace {

// "Strategies": the children as counted strategies; notes an element of another class.
class CStrategyCollection : public SERI::CComplexCollectionBase {
public:
    CStrategyCollection(CStepperRampStrategyWithChildren::Children& children, bool& foreign)
        : SERI::CComplexCollectionBase("Strategies", static_cast<std::int32_t>(children.size()),
                                       &SERI::CGlobalFactory::instance()),
          m_children(children), m_foreign(foreign)
    {
    }

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        readElements(streamer);
        return streamer;
    }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override
    {
        for (const auto& child : m_children) {
            writeElement(streamer, child.get());
        }
        return streamer;
    }

private:
    bool adopt(SERI::IComplexType* element) override
    {
        auto* strategy = dynamic_cast<IStepperRampStrategy*>(element);
        if (strategy == nullptr) {
            m_foreign = true;
            return false;
        }
        m_children.emplace_back(strategy);
        return true;
    }

    CStepperRampStrategyWithChildren::Children& m_children;
    bool& m_foreign;
};

} // namespace

void CStepperRampStrategyWithChildren::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    if (isReading()) {
        removeChildren();
        m_foreignChild = false;
    }
    CStrategyCollection strategies(m_children, m_foreignChild);
    context.addCollection(strategies);
}

void CStepperRampStrategyWithChildren::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    calculateChildren(steps, timeUs, callback);
}

std::int32_t CStepperRampStrategyWithChildren::getSteps()
{
    return getChildSteps();
}

void CStepperRampStrategyWithChildren::resolve(IStepperRampStrategy* root)
{
    for (const auto& child : m_children) {
        child->resolve(root);
    }
}

MMU::CRcPtr<IStepperRampStrategy> CStepperRampStrategyWithChildren::find(const std::string& name)
{
    if (MMU::CRcPtr<IStepperRampStrategy> found = IStepperRampStrategy::find(name); !found.isNull()) {
        return found;
    }
    for (const auto& child : m_children) {
        if (MMU::CRcPtr<IStepperRampStrategy> found = child->find(name); !found.isNull()) {
            return found;
        }
    }
    return {};
}

std::uint64_t CStepperRampStrategyWithChildren::checkLinks(CStepperRampTreeCheck& check)
{
    return CStepperRampTreeCheck::add(1, checkChildren(check).sum);
}

void CStepperRampStrategyWithChildren::unbind()
{
    for (const auto& child : m_children) {
        child->unbind();
    }
}

void CStepperRampStrategyWithChildren::removeChildren()
{
    m_children.clear();
    m_childSteps.store(0, std::memory_order_relaxed);
}

void CStepperRampStrategyWithChildren::calculateChildren(std::int32_t& steps, std::int32_t& timeUs,
                                                         IStepperRampCB* callback)
{
    ramp::lower(steps, getChildSteps());
    for (const auto& child : m_children) {
        ramp::raise(steps, child->getSteps());
        child->calculate(steps, timeUs, callback);
    }
}

std::int32_t CStepperRampStrategyWithChildren::getChildSteps()
{
    std::int32_t sum = m_childSteps.load(std::memory_order_relaxed);
    if (sum == 0) {
        std::int64_t total = 0;
        for (const auto& child : m_children) {
            total += child->getSteps();
        }
        sum = ramp::saturate(total);
        m_childSteps.store(sum, std::memory_order_relaxed);
    }
    return sum;
}

CStepperRampStrategyWithChildren::ChildRuns
CStepperRampStrategyWithChildren::checkChildren(CStepperRampTreeCheck& check)
{
    ChildRuns runs;
    for (const auto& child : m_children) {
        const std::uint64_t childRuns = check.visit(child.get());
        runs.sum = CStepperRampTreeCheck::add(runs.sum, childRuns);
        runs.largest = std::max(runs.largest, childRuns);
    }
    return runs;
}

bool CStepperRampStrategyWithChildren::finishReading(std::string& problem)
{
    if (m_foreignChild) {
        problem = "Strategies holds an element that is no stepper ramp strategy";
        return false;
    }
    return true;
}

} // namespace IOPI

// NOTE 1: The collection reader drops an element of a class that does not fit and reads on, so
// the file would load without it and its siblings would share the move differently. A strategy
// file is configuration: one that names a class that is no strategy is refused as a whole.
