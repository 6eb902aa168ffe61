/*
 * Loads a strategy file and hands one ramp strategy from it to a stepper within a single run:
 * first the file, then the name, then the stepper, so a failure at either search leaves the
 * stepper with the strategy it had.
 */
#include "io/IOPI/commands/CCmdIOPStepperSetMotionStrategy.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/MMU/CRcPtr.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/points/IStepper.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

void CCmdIOPStepperSetMotionStrategy::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPStepperSetMotionStrategy>);
}

CCmdIOPStepperSetMotionStrategy::CCmdIOPStepperSetMotionStrategy() = default;

CCmdIOPStepperSetMotionStrategy::~CCmdIOPStepperSetMotionStrategy() = default;

void CCmdIOPStepperSetMotionStrategy::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StepperName", m_stepperName);
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "StrategyName", m_strategyName);
}

void CCmdIOPStepperSetMotionStrategy::onPrepare()
{
    // A stepper found once is kept, so preparing again does not open it a second time; a missing
    // one is searched again.
    if (m_stepper == nullptr) {
        m_stepper = IStepper::fromIOPoint(findRegisteredPoint(m_stepperName));
        checkAndOpen(m_stepper);
    }
}

void CCmdIOPStepperSetMotionStrategy::doExecute()
{
    if (m_stepper == nullptr) {
        notifyFailed("Invalid Stepper " + m_stepperName);
        return;
    }
    // Released at the end of the run; the stepper holds its own reference to what it takes.
    MMU::CRcPtr<CStepperRampStrategyRoot> root(new CStepperRampStrategyRoot);
    // The tree is new and read at each run, so a changed file takes effect at the next run and not
    // before.
    if (!root->load(m_fileName)) {
        notifyFailed("Invalid Stepper StrategyFile " + m_fileName);
        return;
    }
    MMU::CRcPtr<IStepperRampStrategy> strategy = root->find(m_strategyName);
    if (strategy.isNull()) {
        notifyFailed("Invalid Stepper Strategy " + m_strategyName);
        return;
    }
    m_stepper->setRampStrategy(strategy);
    notifySuccessful();
}

} // namespace IOPI
