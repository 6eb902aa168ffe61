// Fuzz target: every message class the machine registers with the message factory, sent by the PC
// on port 6 of the link (the message gateway's sending half, "<Message TYPE="CMsg...">" around the
// message's attributes) into the whole machine running in this process. The input chooses the
// class, the number or text field and its extreme value (see SweepInput in FuzzSweep.h), or gives
// a text of its own. After each message machine time moves on and the machine must still be well:
// every thread answers, no fatal error, still in Sewing (FuzzMachine.h). The seed "sweep-all"
// sweeps every class, field and value.
#include "framework/OSSI/CountingAllocator.h"
#include "framework/statecharts/FwThread.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzMachine.h"
#include "fuzz/common/FuzzModel.h"
#include "fuzz/common/FuzzSweep.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/MGC/CMessageSender.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Machine time after each message: long enough for the message's work and the timers it starts to
// come round once.
constexpr unsigned kTicksAfterMessage = 5;

// Classes left out of the sweep, and why: a message of these changes the run mode, or raises an
// exception, by design; the check that the machine stays in Sewing does not hold for them.
const std::vector<std::string> kLeftOut = {
    "CMsgMACChangeSystemMode",                    // changes the run mode
    "CMsgMACChangeToPreviousSystemMode",          // changes the run mode
    "CMsgMACUnlockAndChangeToPreviousSystemMode", // changes the run mode
    "CMsgMACPrepareModeChange",                   // starts a change of the run mode
    "CMsgEXMThrowException",                      // raises an exception, which may stop the machine
};

FwThread* g_thread = nullptr;
MGC::CMessageSender* g_sender = nullptr;
SPDS::CInProcessPort* g_port = nullptr;

// The registered message classes the sweep covers, in registration order.
const std::vector<std::string>& sweptClasses()
{
    static const std::vector<std::string> names = kvdfuzz::registeredClasses(true, kLeftOut);
    return names;
}

// Sends the text as the PC does on port 6 and checks the machine afterwards.
void deliver(const std::string& text, const std::string& description)
{
    if (text.size() > MGC::kMaxTextLength) {
        return;
    }
    if (std::getenv("KVD_FUZZ_TRACES") != nullptr) {
        std::fprintf(stderr, "kvd-fuzz: delivering %s\n", description.c_str());
    }
    std::string message;
    message += static_cast<char>(text.size() & 0xFF);
    message += static_cast<char>(text.size() >> 8);
    message += text;
    g_port->pushReceived(message);
    kvdfuzz::drain(g_thread);
    g_port->takeSentMessages();
    kvdfuzz::checkMachine(description, kTicksAfterMessage);
}

// The request's form, when the machine would write it.
bool formOf(kvdfuzz::CGatewaySendRequest& request, kvdfuzz::SweepForm& form)
{
    if (request.message == nullptr || !kvdfuzz::isWritable(request)) {
        return false;
    }
    form = kvdfuzz::writeSweepForm(request, kvdfuzz::SweepDialect::kGateway);
    return true;
}

bool readRequest(const std::string& body, kvdfuzz::CGatewaySendRequest& request)
{
    return MGC::readAttributes(request, body, "fuzz") && request.message != nullptr &&
           !kvdfuzz::isListed(request.message->getName(), kLeftOut);
}

void sweep(kvdfuzz::CGatewaySendRequest& request)
{
    kvdfuzz::SweepForm form;
    if (!formOf(request, form)) {
        return;
    }
    const std::string name = request.message->getName();
    kvdfuzz::sweepFields(form, name, deliver);
}

void sweepAll()
{
    std::size_t fields = 0;
    for (const std::string& name : sweptClasses()) {
        kvdfuzz::CGatewaySendRequest request;
        request.message = kvdfuzz::sampleMessage(name);
        kvdfuzz::SweepForm form;
        if (formOf(request, form)) {
            fields += form.fields.size();
            sweep(request);
        } else {
            std::fprintf(stderr, "kvd-fuzz: %s has no text form to sweep\n", name.c_str());
        }
    }
    std::fprintf(stderr, "kvd-fuzz: swept %zu message classes, %zu fields; the machine's heap holds %u bytes\n",
                 sweptClasses().size(), fields, OSSI::getAllocatedBytes());
}

void oneField(const kvdfuzz::SweepInput& input)
{
    kvdfuzz::CGatewaySendRequest request;
    if (input.body.empty()) {
        request.message = kvdfuzz::sampleMessage(sweptClasses()[input.classIndex % sweptClasses().size()]);
    } else if (!readRequest(input.body, request)) {
        return;
    }
    kvdfuzz::SweepForm form;
    if (!formOf(request, form) || form.fields.empty()) {
        return;
    }
    const std::size_t field = input.field % form.fields.size();
    const std::vector<std::string>& values = kvdfuzz::extremeValues(form.fields[field].kind);
    const std::string& value = values[input.value % values.size()];
    const std::string name = request.message->getName();
    deliver(kvdfuzz::withValue(form, field, value), name + "." + form.fields[field].name + "=" + value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::startMachine();
    g_thread = kvdfuzz::makeMachineThread("FuzzGateway");
    bool started = false;
    kvdfuzz::runOn(g_thread, [&] {
        g_sender = new MGC::CMessageSender(g_thread);
        g_sender->openPort(kvdfuzz::inProcessLink());
        started = g_sender->startBehavior();
    });
    g_port = kvdfuzz::inProcessLink().findPort(MGC::CMessageSender::kPortType);
    if (!started || g_port == nullptr) {
        std::fprintf(stderr, "kvd-fuzz: the gateway's sending half does not start\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const kvdfuzz::MachineInput counted;
    const kvdfuzz::SweepInput input = kvdfuzz::readSweepInput(data, size);
    switch (input.kind) {
    case kvdfuzz::SweepInput::Kind::kAll:
        sweepAll();
        break;
    case kvdfuzz::SweepInput::Kind::kEveryField: {
        kvdfuzz::CGatewaySendRequest request;
        if (readRequest(input.body, request)) {
            sweep(request);
        }
        break;
    }
    case kvdfuzz::SweepInput::Kind::kOneField:
        oneField(input);
        break;
    case kvdfuzz::SweepInput::Kind::kAsIs: {
        kvdfuzz::CGatewaySendRequest request;
        if (MGC::readAttributes(request, input.body, "fuzz") && request.message != nullptr &&
            kvdfuzz::isListed(request.message->getName(), kLeftOut)) {
            break;
        }
        deliver(input.body, "the input as it is");
        break;
    }
    }
    return 0;
}
