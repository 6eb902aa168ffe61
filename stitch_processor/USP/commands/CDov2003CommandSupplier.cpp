/*
 * Hands out dual-layered commands by passing requests to one current generator: regular, add-on
 * for securing runs, or tie-up. A request is converted to a processor command on the way in, and
 * the generator's answer is converted back on the way out. Securing and tie-up runs are started by
 * rewinding and activating their generator, making it current and then giving it a pending
 * command, in that order. The generators are attached from outside and remembered file-wide, so
 * they may come before or after the single supplier. Storage-device answers arrive by callback,
 * are stored under a mutex and wake a waiter through an event flag.
 */
#include "stitch_processor/USP/commands/CDov2003CommandSupplier.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/commands/ISwcRegularCommandGenerator.h"
#include "stitch_processor/USP/commands/ISwcRunCommandGenerator.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <sstream>

namespace USP {

namespace {

using DualCommand = USPI::IUspDualLayeredCommand;

// The one supplier, null before the first getInstance and after destroyInstance. attachGenerators
// tests it to see whether there is a supplier to update at once.
CDov2003CommandSupplier* g_supplier = nullptr;

struct AttachedGenerators {
    ISwcRegularCommandGenerator* regular = nullptr;
    ISwcRunCommandGenerator* addOn = nullptr;
    ISwcRunCommandGenerator* tieUp = nullptr;
};
// Borrowed pointers, kept apart from the supplier so that a supplier created later, even after
// destroyInstance, takes up the same generators.
AttachedGenerators g_generators;

// The limits of the commands the supplier makes from dual-layered commands.
constexpr double kSupplierLowerX = -4.5;
constexpr double kSupplierUpperX = 4.5;

// Lets 1, 2 and 3 through and turns everything else into 0, so 4 and -1 both become 0. Both
// conversion directions use it, so an unknown break value neither reaches a generator nor leaves
// one.
std::int32_t knownBreakAtEnd(std::int32_t value)
{
    return value >= 1 && value <= 3 ? value : 0;
}

// Callers pass a freshly allocated variant; it goes straight into a VariantPtr, and the caller
// must not keep or delete the raw pointer.
PARI::ParameterConstPtr newParameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

void traceSecuringError(const char* text)
{
    g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryMaster, text);
}

} // namespace

CDov2003CommandSupplier* CDov2003CommandSupplier::getInstance(CUniversalSewingProcessorCB* callbackHolder)
{
    // The callback holder counts only in the call that creates the supplier; later calls get the
    // existing one, whatever they pass.
    if (g_supplier == nullptr) {
        g_supplier = new CDov2003CommandSupplier(callbackHolder);
    }
    return g_supplier;
}

void CDov2003CommandSupplier::destroyInstance()
{
    delete g_supplier;
    // Cleared so that the next getInstance builds a new supplier and attachGenerators does not
    // reach the deleted one.
    g_supplier = nullptr;
}

void CDov2003CommandSupplier::attachGenerators(ISwcRegularCommandGenerator* regular, ISwcRunCommandGenerator* addOn,
                                               ISwcRunCommandGenerator* tieUp)
{
    // Recorded whether or not a supplier exists: an existing one changes over at once, a later one
    // reads the record in its constructor.
    g_generators = {regular, addOn, tieUp};
    if (g_supplier != nullptr) {
        g_supplier->takeGenerators(regular, addOn, tieUp);
    }
}

CDov2003CommandSupplier::CDov2003CommandSupplier(CUniversalSewingProcessorCB* callbackHolder)
    : itsCUniversalSewingProcessorCB(callbackHolder),
      m_stitchManager(CDov2003StitchManager::getInstance(callbackHolder)),
      m_deviceAnswered(FwOsServiceFactory::instance().createEventFlag())
{
    TCSI_ASSERT(itsCUniversalSewingProcessorCB != nullptr);
    // g_supplier is not set yet during construction, so the recorded generators are fetched here.
    // If a regular one is among them, this call already publishes a parameter through the callback
    // holder, which must therefore be usable by now.
    takeGenerators(g_generators.regular, g_generators.addOn, g_generators.tieUp);
}

CDov2003CommandSupplier::~CDov2003CommandSupplier()
{
    // The generators outlive the supplier: they must not call back into it.
    takeGenerators(nullptr, nullptr, nullptr);
}

// Replaces all three generators at once; null is allowed for each of them. The old ones are
// released before the new ones are registered, so a generator that appears in both sets ends up
// registered. In the opposite order it would lose its callback.
void CDov2003CommandSupplier::takeGenerators(ISwcRegularCommandGenerator* regular, ISwcRunCommandGenerator* addOn,
                                             ISwcRunCommandGenerator* tieUp)
{
    for (ISwcCommandGenerator* old :
         {static_cast<ISwcCommandGenerator*>(m_regularGenerator), static_cast<ISwcCommandGenerator*>(m_addOnGenerator),
          static_cast<ISwcCommandGenerator*>(m_tieUpGenerator)}) {
        // Only a callback that still points to this supplier is removed; a generator that has
        // meanwhile been given another one keeps it.
        if (old != nullptr && old->getCoordDistributorCB() == this) {
            old->setCoordDistributorCB(nullptr);
        }
    }
    m_regularGenerator = regular;
    m_addOnGenerator = addOn;
    m_tieUpGenerator = tieUp;
    m_savedGenerator = nullptr;
    // The saved and the current pointer may name a generator that has just been released, so both
    // are dropped. If no regular generator follows, none is current and
    // getNextUspDualLayeredCommand answers null.
    itsISwcCommandGenerator = nullptr;
    for (ISwcCommandGenerator* generator :
         {static_cast<ISwcCommandGenerator*>(regular), static_cast<ISwcCommandGenerator*>(addOn),
          static_cast<ISwcCommandGenerator*>(tieUp)}) {
        if (generator != nullptr) {
            generator->setCoordDistributorCB(this);
        }
    }
    if (regular != nullptr) {
        switchToRegularGenerator(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Storage-device callbacks

void CDov2003CommandSupplier::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) {}

void CDov2003CommandSupplier::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    // The answer is stored before the signal, so a woken waiter finds it in place. The getters
    // take the same mutex, so a waiter that wakes early is held there until this callback has
    // finished.
    std::lock_guard lock(m_deviceMutex);
    m_receivedDevice = device;
    m_deviceAnswered->signal();
}

void CDov2003CommandSupplier::logicDeviceError()
{
    g_trace.line(TCSI::kTraceError, "catalog operation failed");
}

void CDov2003CommandSupplier::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    std::lock_guard lock(m_deviceMutex);
    m_receivedFolder = folder;
    m_deviceAnswered->signal();
}

void CDov2003CommandSupplier::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    std::lock_guard lock(m_deviceMutex);
    m_receivedReader = reader;
    m_deviceAnswered->signal();
}

SDDI::ILogicDevice* CDov2003CommandSupplier::getReceivedDevice() const
{
    std::lock_guard lock(m_deviceMutex);
    return m_receivedDevice;
}

PCC::CatalogFolderPtr CDov2003CommandSupplier::getReceivedFolder() const
{
    std::lock_guard lock(m_deviceMutex);
    return m_receivedFolder;
}

SDDI::DeviceCatalogReaderPtr CDov2003CommandSupplier::getReceivedReader() const
{
    std::lock_guard lock(m_deviceMutex);
    return m_receivedReader;
}

bool CDov2003CommandSupplier::waitForDeviceAnswer(std::int32_t milliseconds)
{
    // One event flag serves devices, folders and readers alike. True says that an answer came, not
    // which kind, so the caller must use the getter that fits its own request.
    return m_deviceAnswered->wait(milliseconds) == 0;
}

USPI::IUniversalSewingProcessorUserCB* CDov2003CommandSupplier::userCallback() const
{
    // Asked for at each use and not stored here. The answer can be null, and the notifying methods
    // test it and then drop their message.
    return itsCUniversalSewingProcessorCB->getItsIUniversalSewingProcessorUserCB();
}

IProcessor* CDov2003CommandSupplier::processor() const
{
    return CUspManager::instance()->getProcessor();
}

bool CDov2003CommandSupplier::notifyIfNotRegularSewing()
{
    // A missing regular generator is treated like regular sewing: nobody is notified and the
    // answer is false.
    if (m_regularGenerator == nullptr || m_regularGenerator->isRegularSewing()) {
        return false;
    }
    m_stitchManager->notifyCurrentSupplier();
    return true;
}

bool CDov2003CommandSupplier::takeTieUpCorrection(double& x, double& y)
{
    // Applies only while the tie-up generator is the current one; otherwise x and y stay as the
    // caller set them.
    if (m_tieUpGenerator == nullptr || itsISwcCommandGenerator != m_tieUpGenerator) {
        return false;
    }
    m_tieUpGenerator->rewind(0);
    m_tieUpGenerator->setActive(false);
    // Read after the rewind and the deactivation, so this is the correction the generator holds
    // after both. The tie-up generator stays current; switching to another is a separate call.
    x = m_tieUpGenerator->getCorrectionX();
    y = m_tieUpGenerator->getCorrectionY();
    return true;
}

void CDov2003CommandSupplier::prepareIfHistoryEmpty()
{
    if (m_regularGenerator != nullptr) {
        m_regularGenerator->prepareIfHistoryEmpty();
    }
}

USPI::DualLayeredCommandPtr
CDov2003CommandSupplier::getNextUspDualLayeredCommand(const USPI::DualLayeredCommandPtr& current)
{
    if (current.isNull()) {
        return USPI::DualLayeredCommandPtr();
    }
    if (itsISwcCommandGenerator == nullptr) {
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster,
                           "CDov2003CommandSupplier::getNextUspDualLayeredCommand()   itsISwcCommandGenerator = 0");
        }
        return USPI::DualLayeredCommandPtr();
    }
    // Both conversions pass null on, so a generator without a further command gives the caller
    // null.
    return makeDualLayeredCommand(itsISwcCommandGenerator->getNextCommand(makeUspCommand(current)));
}

void CDov2003CommandSupplier::getUpdatedCommands(USPI::DualLayeredCommandPtr& current,
                                                 USPI::DualLayeredCommandPtr& next, bool skipTwo,
                                                 const USPI::DualLayeredCommandPtr& currentCommand,
                                                 std::int32_t parameterId)
{
    if (itsISwcCommandGenerator == nullptr) {
        return;
    }
    CCommandList list;
    itsISwcCommandGenerator->getUpdatedCommands(list, skipTwo, makeUspCommand(currentCommand), parameterId);
    // The outputs change only as far as the list reaches: an empty list leaves both as they were,
    // and a list of one replaces current and keeps next. Entries after the second are ignored.
    if (list.size() >= 1) {
        TCSI_ASSERT(!list.at(0).isNull());
        current = makeDualLayeredCommand(list.at(0));
    }
    if (list.size() >= 2) {
        TCSI_ASSERT(!list.at(1).isNull());
        next = makeDualLayeredCommand(list.at(1));
    }
}

void CDov2003CommandSupplier::setBackStepping(std::int32_t parameterId)
{
    if (m_regularGenerator == nullptr) {
        return;
    }
    PARI::ParameterConstPtr parameter;
    processor()->getControlInput(parameter, parameterId);
    double value = 0.0;
    // A parameter without a readable number is not the same as zero. No number starts regular
    // sewing, 1.0 starts active back stepping, and 0.0 starts restoring.
    if (!processorvalues::readDouble(parameter, value)) {
        m_regularGenerator->startRegularSewing();
    } else if (value != 0.0) {
        m_regularGenerator->startBackSteppingActive();
    } else {
        m_regularGenerator->startBackSteppingRestoring();
    }
}

void CDov2003CommandSupplier::setTieUpStitchesType(const PARI::ParameterConstPtr& type)
{
    std::int32_t value = 1;
    if (!processorvalues::readLong(type, value)) {
        // An unreadable type counts as 1, the regular tie-up stitch, whatever the failed read left
        // in the variable. Type 0 loads an empty pattern, while a type outside 0 to 4 leaves the
        // tie-up generator as it is.
        value = 1;
    }
    switch (value) {
    case 0:
        loadTieUpPattern(ElementPtr());
        break;
    case 1:
        loadTieUpPattern(m_stitchManager->getTieUpStitchRegular());
        break;
    case 2:
        loadTieUpPattern(m_stitchManager->getTieUpStitchStepStitch());
        break;
    case 3:
        loadTieUpPattern(m_stitchManager->getTieUpStitchDecorativeStitch());
        break;
    case 4:
        loadTieUpPattern(m_stitchManager->getTieUpStitchButtonhole());
        break;
    default:
        break;
    }
}

void CDov2003CommandSupplier::loadTieUpPattern(const ElementPtr& pattern)
{
    if (m_tieUpGenerator == nullptr) {
        return;
    }
    CCommandList list;
    if (!pattern.isNull()) {
        processor()->compileToDualLayeredCommands(pattern, list);
    }
    // The list is handed over even when it is empty, which is how a null pattern reaches the
    // generator. startTieUp asks hasCommands before it starts a run.
    m_tieUpGenerator->setCommands(list);
}

void CDov2003CommandSupplier::clearHistory()
{
    if (m_regularGenerator != nullptr) {
        m_regularGenerator->clearHistory();
    }
}

std::int32_t CDov2003CommandSupplier::getNumberOfMoves()
{
    return m_regularGenerator == nullptr ? 0 : m_regularGenerator->getNumberOfMoves();
}

void CDov2003CommandSupplier::restartSewing(std::int32_t pattern, bool prepare)
{
    if (m_regularGenerator == nullptr) {
        return;
    }
    // Any negative index stands for the stitch manager's start pattern, so -1 is replaced before
    // either branch uses it.
    if (pattern < 0) {
        pattern = m_stitchManager->getStartPatternIndex();
    }
    if (prepare) {
        m_regularGenerator->restartAtPattern(pattern);
    } else {
        m_regularGenerator->rewind(pattern);
    }
}

bool CDov2003CommandSupplier::prepareAtCurrentPosition()
{
    if (m_regularGenerator != nullptr) {
        m_regularGenerator->prepareAtCurrentPosition();
    }
    return true;
}

void CDov2003CommandSupplier::insertSecuringStitchesOnDemand(const USPI::DualLayeredCommandPtr& current,
                                                             const USPI::DualLayeredCommandPtr& second)
{
    // The two commands have different roles: current gives the needle position and the break
    // value, second becomes the pending command of the add-on generator.
    insertSecuringStitches(current, second, true);
}

void CDov2003CommandSupplier::insertSecuringStitchesOnThreadCutter(const USPI::DualLayeredCommandPtr& current)
{
    // The same command serves as the starting position and as the pending command.
    insertSecuringStitches(current, current, false);
}

// See NOTE 1.
void CDov2003CommandSupplier::insertSecuringStitches(const USPI::DualLayeredCommandPtr& current,
                                                     const USPI::DualLayeredCommandPtr& pending, bool onDemand)
{
    if (m_addOnGenerator == nullptr) {
        return;
    }
    std::int32_t mode = 2;
    PARI::ParameterConstPtr modeParameter;
    processor()->getControlInput(modeParameter, onDemand ? ParamId::SEW_SECURING_STITCH_MODE_ON_DEMAND
                                                         : ParamId::SEW_SECURING_STITCH_MODE_ON_TC);
    processorvalues::readLong(modeParameter, mode);

    ElementPtr pattern;
    // Pattern and amount parameter are chosen as a pair. The 0 is not looked up: when no mode
    // matches, pattern stays null too and the method returns first.
    std::uint16_t amountId = 0;
    if (mode == 1) {
        pattern = m_stitchManager->getSecuringStitchInLineStyle();
        amountId = onDemand ? ParamId::SEW_SECURING_STITCH_IN_LINE_AMOUNT_ON_DEMAND
                            : ParamId::SEW_SECURING_STITCH_IN_LINE_AMOUNT_ON_TC;
    } else if (mode == 2) {
        pattern = m_stitchManager->getSecuringStitchOnPositionStyle();
        amountId = onDemand ? ParamId::SEW_SECURING_STITCH_ON_POSITION_AMOUNT_ON_DEMAND
                            : ParamId::SEW_SECURING_STITCH_ON_POSITION_AMOUNT_ON_TC;
    }
    // A null current ends here as well, with the same trace text, because its needle position and
    // break value are needed further down.
    if (pattern.isNull() || current.isNull()) {
        traceSecuringError(onDemand ? "CDov2003CommandSupplier::insertSecuringStitchesOnDemand()   no securing pattern"
                                    : "CDov2003CommandSupplier::insertSecuringStitchesOnThreadCutter()   no securing "
                                      "pattern");
        return;
    }

    PARI::ParameterConstPtr amountParameter;
    processor()->getControlInput(amountParameter, amountId);
    std::int32_t amount = 4;
    // The pattern is adjusted only when an amount can be read. Otherwise it is compiled with the
    // values it already holds, and the break value of current is not applied either.
    if (processorvalues::readLong(amountParameter, amount)) {
        const ElementPtr child = pattern->getChild(0);
        if (onDemand && !child.isNull()) {
            const std::int32_t breakAtEnd = current->getBreakAtEnd();
            const PARI::ParameterPtr own = child->getProperty(ParamId::SEW_BREAK_AT_END);
            if (own.isNull()) {
                child->setProperty(PARI::ParameterPtr(
                    new PARI::CParameter(ParamId::SEW_BREAK_AT_END, PARI::VariantPtr(new PARI::CVariant(breakAtEnd)))));
            } else {
                // An existing property gets only a temporary value, while a missing one is created
                // with the value as its own. If a first run with 2 creates the property, a later
                // run with 3 on the same pattern comes this way and sets 3 as the temporary value.
                own->setTempValue(breakAtEnd);
            }
        }
        const ElementPtr grandchild = child.isNull() ? ElementPtr() : child->getChild(0);
        if (!grandchild.isNull()) {
            // The repeat count sits two levels down, at the first child of the pattern's first
            // child. Unlike the break property it is not created here: an amount of 3 takes effect
            // only if the property already holds a value.
            const PARI::ParameterPtr repeats = grandchild->getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT);
            if (PARI::CParameter::hasValue(repeats, PARI::CParameter::eTemporaryLayer, true)) {
                repeats->setTempValue(amount);
            }
        }
    }

    CCommandList list;
    // Compiled only now, so that the temporary break and repeat values set above can go into the
    // commands.
    processor()->compileToDualLayeredCommands(pattern, list);
    const RcCommandPtr first = list.front();
    if (first.isNull()) {
        traceSecuringError(onDemand ? "CDov2003CommandSupplier::insertSecuringStitchesOnDemand()   no securing command"
                                    : "CDov2003CommandSupplier::insertSecuringStitchesOnThreadCutter()   no securing "
                                      "command");
        return;
    }
    // front() returns the list's own entry, not a clone, so these two calls change the list
    // itself. They must come before setCommands, because a copy of the list would hold clones that
    // later changes do not reach.
    first->setMyNPX(current->getNeedleX());
    first->setMyXDist(current->getNeedleX());
    m_addOnGenerator->setCommands(list);
    // During an active run the new commands are handed over, but the generator is not rewound or
    // made current again, and the pending command is not passed on.
    if (!m_addOnGenerator->isActive()) {
        m_addOnGenerator->rewind(0);
        m_addOnGenerator->setActive(true);
        switchToAddOnWithPending(pending);
    }
    if (!onDemand) {
        // Published for the thread cutter only, also when a run was already active. The early
        // returns above skip it, and switchToRegularGenerator publishes false when it does not
        // keep the current generator.
        publishParameter(newParameter(ParamId::KVD_INSERT_SECURING_STITCHES_ON_TC, new PARI::CVariant(true)));
    }
}

void CDov2003CommandSupplier::startTieUp(std::int32_t, USPI::DualLayeredCommandPtr pending)
{
    // A tie-up run that is already active is not restarted, and without commands the current
    // generator stays in use. The first argument has no influence.
    if (m_tieUpGenerator == nullptr || m_tieUpGenerator->isActive() || !m_tieUpGenerator->hasCommands()) {
        return;
    }
    m_tieUpGenerator->rewind(0);
    m_tieUpGenerator->setActive(true);
    switchToTieUpGenerator(pending);
}

void CDov2003CommandSupplier::setMaxHistorySize(std::int32_t size)
{
    if (m_regularGenerator != nullptr) {
        m_regularGenerator->setMaxHistorySize(size);
    }
}

bool CDov2003CommandSupplier::setPendingCommand(USPI::DualLayeredCommandPtr command)
{
    // The command goes to whichever generator is current, so callers must switch first. A null
    // command changes nothing, and a pending command set earlier is not cleared by it.
    if (itsISwcCommandGenerator == nullptr || command.isNull()) {
        return false;
    }
    RcCommandPtr pending;
    // Built here and not with makeUspCommand, so the result differs: it is a sew command even if
    // the given one is a move, and the break values are not carried over.
    CCommand::create(pending, DualCommand::eSewDualLayered, command->getNeedleX(), command->getRelativeNeedleX(),
                     command->getFabricFeedY(), kSupplierLowerX, kSupplierUpperX, command->getFabricFeedX());
    itsISwcCommandGenerator->setPendingCommand(pending);
    return true;
}

void CDov2003CommandSupplier::addAccumulatedLength(float length)
{
    if (itsISwcCommandGenerator != nullptr) {
        itsISwcCommandGenerator->addAccumulatedLength(length);
    }
}

bool CDov2003CommandSupplier::restoreSavedGenerator()
{
    if (m_savedGenerator == nullptr || m_savedGenerator == itsISwcCommandGenerator) {
        return false;
    }
    itsISwcCommandGenerator = m_savedGenerator;
    return setPendingCommand(USPI::DualLayeredCommandPtr());
}

void CDov2003CommandSupplier::switchToRegularGenerator(bool keep)
{
    if (itsISwcCommandGenerator != nullptr && keep) {
        // If the regular generator was already current, saved and current are then the same, and
        // restoreSavedGenerator finds nothing to switch back to.
        m_savedGenerator = itsISwcCommandGenerator;
    } else {
        // Reached when nothing is to be kept or no generator was current. Any interrupted run is
        // forgotten here, so the securing flag is withdrawn together with the saved pointer. With
        // keep set and a generator in use, the flag stays as it was.
        publishParameter(newParameter(ParamId::KVD_INSERT_SECURING_STITCHES_ON_TC, new PARI::CVariant(false)));
        m_savedGenerator = nullptr;
    }
    itsISwcCommandGenerator = m_regularGenerator;
}

void CDov2003CommandSupplier::switchToAddOnGenerator()
{
    // Changes only the current generator; its position, active state and pending command are not
    // touched, unlike at the start of a securing run.
    itsISwcCommandGenerator = m_addOnGenerator;
}

void CDov2003CommandSupplier::switchToTieUpGenerator(USPI::DualLayeredCommandPtr pending)
{
    itsISwcCommandGenerator = m_tieUpGenerator;
    // Must follow the assignment, because setPendingCommand writes to the current generator;
    // before it, the command would go to the generator being left.
    setPendingCommand(pending);
}

void CDov2003CommandSupplier::endSecuringRun()
{
    if (m_addOnGenerator == nullptr || !m_addOnGenerator->isActive()) {
        return;
    }
    // Ends the run but leaves the current generator as it is. Once inactive, the add-on generator
    // can be started again by insertSecuringStitches.
    m_addOnGenerator->rewind(0);
    m_addOnGenerator->setActive(false);
}

void CDov2003CommandSupplier::switchToAddOnWithPending(const USPI::DualLayeredCommandPtr& pending)
{
    itsISwcCommandGenerator = m_addOnGenerator;
    setPendingCommand(pending);
}

void CDov2003CommandSupplier::notifyTieUpFinished()
{
    if (USPI::IUniversalSewingProcessorUserCB* user = userCallback()) {
        user->distributorEventA();
    }
}

void CDov2003CommandSupplier::notifyBackSteppingStarted()
{
    if (USPI::IUniversalSewingProcessorUserCB* user = userCallback()) {
        user->distributorEventB();
    }
}

void CDov2003CommandSupplier::notifyRegularSewingStarted()
{
    if (USPI::IUniversalSewingProcessorUserCB* user = userCallback()) {
        user->distributorEventC();
    }
}

void CDov2003CommandSupplier::requestBoolParameter(std::int32_t parameterId, bool value)
{
    if (USPI::IUniversalSewingProcessorUserCB* user = userCallback()) {
        user->requestParameterChange(parameterId, value);
    }
}

void CDov2003CommandSupplier::publishParameter(const PARI::ParameterConstPtr& parameter)
{
    // Without a user the change is lost, not queued for later.
    if (USPI::IUniversalSewingProcessorUserCB* user = userCallback()) {
        user->parameterChanged(parameter);
    }
}

USPI::DualLayeredCommandPtr CDov2003CommandSupplier::makeDualLayeredCommand(const RcCommandPtr& command)
{
    if (command.isNull()) {
        return USPI::DualLayeredCommandPtr();
    }
    // Only two types leave the supplier: a move stays a move, and every other type becomes a sew
    // command. makeUspCommand applies the same rule in the other direction.
    const std::int32_t type = command->getMyType() == DualCommand::eMoveDualLayered ? DualCommand::eMoveDualLayered
                                                                                    : DualCommand::eSewDualLayered;
    const double ffx = command->getMyFFX();
    // This is only a trace, and the value is passed on unchanged: a feed of 1200 is reported,
    // while exactly 1000 is not.
    if ((ffx < -1000.0 || ffx > 1000.0) && g_trace.isEnabled(TCSI::kTraceWarning)) {
        std::ostringstream text;
        text << "CDov2003CommandSupplier::makeDualLayeredCommand(...)   aTheUspCommand->getMyFFX() = " << ffx;
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryProcessing, text.str().c_str());
    }
    USPI::DualLayeredCommandPtr dual =
        CUspDualLayeredCommand::create(type, command->getMyNPX(), command->getMyXDist(), command->getMyFFY(), ffx);
    // The break value is filtered here, whereas the pending flag is copied as it is. A value of 5
    // therefore becomes 0 even if the flag is set.
    dual->setBreakAtEnd(knownBreakAtEnd(command->getMyBreakAtEnd()));
    dual->setBreakAtEndPending(command->getMyIsTemporaryBreakAtEnd());
    return dual;
}

RcCommandPtr CDov2003CommandSupplier::makeUspCommand(const USPI::DualLayeredCommandPtr& command)
{
    if (command.isNull()) {
        return RcCommandPtr();
    }
    const std::int32_t type = command->getCommandType() == DualCommand::eMoveDualLayered ? DualCommand::eMoveDualLayered
                                                                                         : DualCommand::eSewDualLayered;
    RcCommandPtr usp;
    // Mind the argument order: the X limits stand between fabric feed Y and fabric feed X. Limits
    // of -4.5 and 4.5 are given to each command made here, since none are read from the
    // dual-layered one.
    CCommand::create(usp, type, command->getNeedleX(), command->getRelativeNeedleX(), command->getFabricFeedY(),
                     kSupplierLowerX, kSupplierUpperX, command->getFabricFeedX());
    usp->setMyBreakAtEnd(knownBreakAtEnd(command->getBreakAtEnd()));
    usp->setMyIsTemporaryBreakAtEnd(command->isBreakAtEndPending());
    return usp;
}

} // namespace USP

// NOTE 1: a securing run needs a style pattern that compiles into at least one command. Without
// either (no mode 1 or 2, the stitch manager has not loaded the style, the compilation failed),
// the run is not started: an Error trace, the add-on generator untouched and the generator in
// use kept, instead of stopping the program. The pattern's first command is placed at the
// current needle position (npx and xDist both), so that the run starts where the needle stands.
