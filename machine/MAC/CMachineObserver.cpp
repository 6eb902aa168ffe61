/*
 * Counts stitches and minutes for each category of run mode, keeps them in the EEPROM and
 * publishes them as parameters. enterRunMode selects the category; window messages then add
 * stitches to it and the minute timer adds time. A stop of the drive and the minutes since the
 * last store decide when the counters are written. Corrections and service resets arrive as
 * change-parameter messages and are stored and published too. The counters and the category are
 * shared between threads under m_mutex. readConfiguration has to load the stored counters before
 * initialize starts the counting.
 */
#include "machine/MAC/CMachineObserver.h"

#include "framework/SYMI/RunModes.h"
#include "io/PDOI/IPowerDownObserver.h"
#include "io/PDOI/IPowerDownObserverMGR.h"
#include "machine/MAC/MacParameters.h"
#include "machine/MAC/MacTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace MAC {

namespace {

// Dictionary ids.
constexpr std::uint16_t kTimePowerOn = 468;        // KVD_TIME_POWER_ON
constexpr std::uint16_t kTimeStandby = 469;        // KVD_TIME_STANDBY
constexpr std::uint16_t kTimeWorking = 470;        // KVD_TIME_WORKING
constexpr std::uint16_t kTimeSewing = 471;         // KVD_TIME_SEWING
constexpr std::uint16_t kTimeEmbroidery = 472;     // KVD_TIME_EMBROIDERY
constexpr std::uint16_t kTimeZrl = 473;            // KVD_TIME_ZRL
constexpr std::uint16_t kStitchesTotal = 474;      // KVD_STITCHES_TOTAL
constexpr std::uint16_t kStitchesSewing = 475;     // KVD_STITCHES_TOTAL_SEWING
constexpr std::uint16_t kStitchesEmbroidery = 476; // KVD_STITCHES_TOTAL_EMBROIDERY
constexpr std::uint16_t kStitchesZrl = 477;        // KVD_STITCHES_TOTAL_ZRL
constexpr std::uint16_t kSinceLubrication = 490;   // KVD_STITCHES_SINCE_LAST_LUBRICATION
constexpr std::uint16_t kSinceMaintenance = 491;   // KVD_STITCHES_SINCE_LAST_MAINTENANCE
constexpr std::uint16_t kOverLubrication = 254;    // KVD_STITCHES_OVER_LUBRICATION
constexpr std::uint16_t kOverMaintenance = 252;    // KVD_STITCHES_OVER_MAINTENANCE
constexpr std::uint16_t kFlashFreeSizeKb = 513;    // KVD_FLASH_FREE_SIZE_KB

// The EEPROM's fixed-data words of the bases.
constexpr std::int32_t kLubricationBaseWord = 12;
constexpr std::int32_t kMaintenanceBaseWord = 11;

constexpr std::int32_t kSewingRunMode = SYMI::eSewing;
constexpr std::int32_t kEmbroideryRunMode = SYMI::eEmbroidery;
constexpr std::int32_t kSetupRunMode = SYMI::eSetup;
constexpr std::int32_t kStitchRegulatorRunMode = SYMI::eStitchRegulator;

// Minutes of rest after which the stopped state stores the counters.
constexpr std::int32_t kStoreAfterMinutes = 5;

// The figures are published and stored as 32-bit values; the arithmetic on them runs in 64 bits
// and ends at the 32-bit bounds, so that a counter read from a damaged EEPROM or set by the service
// never wraps round into a figure of the other sign.
std::int32_t saturated(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int64_t stitchSum(const CMachineObserver::CCounters& counters)
{
    // Widening the first term makes the whole sum 64 bits wide: three counts of 2000000000 give
    // 6000000000, which setCategoryFigure can then compare with the 32-bit limit.
    return std::int64_t{counters.sewing.stitches} + counters.embroidery.stitches + counters.stitchRegulator.stitches;
}

std::int64_t minuteSum(const CMachineObserver::CCounters& counters)
{
    return std::int64_t{counters.sewing.workingMinutes} + counters.embroidery.workingMinutes +
           counters.stitchRegulator.workingMinutes;
}

// Rebuilds the totals that are sums. The power-on total is left alone because it is a counter of
// its own, stored and corrected separately.
void sumTotal(CMachineObserver::CCounters& counters)
{
    counters.total.stitches = saturated(stitchSum(counters));
    counters.total.workingMinutes = saturated(minuteSum(counters));
}

// One more, as long as the counter has room.
void countOne(std::int32_t& counter)
{
    if (counter < INT32_MAX) {
        ++counter;
    }
}

// Null means that the category has no counter, so nothing is counted. The pointer leads into the
// counters passed in, so a caller working on m_counters must hold m_mutex until it is done with
// it.
CMachineObserver::CCounter* counterOf(CMachineObserver::CCounters& counters, CMachineObserver::ECategory category)
{
    switch (category) {
    case CMachineObserver::ECategory::eSewing:
        return &counters.sewing;
    case CMachineObserver::ECategory::eEmbroidery:
        return &counters.embroidery;
    case CMachineObserver::ECategory::eStitchRegulator:
        return &counters.stitchRegulator;
    default:
        return nullptr;
    }
}

} // namespace

// The figure that the lubrication and maintenance bases are measured against; an embroidery stitch
// counts half. 1000 sewing, 200 stitch-regulator and 501 embroidery stitches give 1000 + 200 + 250
// = 1450, as the halving rounds down.
std::int32_t CMachineObserver::CCounters::weightedCount() const
{
    return saturated(std::int64_t{sewing.stitches} + stitchRegulator.stitches + embroidery.stitches / 2);
}

CMachineObserver::CMachineObserver(FwThread* thread) : m_thread(thread)
{
    TCSI_ASSERT(thread != nullptr);
    // Counting a stitch is two additions: done on the drive's thread, as the window passes.
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::setSynchronous(true);
    for (std::uint16_t id : {kOverLubrication, kOverMaintenance, kTimePowerOn, kTimeStandby, kTimeSewing,
                             kTimeEmbroidery, kTimeZrl, kStitchesSewing, kStitchesEmbroidery, kStitchesZrl}) {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(id, true);
    }
}

CMachineObserver::~CMachineObserver()
{
    if (m_powerDownRegistered) {
        if (auto* manager = SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::peekInstance()) {
            if (PDOI::IPowerDownObserver* observer = manager->getPowerDownObserver()) {
                observer->unregisterPowerDown(this);
            }
        }
    }
}

void CMachineObserver::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "StoreCountersAtPowerdown", m_storeCountersAtPowerdown, true);
}

CMachineObserver::CCounters CMachineObserver::getCounters() const
{
    // Returns a copy made under the lock, so callers can write to the EEPROM or send messages
    // without holding m_mutex and blocking the stitch count.
    std::lock_guard lock(m_mutex);
    return m_counters;
}

void CMachineObserver::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence != nullptr && persistence->hasClass(kClassName) && !persistence->loadObject(*this, kClassName)) {
        m_storeCountersAtPowerdown = true; // a damaged object keeps the default
    }
    if (FSAI::IEepromDevice::exists()) {
        readCounters();
    }
}

void CMachineObserver::resolveRelations()
{
    SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::getInstance();
}

void CMachineObserver::initialize(const SYMI::CConfirmationTokenPtr&)
{
    startCyclicTimer(kMinuteMs);
    registerWindow(kWindowName, 0);
    enterStopped();
    if (!m_storeCountersAtPowerdown) {
        return;
    }
    if (auto* manager = SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::peekInstance()) {
        if (PDOI::IPowerDownObserver* observer = manager->getPowerDownObserver()) {
            observer->registerPowerDown(this);
            // Set only after a registration, since prepareTerminate and the destructor rely on it
            // to know whether there is something to undo.
            m_powerDownRegistered = true;
        }
    }
}

void CMachineObserver::enterRunMode(std::int32_t runMode)
{
    ECategory category = ECategory::eNone;
    switch (runMode) {
    case kSewingRunMode:
        category = ECategory::eSewing;
        break;
    case kEmbroideryRunMode:
    // Setup has no counter of its own; its stitches and minutes are added to embroidery.
    case kSetupRunMode:
        category = ECategory::eEmbroidery;
        break;
    case kStitchRegulatorRunMode:
        category = ECategory::eStitchRegulator;
        break;
    default:
        break;
    }
    // From here on stitches and minutes go to the new category; a run mode without one gives
    // eNone, and then neither is counted.
    std::lock_guard lock(m_mutex);
    m_category = category;
}

void CMachineObserver::prepareTerminate(const SYMI::CConfirmationTokenPtr&)
{
    if (m_deinitialized) {
        return;
    }
    // Set before the timer stops, so a timer or drive message that still arrives is ignored. The
    // token is not kept, so this step holds nothing up.
    m_deinitialized = true;
    stopTimer();
    unregisterWindow(kWindowName);
    if (m_powerDownRegistered) {
        if (auto* manager = SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::peekInstance()) {
            if (PDOI::IPowerDownObserver* observer = manager->getPowerDownObserver()) {
                observer->unregisterPowerDown(this);
            }
        }
        m_powerDownRegistered = false;
    }
}

void CMachineObserver::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    // A message for another window, or for a position outside this one, is no stitch; only a
    // report of being inside counts, once per message.
    if (message->getWindowName() != kWindowName || !message->isInWindow()) {
        return;
    }
    std::lock_guard lock(m_mutex);
    if (CCounter* counter = counterOf(m_counters, m_category)) {
        countOne(counter->stitches);
        countOne(m_counters.total.stitches);
    }
}

void CMachineObserver::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    if (m_deinitialized) {
        return;
    }
    switch (message->getState()) {
    case UMSI::eUMSDrive_Positioning:
        motorStarted();
        break;
    case UMSI::eUMSDrive_AtRest:
        motorStopped();
        break;
    default:
        // A state the drive never sends; one built from outside input must not stop the machine.
        g_trace.line(TCSI::kTraceError, "CMachineObserver: unknown drive state " + std::to_string(message->getState()));
        break;
    }
}

void CMachineObserver::motorStarted()
{
    m_running = true;
}

void CMachineObserver::motorStopped()
{
    if (!m_running) {
        return;
    }
    m_running = false;
    // One minute tick since the last store is enough to store at a stop, while further stops
    // before the next tick do not write to the EEPROM again. enterStopped then finds 0 and does
    // not store a second time.
    if (m_minutesSinceStore > 0) {
        writeCounters();
        m_minutesSinceStore = 0;
        publishAll();
    }
    enterStopped();
}

void CMachineObserver::enterStopped()
{
    // At rest the store waits until the count exceeds 5, which is on the sixth minute tick after
    // the last store; ticks one to five only publish.
    if (m_minutesSinceStore > kStoreAfterMinutes) {
        writeCounters();
        m_minutesSinceStore = 0;
    }
    publishAll();
}

void CMachineObserver::onTimeout(MSGI::CMsgTimer*)
{
    if (m_deinitialized) {
        return;
    }
    minuteTick();
    // While the motor runs, the tick neither stores nor publishes the counters; motorStopped makes
    // up for that.
    if (!m_running) {
        enterStopped(); // the minute re-enters the state it left
    }
}

void CMachineObserver::minuteTick()
{
    {
        // The inner block frees m_mutex before the file system is asked and the message is sent,
        // so the drive's thread can go on counting.
        std::lock_guard lock(m_mutex);
        if (CCounter* counter = counterOf(m_counters, m_category)) {
            // Time is counted only in a run mode with a category. The tick is a sample: with the
            // motor running at this moment the whole minute is working time, with the motor at
            // rest none of it is.
            countOne(m_counters.total.powerOnMinutes);
            countOne(counter->powerOnMinutes);
            if (m_running) {
                countOne(m_counters.total.workingMinutes);
                countOne(counter->workingMinutes);
            }
        }
    }
    std::uint64_t freeBytes = 0;
    if (FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance()) {
        freeBytes = files->getFreeSpace(0);
    }
    CMsgPARParameterChangedSender::send(defaultValued(kFlashFreeSizeKb, static_cast<std::int32_t>(freeBytes / 1024)));
    // Counts in every run mode, also without a category, because it measures the time since the
    // last store and not the machine's use.
    ++m_minutesSinceStore;
}

void CMachineObserver::onPowerDown()
{
    writeCounters();
}

void CMachineObserver::readCounters()
{
    FSAI::CServiceData data;
    std::int32_t lubricationBase = 0;
    std::int32_t maintenanceBase = 0;
    bool haveBlock = false;
    bool haveLubrication = false;
    bool haveMaintenance = false;
    {
        // The device is read into local variables and released before m_mutex is taken, so the
        // drive's thread does not wait for the EEPROM here. Each read has its own result: one that
        // fails leaves its part of the counters as it was.
        FSAI::IEepromDevice::CAcquire access;
        FSAI::IEepromDevice* eeprom = FSAI::IEepromDevice::getInstance();
        haveBlock = eeprom->readServiceData(data);
        haveLubrication = eeprom->readFixedData(kLubricationBaseWord, lubricationBase);
        haveMaintenance = eeprom->readFixedData(kMaintenanceBaseWord, maintenanceBase);
    }
    {
        std::lock_guard lock(m_mutex);
        CCounters& counters = m_counters;
        if (haveBlock) {
            counters.stitchRegulator.stitches = data.stitchRegulatorStitches;
            counters.embroidery.stitches = data.embroideryStitches;
            counters.sewing.stitches = data.sewingStitches;
            counters.stitchRegulator.workingMinutes = data.stitchRegulatorTime;
            counters.embroidery.workingMinutes = data.embroideryTime;
            counters.total.powerOnMinutes = data.powerOnTime;
            counters.sewing.workingMinutes = data.sewingTime;
            sumTotal(counters);
        }
        if (haveLubrication) counters.lubricationBase = lubricationBase;
        if (haveMaintenance) counters.maintenanceBase = maintenanceBase;
        const std::int32_t weighted = counters.weightedCount();
        // A base above the weighted count would make its since-last figure negative, so both are
        // lowered to it. The lubrication base is then raised to at least the maintenance base,
        // because a maintenance reset includes lubrication. With a count of 1000 and bases of 1200
        // for lubrication and 800 for maintenance the result is 1000 and 800; with 300 and 800 it
        // is 800 for both.
        counters.lubricationBase = std::min(counters.lubricationBase, weighted);
        counters.maintenanceBase = std::min(counters.maintenanceBase, weighted);
        counters.lubricationBase = std::max(counters.lubricationBase, counters.maintenanceBase);
    }
    publishAll();
}

void CMachineObserver::writeCounters()
{
    if (!FSAI::IEepromDevice::exists()) {
        return;
    }
    // The copy is complete before the device is acquired, so m_mutex and the EEPROM are not held
    // together here. Stitch and working totals are left out, since readCounters sums them again.
    const CCounters counters = getCounters();
    FSAI::CServiceData data;
    data.stitchRegulatorStitches = counters.stitchRegulator.stitches;
    data.embroideryStitches = counters.embroidery.stitches;
    data.sewingStitches = counters.sewing.stitches;
    data.stitchRegulatorTime = counters.stitchRegulator.workingMinutes;
    data.embroideryTime = counters.embroidery.workingMinutes;
    data.powerOnTime = counters.total.powerOnMinutes;
    data.sewingTime = counters.sewing.workingMinutes;
    FSAI::IEepromDevice::CAcquire access;
    FSAI::IEepromDevice::getInstance()->writeServiceData(data);
}

void CMachineObserver::publishAll()
{
    // One copy serves all figures, so that they agree with each other even when a stitch is
    // counted during the sending.
    const CCounters c = getCounters();
    const std::int32_t weighted = c.weightedCount();
    const std::pair<std::uint16_t, std::int32_t> figures[] = {
        {kTimePowerOn, c.total.powerOnMinutes},
        {kTimeWorking, c.total.workingMinutes},
        // Corrected times can put the working time above the power-on time; a standby time is never
        // below 0.
        {kTimeStandby,
         saturated(std::max<std::int64_t>(0, std::int64_t{c.total.powerOnMinutes} - c.total.workingMinutes))},
        {kTimeSewing, c.sewing.workingMinutes},
        {kTimeEmbroidery, c.embroidery.workingMinutes},
        {kTimeZrl, c.stitchRegulator.workingMinutes},
        {kStitchesTotal, c.total.stitches},
        {kStitchesSewing, c.sewing.stitches},
        {kStitchesEmbroidery, c.embroidery.stitches},
        {kStitchesZrl, c.stitchRegulator.stitches},
        {kSinceLubrication, saturated(std::int64_t{weighted} - c.lubricationBase)},
        {kSinceMaintenance, saturated(std::int64_t{weighted} - c.maintenanceBase)},
    };
    for (const auto& [id, value] : figures) {
        CMsgPARParameterChangedSender::send(defaultValued(id, value));
    }
}

void CMachineObserver::resetBases(bool maintenance)
{
    // A service reset without an EEPROM checks for the device first, as the lubrication reset
    // does: there is nothing to keep the bases in, and the machine goes on.
    if (!FSAI::IEepromDevice::exists()) {
        return;
    }
    // The current weighted count becomes the new base, which brings the since-last figure to 0. It
    // is taken once, so a maintenance reset writes the same value for both bases even if stitches
    // are counted meanwhile.
    const std::int32_t weighted = getCounters().weightedCount();
    bool written = false;
    {
        FSAI::IEepromDevice::CAcquire access;
        FSAI::IEepromDevice* eeprom = FSAI::IEepromDevice::getInstance();
        // The value in memory follows only a successful write, so it does not run ahead of the
        // EEPROM. m_mutex is taken while the device is held; taking them in the opposite order
        // elsewhere would risk a deadlock.
        if (eeprom->writeFixedData(kLubricationBaseWord, weighted)) {
            std::lock_guard lock(m_mutex);
            m_counters.lubricationBase = weighted;
            written = true;
        }
        if (maintenance) {
            written = eeprom->writeFixedData(kMaintenanceBaseWord, weighted);
            if (written) {
                std::lock_guard lock(m_mutex);
                m_counters.maintenanceBase = weighted;
            }
        }
    }
    if (written) {
        publishAll();
    }
}

void CMachineObserver::setCategoryFigure(std::uint16_t id, std::int32_t value)
{
    {
        std::lock_guard lock(m_mutex);
        // The change is tried on a copy, so that a refused value leaves m_counters untouched. The
        // lock is held from the copy to the assignment, or a stitch counted in between would be
        // lost.
        CCounters changed = m_counters;
        switch (id) {
        case kTimePowerOn:
            changed.total.powerOnMinutes = value;
            break;
        case kTimeSewing:
            changed.sewing.workingMinutes = value;
            break;
        case kTimeEmbroidery:
            changed.embroidery.workingMinutes = value;
            break;
        case kTimeZrl:
            changed.stitchRegulator.workingMinutes = value;
            break;
        case kStitchesSewing:
            changed.sewing.stitches = value;
            break;
        case kStitchesEmbroidery:
            changed.embroidery.stitches = value;
            break;
        case kStitchesZrl:
            changed.stitchRegulator.stitches = value;
            break;
        default:
            return;
        }
        // A count is never negative, and the totals must stay counts too: a correction that makes
        // a count negative or raises a total beyond 32 bits is refused, and the counters stay as
        // they are. One that lowers a total that a damaged EEPROM left too large is taken.
        const bool stitchSumGrows = stitchSum(changed) > INT32_MAX && stitchSum(changed) > stitchSum(m_counters);
        const bool minuteSumGrows = minuteSum(changed) > INT32_MAX && minuteSum(changed) > minuteSum(m_counters);
        // With 2000000000 sewing and 100000000 embroidery stitches, raising the stitch regulator
        // from 0 to 100000000 would make 2200000000, which is above both 2147483647 and the old
        // sum, and is refused. If the old sum was 3000000000, a change that brings it to
        // 2500000000 passes, and the total is held at 2147483647.
        if (value < 0 || stitchSumGrows || minuteSumGrows) {
            g_trace.line(TCSI::kTraceError, "CMsgPARChangeParameter: the counter " + std::to_string(id) +
                                                " cannot be " + std::to_string(value) +
                                                " (negative, or a total beyond " + std::to_string(INT32_MAX) +
                                                "); it keeps its value");
            return;
        }
        sumTotal(changed);
        m_counters = changed;
    }
    // Both calls take m_mutex themselves through getCounters, so they must stay outside the locked
    // block.
    writeCounters();
    publishAll();
}

void CMachineObserver::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.get() == nullptr) {
        return;
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.get() == nullptr || !value->isScalar()) {
        return;
    }
    const std::int32_t requested = value->getLong();
    switch (parameter->getId()) {
    case kOverLubrication:
        // Only 0 asks for a reset; other values for the two over-limit ids are ignored.
        if (requested == 0) resetBases(false);
        break;
    case kOverMaintenance:
        if (requested == 0) resetBases(true);
        break;
    // Standby time is computed in publishAll from power-on and working time, so there is no
    // counter to set.
    case kTimeStandby:
        break;
    default:
        setCategoryFigure(parameter->getId(), requested);
        break;
    }
}

} // namespace MAC

// NOTE 1: The stitch window is handled on the main drive's thread (synchronously, under the window
// channel's mutex) while the minute, the EEPROM writes and the publishing run on the machine
// controller's thread. Both sides touch the counters only under m_mutex; the lock order is the
// window channel's mutex before m_mutex, and this class never sends on the window channel while it
// holds m_mutex.
