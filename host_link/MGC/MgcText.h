#pragma once
// The texts of the message gateway on the PC link: each travels as one protocol message holding
// one string (a 16-bit length, then the characters) in the XML dialect of the object streamers,
// the attributes of one object without an enclosing element. Thread: the gateway's.
#include <cstddef>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace SERI {
class IComplexType;
}

namespace SPDI {
class IProtokollPort;
}

namespace MGC {

// The longest text a string of the link holds.
constexpr std::size_t kMaxTextLength = 65535;

// Reads the string of one request into text; false, with an Error trace naming the half, when
// the message holds fewer characters than it announces.
bool readText(BTI::ITypedReader& request, std::string& text, const char* half);
// Reads the object's attributes from the text; false, with an Error trace naming the half, when
// the text does not have their form (the streamer has traced the place).
bool readAttributes(SERI::IComplexType& object, const std::string& text, const char* half);
// The object's attributes as text.
std::string writeAttributes(SERI::IComplexType& object);
// Sends the text as one message of the port; a text longer than a string holds is not sent and
// traced as an Error naming the half.
void sendText(SPDI::IProtokollPort& port, const std::string& text, const char* half);

} // namespace MGC
