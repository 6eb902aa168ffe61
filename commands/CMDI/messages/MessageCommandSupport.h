#pragma once
// What the message commands share: the declaration of their "Message" attribute, and the binary
// form of a message's attributes: to compare an arriving
// message with the one a script expects, to copy an arriving message's values into a command's
// own message, and to send a copy of a script's message. Only the attributes are written, in the
// order the class declares them; the object id, which the binary form of a whole object carries
// too, is no value of the message and takes no part. Package-internal. Thread: the caller's.
#include <string>

namespace MMU {
template <class T>
class CRcPtr;
}

namespace MSGI {
class IMessage;
}

namespace SERI {
class IComplexType;
class ISerContext;
}

namespace CMDI {

// The attribute values of the object in the binary form.
std::string attributeBytes(SERI::IComplexType& object);
// Reads attribute values in the binary form into the object; false when they do not fit it.
bool readAttributeBytes(const std::string& bytes, SERI::IComplexType& object);
// A new message of the same class, from the class's pool, with the same attribute values and no
// reference yet; null when the class is not registered with the message factory.
MSGI::IMessage* copyMessage(MSGI::IMessage& message);

// Declares the message commands' attribute "Message": a message that a reader makes by its class
// name outside the message pools, held by the counted member.
void addMessageAttribute(SERI::ISerContext& context, MMU::CRcPtr<MSGI::IMessage>& message);

} // namespace CMDI
