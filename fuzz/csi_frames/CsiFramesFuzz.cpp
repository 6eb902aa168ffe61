// Fuzz target: the command-script interpreter on the PC link (CCommandScriptInterpreter), on its
// framework thread with the in-process link playing the PC. The input is one stream that the PC
// sends on port 2: the frame reader looks for "<CSI_Command>", reads the length field and the
// script, checks the end tag, then the script is loaded and run with every command class of the
// machine registered and answered on the port. An input whose first byte is 22 is instead a
// message to the variable port 22 (its text in the typed string form), sent while a script runs.
// Machine time moves by one second per input; a script still running then is aborted by a lost
// connection, as the link does, and must end. The internal drive holds script files for scripts to
// pull in: "included" in each of the three file forms, and "recursive.xml", which pulls in itself.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CSI/CCommandScriptInterpreter.h"
#include "commands/CSI/CScriptVariableHandler.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A script that waits until it is aborted (machine time does not move while the variable request
// is handled).
constexpr char kWaitingScript[] = "<OBJECT><CCmdComposite><Commands><Element TYPE=\"CCmdWait\">"
                                  "<TimeoutMs>100000000</TimeoutMs></Element></Commands></CCmdComposite></OBJECT>";

constexpr std::uint8_t kVariablePortMode = 22;

FwThread* g_thread = nullptr;
SPDS::CInProcessProtokollMGR* g_link = nullptr;
CSI::CCommandScriptInterpreter* g_interpreter = nullptr;
SPDS::CInProcessPort* g_scripts = nullptr;
SPDS::CInProcessPort* g_variables = nullptr;

// The stream of one frame holding the script, as the PC sends it.
std::string frameOf(const std::string& script)
{
    char length[16];
    std::snprintf(length, sizeof length, "%10zu", script.size());
    return std::string(CSI::CCommandScriptInterpreter::kCommandStartTag) + length + script +
           CSI::CCommandScriptInterpreter::kCommandEndTag;
}

// A short script in the three file forms and one that pulls in itself, on the internal drive.
void writeScriptFiles()
{
    const std::string included =
        "<root>\r\n<CCmdComposite ID=\"0\">\r\n<Commands>\r\n<Element v=\"CCmdWait\">\r\n"
        "<TimeoutMs>5 </TimeoutMs>\r\n</Element>\r\n</Commands>\r\n</CCmdComposite>\r\n</root>\r\n";
    CMDI::CCmdComposite script;
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(included.data(), static_cast<std::int32_t>(included.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(script);
    const std::filesystem::path drive = std::filesystem::path(kvdfuzz::installMachineRoot()) / "V";
    const struct {
        std::int32_t format;
        const char* name;
    } forms[] = {{SERI::kFormatXmlenv, "included.xml"},
                 {SERI::kFormatNameValue, "included.txt"},
                 {SERI::kFormatBinary, "included.bin"}};
    for (const auto& form : forms) {
        std::string bytes;
        {
            SERI::CTextFileOutput::WriterPtr writer;
            if (form.format == SERI::kFormatBinary) {
                writer = new SERI::CBinaryBufferWriter(bytes);
            } else {
                writer = new SERI::CStringBufferWriter(bytes);
            }
            SERI::CTextFileOutput output(writer, form.format);
            output.streamComplexType(script);
        }
        std::ofstream(drive / form.name, std::ios::binary) << bytes;
    }
    std::ofstream(drive / "recursive.xml", std::ios::binary)
        << "<root>\r\n<CCmdComposite ID=\"0\">\r\n<Commands>\r\n<Element v=\"CCmdFromFile\">\r\n"
           "<FileName>V:\\recursive.xml</FileName>\r\n</Element>\r\n</Commands>\r\n</CCmdComposite>\r\n</root>\r\n";
}

bool scriptRuns()
{
    bool runs = false;
    kvdfuzz::runOn(g_thread, [&] { runs = g_interpreter->getExecuter() != nullptr; });
    return runs;
}

// Moves time on, aborts a script that still runs, and waits until the interpreter has come to rest
// with no script running.
void endScript()
{
    kvdfuzz::drain(g_thread);
    kvdfuzz::tick(100);
    kvdfuzz::drain(g_thread);
    if (scriptRuns()) {
        g_scripts->failConnection();
    }
    kvdfuzz::settle(g_thread);
    if (scriptRuns()) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: the running script does not end when the connection is lost\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    kvdfuzz::startFramework();
    writeScriptFiles();
    g_link = new SPDS::CInProcessProtokollMGR;
    g_thread = kvdfuzz::makeWorkingThread("CSI");
    bool started = false;
    kvdfuzz::runOn(g_thread, [&] {
        g_interpreter = new CSI::CCommandScriptInterpreter(g_thread);
        started = g_interpreter->openPorts(*g_link) && g_interpreter->startBehavior() &&
                  g_interpreter->getVariableHandler().startBehavior();
    });
    g_scripts = g_link->findPort(CSI::CCommandScriptInterpreter::kPortNumber);
    g_variables = g_link->findPort(CSI::CCommandScriptInterpreter::CScriptVariableHandler::kPortNumber);
    if (!started || g_scripts == nullptr || g_variables == nullptr) {
        std::fprintf(stderr, "kvd-fuzz: the interpreter does not start\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size != 0 && data[0] == kVariablePortMode) {
        g_scripts->pushReceived(frameOf(kWaitingScript));
        kvdfuzz::drain(g_thread);
        g_variables->pushReceived(bytes.substr(1));
        kvdfuzz::drain(g_thread);
    } else {
        g_scripts->pushReceived(bytes);
    }
    endScript();
    g_scripts->takeSentMessages();
    g_variables->takeSentMessages();
    return 0;
}
