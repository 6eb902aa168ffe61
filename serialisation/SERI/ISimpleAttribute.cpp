#include "serialisation/SERI/ISimpleAttribute.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

namespace SERI {

IInputStreamer& ISimpleAttribute::readFrom(IInputStreamer& streamer)
{
    streamer.readSimpleAttribute(*this);
    return streamer;
}

IOutputStreamer& ISimpleAttribute::writeTo(IOutputStreamer& streamer)
{
    streamer.writeSimpleAttribute(*this);
    return streamer;
}

void ISimpleAttribute::accept(IStreamer* streamer)
{
    TCSI_ASSERT(streamer != nullptr);
    streamer->streamSimple(*this);
}

std::unique_ptr<ISimpleAttribute> ISimpleAttribute::clone() const
{
    return nullptr;
}

bool ISimpleAttribute::isDefaultValue() const
{
    return false;
}

} // namespace SERI
