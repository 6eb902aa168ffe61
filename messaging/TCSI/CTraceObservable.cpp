#include "messaging/TCSI/CTraceObservable.h"

#include "framework/BTI/CMutex.h"
#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/TCSI/CNullWriter.h"
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/CStartupTraceWriter.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/CTeeWriter.h"
#include "messaging/TCSI/CTraceWriter.h"
#include "platform/MachineRoot.h"

#include <algorithm>

namespace TCSI {

namespace {

// Created on first use and deleted with its last observable; observables are static objects of
// many files, so nothing here may depend on the order of static construction.
std::vector<CTraceObservable*>* g_registry = nullptr;

} // namespace

BTI::CMutex& CTraceObservable::traceMutex()
{
    // Never destroyed: observables leave the registry during the process's exit.
    static BTI::CMutex* mutex = new BTI::CMutex;
    return *mutex;
}

const std::vector<CTraceObservable*>& CTraceObservable::registry()
{
    static const std::vector<CTraceObservable*> empty;
    return g_registry != nullptr ? *g_registry : empty;
}

CTraceObservable::CTraceObservable(const char* name, std::int32_t defaultLevel)
    : m_defaultLevel(defaultLevel), m_name(name), m_level(defaultLevel), m_consoleLevel(defaultLevel)
{
    // Whole before it is registered: the monitor's list reads the registry from another thread.
    m_id = computeObservableId(name);
    BTI::CMutexGuard guard(traceMutex());
    if (g_registry == nullptr) {
        g_registry = new std::vector<CTraceObservable*>;
    }
    g_registry->push_back(this);
}

CTraceObservable::~CTraceObservable()
{
    BTI::CMutexGuard guard(traceMutex());
    if (g_registry == nullptr) {
        return;
    }
    auto found = std::find(g_registry->begin(), g_registry->end(), this);
    if (found != g_registry->end()) {
        g_registry->erase(found);
    }
    if (g_registry->empty()) {
        delete g_registry;
        g_registry = nullptr;
        CStdOutWriter::deleteConsoleMutex();
    }
}

CWriterHandle CTraceObservable::getWriter(std::int32_t level, std::int32_t category)
{
    // See NOTE 3.
    if (level >= kTraceFatalError && level <= kTraceWarning && platform::machineRootFoundGone()) {
        return CWriterHandle(new CNullWriter);
    }
    ITraceController* controller = getTraceController();
    if (controller == nullptr) {
        CStartupTraceBuffer& startup = CStartupTraceBuffer::instance();
        if (startup.isCollecting()) {
            return CWriterHandle(new CStartupTraceWriter(startup, m_id, m_name, level, category));
        }
        // Released meanwhile: the controller that released it is installed by now.
        controller = getTraceController();
        if (controller == nullptr) {
            return CWriterHandle(new CNullWriter);
        }
    }
    // A caller that did not ask isEnabled gets a record anyway: the console's without a monitor,
    // else the monitor's.
    const bool forConsole = level != kTraceOff && level <= getConsoleLevel();
    const bool forMonitor = !forConsole || level <= getLevel();
    return createWriter(*controller, m_id, m_name, FwOsServiceFactory::instance().getCurrentThreadId(), level, category,
                        forConsole, forMonitor);
}

CWriterHandle CTraceObservable::createWriter(ITraceController& controller, std::uint32_t id, const char* name,
                                             std::uint32_t threadId, std::int32_t level, std::int32_t category,
                                             bool forConsole, bool forMonitor)
{
    CWriterHandle destination;
    if (!controller.isConnected() || !forMonitor) {
        destination = createConsoleWriter(name, level, category);
    } else {
        CWriterHandle monitor(new CTraceWriter(id, threadId, level, category, controller.createTraceWriter()));
        destination =
            forConsole ? CWriterHandle(new CTeeWriter(monitor, createConsoleWriter(name, level, category))) : monitor;
    }
    // Warnings, errors and fatal errors are kept in the log as well, which the log pages list
    // and which outlives the run (see NOTE 2).
    if (level < kTraceFatalError || level > kTraceWarning) {
        return destination;
    }
    CWriterHandle log = controller.createLogWriter();
    if (log.get() == nullptr) {
        return destination;
    }
    return CWriterHandle(
        new CTeeWriter(destination, CWriterHandle(new CTraceWriter(id, threadId, level, category, log))));
}

CWriterHandle CTraceObservable::createConsoleWriter(const char* name, std::int32_t level, std::int32_t category)
{
    CWriterHandle writer(new CStdOutWriter);
    writer->writeCString(name)
        .writeCString("/")
        .writeCString(getTraceLevelName(level))
        .writeCString("/")
        .writeCString(getTraceCategoryName(category))
        .writeCString("> ");
    return writer;
}

CWriterHandle CTraceObservable::getLogFileWriter(const char* fileName)
{
    ITraceController* controller = getTraceController();
    return controller != nullptr ? controller->createLogToFileWriter(fileName) : CWriterHandle(new CNullWriter);
}

bool CTraceObservable::isLogToFileEnabled() const
{
    ITraceController* controller = getTraceController();
    return controller != nullptr && controller->isLogToFileEnabled();
}

} // namespace TCSI

// NOTE 1: The console is the operator's: it shows the records up to the console's level (the
// observable's default, or what the command line asked), whether or not a PC monitor is
// connected. A monitor's level commands change the current level only, which decides what goes
// to the monitor's trace port; a record enabled at both goes to both. Before, a connected monitor
// took every record off the console, so that after one monitor command the console stayed silent
// for the rest of the run, its fatal and error lines too: the monitor's link gives no notice when
// the PC goes, so the controller stayed connected.

// NOTE 2: The log file holds binary trace records (the log controller's), and until a record is
// written there the log pages show only the sync record that each start appends. A record of
// level Warning or more severe goes to its destination and, through the controller's log writer,
// into the log; the record's position and state are the destination's. Less severe records stay
// out of the log, so that it keeps the last runs' faults rather than their chatter.

// NOTE 3: a machine root removed under the running program fails every store and read that
// follows, on every subsystem, while the program ends in order for it; the program's entry has
// said once why it ends. The warnings and errors that follow from it would bury that line, so
// they are not written from then on.
