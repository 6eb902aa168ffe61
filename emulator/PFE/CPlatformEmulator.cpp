#include "emulator/PFE/CPlatformEmulator.h"

#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CSimIIcDevice.h"
#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/PFETrace.h"
#include "emulator/PFE/PfeEvents.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CEepromDevice.h"
#include "persistence/PLA/CClassCatalog.h"
#include "platform/FactoryFiles.h"
#include "platform/MachineRoot.h"
#include "platform/PlatformThread.h"

#include <optional>

namespace PFE {

namespace {

constexpr const char* kDrive = "V:\\";
// What the emulator's thread holds once the factory network is read.
constexpr std::size_t kNetworkHeapBytes = 1536u * 1024u;

// The import file name of the namespace class, from the class list that persistence has
// registered, or else (at start-up, before the persistence thread runs) from the class catalog
// on the internal drive. False when neither has the class.
bool findNamespaceImportFileName(std::string& importFileName)
{
    std::optional<PLA::CClassCatalog> catalog;
    if (!PLA::IClassClass::hasClassList()) {
        catalog.emplace();
    }
    const PLA::IClassClass* found = catalog ? catalog->findClass(CPlatformEmulator::kNamespaceClassName)
                                            : PLA::IClassClass::findClass(CPlatformEmulator::kNamespaceClassName);
    if (found != nullptr) {
        importFileName = found->getImportFileName();
    }
    return found != nullptr;
}

} // namespace

// ROOT holds running; running holds idle (default) and initialized.
class CPlatformEmulator_ROOT : public FWK::CRootState {};

class CPlatformEmulator_running : public FWK::COrState<CPlatformEmulator> {
public:
    CPlatformEmulator_running(CPlatformEmulator* owner, CPlatformEmulator_ROOT* root)
        : COrState(owner, root, {&CPlatformEmulator::onRunning})
    {
    }
};

class CPlatformEmulator_idle : public FWK::CLeaf<CPlatformEmulator> {
public:
    CPlatformEmulator_idle(CPlatformEmulator* owner, CPlatformEmulator_running* running, CPlatformEmulator_ROOT* root)
        : CLeaf(owner, running, root, {&CPlatformEmulator::onIdle})
    {
    }
};

class CPlatformEmulator_initialized : public FWK::CLeaf<CPlatformEmulator> {
public:
    CPlatformEmulator_initialized(CPlatformEmulator* owner, CPlatformEmulator_running* running,
                                  CPlatformEmulator_ROOT* root)
        : CLeaf(owner, running, root,
                {nullptr, &CPlatformEmulator::enterInitialized, &CPlatformEmulator::exitInitialized})
    {
    }
};

CPlatformEmulator::NamespaceFile CPlatformEmulator::splitImportFileName(const std::string& importFileName)
{
    const std::size_t last = importFileName.rfind('\\');
    if (last == std::string::npos) {
        return {kDrive + importFileName, importFileName + "1.xml"};
    }
    return {kDrive + importFileName.substr(0, last), importFileName.substr(last + 1) + "1.xml"};
}

CPlatformEmulator::CPlatformEmulator(FwThread* thread)
    : FwReactive(thread, false), m_startupFlag(FwOsServiceFactory::instance().createEventFlag()),
      m_root(std::make_unique<CPlatformEmulator_ROOT>()),
      m_running(std::make_unique<CPlatformEmulator_running>(this, m_root.get())),
      m_idle(std::make_unique<CPlatformEmulator_idle>(this, m_running.get(), m_root.get())),
      m_initialized(std::make_unique<CPlatformEmulator_initialized>(this, m_running.get(), m_root.get()))
{
    m_root->setDefault(m_running.get());
    m_running->setDefault(m_idle.get());
    setRootState(m_root.get());
}

CPlatformEmulator::~CPlatformEmulator()
{
    setRootState(nullptr);
    shutdownPlatform();
    delete m_startupFlag;
    // Last: the waiting start-up goes on and no longer knows this object.
    if (m_endedFlag != nullptr) {
        m_endedFlag->signal();
    }
}

void CPlatformEmulator::startup()
{
    TCSI_ASSERT(send(new evPFEStartup));
    m_startupFlag->wait(-1);
}

void CPlatformEmulator::doInitialize()
{
    TCSI_ASSERT(send(new evPFEDoInitialize));
}

void CPlatformEmulator::shutdown()
{
    FwOsEventFlag* ended = FwOsServiceFactory::instance().createEventFlag();
    m_endedFlag = ended;
    TCSI_ASSERT(send(new evPFEShutdown));
    // The emulator is deleted on its own thread once it has handled the event (see NOTE 1).
    ended->wait(-1);
    delete ended;
}

std::int32_t CPlatformEmulator::onRunning(std::int32_t eventId)
{
    if (eventId == evPFEStartup::kId) {
        initializePlatform();
        m_startupFlag->signal();
        return kConsumed;
    }
    if (eventId == evPFEShutdown::kId) {
        shutdownPlatform();
        // The thread deletes the emulator once this dispatch is over.
        setReachedTerminate();
        return kConsumed;
    }
    return kNotConsumed;
}

std::int32_t CPlatformEmulator::onIdle(std::int32_t eventId)
{
    if (eventId != evPFEDoInitialize::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_initialized.get());
    return kConsumed;
}

void CPlatformEmulator::enterInitialized()
{
    m_ticker = std::make_unique<CTicker>();
    g_trace.line(TCSI::kTraceInfo, "the first operating item has announced itself: the tick starts");
}

void CPlatformEmulator::exitInitialized()
{
    m_ticker.reset();
}

void CPlatformEmulator::initializePlatform()
{
    // The network is read into about a megabyte of small objects while the start-up waits.
    platform::prepareThreadHeap(kNetworkHeapBytes);
    m_receiver = std::make_unique<CMsgReceiver>(this);
    loadNamespace();
    TCSI_ASSERT(m_iicDevice == nullptr);
    m_iicDevice = std::make_unique<CSimIIcDevice>(
        platform::machinePath(std::string(platform::kWorkFolder) + "/" + CSimIIcDevice::kImageFileName));
    if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
        points->registerIOPoint(PLA::CEepromDevice::kIicDeviceName, m_iicDevice.get());
    }
}

void CPlatformEmulator::loadNamespace()
{
    TCSI_ASSERT(m_namespace == nullptr);
    std::string importFileName;
    if (!findNamespaceImportFileName(importFileName)) {
        g_trace.line(TCSI::kTraceError, std::string("the class catalog has no class '") + kNamespaceClassName +
                                            "': the emulator runs without its expression network");
        return;
    }
    const NamespaceFile file = splitImportFileName(importFileName);
    const std::string path = file.folder + "\\" + file.fileName;
    std::unique_ptr<CExpressionNamespace> expressions = readNamespace(file);
    if (expressions == nullptr) {
        // A damaged network of the factory data set is replaced by the factory's own.
        const platform::FactoryFileMending mending = platform::mendFactoryFile(path, "cannot be loaded");
        if (!mending.text.empty()) {
            g_trace.line(TCSI::kTraceError, mending.text);
        }
        if (mending.mended) {
            expressions = readNamespace(file);
        }
    }
    if (expressions == nullptr) {
        g_trace.line(TCSI::kTraceError, "expression namespace '" + path +
                                            "' not loaded: the emulator runs without its expression network");
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "expression namespace '" + path + "' loaded: " +
                                       std::to_string(expressions->getExpressions().size()) + " expressions");
    m_namespace = std::move(expressions);
}

std::unique_ptr<CExpressionNamespace> CPlatformEmulator::readNamespace(const NamespaceFile& file)
{
    auto expressions = std::make_unique<CExpressionNamespace>();
    if (!expressions->load(file.fileName, file.folder) || !expressions->prepare()) {
        // Deleting the network unregisters the points it registered before it failed.
        return nullptr;
    }
    return expressions;
}

void CPlatformEmulator::shutdownPlatform()
{
    m_ticker.reset();
    m_receiver.reset();
    m_namespace.reset();
    if (m_iicDevice != nullptr) {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        if (points != nullptr && points->isRegistered(PLA::CEepromDevice::kIicDeviceName) &&
            points->getIOPoint(PLA::CEepromDevice::kIicDeviceName) == m_iicDevice.get()) {
            points->unregisterIOPoint(PLA::CEepromDevice::kIicDeviceName);
        }
        m_iicDevice.reset();
    }
}

void CPlatformEmulator::CMsgReceiver::onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized*)
{
    // Announcements queued before this one still arrive; they only repeat the event, which the
    // emulator drops once it ticks.
    getChannel()->removeReceiver(this);
    TCSI_ASSERT(m_emulator != nullptr);
    m_emulator->doInitialize();
}

CPlatformEmulator::CTicker::CTicker()
{
    startCyclicTimer(kPeriodMs);
    CTickDemand::instance().bind({&CTicker::start, &CTicker::stop, this});
}

CPlatformEmulator::CTicker::~CTicker()
{
    // No request starts the timer any more once unbound.
    CTickDemand::instance().bind({});
    // Stopped here, before the bases' destructors run: the timer thread reaches the ticker until
    // the timer is stopped, and must not meet it half destroyed.
    stopTimer();
}

void CPlatformEmulator::CTicker::start(void* ticker)
{
    static_cast<CTicker*>(ticker)->startCyclicTimer(kPeriodMs);
}

void CPlatformEmulator::CTicker::stop(void* ticker)
{
    static_cast<CTicker*>(ticker)->stopTimer();
}

void CPlatformEmulator::CTicker::onTimeout(MSGI::CMsgTimer*)
{
    CTickDemand& demand = CTickDemand::instance();
    demand.beginTick();
    send();
    if (++m_ticks % kTracedTicks == 0) {
        g_trace.line(TCSI::kTraceInfo, std::to_string(m_ticks) + " ticks sent");
    }
    if (!demand.endTick() && !m_hasRested) {
        // Once: the ticker rests and starts again as often as the hardware's work comes and goes.
        m_hasRested = true;
        g_trace.line(TCSI::kTraceInfo, "nothing needs the tick: it rests until something does");
    }
}

} // namespace PFE

// NOTE 1: the emulator's thread still uses the emulator after its handler returns (the end of the
// dispatch), so the start-up thread must not delete it when the handler is done. The emulator
// therefore ends itself: the handler marks it terminated, the thread deletes it after the
// dispatch, and its destructor, on that thread, lets the waiting start-up go on as its last act.
