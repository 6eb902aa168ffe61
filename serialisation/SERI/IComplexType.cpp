/*
 * Reading and writing run the same three steps, and only the streamer passed in makes them differ.
 * endObject must follow serialize, once the attributes have been declared. By default no version
 * is kept.
 */
#include "serialisation/SERI/IComplexType.h"

#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

namespace SERI {

IInputStreamer& IComplexType::readFrom(IInputStreamer& streamer)
{
    serialize(streamer.getContext());
    streamer.endObject();
    return streamer;
}

IOutputStreamer& IComplexType::writeTo(IOutputStreamer& streamer)
{
    serialize(streamer.getContext());
    streamer.endObject();
    return streamer;
}

std::int32_t IComplexType::getVersion() const
{
    return 0;
}

void IComplexType::setVersion(std::int32_t) {}

} // namespace SERI
