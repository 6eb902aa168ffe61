#pragma once
// The log of the trace: binary trace records gathered in memory and written to the log file
// "logData.log" (in the working folder), which becomes "logData.bak" once it has grown to 64 KiB,
// so that the last records survive the process. Each start appends a sync record, and while
// records come in a tick record marks every five minutes. A snapshot decodes both files into
// log entries; a copy hands their bytes to the PC monitor. Thread: the trace controller's, for
// every operation and event; other threads reach it only through evTCSLogData and the trace
// controller. Owned by the trace controller.
#include "framework/statecharts/FwReactive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BTI {
class ITypedWriter;
}
namespace FSAI {
class IAbstractFactory;
class IWriter;
} // namespace FSAI
namespace TCSI {
class CLogEntry;
}

namespace TCS {

class CTraceLevelControl;
class CLogController_ROOT;
class CLogController_Working;
class CLogController_Idle;
class CLogController_Logging;

class CLogController : public FwReactive {
public:
    static constexpr const char* kLogFileName = "logData.log";
    static constexpr const char* kBackupFileName = "logData.bak";
    // The text of the record that marks each start of the log.
    static constexpr const char* kSyncMarker = "+-*lOgSyNc*-+";
    static constexpr const char* kTickText = "tick(5min)";
    // The buffer is written to the file once it holds this many bytes.
    static constexpr std::size_t kFlushSize = 1024;
    // A log file of this size is renamed to the backup after the next write.
    static constexpr std::int32_t kRotateSize = 65536;
    static constexpr std::int32_t kTickMs = 300000;
    static constexpr std::uint32_t kCopyBlockSize = 512;
    // The characters of one rendered value in a snapshot; longer texts are cut.
    static constexpr std::size_t kValueTextSize = 44;

    // The level control names the observables of decoded records; the file access is the
    // installed factory. A null thread, a null level control or no factory is a fatal error.
    CLogController(const CTraceLevelControl* levelControl, FwThread* thread);
    // Writes what the buffer still holds into the open log file and closes it. It uses neither
    // the factory nor any other manager, which may be gone by then.
    ~CLogController() override;

    // Appends the bytes of whole records to the buffer; writes the buffer from kFlushSize on.
    void appendData(const std::string& bytes);
    // Writes the buffer to the log file, then rotates.
    void flush();
    // Closes the log file; a file of kRotateSize bytes or more becomes the backup (the old
    // backup is deleted); then opens the log file again.
    void rotate();
    // Opens the log file for appending. A file that cannot be opened is traced as an error and
    // the log goes on without it: what the buffer holds at the next write is dropped.
    void openLogFile();
    // Appends the record "Assertion failed! (<path>:<line>)" of the thread and writes the buffer.
    void logAssertion(std::uint32_t threadId, const char* sourcePath, std::int32_t line);
    // Writes the buffer, then the bytes of the backup and of the log file (those that exist)
    // in blocks of at most kCopyBlockSize with writeBlock.
    void copyLogFiles(BTI::ITypedWriter& writer);
    // Writes the buffer, then appends one entry per record of the backup and the log file.
    void snapshot(std::vector<TCSI::CLogEntry>& entries);

    // Appends one entry per binary trace record of the bytes: a record cut off by the end is
    // added with what was read; a string holding the sync marker ends its record there.
    static void decodeRecords(const std::string& bytes, const CTraceLevelControl& levelControl,
                              std::vector<TCSI::CLogEntry>& entries);

    std::size_t getBufferedSize() const { return m_buffer.size(); }
    bool isLogging() const;

private:
    friend class CLogController_Working;
    friend class CLogController_Idle;
    friend class CLogController_Logging;

    void start();
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onLogging(std::int32_t eventId);
    void enterLogging();
    void exitLogging();
    void closeLogFile();
    // The whole file, or false when it cannot be opened.
    bool readFile(const char* name, std::string& bytes);

    std::string m_buffer;
    std::string m_tick;
    const CTraceLevelControl* m_levelControl;
    FSAI::IAbstractFactory* m_files;
    std::unique_ptr<FSAI::IWriter> m_logFile;
    // Set while the log file cannot be opened, so that the failure is traced once.
    bool m_fileFailed = false;
    std::unique_ptr<CLogController_ROOT> m_root;
    std::unique_ptr<CLogController_Working> m_working;
    std::unique_ptr<CLogController_Idle> m_idle;
    std::unique_ptr<CLogController_Logging> m_logging;
};

} // namespace TCS
