// Fuzz target: the texts of the message gateway on the PC link (MgcText). The input is one
// protocol message as the PC sends it to port 5 or 6: a string (16-bit length, then the
// characters) in the XML dialect. Its text is read into the sending half's request (a message of
// any class the machine registers, built by the class name in its TYPE) and into the forwarding
// half's request (a class name to register); a request that reads is written back as the gateway
// writes its texts, and that text must read again and write the same.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/MGC/CMessageReceiver.h"
#include "host_link/MGC/CMessageSender.h"
#include "host_link/MGC/MgcText.h"
#include "serialisation/SERI/CBinaryBufferReader.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Reads the text into a new request of the half; when it reads, its written form must read into
// another request and write the same text.
template <class Half>
void readRequest(const std::string& text)
{
    Half request(nullptr);
    if (!MGC::readAttributes(request, text, request.getName())) {
        return;
    }
    const std::string written = MGC::writeAttributes(request);
    Half again(nullptr);
    const bool readBack = MGC::readAttributes(again, written, again.getName());
    const std::string rewritten = readBack ? MGC::writeAttributes(again) : std::string("(not read)");
    if (rewritten != written) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: %s: the gateway does not read back its own text\n"
                             "--- written:\n%s\n--- then:\n%s\n",
                     request.getName(), written.c_str(), rewritten.c_str());
        std::abort();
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
    readRequest<MGC::CMessageSender>(text);
    readRequest<MGC::CMessageReceiver>(text);
    return 0;
}
