/*
 * Ties the machine controller's working objects into the subsystem life cycle and reports version
 * and memory figures as parameters. The create step builds the objects and links them by raw
 * pointers, later steps forward to them in turn, and the calibrate and prepare-mode-change steps
 * only send messages. The start-up investigator may go early: doStart drops it unless it still
 * waits for calibration, so code that can run after the start must test it for null.
 */
#include "machine/MAC/CMachineControllerMGR.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/VER/CVersionInfo.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "machine/MAC/CBobbinWinderSwitch.h"
#include "machine/MAC/CChangeRunModeCB.h"
#include "machine/MAC/CMachineObserver.h"
#include "machine/MAC/CMaintenanceWatchDog.h"
#include "machine/MAC/CMessageBusClient.h"
#include "machine/MAC/CModeController.h"
#include "machine/MAC/CRotaryHookConfiguration.h"
#include "machine/MAC/CStartupModeInvestigator.h"
#include "machine/MAC/MacParameters.h"
#include "machine/MAC/MacTrace.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <cstdio>

namespace MAC {

namespace {

constexpr const char* kStartupScripts = "startupscripts.zip";

// The parameters published once the system is initialised.
constexpr std::uint16_t kSwVersionId = 431;         // KVD_SW_VERSION
constexpr std::uint16_t kSwVersionTextId = 454;     // KVD_SW_VERSION_TEXT
constexpr std::uint16_t kBootloaderVersionId = 455; // KVD_BOOTLOADER_VERSION
constexpr std::uint16_t kFlashSizeId = 456;         // KVD_FLASH_SIZE_KB
// CMachineObserver sends this id again on each minute tick, also in KB, so both places must keep
// the same id and unit.
constexpr std::uint16_t kFlashFreeSizeId = 513;     // KVD_FLASH_FREE_SIZE_KB
constexpr std::uint16_t kRamSizeId = 457;           // KVD_RAM_SIZE_KB
constexpr std::uint16_t kSimulationId = 532;        // KVD_SIMULATION

} // namespace

CMachineControllerMGR::CMachineControllerMGR() : CBasicSubSystemMGR({"MAC", 25}, g_trace) {}

CMachineControllerMGR::~CMachineControllerMGR() = default;

MACI::IMachineController* CMachineControllerMGR::getMachineController()
{
    return m_modeController.get();
}

void CMachineControllerMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    FwThread* thread = getThread();
    // The mode controller comes first because the bus client, the investigator and the callback
    // take its pointer. The investigator also takes the address of the bus client's parameter set,
    // so the bus client must exist before it.
    m_modeController = std::make_unique<CModeController>(thread);
    m_busClient = std::make_unique<CMessageBusClient>(getName(), m_modeController.get(), thread);
    m_investigator = std::make_unique<CStartupModeInvestigator>(m_modeController.get(),
                                                                &m_busClient->getMachineParameterSet(), thread);
    m_machineObserver = std::make_unique<CMachineObserver>(thread);
    m_runModeCallback = std::make_unique<CChangeRunModeCB>(m_modeController.get());
    m_watchDog = std::make_unique<CMaintenanceWatchDog>();
    // The bus client is built before the investigator and can learn of it only now.
    // dropInvestigator undoes both of these links.
    m_busClient->setInvestigator(m_investigator.get());
    m_runModeCallback->setInvestigator(m_investigator.get());
}

bool CMachineControllerMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    m_busClient->readConfiguration();
    m_modeController->readConfiguration();
    m_machineObserver->readConfiguration();
    m_watchDog->readConfiguration();
    CRotaryHookConfiguration().readAndApply(PLAI::IPersistenceMGR::getInstance(), IOPI::IIOPointMGR::getInstance());
    return true;
}

bool CMachineControllerMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    m_busClient->resolveRelations();
    m_investigator->resolveRelations();
    PLAI::IPersistenceMGR::getInstance();
    m_machineObserver->resolveRelations();
    return true;
}

void CMachineControllerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    m_modeController->initialize(token);
    m_busClient->initialize(token);
    m_investigator->initialize(token);
    m_machineObserver->initialize(token);
    // The IO points exist from the resolve step on; the switch's changes go to the set "MAC".
    m_bobbinWinderSwitch = std::make_unique<CBobbinWinderSwitch>(getThread());
}

// Calibrate and post-calibrate share one message type; the flag tells them apart, false here and
// true in doPostCalibrate. The token moves into the message, so this method keeps no share of it.
void CMachineControllerMGR::doCalibrate(Token token)
{
    m_calibrate.send(std::move(token), false);
}

void CMachineControllerMGR::doPostCalibrate(Token token)
{
    m_calibrate.send(std::move(token), true);
}

void CMachineControllerMGR::doStart()
{
    // An investigator that still waits for calibration is kept beyond the start; it then stays
    // until a later doStart or doTerminate removes it.
    if (m_investigator != nullptr && !m_investigator->isWaitingForCalibration()) {
        dropInvestigator();
    }
    m_watchDog->check();
}

void CMachineControllerMGR::dropInvestigator()
{
    // Both borrowed pointers are cleared before the object is destroyed, or the callback and the
    // bus client would be left with dangling ones.
    m_runModeCallback->setInvestigator(nullptr);
    m_busClient->setInvestigator(nullptr);
    m_investigator.reset();
}

void CMachineControllerMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    // The observer learns the new mode before the base class receives the token, so stitches and
    // minutes already go to the new category when the step is passed on.
    m_machineObserver->enterRunMode(runMode);
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, std::move(token));
}

void CMachineControllerMGR::doPrepareModeChange(std::int32_t runMode, std::int32_t subMode, Token token)
{
    m_prepareModeChange.send(runMode, subMode, std::move(token));
}

void CMachineControllerMGR::doPrepareTerminate(Token token)
{
    if (m_investigator != nullptr) {
        m_investigator->prepareTerminate(token);
    }
    m_machineObserver->prepareTerminate(token);
    m_busClient->prepareTerminate(token);
    // The mode controller has nothing to end: its share of the token goes at once.
}

void CMachineControllerMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    m_bobbinWinderSwitch.reset();
    m_machineObserver.reset();
    m_runModeCallback.reset();
    m_busClient.reset();
    m_modeController.reset();
    m_watchDog.reset();
    m_investigator.reset();
}

void CMachineControllerMGR::onSystemInitialized()
{
    // The figures are sent before the held messages are released and before the first start-up
    // script is run.
    publishSystemParameters();
    MSGI::IMsgChannel::releaseHeldMessages();
    CMDI::CCmdExecuter::runScriptsInDirectory(kStartupScripts);
}

std::int32_t CMachineControllerMGR::versionNumber(const VER::CVersionInfo& version)
{
    // Version 3.12.7 gives 31207. The parts stay apart only while minor and build are below 100:
    // 1.0.100 and 1.1.0 both give 10100.
    return version.getMajor() * 10000 + version.getMinor() * 100 + version.getBuild();
}

std::string CMachineControllerMGR::versionText(const VER::CVersionInfo& version)
{
    char text[32];
    // Version 3.12.7 gives V03.12.07. Two digits are a minimum width, so larger parts print in
    // full, and snprintf cuts the text at 31 characters.
    std::snprintf(text, sizeof text, "V%02d.%02d.%02d", version.getMajor(), version.getMinor(), version.getBuild());
    return text;
}

std::int32_t CMachineControllerMGR::memorySizeKb(std::uint32_t bytes)
{
    // The division rounds down: 1535 bytes give 1 KB, and 0 gives 0, since a single byte is below
    // 1 KB.
    return static_cast<std::int32_t>((bytes == 0 ? 1U : bytes) / 1024);
}

void CMachineControllerMGR::publishSystemParameters()
{
    const VER::CVersionInfo& version = SYM::CSystemMGR::instance()->getVersionInfo();
    m_parameterChanged.send(defaultValued(kSwVersionId, versionNumber(version)));
    m_parameterChanged.send(defaultValued(kSwVersionTextId, versionText(version)));
    // Without a file factory the text stays empty and both sizes stay 0, and they are published
    // all the same.
    std::string bootloader;
    std::uint64_t flashSize = 0;
    std::uint64_t flashFree = 0;
    if (FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance()) {
        files->getBootloaderVersion(bootloader);
        flashSize = files->getTotalSpace(0);
        flashFree = files->getFreeSpace(0);
    }
    m_parameterChanged.send(defaultValued(kBootloaderVersionId, bootloader));
    m_parameterChanged.send(defaultValued(kFlashSizeId, static_cast<std::int32_t>(flashSize / 1024)));
    m_parameterChanged.send(defaultValued(kFlashFreeSizeId, static_cast<std::int32_t>(flashFree / 1024)));
    std::uint32_t limit = 0;
    std::uint32_t used = 0;
    if (OSSI::IOSServiceMGR* services = OSSI::IOSServiceMGR::instance()) {
        services->getMemoryInfo(limit, used);
    }
    m_parameterChanged.send(defaultValued(kRamSizeId, memorySizeKb(limit)));
    m_parameterChanged.send(defaultValued(kSimulationId, true));
}

} // namespace MAC
