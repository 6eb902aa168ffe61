#pragma once
// Installs a firmware release from a memory-stick file into the stitch-regulator foot, as one
// foot command: it switches the foot from its application into its bootloader, reads the
// versions and the page size, reads the firmware file into pages, erases the chip, writes every
// page (set address, fill the page buffer, write the page), reads the whole program back word by
// word and compares, and starts the application. Each run ends in one report to its requester:
// done, failed, or timed out after the third attempt (the runner executes the whole download
// again after the first two time-outs). Every step is a command on the second runner with this
// object as requester. It also owns the firmware update table, loaded at the read-configuration
// step, and answers whether the attached foot needs an update.
// States: working (downloadIdle: idle, wrongResult, timeout, readingFailed, tm1, tm2, tm3;
// downloadRunning: preparingDownload, downloadingFirmware, verifying, startingApplication) and
// terminationPrepared, where every late answer of a step is dropped.
// Thread: the stitch regulator's; build it there. Owned by the main statechart; one object,
// reused for every download.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwGuardedObject.h"
#include "framework/statecharts/FwReactive.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IZRLFootCB.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ASL {

class CAslConfigurations;
class CCommand;
class CCommandRunner;
class CFillBuffer;
class CGetMode;
class CGetPageSize;
class CGetVersion;
class CPage;
class CPageWrite;
class CReadProgrammMemory;
class CSetAddress;
class CStartApplication;
class CStartBootloaderMode;
class CUpdateTable;
class CZrlVersions;

class CDownload : public FwReactive, public CZrlCommand, public IZRLFootCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum class State {
        // downloadIdle
        idle,
        wrongResult,
        timeout,
        readingFailed,
        tm1,
        tm2,
        tm3,
        // preparingDownload
        gettingMode,
        startingBootloaderMode,
        gettingBootloaderVersion,
        gettingApplicationVersion,
        gettingHardwareVersion,
        gettingPageSize,
        erasingChip,
        tm,
        // downloadingFirmware
        settingAddress,
        downloadingFirmware_tm2,
        fillingBuffer,
        tm4,
        downloadingFirmware_tm3,
        writingPage,
        tm5,
        downloadingFirmware_tm1,
        // verifying
        settingStartAddress,
        readingProgrammMemory,
        startingApplication,
        terminationPrepared,
    };
    static constexpr std::uint32_t kMaxModeRequests = 5;
    // The framework time-out of downloadingFirmware_tm1.
    static constexpr std::int32_t kNextPageTimeoutId = 1;
    static constexpr std::uint32_t kModeWaitMs = 1200; // tm: after the chip erase
    static constexpr std::uint32_t kFillWaitMs = 160;  // downloadingFirmware_tm2: after a set address
    static constexpr std::uint32_t kShortWaitMs = 10;  // every other waiting state
    static constexpr const char* kCheckStickText =
        "Please check if USB-stick is connected and if update software is on USB-stick.";

    // A null thread or a null version store is a fatal error. Reader and writer are reset and
    // freed when a run fails; the object never reads or writes itself.
    CDownload(CZRLReader* reader, CZRLWriter* writer, CZrlVersions* versions, FwThread* thread);
    // Deletes the pages and the table's releases, then the table.
    ~CDownload() override;

    // Bound once by the main statechart, not owned; each command must be set before the first
    // execute. The configuration and the version store are kept without being used.
    void setCommandRunner(CCommandRunner* runner) { m_runner = runner; }
    void setChipErase(CCommand* command) { m_chipErase = command; }
    void setFillBuffer(CFillBuffer* command) { m_fillBuffer = command; }
    void setModeRequest(CGetMode* request) { m_mode = request; }
    void setPageSizeRequest(CGetPageSize* request) { m_pageSize = request; }
    void setVersionRequest(CGetVersion* request) { m_version = request; }
    void setPageWrite(CPageWrite* command) { m_pageWrite = command; }
    void setReadProgrammMemory(CReadProgrammMemory* command) { m_readMemory = command; }
    void setSetAddress(CSetAddress* command) { m_setAddress = command; }
    void setStartApplication(CStartApplication* command) { m_startApplication = command; }
    void setStartBootloaderMode(CStartBootloaderMode* command) { m_startBootloader = command; }
    void setConfiguration(CAslConfigurations* configuration) { m_configuration = configuration; }
    void setVersions(CZrlVersions* versions) { m_versions = versions; }

    // Settles in idle; a failed start is reported on the token.
    bool startBehavior(const SYMI::CConfirmationTokenPtr& token);
    using FwReactive::startBehavior;
    // The step completes when the posted event is freed.
    void prepareTerminate(const SYMI::CConfirmationTokenPtr& token);

    // Loads the update table through the persistence manager, synchronously; without a manager
    // the table stays as it is.
    void loadUpdateTable();
    // Whether the table holds a newer application for the attached foot (it then names the file).
    bool isUpdateNecessary();
    CUpdateTable& getUpdateTable() { return *m_updateTable; }

    // Foot command: stores requester and executor and asks for the bootloader version; its answer
    // starts the download.
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;

    // Reads the file that the update table names into the pages, in place of any: true when the
    // file ends with its end record after at least one data record and every page fits the fill
    // and verification steps; otherwise an Error trace, no page and false. The name must be a
    // plain file name (no folder, drive or archive member); it is looked for as the file access
    // finds files, always below the machine root.
    bool readFirmware();
    const std::vector<std::unique_ptr<CPage>>& getPages() const { return m_pages; }
    // The reading of readFirmware into the given pages: the pages of the named file, or false with
    // an Error trace naming it and no page. Any thread that may use the file access.
    static bool readFirmwareFile(const std::string& name, std::vector<std::unique_ptr<CPage>>& pages);

    // IZRLFootCB of its steps: each becomes an event on its own queue.
    void onCommandDone() override;
    void onCommandFailed() override;
    void onCommandTimeout() override;
    void onModeIs(char mode) override;
    // Sets the class-wide page size, then counts as done.
    void onPageSizeIs(std::uint8_t words) override;
    // Traces and reports to its own requester, then finishes.
    void onDownloadIsNecessary() override;

    // The message timer of the waiting states.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The active leaf; idle also before the start.
    State getState() const;

private:
    // The ends of a run: each reports to the requester and finishes.
    void downloadFailed();
    void downloadDone();
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    // The leaves whose next state depends on a step with effects: the step runs once, on the
    // event, and the rows test its outcome (isDecided).
    std::int32_t onPageSizeEvent(std::int32_t eventId);
    std::int32_t onPageWrittenEvent(std::int32_t eventId);
    std::int32_t onMemoryReadEvent(std::int32_t eventId);
    bool isDecided() const { return m_decided; }
    bool isNewPage() const { return m_newPage; }
    bool isModeA() const;
    bool isNextPageTimeout() const;

    // Entries and exits of the states.
    void enterDownloadIdle();
    void enterWrongResult();
    void enterTimeout();
    void enterReadingFailed();
    // Entered only by default: the mode requests from 0, the first one.
    void enterPreparingDownload();
    void enterDownloadingFirmware();
    void enterVerifying();
    void enterStartingApplication();
    void enterGettingMode();
    void enterStartingBootloaderMode();
    void enterGettingBootloaderVersion();
    void enterGettingApplicationVersion();
    void enterGettingHardwareVersion();
    void enterGettingPageSize();
    void enterErasingChip();
    void enterModeWait() { startTimer(kModeWaitMs); }
    void enterFillWait() { startTimer(kFillWaitMs); }
    void enterShortWait() { startTimer(kShortWaitMs); }
    void enterNextPageWait();
    void exitNextPageWait();

    // Actions of the transitions.
    void startBootloaderMode();
    void sendBootloaderVersion();
    void sendApplicationVersion();
    void sendHardwareVersion();
    void sendPageSize();
    void eraseChip();
    void showCheckStick();
    void startDownloadingFirmware();
    void sendFillBuffer();
    void sendPageWrite();
    void sendPageAddress();
    void startVerifying();
    void sendReadMemory();
    void sendStartApplication();
    void finishDownload();
    void traceTerminateWhileRunning();

    void startTimer(std::uint32_t ms);
    void run(CZrlCommand* command);
    void sendGetVersion(char letter);
    void requestMode();
    void sendSetAddress(std::uint32_t wordAddress);
    void clearPages();
    bool nextPage();
    void startVerification();
    bool advanceVerification();
    void retryFillBuffer();
    void retryVerification();
    void showMessage(const std::string& text);
    const CPage& currentPage() const;
    void post(FwEvent* event);

    // Held while the fill-buffer retry is decided.
    FwGuardedObject m_lock;
    std::size_t m_currentPage = 0;
    bool m_newPage = false;
    bool m_timerElapsed = false;
    std::uint32_t m_retryCount = 0;
    std::uint32_t m_verifyOffset = 0;
    bool m_decided = false;
    CCommand* m_chipErase = nullptr;
    CCommandRunner* m_runner = nullptr;
    CFillBuffer* m_fillBuffer = nullptr;
    CGetMode* m_mode = nullptr;
    CGetPageSize* m_pageSize = nullptr;
    CGetVersion* m_version = nullptr;
    std::vector<std::unique_ptr<CPage>> m_pages;
    CPageWrite* m_pageWrite = nullptr;
    CReadProgrammMemory* m_readMemory = nullptr;
    CSetAddress* m_setAddress = nullptr;
    CStartApplication* m_startApplication = nullptr;
    CStartBootloaderMode* m_startBootloader = nullptr;
    std::unique_ptr<CUpdateTable> m_updateTable;
    CAslConfigurations* m_configuration = nullptr;
    CZrlVersions* m_versions = nullptr;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace ASL
