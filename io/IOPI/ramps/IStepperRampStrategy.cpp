#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include "io/IOPI/ramps/RampStrategySupport.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

namespace IOPI {

void IStepperRampStrategy::IStepperRampCB::toggleDirection()
{
    TCSI_ASSERT(false);
}

void IStepperRampStrategy::IStepperRampCB::beginNested(int count)
{
    if (m_nesting++ == 0) {
        beginRepeat(count);
    }
}

void IStepperRampStrategy::IStepperRampCB::endNested()
{
    TCSI_ASSERT(m_nesting > 0);
    if (--m_nesting == 0) {
        endRepeat();
    }
}

SERI::IInputStreamer& IStepperRampStrategy::readFrom(SERI::IInputStreamer& streamer)
{
    m_reading = true;
    SERI::IComplexType::readFrom(streamer);
    std::string problem;
    if (streamer.getStatus() == SERI::kStreamGood && !finishReading(problem)) {
        traceError(describe(*this) + ": " + problem);
        streamer.fail(SERI::kStreamFormatError, getName());
    }
    if (streamer.getStatus() != SERI::kStreamGood) {
        // See NOTE 1.
        unbind();
        return streamer;
    }
    resolve(this);
    return streamer;
}

SERI::IOutputStreamer& IStepperRampStrategy::writeTo(SERI::IOutputStreamer& streamer)
{
    m_reading = false;
    return SERI::IComplexType::writeTo(streamer);
}

void IStepperRampStrategy::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StrategyName", m_name);
}

void IStepperRampStrategy::resolve(IStepperRampStrategy*) {}

MMU::CRcPtr<IStepperRampStrategy> IStepperRampStrategy::find(const std::string& name)
{
    if (m_name == name) {
        return MMU::CRcPtr<IStepperRampStrategy>(this);
    }
    return {};
}

std::uint64_t IStepperRampStrategy::checkLinks(CStepperRampTreeCheck&)
{
    return 1;
}

void IStepperRampStrategy::unbind() {}

bool IStepperRampStrategy::finishReading(std::string&)
{
    return true;
}

} // namespace IOPI

// NOTE 1: Each node binds the names below it against itself once it has been read, and a bound
// name holds a counted reference. A node that names one of its own ancestors closes a circle of
// references, which the tree check refuses once the whole file is read; but a node whose reading
// failed is deleted by the reader at once, and a circle inside it would keep its nodes alive. So
// a node that failed binds nothing, and lets go of what the nodes below it had bound.
