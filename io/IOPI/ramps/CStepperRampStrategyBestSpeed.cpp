#include "io/IOPI/ramps/CStepperRampStrategyBestSpeed.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <algorithm>

namespace IOPI {

void CStepperRampStrategyBestSpeed::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategyBestSpeed>);
}

void CStepperRampStrategyBestSpeed::serialize(SERI::ISerContext& context)
{
    CStepperRampStrategyWithChildren::serialize(context);
    SERI::addSimple(context, "Fastest", m_fastest);
}

void CStepperRampStrategyBestSpeed::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    IStepperRampStrategy* chosen = nullptr;
    std::int32_t chosenLeft = 0;
    for (const auto& child : getChildren()) {
        if (child->getSteps() > steps) {
            continue;
        }
        std::int32_t stepsLeft = steps;
        std::int32_t timeLeft = timeUs;
        child->calculate(stepsLeft, timeLeft, nullptr);
        if (stepsLeft != 0) {
            continue;
        }
        if (chosen == nullptr || isBetter(timeLeft, chosenLeft)) {
            chosen = child.get();
            chosenLeft = timeLeft;
        }
    }
    if (chosen != nullptr) {
        chosen->calculate(steps, timeUs, callback);
    }
}

std::int32_t CStepperRampStrategyBestSpeed::getSteps()
{
    const auto& children = getChildren();
    if (children.empty()) {
        return 0;
    }
    std::int32_t smallest = children.front()->getSteps();
    for (const auto& child : children) {
        smallest = std::min(smallest, child->getSteps());
    }
    return smallest;
}

std::uint64_t CStepperRampStrategyBestSpeed::checkLinks(CStepperRampTreeCheck& check)
{
    const ChildRuns runs = checkChildren(check);
    return CStepperRampTreeCheck::add(1, CStepperRampTreeCheck::add(runs.sum, runs.largest));
}

bool CStepperRampStrategyBestSpeed::isBetter(std::int32_t timeLeft, std::int32_t chosenLeft) const
{
    if (m_fastest) {
        return timeLeft > chosenLeft;
    }
    // The closest fit of the budget; an overrun only replaces a larger overrun (see NOTE 1).
    if (timeLeft >= 0) {
        return chosenLeft < 0 || timeLeft < chosenLeft;
    }
    return chosenLeft < 0 && timeLeft > chosenLeft;
}

} // namespace IOPI

// NOTE 1: The machine also let a candidate that leaves time replace one that fits the budget
// exactly (leaving 0), so the closest fit lost to a looser one behind it. An exact fit stays.
