/*
 * Hands each attribute an object declares straight on to the bound streamer, which does the actual
 * reading. The pointer starts null and is checked on every use, so setStreamer must come before
 * the first attribute is added.
 */
#include "serialisation/SERI/CXmlReaderContext.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IStreamer.h"

namespace SERI {

void CXmlReaderContext::setStreamer(IStreamer* streamer)
{
    TCSI_ASSERT(streamer != nullptr);
    m_streamer = streamer;
}

void CXmlReaderContext::addCollection(ICollectionAttribute& attribute)
{
    streamer().streamCollection(attribute);
}

void CXmlReaderContext::addComplex(CComplexAttribute& attribute)
{
    streamer().streamComplex(attribute);
}

void CXmlReaderContext::addSimple(ISimpleAttribute& attribute)
{
    streamer().streamSimple(attribute);
}

IStreamer& CXmlReaderContext::streamer() const
{
    TCSI_ASSERT(m_streamer != nullptr);
    return *m_streamer;
}

} // namespace SERI
