#include "io/IOPI/points/CMsgIOPStepperTiming.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace IOPI {

MSGI_DEFINE_MESSAGE(CMsgIOPStepperTiming, 8)

void CMsgIOPStepperTiming::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "StepperName", m_stepperName);
    SERI::CSimpleCollection<std::vector<std::int32_t>> times("SteppingTimesUs", &m_steppingTimesUs);
    context.addCollection(times);
}

} // namespace IOPI
