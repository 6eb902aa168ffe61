#include "machine/ASL/CDownload.h"

#include "framework/SYMI/CManagerSingleton.h"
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

namespace ASL {

namespace {

constexpr std::uint32_t kModeWaitMs = 1200; // tm: after the chip erase
constexpr std::uint32_t kFillWaitMs = 160;  // downloadingFirmware_tm2: after a set address
constexpr std::uint32_t kShortWaitMs = 10;  // every other waiting state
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

// The name each leaf traces on entry; null for the leaves without an entry trace.
const char* downloadEntryText(CDownload::State state)
{
    using State = CDownload::State;
    switch (state) {
    case State::startingApplication: return "startingApplication";
    case State::gettingMode: return "gettingMode";
    case State::startingBootloaderMode: return "startingBootloaderMode";
    case State::gettingBootloaderVersion: return "gettingBootloaderVersion";
    case State::gettingApplicationVersion: return "gettingApplicationVersion";
    case State::gettingHardwareVersion: return "gettingHardwareVersion";
    case State::gettingPageSize: return "gettingPageSize";
    case State::erasingChip: return "erasingChip";
    default: return nullptr;
    }
}

// The time of a waiting state's message timer; 0 for the other states.
std::uint32_t downloadWaitOf(CDownload::State state)
{
    using State = CDownload::State;
    switch (state) {
    case State::tm: return kModeWaitMs;
    case State::downloadingFirmware_tm2: return kFillWaitMs;
    case State::tm1:
    case State::tm2:
    case State::tm3:
    case State::tm4:
    case State::downloadingFirmware_tm3:
    case State::tm5:
    case State::downloadingFirmware_tm1: return kShortWaitMs;
    default: return 0;
    }
}

// A file name without folder, drive or archive member (see NOTE 2).
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/|:") == std::string::npos;
}

} // namespace

CDownload::CDownload(CZRLReader* reader, CZRLWriter* writer, CZrlVersions* versions, FwThread* thread)
    : FwReactive(thread), CZrlCommand(reader, writer), m_updateTable(std::make_unique<CUpdateTable>(versions))
{
    TCSI_ASSERT(thread != nullptr);
}

CDownload::~CDownload()
{
    if (m_state == State::downloadingFirmware_tm1) {
        FwReactive::getThread()->unscheduleTimeout(kNextPageTimeoutId, this);
    }
    // The commands may be gone already: only the pages are deleted.
    m_pages.clear();
    m_updateTable->clearVersions();
}

bool CDownload::startBehavior(const SYMI::CConfirmationTokenPtr& token)
{
    return reportStart(FwReactive::startBehavior(), token);
}

void CDownload::prepareTerminate(const SYMI::CConfirmationTokenPtr& token)
{
    post(new evASLDoPrepareTerminate(token));
}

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

void CDownload::execute(IZRLFootCB* requester, IZrlCommandExecutor* executor)
{
    setRequester(requester);
    setExecutor(executor);
    sendGetVersion('B');
}

bool CDownload::readFirmware()
{
    clearPages();
    if (!readFirmwareFile(m_updateTable->getUpdateFileName(), m_pages)) {
        return false;
    }
    downloadInfo("Firmware was read.");
    return true;
}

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
    post(new evASLCommandDone);
}

void CDownload::onCommandFailed()
{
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
    m_timerElapsed = true;
    post(new evASLTimeElapsed);
}

// ---- Statechart ----

void CDownload::enterRootDefault()
{
    downloadInfo("downloadIdle");
    enterLeaf(State::idle);
}

bool CDownload::inDownloadIdle() const
{
    switch (m_state) {
    case State::idle:
    case State::wrongResult:
    case State::timeout:
    case State::readingFailed:
    case State::tm1:
    case State::tm2:
    case State::tm3: return true;
    default: return false;
    }
}

bool CDownload::inPreparingDownload() const
{
    return m_state >= State::gettingMode && m_state <= State::tm;
}

bool CDownload::inDownloadingFirmware() const
{
    return m_state >= State::settingAddress && m_state <= State::downloadingFirmware_tm1;
}

bool CDownload::inVerifying() const
{
    return m_state == State::settingStartAddress || m_state == State::readingProgrammMemory;
}

std::int32_t CDownload::dispatchToRoot(std::int32_t eventId)
{
    if (!isBehaviorStarted() || m_state == State::terminationPrepared) {
        // Once termination is prepared, late answers of the steps are dropped (see NOTE 1).
        return kNotConsumed;
    }
    if (eventId == evASLDoPrepareTerminate::kId) {
        if (!inDownloadIdle()) {
            // The run is abandoned without a report; its pages stay until the object goes.
            downloadError("DoPrpareTerminate while downloading Zrl-Firmware.");
        }
        enterLeaf(State::terminationPrepared);
        return kConsumed;
    }
    return inDownloadIdle() ? dispatchIdle(eventId) : dispatchRunning(eventId);
}

std::int32_t CDownload::dispatchIdle(std::int32_t eventId)
{
    if (eventId == evASLTimeElapsed::kId) {
        switch (m_state) {
        case State::tm1: enterLeaf(State::readingFailed); return kConsumed;
        case State::tm2: enterLeaf(State::wrongResult); return kConsumed;
        case State::tm3: enterLeaf(State::timeout); return kConsumed;
        default: return kNotConsumed;
        }
    }
    switch (eventId) {
    case evASLCommandDone::kId:
        // The bootloader version of execute has come: the download runs.
        enterPreparing();
        return kConsumed;
    case evASLCommandFailed::kId:
        enterIdle(State::wrongResult);
        return kConsumed;
    case evASLCommandTimeout::kId:
        enterIdle(State::timeout);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDownload::dispatchRunning(std::int32_t eventId)
{
    std::int32_t result = kNotConsumed;
    if (inPreparingDownload()) {
        result = dispatchPreparing(eventId);
    } else if (inDownloadingFirmware()) {
        result = dispatchDownloading(eventId);
    } else if (inVerifying()) {
        result = dispatchVerifying(eventId);
    } else if (m_state == State::startingApplication && eventId == evASLCommandDone::kId) {
        clearPages();
        downloadDone();
        enterIdle(State::idle);
        return kConsumed;
    }
    if (result != kNotConsumed) {
        return result;
    }
    // preparingDownload, downloadingFirmware, verifying and startingApplication alike.
    switch (eventId) {
    case evASLCommandFailed::kId:
        enterIdle(State::tm2);
        return kConsumed;
    case evASLCommandTimeout::kId:
        enterIdle(State::tm3);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDownload::dispatchPreparing(std::int32_t eventId)
{
    const bool done = eventId == evASLCommandDone::kId;
    switch (m_state) {
    case State::gettingMode:
        if (eventId != evASLModeIs::kId) {
            return kNotConsumed;
        }
        if (static_cast<evASLModeIs*>(getCurrentEvent())->mode == 'a') {
            // The foot runs its application.
            run(m_startBootloader);
            enterLeaf(State::startingBootloaderMode);
        } else {
            sendGetVersion('B');
            enterLeaf(State::gettingBootloaderVersion);
        }
        return kConsumed;
    case State::startingBootloaderMode:
        if (!done) {
            return kNotConsumed;
        }
        requestMode();
        enterLeaf(State::gettingMode);
        return kConsumed;
    case State::gettingBootloaderVersion:
        if (!done) {
            return kNotConsumed;
        }
        sendGetVersion('E');
        enterLeaf(State::gettingApplicationVersion);
        return kConsumed;
    case State::gettingApplicationVersion:
        if (!done) {
            return kNotConsumed;
        }
        sendGetVersion('H');
        enterLeaf(State::gettingHardwareVersion);
        return kConsumed;
    case State::gettingHardwareVersion:
        if (!done) {
            return kNotConsumed;
        }
        run(m_pageSize);
        enterLeaf(State::gettingPageSize);
        return kConsumed;
    case State::gettingPageSize:
        if (!done) {
            return kNotConsumed;
        }
        if (readFirmware() && !m_pages.empty()) {
            m_currentPage = 0;
            CCommand::setCommand('e');
            run(m_chipErase);
            enterLeaf(State::erasingChip);
            return kConsumed;
        }
        showMessage(kCheckStickText);
        enterIdle(State::tm1);
        return kConsumed;
    case State::erasingChip:
        if (!done) {
            return kNotConsumed;
        }
        enterLeaf(State::tm);
        return kConsumed;
    case State::tm:
        if (eventId != evASLTimeElapsed::kId) {
            return kNotConsumed;
        }
        m_retryCount = 0;
        TCSI_ASSERT(m_fillBuffer != nullptr);
        m_fillBuffer->setPage(&currentPage());
        sendSetAddress(currentPage().getAddress());
        downloadInfo("downloadingFirmware");
        enterLeaf(State::settingAddress);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDownload::dispatchDownloading(std::int32_t eventId)
{
    const bool done = eventId == evASLCommandDone::kId;
    const bool elapsed = eventId == evASLTimeElapsed::kId;
    switch (m_state) {
    case State::settingAddress:
        if (!done) {
            return kNotConsumed;
        }
        enterLeaf(State::downloadingFirmware_tm2);
        return kConsumed;
    case State::downloadingFirmware_tm2:
        if (!elapsed) {
            return kNotConsumed;
        }
        run(m_fillBuffer);
        enterLeaf(State::fillingBuffer);
        return kConsumed;
    case State::fillingBuffer:
        if (done) {
            enterLeaf(State::downloadingFirmware_tm3);
            return kConsumed;
        }
        if (eventId == evASLCommandFailed::kId) {
            enterLeaf(State::tm4);
            return kConsumed;
        }
        return kNotConsumed;
    case State::tm4:
        if (!elapsed) {
            return kNotConsumed;
        }
        // A retry that gives up posts a failure, which downloadingFirmware takes.
        retryFillBuffer();
        enterLeaf(State::settingAddress);
        return kConsumed;
    case State::downloadingFirmware_tm3:
        if (!elapsed) {
            return kNotConsumed;
        }
        run(m_pageWrite);
        enterLeaf(State::writingPage);
        return kConsumed;
    case State::writingPage:
        if (!done) {
            return kNotConsumed;
        }
        enterLeaf(State::tm5);
        return kConsumed;
    case State::tm5:
        if (!elapsed) {
            return kNotConsumed;
        }
        if (nextPage()) {
            enterLeaf(State::downloadingFirmware_tm1);
            return kConsumed;
        }
        startVerification();
        m_retryCount = 0;
        downloadInfo("verifying");
        enterLeaf(State::settingStartAddress);
        return kConsumed;
    case State::downloadingFirmware_tm1:
        if (elapsed) {
            // Only the framework time-out leaves this state.
            return kConsumed;
        }
        if (!isNextPageTimeout(eventId)) {
            return kNotConsumed;
        }
        sendSetAddress(currentPage().getAddress());
        enterLeaf(State::settingAddress);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CDownload::dispatchVerifying(std::int32_t eventId)
{
    const bool done = eventId == evASLCommandDone::kId;
    if (m_state == State::settingStartAddress) {
        if (!done) {
            return kNotConsumed;
        }
        run(m_readMemory);
        enterLeaf(State::readingProgrammMemory);
        return kConsumed;
    }
    // readingProgrammMemory
    if (eventId == evASLCommandFailed::kId) {
        // A restart that gives up posts a failure, which verifying takes.
        retryVerification();
        enterLeaf(State::settingStartAddress);
        return kConsumed;
    }
    if (!done) {
        return kNotConsumed;
    }
    if (advanceVerification()) {
        run(m_startApplication);
        enterLeaf(State::startingApplication);
    } else if (m_newPage) {
        sendSetAddress(currentPage().getAddress());
        enterLeaf(State::settingStartAddress);
    } else {
        run(m_readMemory);
    }
    return kConsumed;
}

bool CDownload::isNextPageTimeout(std::int32_t eventId) const
{
    return eventId == FwEvent::kTimeoutEventId &&
           static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kNextPageTimeoutId;
}

// ---- Entries and exits ----

void CDownload::enterLeaf(State state)
{
    if (m_state == State::downloadingFirmware_tm1) {
        FwReactive::getThread()->unscheduleTimeout(kNextPageTimeoutId, this);
    }
    m_state = state;
    if (const char* text = downloadEntryText(state)) {
        downloadInfo(text);
    }
    if (const std::uint32_t wait = downloadWaitOf(state)) {
        startTimer(wait);
    }
    switch (state) {
    case State::downloadingFirmware_tm1:
        FwReactive::getThread()->scheduleTimeout(static_cast<std::int32_t>(kShortWaitMs), kNextPageTimeoutId, this);
        break;
    case State::wrongResult:
        clearPages();
        downloadFailed();
        break;
    case State::timeout:
        downloadError("ZRL-Command execution command CDownload failed: Command Timeout.");
        clearPages();
        // The first two time-outs run the whole download again, the third is reported.
        CZrlCommand::onReaderTimeout();
        break;
    case State::readingFailed:
        downloadInfo("Download failed: Problems in reading from USB-Stick or compatibility of versions.");
        clearPages();
        m_updateTable->clearVersions();
        getRequester()->onCommandFailed();
        finish();
        break;
    default:
        break;
    }
}

void CDownload::enterIdle(State leaf)
{
    downloadInfo("downloadIdle");
    enterLeaf(leaf);
}

void CDownload::enterPreparing()
{
    downloadInfo("preparingDownload");
    m_retryCount = 0;
    requestMode();
    enterLeaf(State::gettingMode);
}

// ---- Actions ----

void CDownload::startTimer(std::uint32_t ms)
{
    if (!m_timerElapsed) {
        stopTimer();
    }
    m_timerElapsed = false;
    startTimeout(ms);
}

void CDownload::run(CZrlCommand* command)
{
    TCSI_ASSERT(m_runner != nullptr && command != nullptr);
    m_runner->execute(command, this);
}

void CDownload::sendGetVersion(char letter)
{
    CGetVersion::setCommandLetter(letter);
    run(m_version);
}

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
    m_verifyOffset += 2;
    if (m_verifyOffset == currentPage().getSize()) {
        ++m_currentPage;
        m_verifyOffset = 0;
        if (m_currentPage >= m_pages.size()) {
            allVerified = true;
        } else {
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
