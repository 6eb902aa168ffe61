/*
 * Owns the table of named windows and turns position interrupts into calls on one reactor per
 * encoder increment. A crossing enters through onPositionReached, or through onInterrupt, which
 * works out the edge first, and goes to the reactor at that index. A synchronisation takes another
 * path: onSync evaluates the active windows directly. The configuration must be loaded before
 * initialize, which sizes the reactors by the encoder size, resolves the loaded windows against
 * them and only then makes the bridge. Failures there are collected and reported once at the end,
 * while the usable parts go on.
 */
#include "drives/UMS/CWindowEncoderManager.h"

#include "drives/UMS/CEncoder2Window.h"
#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CPropagatePosParam.h"
#include "drives/UMS/CSyncLostObserver.h"
#include "drives/UMS/CSyncObserver.h"
#include "drives/UMS/CTrigger2Encoder.h"
#include "drives/UMS/CWindow2Encoder.h"
#include "drives/UMS/CWindow2Msg.h"
#include "drives/UMS/CWindowData.h"
#include "drives/UMS/SystemWindows.h"
#include "drives/UMS/UmsTrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/ISerContext.h"

#include <atomic>
#include <cstring>
#include <string>

namespace UMS {

namespace {

// The one manager; set by its constructor, cleared by its destructor.
std::atomic<CWindowEncoderManager*> g_windowManager{nullptr};

// The point of that name as the kind T, or null (unregistered points are not asked for, so the
// registry does not warn).
template <class T>
T* findPoint(const char* name)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr || !points->isRegistered(name)) {
        return nullptr;
    }
    return T::fromIOPoint(points->getIOPoint(name));
}

} // namespace

CWindowEncoderManager::CWindowEncoderManager(FwThread* driveThread) : m_driveThread(driveThread)
{
    CWindowEncoderManager* none = nullptr;
    // The exchange succeeds only while no manager is set, so a second one trips the assertion and
    // leaves the first one's entry untouched.
    const bool first = g_windowManager.compare_exchange_strong(none, this);
    TCSI_ASSERT(first);
}

CWindowEncoderManager::~CWindowEncoderManager()
{
    // No callback of the position source may run into what goes below: setting the callback
    // waits for one in progress.
    if (m_positionSource != nullptr) {
        m_positionSource->setInterruptCB(nullptr);
        m_positionSource->setSyncLostCB(nullptr);
    }
    m_positionPublisher.reset();
    // The bridge must go before m_windows is cleared, because its destructor walks that table to
    // remove itself from the windows.
    m_bridge.reset();
    m_syncObserver.reset();
    m_syncLostObserver.reset();
    m_windows.clear();
    m_reactors.clear();
    m_windowData.reset();
    CWindowEncoderManager* self = this;
    // Clears the entry only if it names this object, so destroying another manager cannot remove
    // the registered one.
    g_windowManager.compare_exchange_strong(self, nullptr);
}

CWindowEncoderManager* CWindowEncoderManager::getInstance(FwThread* thread)
{
    CWindowEncoderManager* manager = g_windowManager.load();
    // Any other thread gets null, as does a null thread even if the manager itself was made with
    // one.
    return manager != nullptr && thread != nullptr && manager->m_driveThread == thread ? manager : nullptr;
}

void CWindowEncoderManager::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "EncoderSize", m_encoderSize);
    // Passing this as the factory makes the map call create for the class names it reads.
    SERI::CComplexMap<WindowTable> windows("Windows", &m_windows, this);
    context.addCollection(windows);
}

std::unique_ptr<SERI::IComplexType> CWindowEncoderManager::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, CWindow2Encoder::kClassName) == 0) {
        // The window takes the callback known at this moment. A callback set later still reaches
        // it, because setMinTimeCB walks the table.
        return std::make_unique<CWindow2Encoder>(m_minTimeCB);
    }
    if (typeName != nullptr && std::strcmp(typeName, CTrigger2Encoder::kClassName) == 0) {
        return std::make_unique<CTrigger2Encoder>();
    }
    // See NOTE 1.
    g_trace.line(TCSI::kTraceError, std::string(kClassName) + ": a window of the unknown class " +
                                        (typeName != nullptr ? typeName : "(none)"));
    return nullptr;
}

void CWindowEncoderManager::setMinTimeCB(CMinTimeCB* callback)
{
    m_minTimeCB = callback;
    for (const auto& [name, window] : m_windows) {
        window->setMinTimeCB(callback);
    }
}

bool CWindowEncoderManager::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool loaded = persistence != nullptr && persistence->loadObject(*this);
    if (!loaded) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " could not be loaded");
    }
    IOPI::IDigitalOutput* probe = findPoint<IOPI::IDigitalOutput>(m_probeOutputName.c_str());
    // The probe is optional: m_probeOutput is set only after check and open succeed, and otherwise
    // the reactors are handed null. A missing probe does not change the result.
    if (probe != nullptr && probe->check() && probe->open()) {
        probe->setValue(0);
        m_probeOutput = probe;
    }
    m_windowData = std::make_unique<CWindowData>(this);
    return loaded;
}

void CWindowEncoderManager::initialize(const SYMI::CConfirmationTokenPtr& token)
{
    bool failed = false;
    m_positionSource = findPoint<IOPI::IMachinePosition>("IO_MachinePosition");
    if (m_positionSource != nullptr) {
        m_positionSource->check();
        m_positionSource->open();
        m_positionSource->setInterruptThread(m_driveThread);
        m_positionSource->setInterruptCB(this);
    }
    m_abDirection = findPoint<IOPI::IDigitalInput>("diUmsAbDirection");
    m_turning = findPoint<IOPI::IDigitalInput>("diSpeed2");
    // All three points are needed for position and direction. If one is missing the step fails,
    // but the windows and reactors are still set up.
    if (m_positionSource != nullptr && m_abDirection != nullptr && m_turning != nullptr) {
        m_abDirection->check();
        m_abDirection->open();
        m_turning->check();
        m_turning->open();
    } else {
        g_trace.line(TCSI::kTraceError, "IO_MachinePosition, diUmsAbDirection or diSpeed2 missing");
        failed = true;
    }

    // See NOTE 1: the configuration is outside input.
    if (m_encoderSize == 0) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + ": EncoderSize 0, taken as 144");
        // The size must not be 0 from here on: it sets the number of reactors and is the divisor
        // in onSync and onInterrupt.
        m_encoderSize = 144;
        failed = true;
    }
    // Reactors are made once. A second initialize would append to the list and break the rule that
    // a reactor's index is its position.
    TCSI_ASSERT(m_reactors.empty());
    m_reactors.reserve(m_encoderSize);
    // With 144 increments this makes reactors 0 to 143, which getEncoder2Window and
    // onPositionReached index directly.
    for (std::uint32_t position = 0; position < m_encoderSize; ++position) {
        m_reactors.push_back(std::make_unique<CEncoder2Window>(this, position, m_driveThread));
        m_reactors.back()->setProbeOutput(m_probeOutput);
    }

    m_syncObserver = std::make_unique<CSyncObserver>(this);
    if (m_positionSource != nullptr) {
        m_syncLostObserver = std::make_unique<CSyncLostObserver>(this);
        m_positionSource->setSyncLostCB(m_syncLostObserver.get());
        // The source gets a raw pointer, so the observer has to exist before the query and stay
        // owned by the manager.
        m_positionSource->queryPosition(m_syncObserver.get());
    }

    // Windows are resolved after the reactors exist, so that getEncoder2Window can answer for
    // their positions. A window that fails is erased, and erase returns the next entry, which
    // keeps the loop valid.
    for (auto entry = m_windows.begin(); entry != m_windows.end();) {
        if (entry->second->resolve(this, entry->first)) {
            ++entry;
        } else {
            entry = m_windows.erase(entry);
            failed = true;
        }
    }
    // Checked after the erasing, so a system window that was configured but could not be resolved
    // counts as lacking too.
    for (const char* name : kSystemWindows) {
        if (m_windows.find(name) == m_windows.end()) {
            g_trace.line(TCSI::kTraceError, std::string(kClassName) + " lacks the window " + name);
            failed = true;
        }
    }

    m_bridge = std::make_unique<CWindow2Msg>();
    // The helpers in CWindowCB assert a manager, so it is set straight after construction.
    m_bridge->setManager(this);
    m_positionPublisher = std::make_unique<CPropagatePosParam>(this);
    if (failed && !token.isNull()) {
        token->reportFailure();
    }
}

bool CWindowEncoderManager::getPosition(std::int32_t& position)
{
    return m_positionSource != nullptr && m_positionSource->getPosition(position);
}

std::int32_t CWindowEncoderManager::getDirection()
{
    std::int32_t turning = 0;
    // Standing still takes precedence over the direction input: turning 0 gives 0 whatever that
    // input reads, while turning 1 with direction 0 gives -1.
    if (m_turning == nullptr || !m_turning->read(turning) || turning == 0) {
        return 0;
    }
    return getAbDirection() ? 1 : -1;
}

bool CWindowEncoderManager::getAbDirection()
{
    std::int32_t forward = 0;
    // A missing or unreadable input gives false, which callers cannot tell from backward.
    return m_abDirection != nullptr && m_abDirection->read(forward) && forward != 0;
}

CManager2Encoder* CWindowEncoderManager::findWindow(const std::string& name)
{
    auto found = m_windows.find(name);
    if (found == m_windows.end()) {
        // See NOTE 2.
        g_trace.line(TCSI::kTraceError, "Unknown Window: " + name);
        return nullptr;
    }
    // The table keeps ownership. The pointer is good only until the entry is erased or the manager
    // destroyed.
    return found->second.get();
}

CWindowEncoderManager::CEncoder2Window* CWindowEncoderManager::getEncoder2Window(std::uint32_t position)
{
    // Here a position out of range is the caller's mistake and asserts, whereas onPositionReached
    // ignores such an edge from the source.
    TCSI_ASSERT(position < m_reactors.size());
    return m_reactors[position].get();
}

void CWindowEncoderManager::setCommandedSpeed(std::int32_t rpm)
{
    m_commandedSpeed = rpm < 0 ? -rpm : rpm;
}

void CWindowEncoderManager::registerInterrupt(std::uint32_t edge)
{
    g_trace.line(TCSI::kTraceInfo, "Register Interrupt on Edge " + std::to_string(edge));
    if (m_positionSource != nullptr) {
        m_positionSource->enablePositionInterrupt(static_cast<std::int32_t>(edge));
    }
}

void CWindowEncoderManager::unregisterInterrupt(std::uint32_t edge)
{
    g_trace.line(TCSI::kTraceInfo, "Unregister Interrupt on Edge " + std::to_string(edge));
    if (m_positionSource != nullptr) {
        m_positionSource->disablePositionInterrupt(static_cast<std::int32_t>(edge));
    }
}

void CWindowEncoderManager::onSync(std::int32_t position, bool forward)
{
    // Brings the position into one turn: with 144 increments, 150 becomes edge 6.
    const auto edge = static_cast<std::uint32_t>(position) % m_encoderSize;
    for (const auto& [name, window] : m_windows) {
        if (window->isActive()) {
            window->onEncoder(edge, forward);
        }
    }
    // Set after the loop, so during the first synchronisation the windows still see isSynchronized
    // return false.
    m_synchronised = true;
}

void CWindowEncoderManager::raiseSyncError()
{
    reportException(new EXMI::CKVD_MainDriveBlocked("Sync Error"));
    CMsgCCVConditionItemStateChangedSender::send(CCVI::eMainShaftPositionSynchronized, false, false);
    g_trace.line(TCSI::kTraceError, "Main Motor Blocked: Sync Error");
}

void CWindowEncoderManager::reportException(EXMI::IException* exception)
{
    exception->addRef();
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(exception);
    }
    // Released with or without a manager to take the exception. It may be the last reference, so
    // the pointer must not be used afterwards.
    exception->release();
}

void CWindowEncoderManager::onPositionReached(std::int32_t edge, bool forward)
{
    // The bound is the number of reactors, so a crossing reported while none exist is dropped.
    if (edge >= 0 && static_cast<std::size_t>(edge) < m_reactors.size()) {
        m_reactors[static_cast<std::size_t>(edge)]->onEdge(forward);
    }
}

void CWindowEncoderManager::onInterrupt()
{
    std::int32_t position = 0;
    if (!getPosition(position)) {
        return;
    }
    const bool forward = getAbDirection();
    if (position == 2147483647 && !forward) {
        return;
    }
    // Moving forward, the edge crossed is the one at the new position; moving backward, it is the
    // one just above. With 144 increments, backward at 10 gives edge 11, and backward at 143 wraps
    // to edge 0.
    const std::uint32_t edge =
        forward ? static_cast<std::uint32_t>(position) : (static_cast<std::uint32_t>(position) + 1) % m_encoderSize;
    onPositionReached(static_cast<std::int32_t>(edge), forward);
}

} // namespace UMS

// NOTE 1: the window table and the encoder size come from the configuration store, outside input
// that a damaged file can spoil. An unknown class ends the reading of the table, an encoder size
// of 0 is replaced by the machine's 144 and a window beyond the encoder is left out; each is
// traced and fails the step, and the machine goes on with what it has.
// NOTE 2: names reach the lookup from messages and scripts as well as from the system's own code,
// whose windows are checked at initialisation. An unknown one is traced and its message dropped,
// or its command failed, rather than stopping the machine.
