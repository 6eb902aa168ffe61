#include "serialisation/SERI/CComplexCollectionBase.h"

#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/SeriTrace.h"

#include <memory>

namespace SERI {

CComplexCollectionBase::CComplexCollectionBase(const char* name, std::int32_t count, IComplexTypeFactory* factory)
    : ICollectionAttribute(name, count), m_factory(factory)
{
}

void CComplexCollectionBase::readElements(IInputStreamer& streamer)
{
    std::int32_t kept = 0;
    bool stoppedEarly = false;
    for (std::int32_t remaining = getCount(); remaining > 0; --remaining) {
        if (!streamer.isGood()) {
            stoppedEarly = true;
            break;
        }
        std::size_t mark = streamer.getReferenceMark();
        std::unique_ptr<IComplexType> element;
        CComplexAttribute attribute("Element", &element, m_factory);
        streamer.getContext().addComplex(attribute);
        streamer.endObject();
        if (streamer.getStatus() != kStreamGood) {
            // Half read: not kept (see NOTE 1).
            streamer.dropReferencesFrom(mark);
            stoppedEarly = true;
            break;
        }
        if (element != nullptr && adopt(element.get())) {
            static_cast<void>(element.release());
            ++kept;
            continue;
        }
        streamer.dropReferencesFrom(mark);
        g_trace.line(TCSI::kTraceError, "Failed to read a ComplexCollection-Item of ", getName());
    }
    if (stoppedEarly) {
        g_trace.line(TCSI::kTraceError, "Failed to read in ComplextCollection ", getName());
    }
    setCount(kept);
}

void CComplexCollectionBase::writeElement(IOutputStreamer& streamer, IComplexType* element)
{
    ISerContext& context = streamer.getContext();
    CComplexAttribute attribute("Element", element);
    context.addComplex(attribute);
    streamer.endObject();
}

} // namespace SERI

// NOTE 1: Elements the factory does not know or that are of another class are read in full and
// then dropped, so the stream stays in step and the collection keeps the others. An element
// whose own read failed is dropped as well: its attributes stop at the failure. Dropped elements
// are deleted here (the machine leaked them), and the references they had added to the streamer
// are forgotten with them. The "stream stopped" trace is written only when the loop really
// stopped early, not when the collection simply ends at the end of the input.
