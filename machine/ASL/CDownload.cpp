/*
 * Runs the firmware update of the foot as a chain of small commands, each queued on the runner
 * with this object as requester. Their answers come back through the callbacks, which only post
 * events; the transition table then picks the next command from the active leaf. A run switches
 * the foot to its bootloader, reads the file into pages, erases the chip, writes page after page,
 * reads everything back and starts the application. The current page index, the retry count and
 * the page pointers held by the commands are shared by these phases, so their resets must stay
 * where they are.
 */
#include "machine/ASL/CDownload.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CCommand.h"
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CFillBuffer.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetPageSize.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CPage.h"
#include "machine/ASL/CPageWrite.h"
#include "machine/ASL/CReadProgrammMemory.h"
#include "machine/ASL/CSetAddress.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CStartBootloaderMode.h"
#include "machine/ASL/CUpdateTable.h"
#include "machine/ASL/CZRLWriter.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <utility>

namespace ASL {

namespace {

constexpr std::uint32_t kRetriesAllowed = 2; // fill-buffer retries, verification restarts
constexpr const char* kReadFailedText = "ZRL-foot update software file could not be read. Filename:";

void downloadInfo(const std::string& text)
{
    g_trace.line(TCSI::kTraceInfo, text);
}

void downloadError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text);
}

// A file name without folder, drive or archive member (see NOTE 2).
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/|:") == std::string::npos;
}

} // namespace

// ROOT > working (default), terminationPrepared; working > downloadIdle (default), downloadRunning;
// downloadIdle > idle (default), wrongResult, timeout, readingFailed, tm1, tm2, tm3;
// downloadRunning > preparingDownload (default), downloadingFirmware, verifying,
// startingApplication; preparingDownload > gettingMode (default), startingBootloaderMode,
// gettingBootloaderVersion, gettingApplicationVersion, gettingHardwareVersion, gettingPageSize,
// erasingChip, tm; downloadingFirmware > settingAddress (default), downloadingFirmware_tm2,
// fillingBuffer, tm4, downloadingFirmware_tm3, writingPage, tm5, downloadingFirmware_tm1;
// verifying > settingStartAddress (default), readingProgrammMemory. The waiting states (tm...)
// start the message timer on entry and leave on its elapse; downloadingFirmware_tm1 leaves on a
// framework time-out instead.
class CDownload::CStatechart {
public:
    using Dl = CDownload;
    using Leaf = FWK::CLeaf<Dl>;
    using Composite = FWK::COrState<Dl>;

    // Most leaves send their events straight to onEvent. Three have a handler of their own,
    // gettingPageSize, tm5 and readingProgrammMemory, because there a result must be worked out
    // before the guards of the table are asked.
    explicit CStatechart(Dl* owner)
        : working(owner, &root, {}), terminationPrepared(owner, &root, &root, {}),
          downloadIdle(owner, &working, {nullptr, &Dl::enterDownloadIdle}), downloadRunning(owner, &working, {}),
          idle(owner, &downloadIdle, &root, {&Dl::onEvent}),
          wrongResult(owner, &downloadIdle, &root, {&Dl::onEvent, &Dl::enterWrongResult}),
          timeout(owner, &downloadIdle, &root, {&Dl::onEvent, &Dl::enterTimeout}),
          readingFailed(owner, &downloadIdle, &root, {&Dl::onEvent, &Dl::enterReadingFailed}),
          tm1(owner, &downloadIdle, &root, {&Dl::onEvent, &Dl::enterShortWait}),
          tm2(owner, &downloadIdle, &root, {&Dl::onEvent, &Dl::enterShortWait}),
          tm3(owner, &downloadIdle, &root, {&Dl::onEvent, &Dl::enterShortWait}),
          preparingDownload(owner, &downloadRunning, {nullptr, &Dl::enterPreparingDownload}),
          downloadingFirmware(owner, &downloadRunning, {nullptr, &Dl::enterDownloadingFirmware}),
          verifying(owner, &downloadRunning, {nullptr, &Dl::enterVerifying}),
          startingApplication(owner, &downloadRunning, &root, {&Dl::onEvent, &Dl::enterStartingApplication}),
          gettingMode(owner, &preparingDownload, &root, {&Dl::onEvent, &Dl::enterGettingMode}),
          startingBootloaderMode(owner, &preparingDownload, &root, {&Dl::onEvent, &Dl::enterStartingBootloaderMode}),
          gettingBootloaderVersion(owner, &preparingDownload, &root,
                                   {&Dl::onEvent, &Dl::enterGettingBootloaderVersion}),
          gettingApplicationVersion(owner, &preparingDownload, &root,
                                    {&Dl::onEvent, &Dl::enterGettingApplicationVersion}),
          gettingHardwareVersion(owner, &preparingDownload, &root, {&Dl::onEvent, &Dl::enterGettingHardwareVersion}),
          gettingPageSize(owner, &preparingDownload, &root, {&Dl::onPageSizeEvent, &Dl::enterGettingPageSize}),
          erasingChip(owner, &preparingDownload, &root, {&Dl::onEvent, &Dl::enterErasingChip}),
          tm(owner, &preparingDownload, &root, {&Dl::onEvent, &Dl::enterModeWait}),
          settingAddress(owner, &downloadingFirmware, &root, {&Dl::onEvent}),
          downloadingFirmware_tm2(owner, &downloadingFirmware, &root, {&Dl::onEvent, &Dl::enterFillWait}),
          fillingBuffer(owner, &downloadingFirmware, &root, {&Dl::onEvent}),
          tm4(owner, &downloadingFirmware, &root, {&Dl::onEvent, &Dl::enterShortWait}),
          downloadingFirmware_tm3(owner, &downloadingFirmware, &root, {&Dl::onEvent, &Dl::enterShortWait}),
          writingPage(owner, &downloadingFirmware, &root, {&Dl::onEvent}),
          tm5(owner, &downloadingFirmware, &root, {&Dl::onPageWrittenEvent, &Dl::enterShortWait}),
          downloadingFirmware_tm1(owner, &downloadingFirmware, &root,
                                  {&Dl::onEvent, &Dl::enterNextPageWait, &Dl::exitNextPageWait}),
          settingStartAddress(owner, &verifying, &root, {&Dl::onEvent}),
          readingProgrammMemory(owner, &verifying, &root, {&Dl::onMemoryReadEvent})
    {
        root.setDefault(&working);
        working.setDefault(&downloadIdle);
        downloadIdle.setDefault(&idle);
        downloadRunning.setDefault(&preparingDownload);
        preparingDownload.setDefault(&gettingMode);
        downloadingFirmware.setDefault(&settingAddress);
        verifying.setDefault(&settingStartAddress);
    }

    // Parents are declared before their children: members are built in this order, and each state
    // receives the address of its parent. A new state must be declared after the one that contains
    // it.
    FWK::CRootState root;
    Composite working;
    Leaf terminationPrepared;
    Composite downloadIdle;
    Composite downloadRunning;
    Leaf idle;
    Leaf wrongResult;
    Leaf timeout;
    Leaf readingFailed;
    Leaf tm1;
    Leaf tm2;
    Leaf tm3;
    Composite preparingDownload;
    Composite downloadingFirmware;
    Composite verifying;
    Leaf startingApplication;
    Leaf gettingMode;
    Leaf startingBootloaderMode;
    Leaf gettingBootloaderVersion;
    Leaf gettingApplicationVersion;
    Leaf gettingHardwareVersion;
    Leaf gettingPageSize;
    Leaf erasingChip;
    Leaf tm;
    Leaf settingAddress;
    Leaf downloadingFirmware_tm2;
    Leaf fillingBuffer;
    Leaf tm4;
    Leaf downloadingFirmware_tm3;
    Leaf writingPage;
    Leaf tm5;
    Leaf downloadingFirmware_tm1;
    Leaf settingStartAddress;
    Leaf readingProgrammMemory;

    // The leaves' rows before those of the states around them. A failure of a step leaves the
    // run for tm2 or tm3 under downloadIdle, whose entry runs on the way; a retry that gives up
    // posts a failure, which the run takes that way.
    const FWK::CTransition<Dl> table[37] = {
        {&tm1, kElapsed, nullptr, nullptr, &readingFailed},
        {&tm2, kElapsed, nullptr, nullptr, &wrongResult},
        {&tm3, kElapsed, nullptr, nullptr, &timeout},
        // The bootloader version of execute has come: the download runs.
        {&downloadIdle, kDone, nullptr, nullptr, &downloadRunning},
        {&downloadIdle, kFailed, nullptr, nullptr, &wrongResult},
        {&downloadIdle, kTimeout, nullptr, nullptr, &timeout},
        // The foot runs its application.
        {&gettingMode, evASLModeIs::kId, &Dl::isModeA, &Dl::startBootloaderMode, &startingBootloaderMode},
        {&gettingMode, evASLModeIs::kId, nullptr, &Dl::sendBootloaderVersion, &gettingBootloaderVersion},
        {&startingBootloaderMode, kDone, nullptr, &Dl::requestMode, &gettingMode},
        {&gettingBootloaderVersion, kDone, nullptr, &Dl::sendApplicationVersion, &gettingApplicationVersion},
        {&gettingApplicationVersion, kDone, nullptr, &Dl::sendHardwareVersion, &gettingHardwareVersion},
        {&gettingHardwareVersion, kDone, nullptr, &Dl::sendPageSize, &gettingPageSize},
        // Decided: the firmware was read into at least one page.
        {&gettingPageSize, kDone, &Dl::isDecided, &Dl::eraseChip, &erasingChip},
        {&gettingPageSize, kDone, nullptr, &Dl::showCheckStick, &tm1},
        {&erasingChip, kDone, nullptr, nullptr, &tm},
        {&tm, kElapsed, nullptr, &Dl::startDownloadingFirmware, &downloadingFirmware},
        {&settingAddress, kDone, nullptr, nullptr, &downloadingFirmware_tm2},
        {&downloadingFirmware_tm2, kElapsed, nullptr, &Dl::sendFillBuffer, &fillingBuffer},
        {&fillingBuffer, kDone, nullptr, nullptr, &downloadingFirmware_tm3},
        {&fillingBuffer, kFailed, nullptr, nullptr, &tm4},
        {&tm4, kElapsed, nullptr, &Dl::retryFillBuffer, &settingAddress},
        {&downloadingFirmware_tm3, kElapsed, nullptr, &Dl::sendPageWrite, &writingPage},
        {&writingPage, kDone, nullptr, nullptr, &tm5},
        // Decided: a next page is current.
        {&tm5, kElapsed, &Dl::isDecided, nullptr, &downloadingFirmware_tm1},
        {&tm5, kElapsed, nullptr, &Dl::startVerifying, &verifying},
        // Only the framework time-out leaves this state.
        {&downloadingFirmware_tm1, kElapsed},
        {&downloadingFirmware_tm1, FwEvent::kTimeoutEventId, &Dl::isNextPageTimeout, &Dl::sendPageAddress,
         &settingAddress},
        {&settingStartAddress, kDone, nullptr, &Dl::sendReadMemory, &readingProgrammMemory},
        // Decided: every word is verified.
        {&readingProgrammMemory, kDone, &Dl::isDecided, &Dl::sendStartApplication, &startingApplication},
        {&readingProgrammMemory, kDone, &Dl::isNewPage, &Dl::sendPageAddress, &settingStartAddress},
        {&readingProgrammMemory, kDone, nullptr, &Dl::sendReadMemory},
        {&readingProgrammMemory, kFailed, nullptr, &Dl::retryVerification, &settingStartAddress},
        {&startingApplication, kDone, nullptr, &Dl::finishDownload, &idle},
        {&downloadRunning, kFailed, nullptr, nullptr, &tm2},
        {&downloadRunning, kTimeout, nullptr, nullptr, &tm3},
        // The run is abandoned without a report; its pages stay until the object goes.
        {&downloadRunning, kPrepareTerminate, nullptr, &Dl::traceTerminateWhileRunning, &terminationPrepared},
        {&working, kPrepareTerminate, nullptr, nullptr, &terminationPrepared},
    };

private:
    static constexpr std::int32_t kDone = evASLCommandDone::kId;
    static constexpr std::int32_t kFailed = evASLCommandFailed::kId;
    static constexpr std::int32_t kTimeout = evASLCommandTimeout::kId;
    static constexpr std::int32_t kElapsed = evASLTimeElapsed::kId;
    static constexpr std::int32_t kPrepareTerminate = evASLDoPrepareTerminate::kId;
};

CDownload::CDownload(CZRLReader* reader, CZRLWriter* writer, CZrlVersions* versions, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer), m_updateTable(std::make_unique<CUpdateTable>(versions)),
      m_statechart(std::make_unique<CStatechart>(this))
{
    TCSI_ASSERT(thread != nullptr);
    // Possible only now that the statechart object exists; the destructor takes the root away
    // again before that object is destroyed.
    setRootState(&m_statechart->root);
}

CDownload::~CDownload()
{
    // Destroying the states runs no exit action, so the framework time-out still scheduled in this
    // leaf is withdrawn by hand; otherwise the thread would hold a time-out for an object that is
    // gone.
    if (m_statechart->root.getActiveLeaf() == &m_statechart->downloadingFirmware_tm1) {
        exitNextPageWait();
    }
    setRootState(nullptr);
    // The commands may be gone already: only the pages are deleted.
    m_pages.clear();
    m_updateTable->clearVersions();
}

// Translates the active leaf through a table. The idle leaf has no row and is covered by the
// fallback value, so a new leaf added without a row would be reported as idle too.
CDownload::State CDownload::getState() const
{
    const CStatechart& chart = *m_statechart;
    const std::pair<const FwState*, State> leaves[] = {
        {&chart.wrongResult, State::wrongResult},
        {&chart.timeout, State::timeout},
        {&chart.readingFailed, State::readingFailed},
        {&chart.tm1, State::tm1},
        {&chart.tm2, State::tm2},
        {&chart.tm3, State::tm3},
        {&chart.gettingMode, State::gettingMode},
        {&chart.startingBootloaderMode, State::startingBootloaderMode},
        {&chart.gettingBootloaderVersion, State::gettingBootloaderVersion},
        {&chart.gettingApplicationVersion, State::gettingApplicationVersion},
        {&chart.gettingHardwareVersion, State::gettingHardwareVersion},
        {&chart.gettingPageSize, State::gettingPageSize},
        {&chart.erasingChip, State::erasingChip},
        {&chart.tm, State::tm},
        {&chart.settingAddress, State::settingAddress},
        {&chart.downloadingFirmware_tm2, State::downloadingFirmware_tm2},
        {&chart.fillingBuffer, State::fillingBuffer},
        {&chart.tm4, State::tm4},
        {&chart.downloadingFirmware_tm3, State::downloadingFirmware_tm3},
        {&chart.writingPage, State::writingPage},
        {&chart.tm5, State::tm5},
        {&chart.downloadingFirmware_tm1, State::downloadingFirmware_tm1},
        {&chart.settingStartAddress, State::settingStartAddress},
        {&chart.readingProgrammMemory, State::readingProgrammMemory},
        {&chart.startingApplication, State::startingApplication},
        {&chart.terminationPrepared, State::terminationPrepared},
    };
    const FwState* active = chart.root.getActiveLeaf();
    return FWK::valueOfLeaf(active, leaves, State::idle);
}

bool CDownload::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CDownload::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

// Without a persistence manager nothing is loaded and the table keeps the content it has.
void CDownload::loadUpdateTable()
{
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        persistence->loadObject(*m_updateTable);
    }
}

bool CDownload::isUpdateNecessary()
{
    return m_updateTable->isUpdateNecessary();
}

// Sends only the request for the bootloader version; the run itself has not begun. A done answer
// moves downloadIdle to downloadRunning, whichever of its leaves is active, so a new attempt can
// start from wrongResult or readingFailed just as from idle. An onDownloadIsNecessary answer is
// passed to the requester and finishes the command without a run.
void CDownload::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    setRequester(requester);
    setExecutor(executor);
    sendGetVersion('B');
}

bool CDownload::readFirmware()
{
    // Old pages go through clearPages, not just out of the vector, so that the fill and read
    // commands lose their pointers before the pages are deleted.
    clearPages();
    if (!readFirmwareFile(m_updateTable->getUpdateFileName(), m_pages)) {
        return false;
    }
    downloadInfo("Firmware was read.");
    return true;
}

// Drops what the caller's vector held, then reads the file into it. A name that is not plain is
// refused before the file is opened and ends in the same trace and the same false as an unreadable
// file.
bool CDownload::readFirmwareFile(const std::string& name, std::vector<std::unique_ptr<CPage>>& pages)
{
    pages.clear();
    if (isPlainFileName(name)) {
        SERI::CTextFileInput input(name, SERI::kFormatNameValue);
        if (input.isGood() && CPage::readAll(input, pages)) {
            return true;
        }
    }
    downloadError(kReadFailedText + name);
    return false;
}

// ---- Callbacks ----

void CDownload::onCommandDone()
{
    // The event does not say which command is done; the active leaf gives it its meaning. This
    // works because a step queues its successor only after its own answer has arrived.
    post(new evASLCommandDone);
}

void CDownload::onCommandFailed()
{
    // In fillingBuffer and readingProgrammMemory this leads to a limited retry. In the other
    // leaves of a run the row of downloadRunning takes it and ends the run by way of tm2.
    post(new evASLCommandFailed);
}

void CDownload::onCommandTimeout()
{
    post(new evASLCommandTimeout);
}

void CDownload::onModeIs(char mode)
{
    post(new evASLModeIs(mode));
}

void CDownload::onPageSizeIs(std::uint8_t words)
{
    // Set before the event is posted, because handling that event reads the firmware file into
    // pages.
    CPage::setPageSize(words);
    post(new evASLCommandDone);
}

void CDownload::onDownloadIsNecessary()
{
    downloadInfo("downloadIsNecessary");
    getRequester()->onDownloadIsNecessary();
    finish();
}

void CDownload::onTimeout(MSGI::CMsgTimer*)
{
    // Tells startTimer that no message timer is running any more, so the next wait does not stop
    // one that has already elapsed.
    m_timerElapsed = true;
    post(new evASLTimeElapsed);
}

// ---- Statechart ----

std::int32_t CDownload::onEvent(std::int32_t eventId)
{
    return FWK::takeTransition(*this, &m_statechart->root, m_statechart->table, eventId);
}

std::int32_t CDownload::onPageSizeEvent(std::int32_t eventId)
{
    if (eventId == evASLCommandDone::kId) {
        // Reading happens here, once for each page-size answer, and the guard only looks at the
        // stored result. An unreadable file and a readable one without any page both give false
        // and lead to the check-stick message instead of the chip erase, so the foot keeps its
        // firmware.
        m_decided = readFirmware() && !m_pages.empty();
    }
    return onEvent(eventId);
}

std::int32_t CDownload::onPageWrittenEvent(std::int32_t eventId)
{
    if (eventId == evASLTimeElapsed::kId) {
        // nextPage moves the index, so it must run exactly once for each elapsed wait; that is why
        // it stands here and not in a guard.
        m_decided = nextPage();
    }
    return onEvent(eventId);
}

std::int32_t CDownload::onMemoryReadEvent(std::int32_t eventId)
{
    if (eventId == evASLCommandDone::kId) {
        // Moves the verification on by one word before the table is asked. The three rows for a
        // done then choose between starting the application, addressing the next page and reading
        // on in the same page.
        m_decided = advanceVerification();
    }
    return onEvent(eventId);
}

bool CDownload::isModeA() const
{
    // The cast holds only because the guard is used in a row for evASLModeIs; a row for another
    // event must not use it.
    return static_cast<evASLModeIs*>(getCurrentEvent())->mode == 'a';
}

bool CDownload::isNextPageTimeout() const
{
    // Used only in a row for the framework's time-out event, which the cast relies on. The id is
    // compared because that event number is common to every time-out of the framework.
    return static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kNextPageTimeoutId;
}

// ---- Entries and exits ----

void CDownload::enterDownloadIdle()
{
    downloadInfo("downloadIdle");
}

void CDownload::enterWrongResult()
{
    // Pages are released before the requester hears of the failure, so a new attempt begins
    // without leftovers of this one.
    clearPages();
    downloadFailed();
}

void CDownload::enterTimeout()
{
    downloadError("ZRL-Command execution command CDownload failed: Command Timeout.");
    // A repeated run reads the file again after its own page-size answer, so the pages of this
    // attempt are of no further use.
    clearPages();
    // The first two time-outs run the whole download again, the third is reported.
    CZrlCommand::onReaderTimeout();
}

void CDownload::enterReadingFailed()
{
    downloadInfo("Download failed: Problems in reading from USB-Stick or compatibility of versions.");
    clearPages();
    // Unlike the entries of wrongResult and timeout, this one also clears the versions in the
    // update table.
    m_updateTable->clearVersions();
    getRequester()->onCommandFailed();
    finish();
}

void CDownload::enterPreparingDownload()
{
    downloadInfo("preparingDownload");
    // Reset in the entry of the surrounding state and not in gettingMode, which is entered again
    // after each attempt to start the bootloader. A reset there would remove the limit that
    // requestMode sets on these rounds.
    m_retryCount = 0;
    requestMode();
}

void CDownload::enterDownloadingFirmware()
{
    downloadInfo("downloadingFirmware");
}

void CDownload::enterVerifying()
{
    downloadInfo("verifying");
}

void CDownload::enterStartingApplication()
{
    downloadInfo("startingApplication");
}

void CDownload::enterGettingMode()
{
    downloadInfo("gettingMode");
}

void CDownload::enterStartingBootloaderMode()
{
    downloadInfo("startingBootloaderMode");
}

void CDownload::enterGettingBootloaderVersion()
{
    downloadInfo("gettingBootloaderVersion");
}

void CDownload::enterGettingApplicationVersion()
{
    downloadInfo("gettingApplicationVersion");
}

void CDownload::enterGettingHardwareVersion()
{
    downloadInfo("gettingHardwareVersion");
}

void CDownload::enterGettingPageSize()
{
    downloadInfo("gettingPageSize");
}

void CDownload::enterErasingChip()
{
    downloadInfo("erasingChip");
}

void CDownload::enterNextPageWait()
{
    // Two waits of the same length start here, the message timer and a framework time-out. The
    // elapse of the timer has a row without a target and changes nothing; the time-out sends the
    // address of the next page.
    startTimer(kShortWaitMs);
    FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(kShortWaitMs), kNextPageTimeoutId, this);
}

void CDownload::exitNextPageWait()
{
    // Runs on every way out of the leaf, also when a failure or a prepare-terminate arrives before
    // the time-out, so that it cannot reach a later state.
    FwReactive::getThread()->unscheduleTimeout(kNextPageTimeoutId, this);
}

// ---- Actions of the transitions ----

void CDownload::startBootloaderMode()
{
    run(m_startBootloader);
}

void CDownload::sendBootloaderVersion()
{
    sendGetVersion('B');
}

void CDownload::sendApplicationVersion()
{
    sendGetVersion('E');
}

void CDownload::sendHardwareVersion()
{
    sendGetVersion('H');
}

void CDownload::sendPageSize()
{
    run(m_pageSize);
}

void CDownload::showCheckStick()
{
    showMessage(kCheckStickText);
}

void CDownload::sendFillBuffer()
{
    run(m_fillBuffer);
}

void CDownload::sendPageWrite()
{
    run(m_pageWrite);
}

void CDownload::sendPageAddress()
{
    sendSetAddress(currentPage().getAddress());
}

void CDownload::sendReadMemory()
{
    run(m_readMemory);
}

void CDownload::sendStartApplication()
{
    run(m_startApplication);
}

void CDownload::eraseChip()
{
    // Writing starts with the first page once the erase is done and the wait after it is over.
    m_currentPage = 0;
    // The command byte is shared by the whole class, so it is set right before the erase is queued
    // rather than relied on from an earlier use.
    CCommand::setCommand('e');
    run(m_chipErase);
}

void CDownload::startDownloadingFirmware()
{
    // Counts the fill-buffer retries of the whole write phase. It is not reset from page to page,
    // so two retries used on the first page leave none for the others.
    m_retryCount = 0;
    TCSI_ASSERT(m_fillBuffer != nullptr);
    m_fillBuffer->setPage(&currentPage());
    sendSetAddress(currentPage().getAddress());
}

void CDownload::startVerifying()
{
    startVerification();
    // The reset belongs here and not in startVerification, which retryVerification calls as well;
    // there it would allow restarts without end.
    m_retryCount = 0;
}

void CDownload::finishDownload()
{
    clearPages();
    downloadDone();
}

void CDownload::traceTerminateWhileRunning()
{
    downloadError("DoPrpareTerminate while downloading Zrl-Firmware.");
}

// ---- Actions ----

void CDownload::startTimer(std::uint32_t ms)
{
    // A timer that is still running belongs to a wait that was left early, and its elapse would
    // otherwise cut the new wait short.
    if (!m_timerElapsed) {
        stopTimer();
    }
    m_timerElapsed = false;
    startTimeout(ms);
}

// Only queues the command; the result comes later through the callbacks of this object. Both the
// runner and the command must have been bound before the first step.
void CDownload::run(CZrlCommand* command)
{
    TCSI_ASSERT(m_runner != nullptr && command != nullptr);
    m_runner->execute(command, this);
}

void CDownload::sendGetVersion(char letter)
{
    // One command object and one class-wide letter serve the three version requests. The letter
    // has to stay unchanged until the queued command has run, which holds as long as the next
    // request is sent only after the answer to the former.
    CGetVersion::setCommandLetter(letter);
    run(m_version);
}

// Asks for the mode again after each attempt to start the bootloader, at most kMaxModeRequests
// times in a run. The call after that posts a failure instead; the transition still enters
// gettingMode, and from there the failure takes the run to tm2.
void CDownload::requestMode()
{
    if (m_retryCount < kMaxModeRequests) {
        run(m_mode);
        ++m_retryCount;
        return;
    }
    downloadInfo("cannot switch ZRL-Foot from ApplicationMode to BootloaderMode.");
    post(new evASLCommandFailed);
}

void CDownload::sendSetAddress(std::uint32_t wordAddress)
{
    // The address now being sent settles the page change. If the flag stayed set, the next
    // verified word would cause the address to be sent again instead of the following word being
    // read.
    m_newPage = false;
    // A record's byte address has 16 bits, so a page's word address fits.
    CSetAddress::setAddress(static_cast<std::uint16_t>(wordAddress));
    run(m_setAddress);
}

void CDownload::clearPages()
{
    // The commands must not keep pages that are gone.
    if (m_fillBuffer != nullptr) {
        m_fillBuffer->setPage(nullptr);
    }
    if (m_readMemory != nullptr) {
        m_readMemory->setPage(nullptr);
    }
    m_pages.clear();
    m_currentPage = 0;
}

// Moves to the next page and gives it to the fill command; its address is sent later, after the
// wait. With three pages the index goes 0, 1, 2, and the following call finds 3, sets it back to 0
// and returns false, which starts the verification.
bool CDownload::nextPage()
{
    ++m_currentPage;
    if (m_currentPage >= m_pages.size()) {
        m_currentPage = 0;
        return false;
    }
    m_fillBuffer->setPage(&currentPage());
    return true;
}

// Begins at the first word of the first page, for the first pass and for each restart alike. At
// least one page must be loaded, as currentPage asserts it. The answer to the address sent here is
// awaited in settingStartAddress.
void CDownload::startVerification()
{
    TCSI_ASSERT(m_readMemory != nullptr);
    m_newPage = false;
    m_verifyOffset = 0;
    m_readMemory->setIndex(0);
    m_currentPage = 0;
    m_readMemory->setPage(&currentPage());
    sendSetAddress(currentPage().getAddress());
}

bool CDownload::advanceVerification()
{
    bool allVerified = false;
    // One read covers two bytes. For a page with a size of 4 the offset goes from 0 to 2, then
    // reaches 4, which selects the next page at offset 0. The end is found by equality, so the
    // page size must be even.
    m_verifyOffset += 2;
    if (m_verifyOffset == currentPage().getSize()) {
        ++m_currentPage;
        m_verifyOffset = 0;
        // After the last page the index equals the number of pages, and currentPage must not be
        // called until clearPages or a restart sets it back to 0.
        if (m_currentPage >= m_pages.size()) {
            allVerified = true;
        } else {
            // Makes the table send the new page's address before the next read; within a page the
            // reads follow one another without a new address.
            m_newPage = true;
            m_readMemory->setPage(&currentPage());
        }
    }
    m_readMemory->setIndex(m_verifyOffset);
    return allVerified;
}

void CDownload::retryFillBuffer()
{
    FwLockGuard guard(&m_lock);
    // The first and second failure repeat the current page from its address, the third gives up.
    // In that case too the table enters settingAddress, where the posted failure is taken by the
    // row of downloadRunning.
    if (m_retryCount < kRetriesAllowed) {
        ++m_retryCount;
        m_fillBuffer->setPage(&currentPage());
        sendSetAddress(currentPage().getAddress());
        downloadError("CFillBuffer failed. Retry again.");
        return;
    }
    post(new evASLCommandFailed);
    downloadError("CFillBuffer failed.");
}

void CDownload::retryVerification()
{
    if (m_retryCount < kRetriesAllowed) {
        ++m_retryCount;
        // Starts again at the first page, not at the one that differed, and only reads: no page is
        // written again. After two restarts the next failure ends the run.
        startVerification();
        downloadError("VerifyData failed. Retry again.");
        return;
    }
    post(new evASLCommandFailed);
    downloadError("VerifyData failed.");
}

void CDownload::showMessage(const std::string& text)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    // The message box needs a bus manager and its bus; when either is absent, the text appears in
    // the trace only.
    if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
        bus->sendMsg(new MSBI::CMsgUIMessageBox(text.c_str(), ""));
    }
    downloadError("Message: " + text);
}

void CDownload::downloadFailed()
{
    downloadError("ZRL-Command execution command CDownload failed.");
    abandonReply();
    getRequester()->onCommandFailed();
    finish();
}

void CDownload::downloadDone()
{
    downloadInfo("downloadDone");
    getRequester()->onCommandDone();
    finish();
}

const CPage& CDownload::currentPage() const
{
    // Guards against an empty page list as well as an index past the last page, so callers need no
    // check of their own but must have pages loaded.
    TCSI_ASSERT(m_currentPage < m_pages.size());
    return *m_pages[m_currentPage];
}

void CDownload::post(FwEvent* event)
{
    postOrAssert(*this, event);
}

} // namespace ASL

// NOTE 1: The machine went back to downloadIdle on a prepare-terminate during a run, where a late
// answer of a step still queued on the runner (a done) started a new download while the main
// statechart closed the port. Here the object enters terminationPrepared at once, in a run or
// not, and drops everything after it; the run ends without a report as before.
//
// NOTE 2: The file's name is built from the update table, a factory file under the machine root
// that can be damaged or changed. Only a plain name is looked for, as the file access finds files
// (the working folder, then "PC_CARD\AppData\"), so that no table can name a file in another
// folder, on another drive or inside an archive; every path is mapped below the machine root.
