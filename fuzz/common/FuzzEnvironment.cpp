#include "fuzz/common/FuzzEnvironment.h"

#include "app/registrations/ClassRegistrations.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "messaging/TCSI/CNullWriter.h"
#include "messaging/TCSI/ITraceController.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/MachineRoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace kvdfuzz {

namespace {

// Records go nowhere (the monitor's writer is a null writer), unless KVD_FUZZ_TRACES is set in
// the environment: then they are console lines, for reading what a saved input does. An
// assertion is a finding: the report names the check, and the abort lets the fuzzer (or the
// sanitizer of the regression run) show the stack and keep the input.
class FuzzTraceController : public TCSI::ITraceController {
public:
    FuzzTraceController() : m_console(std::getenv("KVD_FUZZ_TRACES") != nullptr) {}

    void drain() override {}
    void logSnapshot(std::vector<TCSI::CLogEntry>&) override {}
    TCSI::CWriterHandle createLogToFileWriter(const char*) override { return nullWriter(); }
    TCSI::CWriterHandle createLogWriter() override { return nullWriter(); }
    TCSI::CWriterHandle createTraceWriter() override { return nullWriter(); }
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override
    {
        seconds = 0;
        milliseconds = 0;
    }
    bool isLogToFileEnabled() const override { return false; }
    bool isConnected() const override { return !m_console; }
    [[noreturn]] void onAssertionFailed(std::uint32_t threadId, const char* sourcePath, std::int32_t line) override
    {
        std::fprintf(stderr,
                     "kvd-fuzz: FINDING: outside input reached the assertion handler (%s:%d, thread %u); "
                     "aborting so that the input is kept\n",
                     sourcePath, static_cast<int>(line), static_cast<unsigned>(threadId));
        std::fflush(stderr);
        std::abort();
    }
    void waitForCompletion() override {}

private:
    static TCSI::CWriterHandle nullWriter() { return TCSI::CWriterHandle(new TCSI::CNullWriter); }

    bool m_console;
};

std::string g_machineRoot;

void removeMachineRoot()
{
    FSAI::IAbstractFactory::deleteInstance();
    platform::setMachineRoot("");
    std::error_code error;
    std::filesystem::remove_all(g_machineRoot, error);
}

} // namespace

void installEnvironment()
{
    static const bool installed = [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        installTraceController();
        return true;
    }();
    static_cast<void>(installed);
}

void installTraceController()
{
    // Never deleted: framework threads may trace until the very end of the process.
    static FuzzTraceController* const controller = new FuzzTraceController;
    TCSI::setTraceController(controller);
}

const std::string& installMachineRoot()
{
    static const bool installed = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kvd-fuzz: cannot make the machine root");
            std::abort();
        }
        g_machineRoot = pattern;
        for (const char* folder : {platform::kInternalDriveFolder, platform::kPcCardFolder,
                                   platform::kEmbroideryCardFolder, platform::kWorkFolder}) {
            std::filesystem::create_directories(std::filesystem::path(g_machineRoot) / folder);
        }
        platform::setMachineRoot(g_machineRoot);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        std::atexit(removeMachineRoot);
        return true;
    }();
    static_cast<void>(installed);
    return g_machineRoot;
}

void registerMachineClasses()
{
    static const bool registered = [] {
        using APP::RegistrationGroup;
        for (RegistrationGroup group : {RegistrationGroup::A, RegistrationGroup::B, RegistrationGroup::C,
                                        RegistrationGroup::D, RegistrationGroup::E, RegistrationGroup::F,
                                        RegistrationGroup::G}) {
            for (const APP::ClassRegistration& entry : APP::getRegistrationGroup(group)) {
                // A step builds a part of the running machine, which no reader needs.
                if (entry.kind != APP::RegistrationKind::eStep && entry.registerClass != APP::kNotBuilt) {
                    entry.registerClass();
                }
            }
        }
        return true;
    }();
    static_cast<void>(registered);
}

void writeInputFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(data, 1, size, file) == size;
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!written) {
        std::perror(("kvd-fuzz: cannot write " + path).c_str());
        std::abort();
    }
}

void reportFinding(const std::string& message, const std::string& written, const std::string& then)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: %s\n", message.c_str());
    for (const auto& [label, text] : {std::pair{"written", &written}, std::pair{"then", &then}}) {
        if (!text->empty()) {
            std::fprintf(stderr, "--- %s (%zu bytes):\n", label, text->size());
            std::fwrite(text->data(), 1, text->size(), stderr);
            std::fputc('\n', stderr);
        }
    }
    std::fflush(stderr);
    std::abort();
}

} // namespace kvdfuzz
