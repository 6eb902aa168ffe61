#include "messaging/EXM/CExmMGR.h"

#include "framework/MMU/PoolReports.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "messaging/EXM/CRegistrationServer.h"
#include "messaging/EXM/ExmTrace.h"
#include "messaging/EXMI/CExceptionInfo.h"
#include "messaging/EXMI/CKVD_MemoryPoolEmpty.h"
#include "messaging/EXMI/CKVD_MemoryPoolLow.h"
#include "messaging/EXMI/CKVD_SerialBufferOverflow.h"
#include "messaging/EXMI/IException.h"
#include "messaging/EXMI/IFatalErrorCB.h"
#include "messaging/EXMI/InstanceStatistics.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace EXM {

namespace {

// The manager the notices use: set by the constructor, cleared by the destructor.
std::atomic<CExmMGR*> g_manager{nullptr};
// Each stops the re-entry of its notice; the two "sent" marks last for the process.
std::atomic<bool> g_abortRunning{false};
std::atomic<bool> g_heapNoticeRunning{false};
std::atomic<bool> g_lowMemorySent{false};
std::atomic<bool> g_outOfMemorySent{false};

constexpr std::int32_t kSeverityFatal = 2;
constexpr std::int32_t kSeverityError = 1;
constexpr std::int32_t kSeverityWarning = 0;
constexpr std::int32_t kPoolEmptyCode = 10;
// Reported parameter ids with at least this many live instances after a pool ran empty.
constexpr std::int32_t kManyInstances = 50;
// Within this many bytes of the limit the heap counts as out of memory.
constexpr std::uint32_t kOutOfMemoryMargin = 100000;
constexpr std::size_t kReservedFatalMessages = 30;

// Codes reported often and shown elsewhere: they are not traced.
bool isTraced(std::int32_t code)
{
    return code != 8 && code != 19 && code != 20 && code != 28;
}

std::int32_t traceLevelOf(std::int32_t severity)
{
    switch (severity) {
    case kSeverityFatal:
        return TCSI::kTraceFatalError;
    case kSeverityError:
        return TCSI::kTraceError;
    case kSeverityWarning:
        return TCSI::kTraceWarning;
    default:
        return TCSI::kTraceInfo;
    }
}

void traceException(const EXMI::IException& exception, std::int32_t level)
{
    TCSI::CTraceObservable& trace = g_trace;
    if (!trace.isEnabled(level)) {
        return;
    }
    trace.line(level, "Exception: ", EXMI::exceptionNameOf(exception.getCode()),
               " Info: ", exception.getInfo().c_str());
}

// After a pool ran empty: the parameters with suspiciously many live objects.
void traceParameterInstances()
{
    EXMI::forEachInstanceCount([](std::int32_t id, std::int32_t count) {
        TCSI::CTraceObservable& trace = g_trace;
        if (count < kManyInstances || !trace.isEnabled(TCSI::kTraceWarning)) {
            return;
        }
        trace.line(TCSI::kTraceWarning, "Param: ", EXMI::instanceNameOf(id),
                   " Instances: ", std::to_string(count).c_str());
    });
}

void traceText(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text.c_str());
}

void escalateToSystemManager()
{
    SYM::CSystemMGR::instance()->onStepFailed();
}

// Registered with the OS services beside the abort handler; there is nothing to do.
void doNothing() {}

void onAbortHandler(std::int32_t position, const char* threadName)
{
    CExmMGR::onAbort(position, threadName);
}

} // namespace

CExmMGR::CExmMGR() : CBasicSubSystemMGR({"EXM", 5}, g_trace), m_heapObserver(g_trace.getId())
{
    CExmMGR* expected = nullptr;
    TCSI_ASSERT(g_manager.compare_exchange_strong(expected, this));
    m_fatalMessages.reserve(kReservedFatalMessages);
    setVersion("EXM", 1, 0, 0);
    MMU::setPoolLowHandler(&CExmMGR::onPoolLow);
    MMU::setPoolEmptyHandler(&CExmMGR::onPoolEmpty);
    MMU::setPoolLowEndedHandler(&CExmMGR::onPoolLowEnded);
    OSSI::IOSServiceMGR::instance()->registerAbortHandler(&onAbortHandler);
    OSSI::IOSServiceMGR::instance()->registerHandler(&doNothing);
    OSSI::setMemoryLimitCallback(&CExmMGR::onMemoryLimit);
}

CExmMGR::~CExmMGR()
{
    g_manager = nullptr;
    SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(this);
    delete m_server.exchange(nullptr);
    MMU::setPoolLowHandler(nullptr);
    MMU::setPoolEmptyHandler(nullptr);
    MMU::setPoolLowEndedHandler(nullptr);
    if (OSSI::IOSServiceMGR* services = OSSI::IOSServiceMGR::instance()) {
        services->registerAbortHandler(nullptr);
        services->registerHandler(nullptr);
    }
    OSSI::setMemoryLimitCallback(nullptr);
}

void CExmMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    m_server = new CRegistrationServer(getThread());
}

void CExmMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    CRegistrationServer* server = m_server;
    if (server == nullptr || !server->startBehavior()) {
        token->reportFailure();
    }
}

bool CExmMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    if (CRegistrationServer* server = m_server) {
        // Only whether the bus manager exists: the bus is fetched anew for each forwarded
        // exception, so the manager need not come before this one in the life cycle.
        server->setBusForwarding(SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance() != nullptr);
    }
    return true;
}

void CExmMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    if (CRegistrationServer* server = m_server) {
        server->terminate();
    }
}

void CExmMGR::onFatalError()
{
    addFatalMessage("!!! Fatal Error !!!");
}

void CExmMGR::registerExceptionHandler(EXMI::IExceptionHandler* handler)
{
    CRegistrationServer* server = m_server;
    TCSI_ASSERT(server != nullptr);
    server->registerHandler(handler);
}

void CExmMGR::unregisterExceptionHandler(EXMI::IExceptionHandler* handler)
{
    CRegistrationServer* server = m_server;
    TCSI_ASSERT(server != nullptr);
    server->unregisterHandler(handler);
}

void CExmMGR::setFatalErrorCallback(EXMI::IFatalErrorCB* callback)
{
    FwLockGuard lock(&m_lock);
    m_fatalErrorCallback = callback;
}

void CExmMGR::clearFatalErrorCallback()
{
    setFatalErrorCallback(nullptr);
}

void CExmMGR::addFatalMessage(const std::string& text)
{
    FwLockGuard lock(&m_lock);
    if (m_fatalErrorCallback == nullptr) {
        return;
    }
    m_fatalMessages.push_back(text);
    m_fatalErrorCallback->notifyFatalError(m_fatalMessages);
}

void CExmMGR::onException(EXMI::IException* exception)
{
    TCSI_ASSERT(exception != nullptr);
    exception->addRef();
    const bool traced = isTraced(exception->getCode());
    const bool fatal = exception->getSeverity() == kSeverityFatal;
    if (traced) {
        traceException(*exception, traceLevelOf(exception->getSeverity()));
        if (exception->getCode() == kPoolEmptyCode) {
            traceParameterInstances();
        }
    }
    if (fatal) {
        escalateToSystemManager();
    }
    if (CRegistrationServer* server = m_server) {
        server->propagate(exception);
        if (traced && !fatal) {
            server->drainTrace();
        }
    } else if (traced && !fatal) {
        if (TCSI::ITraceController* controller = TCSI::getTraceController()) {
            controller->drain();
        }
    }
    exception->release();
}

void CExmMGR::onPoolLow(const char* poolName, std::uint32_t freeBlocks)
{
    traceText(TCSI::kTraceWarning, std::string("MemoryPoolLow: ") + poolName);
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_MemoryPoolLow(poolName, static_cast<std::int32_t>(freeBlocks)));
    }
}

void CExmMGR::onPoolLowEnded(const char* poolName, std::uint32_t timesLow, std::uint32_t fewestFree)
{
    traceText(TCSI::kTraceWarning, std::string("MemoryPoolLow ended: ") + poolName + ", low " +
                                       std::to_string(timesLow) + (timesLow == 1 ? " time" : " times") + ", fewest " +
                                       std::to_string(fewestFree) + " free");
}

void CExmMGR::onPoolEmpty(const char* poolName, std::uint32_t)
{
    traceText(TCSI::kTraceError, std::string("MemoryPoolEmpty: ") + poolName);
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_MemoryPoolEmpty(poolName));
    }
}

void CExmMGR::onMemoryLimit(std::uint32_t limit, std::uint32_t total)
{
    CExmMGR* manager = g_manager;
    if (manager == nullptr || g_heapNoticeRunning.exchange(true)) {
        return; // posting allocates: the notice must not run inside itself
    }
    manager->m_lowMemory = true;
    CRegistrationServer* server = manager->m_server;
    if (total + kOutOfMemoryMargin > limit) {
        if (server != nullptr && !g_outOfMemorySent.exchange(true)) {
            server->lowMemory(true);
        }
    } else if (server != nullptr && !g_lowMemorySent.exchange(true)) {
        server->lowMemory(false);
    }
    g_heapNoticeRunning = false;
}

void CExmMGR::onSerialOverflow()
{
    traceText(TCSI::kTraceError, "RS232 BufferOverflow");
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_SerialBufferOverflow("RS232 BufferOverflow", kSeverityError));
    }
}

void CExmMGR::onAbort(std::int32_t position, const char* threadName)
{
    if (g_abortRunning.exchange(true)) {
        return;
    }
    const std::string thread = threadName != nullptr ? threadName : "";
    if (CExmMGR* manager = g_manager) {
        manager->addFatalMessage("ABORT handler called! Current Thread:" + thread);
    }
    escalateToSystemManager();
    g_abortRunning = false;
    traceText(TCSI::kTraceFatalError, "ABORT handler called:");
    traceText(TCSI::kTraceFatalError, "current Thread: " + thread);
    traceText(TCSI::kTraceFatalError, "current PC: " + std::to_string(static_cast<std::uint32_t>(position)));
}

} // namespace EXM
