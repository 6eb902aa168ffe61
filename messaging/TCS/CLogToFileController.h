#pragma once
// Keeps the log-file lines that the log-file writers hand over, at most 6000 and the oldest
// dropped first, until a CMsgTCSWriteLogToFile asks for the lines of a file to be written into a
// text file; CMsgTCSEnableLogToFile switches the enabled flag, which the callers of the writers
// test. Thread: built, started, run and deleted on one framework thread (the trace controller's),
// which handles the lines and both messages; isEnabled from any thread. Owned by the trace
// controller.
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCS/CMsgTCSEnableLogToFile.h"
#include "messaging/TCS/CMsgTCSWriteLogToFile.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

class FwThread;

namespace TCS {

class CLogToFileController_ROOT;
class CLogToFileController_running;

class CLogToFileController : public FwReactive, public CMsgTCSWriteLogToFile::CMsgTCSWriteLogToFileReceiver {
public:
    // The most lines kept; a further one drops the oldest.
    static constexpr std::size_t kMaxPendingLines = 6000;

    // Receives the messages on the thread that runs the constructor, which should be the thread
    // given. Disabled, with no lines; lines arrive once startBehavior has run.
    explicit CLogToFileController(FwThread* thread);
    ~CLogToFileController() override;

    using FwReactive::getThread;

    bool isEnabled() const { return m_enabled.load(std::memory_order_relaxed); }
    // The lines waiting for a write command. On the controller's thread.
    std::size_t getPendingCount() const { return m_pending.size(); }

    // Writes the pending lines of the file name, or of every file name when it is empty.
    void onMsgTCSWriteLogToFile(CMsgTCSWriteLogToFile* message) override;

    // Sets the controller's enabled flag from CMsgTCSEnableLogToFile. Owned by the controller,
    // on its thread.
    class CLogFileEnabler : public CMsgTCSEnableLogToFile::CMsgTCSEnableLogToFileReceiver {
    public:
        explicit CLogFileEnabler(CLogToFileController& controller) : m_controller(controller) {}
        void onMsgTCSEnableLogToFile(CMsgTCSEnableLogToFile* message) override;

    private:
        CLogToFileController& m_controller;
    };

private:
    friend class CLogToFileController_running;

    struct Line {
        std::string fileName;
        std::string text;
    };

    std::int32_t onRunning(std::int32_t eventId);
    void storeLine(std::string fileName, std::string text);
    void writeLines(const std::string& folder, const std::string& fileName);
    void writeFile(const std::string& folder, const std::string& fileName);

    std::atomic<bool> m_enabled{false};
    // In arrival order.
    std::list<Line> m_pending;
    std::unique_ptr<CLogToFileController_ROOT> m_root;
    std::unique_ptr<CLogToFileController_running> m_running;
    std::unique_ptr<CLogFileEnabler> m_enabler;
};

} // namespace TCS
