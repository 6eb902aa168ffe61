/*
 * Handles one map entry at a time for the map template, which runs the loop and holds the
 * container. On reading, readValue returns an object whose class the caller still has to check,
 * and rejectEntry turns an unusable one into a stream failure. On writing, key and value pass
 * through the streamer's context between openEntry and closeEntry.
 */
#include "serialisation/SERI/CComplexMapBase.h"

#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/SeriTrace.h"

namespace SERI {

CComplexMapBase::CComplexMapBase(const char* name, std::int32_t count, IComplexTypeFactory* factory)
    : ICollectionAttribute(name, count), m_factory(factory)
{
}

std::unique_ptr<IComplexType> CComplexMapBase::readValue(IInputStreamer& streamer)
{
    std::unique_ptr<IComplexType> value;
    CComplexAttribute attribute("Value", &value, m_factory);
    streamer.readComplexAttribute(attribute);
    return value;
}

// The value is only looked at for the trace, so the caller still owns it and has to delete it.
void CComplexMapBase::rejectEntry(IInputStreamer& streamer, const IComplexType* value)
{
    const char* what = value == nullptr ? "no value" : value->getName();
    g_trace.line(TCSI::kTraceError, "Failed to read a ComplexMap-Entry of ", getName(), ": ", what);
    streamer.fail(kStreamFormatError, getName());
}

void CComplexMapBase::writeEntry(IOutputStreamer& streamer, ISimpleAttribute& key, IComplexType* value)
{
    ISerContext& context = streamer.getContext();
    CComplexAttribute valueAttribute("Value", value);
    openEntry(streamer, context);
    context.addSimple(key);
    context.addComplex(valueAttribute);
    closeEntry(streamer, context);
    streamer.endObject();
}

} // namespace SERI
