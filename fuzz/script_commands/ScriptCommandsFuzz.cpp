// Fuzz target: every script command class the machine registers with the command factory, sent by
// the PC as a script on port 2 and run by the command-script interpreter inside the whole machine
// running in this process. The input chooses the class, the number or text attribute (scripts
// hold many numbers as quoted text) and its extreme value (see SweepInput in FuzzSweep.h), or
// gives a script of its own. Each script gets machine time to run; one still running then is
// aborted by a lost connection, as the link does, and the machine must still be well: every thread
// answers, no fatal error, still in Sewing (FuzzMachine.h). The seed "sweep-all" sweeps every
// class, attribute and value.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CSI/CCommandScriptInterpreter.h"
#include "commands/CSI/CScriptVariableHandler.h"
#include "framework/OSSI/CountingAllocator.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzMachine.h"
#include "fuzz/common/FuzzSweep.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Machine time a script gets before it is aborted.
constexpr unsigned kTicksPerScript = 10;
constexpr unsigned kTicksAfterScript = 1;

constexpr char kScriptStart[] = "<root>\r\n";
constexpr char kScriptEnd[] = "</root>\r\n";

// Classes left out of the sweep, and why: these change the run mode by design; the check that the
// machine stays in Sewing does not hold for them.
const std::vector<std::string> kLeftOut = {
    "CCmdMACChangeSystemMode",                    // changes the run mode
    "CCmdMACChangeToPreviousSystemMode",          // changes the run mode
    "CCmdMACUnlockAndChangeToPreviousSystemMode", // changes the run mode
    "CCmdMACPrepareModeChange",                   // starts a change of the run mode
};

FwThread* g_thread = nullptr;
CSI::CCommandScriptInterpreter* g_interpreter = nullptr;
SPDS::CInProcessPort* g_scripts = nullptr;

// The registered command classes the sweep covers, in registration order.
const std::vector<std::string>& sweptClasses()
{
    static const std::vector<std::string> names = kvdfuzz::registeredClasses(false, kLeftOut);
    return names;
}

// Whether a command of the script is one the sweep leaves out; its name when it is.
bool holdsLeftOut(const std::string& text)
{
    for (const std::string& name : kLeftOut) {
        if (text.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The stream of one frame holding the script, as the PC sends it.
std::string frameOf(const std::string& script)
{
    char length[16];
    std::snprintf(length, sizeof length, "%10zu", script.size());
    return std::string(CSI::CCommandScriptInterpreter::kCommandStartTag) + length + script +
           CSI::CCommandScriptInterpreter::kCommandEndTag;
}

bool scriptRuns()
{
    bool runs = false;
    kvdfuzz::runOn(g_thread, [&] { runs = g_interpreter->getExecuter() != nullptr; });
    return runs;
}

// Runs the script as the PC sends it, aborts it when it still runs after its time, and checks the
// machine afterwards.
void deliver(const std::string& text, const std::string& description)
{
    if (std::getenv("KVD_FUZZ_TRACES") != nullptr) {
        std::fprintf(stderr, "kvd-fuzz: running %s\n", description.c_str());
    }
    g_scripts->pushReceived(frameOf(text));
    kvdfuzz::drain(g_thread);
    kvdfuzz::tick(kTicksPerScript);
    kvdfuzz::drain(g_thread);
    if (scriptRuns()) {
        g_scripts->failConnection();
    }
    kvdfuzz::settle(g_thread);
    if (scriptRuns()) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: %s does not end when the connection is lost\n", description.c_str());
        std::abort();
    }
    g_scripts->takeSentMessages();
    kvdfuzz::checkMachine(description, kTicksAfterScript);
}

// The script's form, its commands' attributes as the fields; the script text is the form's text
// inside the root element.
kvdfuzz::SweepForm formOf(CMDI::CCmdComposite& script)
{
    return kvdfuzz::writeSweepForm(script, kvdfuzz::SweepDialect::kScript);
}

std::string scriptText(const std::string& composite)
{
    return kScriptStart + composite + kScriptEnd;
}

void sweep(CMDI::CCmdComposite& script, const std::string& what)
{
    const kvdfuzz::SweepForm form = formOf(script);
    kvdfuzz::sweepFields(form, what, [](const std::string& text, const std::string& description) {
        deliver(scriptText(text), description);
    });
}

std::unique_ptr<CMDI::CCmdComposite> defaultScript(const std::string& name)
{
    auto script = std::make_unique<CMDI::CCmdComposite>();
    if (std::unique_ptr<CMDI::ICmd> command = CMDI::ICmdFactory::getInstance()->createCmd(name.c_str())) {
        script->addCommand(command.release());
    }
    return script;
}

// The script of the body, read as the interpreter reads a script file; null when it does not read
// or holds a command the sweep leaves out.
std::unique_ptr<CMDI::CCmdComposite> readScript(const std::string& body)
{
    if (holdsLeftOut(body)) {
        return nullptr;
    }
    auto script = std::make_unique<CMDI::CCmdComposite>();
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(body.data(), static_cast<std::int32_t>(body.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(*script);
    if (input.getStatus() != SERI::kStreamGood) {
        return nullptr;
    }
    return script;
}

void sweepAll()
{
    std::size_t fields = 0;
    for (const std::string& name : sweptClasses()) {
        std::unique_ptr<CMDI::CCmdComposite> script = defaultScript(name);
        fields += formOf(*script).fields.size();
        sweep(*script, name);
    }
    std::fprintf(stderr, "kvd-fuzz: swept %zu command classes, %zu attributes; the machine's heap holds %u bytes\n",
                 sweptClasses().size(), fields, OSSI::getAllocatedBytes());
}

void oneField(const kvdfuzz::SweepInput& input)
{
    std::unique_ptr<CMDI::CCmdComposite> script =
        input.body.empty() ? defaultScript(sweptClasses()[input.classIndex % sweptClasses().size()])
                           : readScript(input.body);
    if (script == nullptr) {
        return;
    }
    const kvdfuzz::SweepForm form = formOf(*script);
    if (form.fields.empty()) {
        return;
    }
    const std::size_t field = input.field % form.fields.size();
    const std::vector<std::string>& values = kvdfuzz::extremeValues(form.fields[field].kind);
    const std::string& value = values[input.value % values.size()];
    deliver(scriptText(kvdfuzz::withValue(form, field, value)), form.fields[field].name + "=" + value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::startMachine();
    g_thread = kvdfuzz::makeMachineThread("FuzzCSI");
    bool started = false;
    kvdfuzz::runOn(g_thread, [&] {
        g_interpreter = new CSI::CCommandScriptInterpreter(g_thread);
        started = g_interpreter->openPorts(kvdfuzz::inProcessLink()) && g_interpreter->startBehavior() &&
                  g_interpreter->getVariableHandler().startBehavior();
    });
    g_scripts = kvdfuzz::inProcessLink().findPort(CSI::CCommandScriptInterpreter::kPortNumber);
    if (!started || g_scripts == nullptr) {
        std::fprintf(stderr, "kvd-fuzz: the script interpreter does not start\n");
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
    case kvdfuzz::SweepInput::Kind::kEveryField:
        if (std::unique_ptr<CMDI::CCmdComposite> script = readScript(input.body)) {
            sweep(*script, "the script");
        }
        break;
    case kvdfuzz::SweepInput::Kind::kOneField:
        oneField(input);
        break;
    case kvdfuzz::SweepInput::Kind::kAsIs:
        if (!holdsLeftOut(input.body)) {
            deliver(input.body, "the input as it is");
        }
        break;
    }
    return 0;
}
