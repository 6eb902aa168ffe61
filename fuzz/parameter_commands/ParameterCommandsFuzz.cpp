// Fuzz target: the parameter controller's command handling on the PC link (CParameterController),
// on its framework thread with the in-process link playing the PC. The input is one command
// message that the PC sends on port 1: 32-bit little-endian code, id and value. After it is
// handled, a changed value is announced for parameters of every value type (and one without a
// value), so that subscriptions the input made send their value messages; each message must hold
// exactly one string "4 <id> ...". The subscriptions end after each input.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "parameters/PAC/CParameterController.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

FwThread* g_thread = nullptr;
SPDS::CInProcessProtokollMGR* g_link = nullptr;
PAC::CParameterController* g_controller = nullptr;
SPDS::CInProcessPort* g_port = nullptr;

// A changed value of every kind: long, float, boolean, string, vector, and a string without a
// value; ids 0 and 615 at the ends of the range.
void announceValues()
{
    using PARI::CVariant;
    struct Value {
        std::uint16_t id;
        CVariant* value;
    };
    const Value values[] = {
        {59, new CVariant(std::int32_t{1200})},
        {113, new CVariant(2.5f)},
        {136, new CVariant(true)},
        {169, new CVariant("text")},
        {379, new CVariant(std::vector<std::int32_t>{1, 2})},
        {169, new CVariant()},
        {615, new CVariant(std::int32_t{-1})},
        {0, new CVariant(std::int32_t{0})},
    };
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
    for (const Value& value : values) {
        sender.send(
            PARI::ParameterConstPtr(PARI::ParameterPtr(new PARI::CParameter(value.id, PARI::VariantPtr(value.value)))));
    }
}

void finding(const char* what, const std::string& message)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: %s (%zu bytes)\n", what, message.size());
    std::abort();
}

// Each value message holds one string (16-bit length, then the text) that starts with "4 ".
void checkSentMessages()
{
    for (const std::string& message : g_port->takeSentMessages()) {
        if (message.size() < 2) {
            finding("a value message without its string", message);
        }
        const std::size_t length =
            static_cast<unsigned char>(message[0]) | (static_cast<unsigned char>(message[1]) << 8);
        if (length != message.size() - 2 || message.compare(2, 2, "4 ") != 0) {
            finding("a value message that is not one value text", message);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::registerMachineClasses();
    kvdfuzz::startFramework();
    g_link = new SPDS::CInProcessProtokollMGR;
    g_thread = kvdfuzz::makeWorkingThread("PAC");
    bool started = false;
    kvdfuzz::runOn(g_thread, [&] {
        MSGI::IMsgChannel::releaseHeldMessages();
        g_controller = new PAC::CParameterController(g_thread);
        g_controller->openPort(*g_link);
        started = g_controller->startBehavior();
    });
    g_port = g_link->findPort(PAC::CParameterController::kPortType);
    if (!started || g_port == nullptr) {
        std::fprintf(stderr, "kvd-fuzz: the parameter controller does not start\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_port->pushReceived(std::string(reinterpret_cast<const char*>(data), size));
    kvdfuzz::drain(g_thread);
    kvdfuzz::runOn(g_thread, [] { announceValues(); });
    kvdfuzz::settle(g_thread);
    checkSentMessages();
    kvdfuzz::runOn(g_thread, [] { g_controller->registerAllParameters(false); });
    return 0;
}
