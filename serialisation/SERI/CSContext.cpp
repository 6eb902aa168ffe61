#include "serialisation/SERI/CSContext.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IStreamer.h"

namespace SERI {

void CSContext::setStreamer(IStreamer* streamer)
{
    TCSI_ASSERT(streamer != nullptr);
    m_streamer = streamer;
}

void CSContext::addCollection(ICollectionAttribute& attribute)
{
    streamer().streamCollection(attribute);
}

void CSContext::addComplex(CComplexAttribute& attribute)
{
    streamer().streamComplex(attribute);
}

void CSContext::addSimple(ISimpleAttribute& attribute)
{
    streamer().streamSimple(attribute);
}

IStreamer& CSContext::streamer() const
{
    TCSI_ASSERT(m_streamer != nullptr);
    return *m_streamer;
}

} // namespace SERI
