/*
 * Hands out framework threads to owners and keeps the tables that tie operating-system thread ids
 * to threads, names and configuration items. The constructor reads the configuration file into the
 * item table; registering an owner then looks up or creates its item and takes over a fitting
 * working thread or starts a new one. Items, names and threads are tied together by plain name
 * strings, so a thread's name is also the key to its priority. Public methods take the manager's
 * lock and call each other while holding it, so that lock has to be reentrant. Owners must leave
 * before the manager is deleted.
 */
#include "framework/THM/CThreadMGR.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/THM/CConfigurationItem.h"
#include "framework/THM/CConfigurationLoader.h"
#include "framework/THM/CWorkingThread.h"
#include "framework/THM/ThmTrace.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "platform/FactoryFiles.h"
#include "platform/PlatformThread.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <string>
#include <vector>

namespace THM {

namespace {

// Set and cleared on the start-up thread only.
CThreadMGR* g_instance = nullptr;

constexpr std::uint32_t kDefaultEventQueueSize = CConfigurationItem::kDefaultEventQueueSize;
// Also the key under which the UI thread's priority is looked up in the configuration table.
constexpr const char* kWinThreadName = "WinThread";

} // namespace

void CThreadMGR::createInstance()
{
    TCSI_ASSERT_AT(g_instance == nullptr, 97);
    g_instance = new CThreadMGR;
}

CThreadMGR* CThreadMGR::instance()
{
    TCSI_ASSERT_AT(g_instance != nullptr, 133);
    return g_instance;
}

CThreadMGR* CThreadMGR::existingInstance()
{
    return g_instance;
}

// The pointer is cleared after the delete, so instance() still answers while the destructor runs.
void CThreadMGR::deleteInstance()
{
    TCSI_ASSERT_AT(g_instance != nullptr, 116);
    delete g_instance;
    g_instance = nullptr;
}

// g_instance is still null while this runs, since it is assigned from the finished object.
// Whatever the reading calls therefore finds no manager through existingInstance().
CThreadMGR::CThreadMGR()
{
    nameCurrentThread("Main");
    m_configurationLoaded = readConfiguration();
}

CThreadMGR::~CThreadMGR()
{
    // Each working thread asserts in its destructor that it has no owners left, so every owner
    // that is not on the UI thread must be unregistered before this point.
    m_workingThreads.clear();
    m_configuration.clear();
}

bool CThreadMGR::readConfiguration()
{
    if (FSAI::IAbstractFactory::getInstance() == nullptr) {
        // No file access (a manager built on its own, as in tests): the file counts as not found.
        return false;
    }
    ConfigurationFile state = readConfigurationFile();
    if (state != ConfigurationFile::good) {
        // A damaged or missing file of the factory data set is replaced by the factory's own.
        const char* problem =
            state == ConfigurationFile::stopped ? "holds an entry that cannot be read" : "cannot be parsed";
        const platform::FactoryFileMending mending =
            platform::mendFactoryFile(std::string(kConfigurationFolder) + "\\" + kConfigurationFileName, problem);
        if (!mending.text.empty()) {
            reportConfigurationError(mending.text);
        }
        // Only a replaced file is worth a second reading; otherwise the first result stands and is
        // judged below.
        if (mending.mended) {
            state = readConfigurationFile();
        }
    }
    switch (state) {
    case ConfigurationFile::notFound:
    case ConfigurationFile::notParsed: {
        const char* what = state == ConfigurationFile::notFound ? "' not found" : "' cannot be parsed";
        g_trace.line(TCSI::kTraceWarning, std::string("Configuration file '") + kConfigurationFileName + what);
        return false;
    }
    case ConfigurationFile::stopped:
        reportConfigurationError(std::string("Configuration file '") + kConfigurationFileName +
                                 "': reading stopped after " + std::to_string(m_configuration.size()) +
                                 " entries; owners without an entry run on their defaults");
        break;
    case ConfigurationFile::good:
        break;
    }
    // Reached after a complete reading and after one that stopped early, so the entries kept from
    // a stopped file are checked as well. The owners' own values are put in later, by
    // itemWithDefaults, because no owner is known yet.
    for (auto& [name, item] : m_configuration) {
        for (const std::string& problem : item->checkRanges(name)) {
            reportConfigurationError(problem);
        }
    }
    return true;
}

CThreadMGR::ConfigurationFile CThreadMGR::readConfigurationFile()
{
    // The copy flag: a file found on drive V: or on the memory stick is also put into the
    // working folder, so that the machine keeps running with it.
    SERI::CTextFileInput input(kConfigurationFileName, kConfigurationFolder, SERI::kFormatByName, true);
    // The status is asked twice: here it tells a missing file from one that cannot be parsed, and
    // after the streaming it tells whether all entries were read.
    if (!input.isGood()) {
        return input.getStatus() == SERI::kStreamReadWriteError ? ConfigurationFile::notFound
                                                                : ConfigurationFile::notParsed;
    }
    CConfigurationLoader loader(&m_configuration);
    input.streamComplexType(loader);
    return input.getStatus() == SERI::kStreamGood ? ConfigurationFile::good : ConfigurationFile::stopped;
}

void CThreadMGR::reportConfigurationError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text);
}

// UI owners share the one UI thread. Any other owner gets the first working thread, in order of
// thread id, that is abandoned or that matches in priority with both sides shareable; failing
// that, a new one is started.
void CThreadMGR::registerThreadOwner(THMI::IThreadOwner* owner)
{
    FwLockGuard guard(this);
    TCSI_ASSERT_AT(owner != nullptr, 246);
    if (owner->usesWinThread()) {
        TCSI_ASSERT_AT(THMI::IWinThread::hasInstance(), 251);
        FwThread* uiThread = THMI::IWinThread::getInstance()->getThread();
        TCSI_ASSERT_AT(uiThread != nullptr, 254);
        owner->setThread(uiThread);
        // Runs again for each UI owner and writes the same name, priority and table entries.
        registerThread(uiThread, kWinThreadName);
        return;
    }
    const CConfigurationItem* item = getConfigurationItem(owner);
    for (auto& [osThreadId, working] : m_workingThreads) {
        // An abandoned thread is taken whatever its old priority was, because addOwner then sets
        // the new owner's priority. A thread still in use must already have the right one, since
        // addOwner leaves it unchanged there.
        bool takeOver = working->hasNoOwner() || (working->getPriority() == item->getOsPriority() &&
                                                  item->isShareable() && working->isShareable());
        if (takeOver) {
            working->addOwner(owner, *item);
            // Written again because the entry of an abandoned thread was set to null when its
            // owner left.
            m_threads[osThreadId] = working->getThread();
            return;
        }
    }
    auto working = std::make_unique<CWorkingThread>(owner, *item);
    std::uint32_t osThreadId = working->getOsThreadId();
    m_threads[osThreadId] = working->getThread();
    m_workingThreads[osThreadId] = std::move(working);
}

void CThreadMGR::unregisterThreadOwner(THMI::IThreadOwner* owner)
{
    FwLockGuard guard(this);
    TCSI_ASSERT_AT(owner != nullptr, 292);
    if (owner->usesWinThread()) {
        // The UI thread is not a working thread and stays registered for the other UI owners.
        return;
    }
    // The id has to be read first: removeOwner sets the owner's thread to null.
    std::uint32_t osThreadId = owner->getThread()->getOsThreadId();
    auto working = m_workingThreads.find(osThreadId);
    if (working != m_workingThreads.end()) {
        working->second->removeOwner(owner);
    }
    m_threads[osThreadId] = nullptr;
}

// The item is found by name, so a thread registered under a name in the file runs at that entry's
// priority. Without an entry a default item is stored, and the name then shows up in
// getConfigurationReport.
void CThreadMGR::registerThread(FwThread* thread, const char* name)
{
    TCSI_ASSERT_AT(name != nullptr, 72);
    FwLockGuard guard(this);
    // A thread named here has no owner: its defaults are those of a thread without an entry.
    const CConfigurationItem* item = itemWithDefaults(name, 0, 0);
    thread->setPriority(item->getOsPriority());
    std::uint32_t osThreadId = thread->getOsThreadId();
    OSSI::IOSServiceMGR::instance()->setThreadName(osThreadId, name);
    m_names[osThreadId] = name;
    m_threads[osThreadId] = thread;
}

void CThreadMGR::nameCurrentThread(const char* name)
{
    FwLockGuard guard(this);
    m_names[platform::currentThreadId()] = name != nullptr ? name : "";
}

const CConfigurationItem* CThreadMGR::getConfigurationItem(THMI::IThreadOwner* owner)
{
    return itemWithDefaults(owner->getName(), owner->getDefaultPriority(), owner->getDefaultStackSize());
}

// Never returns null: a name without an entry gets one on the first request, and later requests
// find that same item, even if they bring other defaults. The pointer stays valid until
// addConfigurationItem replaces the entry or the manager is deleted.
CConfigurationItem* CThreadMGR::itemWithDefaults(const std::string& name, std::uint32_t priority,
                                                 std::uint32_t stackSize)
{
    FwLockGuard guard(this);
    auto found = m_configuration.find(name);
    if (found == m_configuration.end()) {
        return defaultItem(name, priority, stackSize);
    }
    found->second->takeOwnerDefaults(priority, stackSize);
    return found->second.get();
}

CConfigurationItem* CThreadMGR::defaultItem(const std::string& name, std::uint32_t priority, std::uint32_t stackSize)
{
    auto item = std::make_unique<CConfigurationItem>(priority, false, false, stackSize, kDefaultEventQueueSize);
    CConfigurationItem* stored = item.get();
    m_configuration[name] = std::move(item);
    return stored;
}

const CConfigurationItem* CThreadMGR::findConfigurationItem(const std::string& name)
{
    FwLockGuard guard(this);
    auto found = m_configuration.find(name);
    return found != m_configuration.end() ? found->second.get() : nullptr;
}

// An entry already stored under the name is deleted, and with it any item pointer handed out for
// it earlier.
void CThreadMGR::addConfigurationItem(const std::string& name, std::unique_ptr<CConfigurationItem> item)
{
    FwLockGuard guard(this);
    m_configuration[name] = std::move(item);
}

FwThread* CThreadMGR::getThreadByOsId(std::uint32_t osThreadId)
{
    FwLockGuard guard(this);
    auto found = m_threads.find(osThreadId);
    // Null means either an id never registered or one whose owner has left.
    return found != m_threads.end() ? found->second : nullptr;
}

FwThread* CThreadMGR::getCallingWorkerThread()
{
    CThreadMGR* manager = existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    FwThread* thread = manager->getThreadByOsId(FwOsServiceFactory::instance().getCurrentThreadId());
    // The main thread is filtered out here, so callers see null for it just as for an unknown
    // thread.
    return thread != FwDefaultThread::instance(false) ? thread : nullptr;
}

// Working threads come first, as their names change with their owners; the UI thread and others
// named by hand are found in the second table.
std::string CThreadMGR::getThreadName(std::uint32_t osThreadId)
{
    FwLockGuard guard(this);
    auto working = m_workingThreads.find(osThreadId);
    if (working != m_workingThreads.end()) {
        return working->second->getName();
    }
    auto named = m_names.find(osThreadId);
    return named != m_names.end() ? named->second : "???";
}

std::int32_t CThreadMGR::getThreadPriority(std::uint32_t osThreadId)
{
    FwLockGuard guard(this);
    const CConfigurationItem* item = findConfigurationItem(getThreadName(osThreadId));
    TCSI_ASSERT_AT(item != nullptr, 216);
    return item->getOsPriority();
}

// Default items are stored only when a name is first asked for, so the list covers just the owners
// and threads registered so far. The text is filled in even when the result is false.
bool CThreadMGR::getConfigurationReport(std::string& text)
{
    FwLockGuard guard(this);
    if (!m_configurationLoaded) {
        text = std::string("Configuration file '") + kConfigurationFileName + "' not found";
        return true;
    }
    text = "Following Thread-Owners have no configuration:";
    bool missing = false;
    for (const auto& [name, item] : m_configuration) {
        if (!item->isConfigured()) {
            text += "\n    - ";
            text += name;
            missing = true;
        }
    }
    return missing;
}

std::vector<THMI::IWorkingThread*> CThreadMGR::getWorkingThreads(std::uint32_t priorityLimit)
{
    FwLockGuard guard(this);
    std::vector<THMI::IWorkingThread*> result;
    for (const auto& [osThreadId, working] : m_workingThreads) {
        // The cast moves negative priorities to the top of the range: with a limit of 2, a thread
        // at 1 is returned, while one at -1 counts as 4294967295 and is left out.
        if (static_cast<std::uint32_t>(working->getPriority()) <= priorityLimit) {
            result.push_back(working.get());
        }
    }
    return result;
}

void CThreadMGR::writeThreadNames(BTI::ITypedWriter& writer)
{
    FwLockGuard guard(this);
    for (const auto& [osThreadId, working] : m_workingThreads) {
        writer.writeULong(osThreadId).writeString(working->getName());
    }
    for (const auto& [osThreadId, name] : m_names) {
        writer.writeULong(osThreadId).writeString(name);
    }
}

// Needs an existing manager, and reads the priority once; a later change to the item does not
// reach this object.
CTHMThreadPriorityBooster::CTHMThreadPriorityBooster(FwThread* thread)
{
    TCSI_ASSERT_AT(thread != nullptr, 71);
    CThreadMGR* manager = CThreadMGR::instance();
    TCSI_ASSERT_AT(manager->getThreadByOsId(thread->getOsThreadId()) != nullptr, 74);
    m_priority = manager->getThreadPriority(thread->getOsThreadId());
}

} // namespace THM
