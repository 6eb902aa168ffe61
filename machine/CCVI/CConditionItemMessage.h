#pragma once
// The common part of the condition messages about one condition item: the item, which travels
// by its name as "ConditionItemName". Written, the attribute holds the item's name; read, the name
// is turned back into the item, and a name that names no item gives UNDEFINED. Built on the
// sending thread, read on the receivers'.
#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSGI/IMessage.h"

#include <string>

namespace SERI {
class ISerContext;
}

namespace CCVI {

class CConditionItemMessage : public MSGI::IMessage {
public:
    EConditionItem getItem() const { return m_item; }

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

protected:
    CConditionItemMessage() = default;
    explicit CConditionItemMessage(EConditionItem item);

    // Declares "ConditionItemName" (mandatory).
    void serializeItem(SERI::ISerContext& context);
    // The name as it was read (until the message is written), for the trace of a name that
    // names no item.
    const std::string& getItemName() const { return m_itemName; }

private:
    EConditionItem m_item = UNDEFINED;
    std::string m_itemName = getConditionItemName(UNDEFINED);
};

} // namespace CCVI
