#include "machine/CCVI/CConditionItemMessage.h"

#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

// The name is filled in when the message is written: a message built in memory holds no text of
// its own, so that one held since the start-up (the condition servers send their first states in
// the create step) owns no allocation if a failed start never releases it.
CConditionItemMessage::CConditionItemMessage(EConditionItem item) : m_item(item) {}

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
