#include "machine/CCVI/CConditionItemMessage.h"

#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

CConditionItemMessage::CConditionItemMessage(EConditionItem item)
    : m_item(item), m_itemName(getConditionItemName(item))
{
}

void CConditionItemMessage::serializeItem(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionItemName", m_itemName);
}

SERI::IInputStreamer& CConditionItemMessage::readFrom(SERI::IInputStreamer& streamer)
{
    MSGI::IMessage::readFrom(streamer);
    m_item = getConditionItem(m_itemName);
    return streamer;
}

SERI::IOutputStreamer& CConditionItemMessage::writeTo(SERI::IOutputStreamer& streamer)
{
    m_itemName = getConditionItemName(m_item);
    return MSGI::IMessage::writeTo(streamer);
}

} // namespace CCVI
