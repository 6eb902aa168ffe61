#include "messaging/TCS/CLogToFileController.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "messaging/TCS/TcsTrace.h"
#include "messaging/TCS/evTCSLogToFile.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace TCS {

// ROOT with the one leaf running.
class CLogToFileController_ROOT : public FWK::CRootState {};

class CLogToFileController_running : public FwLeafState {
public:
    CLogToFileController_running(CLogToFileController& owner, CLogToFileController_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
        root->setDefault(this);
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        if (std::int32_t result = m_owner.onRunning(eventId)) {
            return result;
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    CLogToFileController& m_owner;
};

namespace {

constexpr char kLineEnd[] = "\r\n";

void traceError(const char* what, const std::string& path)
{
    TCSI::CTraceObservable& trace = g_trace;
    trace.line(TCSI::kTraceError, what, path);
}

// The folder and the file name joined by one "/", every "\" made a "/". An empty folder leaves
// the name alone (see NOTE 1).
std::string logFilePath(const std::string& folder, const std::string& fileName)
{
    std::string path = folder;
    FSAI::normalizePath(path);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += fileName;
    FSAI::normalizePath(path);
    return path;
}

} // namespace

CLogToFileController::CLogToFileController(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CLogToFileController_ROOT>()),
      m_running(std::make_unique<CLogToFileController_running>(*this, m_root.get())),
      m_enabler(std::make_unique<CLogFileEnabler>(*this))
{
    setRootState(m_root.get());
}

CLogToFileController::~CLogToFileController()
{
    setRootState(nullptr);
}

void CLogToFileController::CLogFileEnabler::onMsgTCSEnableLogToFile(CMsgTCSEnableLogToFile* message)
{
    m_controller.m_enabled.store(message->getEnable(), std::memory_order_relaxed);
}

void CLogToFileController::onMsgTCSWriteLogToFile(CMsgTCSWriteLogToFile* message)
{
    writeLines(message->getFilePrefix(), message->getFileName());
}

std::int32_t CLogToFileController::onRunning(std::int32_t eventId)
{
    if (eventId != evTCSLogToFile::kId) {
        return 0;
    }
    auto* event = static_cast<evTCSLogToFile*>(getCurrentEvent());
    storeLine(event->getFileName(), std::move(event->getText()));
    return kConsumed;
}

void CLogToFileController::storeLine(std::string fileName, std::string text)
{
    m_pending.push_back({std::move(fileName), std::move(text)});
    while (m_pending.size() > kMaxPendingLines) {
        m_pending.pop_front();
    }
}

void CLogToFileController::writeLines(const std::string& folder, const std::string& fileName)
{
    if (!fileName.empty()) {
        writeFile(folder, fileName);
        return;
    }
    std::vector<std::string> names;
    for (const Line& line : m_pending) {
        if (std::find(names.begin(), names.end(), line.fileName) == names.end()) {
            names.push_back(line.fileName);
        }
    }
    for (const std::string& name : names) {
        writeFile(folder, name);
    }
}

void CLogToFileController::writeFile(const std::string& folder, const std::string& fileName)
{
    const std::string path = logFilePath(folder, fileName);
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IWriter> writer = factory != nullptr ? factory->createWriter(0, path, true) : nullptr;
    if (writer == nullptr || !writer->isOk()) {
        traceError("Failed to create LogFile: ", path);
        return;
    }
    for (const Line& line : m_pending) {
        if (line.fileName != fileName) {
            continue;
        }
        writer->write(line.text.data(), static_cast<std::uint32_t>(line.text.size()));
        writer->write(kLineEnd, sizeof(kLineEnd) - 1);
        if (!writer->isOk()) {
            traceError("Failed to write LogFile: ", path); // the lines stay pending (see NOTE 2)
            return;
        }
    }
    m_pending.remove_if([&](const Line& line) { return line.fileName == fileName; });
}

} // namespace TCS

// NOTE 1: with an empty folder a leading "/" would make a host-absolute path, which the file
// access refuses; the name alone is a file in the working folder.
//
// NOTE 2: the lines of a file leave the pending list only once all of them have reached the
// file. When a write fails (a full medium) every line of the file stays pending, so that a later
// write command, which empties the file first, writes them all again and none is lost.
