/*
 * Serialises a colour together with its lines and frees those lines; clear is the common path by
 * which the destructor and a new read drop what is held.
 */
#include "machine/HGD/CLineCollection.h"

#include "machine/HGD/CLine.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace HGD {

CLineCollection::CLineCollection(SERI::IComplexTypeFactory* factory) : m_factory(factory)
{
    TCSI_ASSERT_AT(factory != nullptr, 55);
}

CLineCollection::~CLineCollection()
{
    clear();
}

void CLineCollection::clear()
{
    // The vector holds plain pointers, so emptying it alone would leak the lines. Line pointers
    // taken earlier from getLines dangle afterwards.
    for (CLine* line : m_lines) {
        delete line;
    }
    m_lines.clear();
}

SERI::IInputStreamer& CLineCollection::readFrom(SERI::IInputStreamer& streamer)
{
    clear();
    return IComplexType::readFrom(streamer);
}

void CLineCollection::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Color", m_color);
    SERI::CComplexCollection<std::vector<CLine*>> lines("Lines", &m_lines, m_factory);
    context.addCollection(lines);
}

} // namespace HGD
