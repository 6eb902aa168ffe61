// Fuzz target: the texts of the message gateway on the PC link (MgcText). The input is one
// protocol message as the PC sends it to port 5 or 6: a string (16-bit length, then the
// characters) in the XML dialect. Its text is read into the requests of both halves: the sending
// half's (a message of any class the machine registers, built by the class name in its TYPE) and
// the forwarding half's (a class name to register). A request that reads is written back as the
// gateway writes its texts, and that text must read again and write the same; a message that the
// machine would not write (isWritable) is left out of that.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzModel.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/MGC/CMessageReceiver.h"
#include "host_link/MGC/CMessageSender.h"
#include "host_link/MGC/MgcText.h"
#include "serialisation/SERI/CBinaryBufferReader.h"

#include <string>

namespace {

// The request's written text must read into a new request and write the same text.
template <class Request, class... Arguments>
void checkWrittenText(Request& request, Arguments... arguments)
{
    const std::string written = MGC::writeAttributes(request);
    Request again(arguments...);
    if (!MGC::readAttributes(again, written, again.getName())) {
        kvdfuzz::reportFinding(std::string(request.getName()) + ": the gateway does not read its own text", written);
    }
    const std::string rewritten = MGC::writeAttributes(again);
    if (rewritten != written) {
        kvdfuzz::reportFinding(std::string(request.getName()) + ": the gateway's text reads back otherwise", written,
                               rewritten);
    }
}

void sendingHalf(const std::string& text)
{
    // The half itself reads the text, then the same request with the message at hand.
    MGC::CMessageSender sender(nullptr);
    MGC::readAttributes(sender, text, sender.getName());
    kvdfuzz::CGatewaySendRequest request;
    if (MGC::readAttributes(request, text, request.getName()) && kvdfuzz::isWritable(request)) {
        checkWrittenText(request);
    }
}

void forwardingHalf(const std::string& text)
{
    MGC::CMessageReceiver receiver(nullptr);
    if (MGC::readAttributes(receiver, text, receiver.getName())) {
        checkWrittenText(receiver, nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::registerMachineClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SERI::CBinaryBufferReader message(size != 0 ? data : nullptr, static_cast<std::int32_t>(size));
    std::string text;
    if (!MGC::readText(message, text, "fuzz")) {
        return 0;
    }
    sendingHalf(text);
    forwardingHalf(text);
    return 0;
}
