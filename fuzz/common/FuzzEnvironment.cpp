#include "fuzz/common/FuzzEnvironment.h"

#include "app/registrations/ClassRegistrations.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "messaging/TCSI/CNullWriter.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/ITraceController.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/MachineRoot.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace kvdfuzz {

namespace {

// The last console lines, for the report of a finding that a trace explains (a fatal error of the
// machine traces its cause, then stops). Written under the console lock, read at the finding.
class RecentLines : public TCSI::CStdOutWriter::ISink {
public:
    void write(const char* data, std::size_t length) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_text.append(data, length);
        std::size_t end = 0;
        while ((end = m_text.find('\n')) != std::string::npos) {
            m_lines.push_back(m_text.substr(0, end));
            m_text.erase(0, end + 1);
            if (m_lines.size() > kKept) {
                m_lines.pop_front();
            }
        }
    }

    void print()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_lines.empty()) {
            return;
        }
        std::fprintf(stderr, "kvd-fuzz: the last %zu trace lines:\n", m_lines.size());
        for (const std::string& line : m_lines) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
        std::fflush(stderr);
    }

private:
    static constexpr std::size_t kKept = 400;

    std::mutex m_mutex;
    std::deque<std::string> m_lines;
    std::string m_text;
};

RecentLines* g_recentLines = nullptr;

// Records go nowhere (the monitor's writer is a null writer), unless KVD_FUZZ_TRACES is set in
// the environment: then they are console lines, for reading what a saved input does; or the
// target keeps the recent ones (keepRecentTraces). An assertion is a finding: the report names
// the check, and the abort lets the fuzzer (or the sanitizer of the regression run) show the stack
// and keep the input.
class FuzzTraceController : public TCSI::ITraceController {
public:
    FuzzTraceController() : m_console(std::getenv("KVD_FUZZ_TRACES") != nullptr) {}

    void setConsole() { m_console = true; }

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
        printRecentTraces();
        std::abort();
    }
    void waitForCompletion() override {}

private:
    static TCSI::CWriterHandle nullWriter() { return TCSI::CWriterHandle(new TCSI::CNullWriter); }

    std::atomic<bool> m_console;
};

FuzzTraceController& traceController()
{
    // Never deleted: framework threads may trace until the very end of the process.
    static FuzzTraceController* const controller = new FuzzTraceController;
    return *controller;
}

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
    TCSI::setTraceController(&traceController());
}

void keepRecentTraces()
{
    if (g_recentLines != nullptr || std::getenv("KVD_FUZZ_TRACES") != nullptr) {
        return;
    }
    g_recentLines = new RecentLines; // never deleted, like the controller
    TCSI::CStdOutWriter::setSink(g_recentLines);
    traceController().setConsole();
}

void printRecentTraces()
{
    std::fflush(stderr);
    if (g_recentLines != nullptr) {
        g_recentLines->print();
    }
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
        for (RegistrationGroup group :
             {RegistrationGroup::A, RegistrationGroup::B, RegistrationGroup::C, RegistrationGroup::D,
              RegistrationGroup::E, RegistrationGroup::F, RegistrationGroup::G}) {
            for (const APP::ClassRegistration& entry : APP::getRegistrationGroup(group)) {
                // A step builds a part of the running machine, which no reader needs.
                if (entry.kind != APP::RegistrationKind::eStep) {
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
    printRecentTraces();
    std::abort();
}

} // namespace kvdfuzz
