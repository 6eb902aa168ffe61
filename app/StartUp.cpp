#include "app/StartUp.h"

#include "app/CShutdownRequest.h"
#include "app/registrations/ClassRegistrations.h"
#include "commands/CSI/CCommandScriptInterpreterMGR.h"
#include "drives/FFYZB2/CFabricFeedYMGR.h"
#include "drives/LMSQel/CLengthMeasurementSystemMGR.h"
#include "drives/MSSZB2/CManualSpeedSensorMGR.h"
#include "drives/NPXZB2/CNeedlePositionXMGR.h"
#include "drives/PCS/PressureStrategies.h"
#include "drives/PFPKX1/CPresserFootPressureMGR.h"
#include "drives/PFRTalix2/CPFRecognitionMGR.h"
#include "drives/TTAKX1/CThreadingRegulationMGR.h"
#include "drives/UMS/CUpperMainShaftMGR.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/USC/CUpperShaftControlMGR.h"
#include "drives/USSZB2/CUpperShaftSecurityMGR.h"
#include "drives/UTOQel/CUpperThreadObserverMGR.h"
#include "emulator/PFE/CEmbroideryModuleJQVOutputPoint.h"
#include "emulator/PFE/CListenerMGR.h"
#include "emulator/PFE/CPlatformEmulatorMGR.h"
#include "emulator/PFE/CPs2LinkOutputPoint.h"
#include "emulator/PFGWin32/CPlatformEmulatorStandardGuiMGR.h"
#include "emulator/PFGWin32/DisplayItems.h"
#include "framework/MMU/CContainerPoolCollection.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "host_link/ADX/CDataExchangeMGR.h"
#include "host_link/AUC/CAutomaticUpdateControllerMGR.h"
#include "host_link/MGC/CMessageControllerMGR.h"
#include "host_link/QDL/CQDLMGR.h"
#include "host_link/SPDS/CSerialProtokollMGR.h"
#include "host_link/UCSWin32/CUCSWin32MGR.h"
#include "io/IOP/CStandardIOPointLoader.h"
#include "io/IOPI/points/CExceptionHandlerRegistry.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "io/KICS/CKeyInputControlMGR.h"
#include "io/MIES/CManualIncrementEncoderMGR.h"
#include "io/PDOZB2/CPowerDownObserverMGR.h"
#include "io/VFM/CKeyCodeMap.h"
#include "machine/ASL/CAutomaticStitchLengthMGR.h"
#include "machine/CCV/CCCVMGR.h"
#include "machine/MAC/CMachineControllerMGR.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "messaging/EXM/CExmMGR.h"
#include "messaging/EXMI/InstanceStatistics.h"
#include "messaging/MSB/CBus2Channel.h"
#include "messaging/MSB/CMsgBus.h"
#include "messaging/MSB/CMsgBusMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "parameters/PAC/CParameterControllerMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/FSAWin32/CEepRomArchiveSimulation.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CEepromDevice.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "platform/MachineRoot.h"
#include "platform/MachineRootLock.h"
#include "platform/RegistryStore.h"
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorMGR.h"
#include "ui/UICSimTalix1/CUICSimTalix1MGR.h"
#include "ui/UICTalix0/CUICTalix0MGR.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UUII/CUUIWinThreadHolder.h"
#include "ui/UUIWin32/CUUIWin32MGR.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

namespace APP {

namespace {

constexpr std::int32_t kTickMs = 10;
constexpr std::uint32_t kMaxTimeouts = 100;

// The host file in the machine root's working folder that names the port the PC link listens on.
constexpr const char* kPcLinkPortFile = "pc-link.port";
// The host file in the working folder that names the port of the far end of the line uartPS2.
constexpr const char* kPs2LinkPortFile = "ps2-link.port";

// The lock of the machine root that this start-up runs on, told where the PC link listens, so
// that a second start on the root can name the port; null without a lock. Set before the channel
// opens.
std::atomic<platform::MachineRootLock*> g_rootLock{nullptr};

// The console lines of the PC link: where it listens, or why it cannot. The channel's first
// opening comes before the trace controller that would write its traces there. Run on the
// opening thread.
void reportPcLinkListening(std::uint16_t port, const std::string& portFile)
{
    if (platform::MachineRootLock* lock = g_rootLock) {
        lock->writePcLinkPort(port);
    }
    if (portFile.empty()) {
        std::printf("kvd-emulator: the PC link listens on 127.0.0.1 port %u\n", static_cast<unsigned>(port));
    } else {
        std::printf("kvd-emulator: the PC link listens on 127.0.0.1 port %u (written to %s)\n",
                    static_cast<unsigned>(port), portFile.c_str());
    }
    std::fflush(stdout);
}

void reportPcLinkListenFailure(std::uint16_t port, const std::string& reason)
{
    std::fprintf(stderr,
                 "kvd-emulator: the PC link cannot listen on 127.0.0.1 port %u (%s); the machine runs on without "
                 "the PC link: free the port, or choose another with --pc-port N\n",
                 static_cast<unsigned>(port), reason.c_str());
    std::fflush(stderr);
}

// Exit status of a run that the system manager's fatal error stopped, at its start or later: 0 is
// a normal end, 1 a framework that could not start or a forced end, 2 a refused command line or
// root.
constexpr int kFatalErrorStatus = 3;

void reportPs2Listening(std::uint16_t port, const std::string& portFile)
{
    std::printf("kvd-emulator: the line uartPS2 listens on 127.0.0.1 port %u%s%s%s\n", static_cast<unsigned>(port),
                portFile.empty() ? "" : " (written to ", portFile.c_str(), portFile.empty() ? "" : ")");
    std::fflush(stdout);
}

void reportPs2ListenFailure(std::uint16_t port, const std::string& reason)
{
    std::fprintf(stderr,
                 "kvd-emulator: the line uartPS2 cannot listen on 127.0.0.1 port %u (%s); it stays silent: free the "
                 "port, or choose another with --ps2-port N\n",
                 static_cast<unsigned>(port), reason.c_str());
}

// Set by the system manager's fatal-error report of this start-up.
std::atomic<bool> g_fatalError{false};

// The console line of a run that the fatal error stopped, after the kept traces: a start that
// failed, or a machine that had reached its first run mode; the machine waits then for the
// program's end. Run on the system manager's thread.
void reportFatalError(const SYM::FatalErrorCause& cause)
{
    g_fatalError = true;
    if (cause.afterFirstRunMode) {
        if (cause.subsystem.empty()) {
            std::fprintf(stderr, "kvd-emulator: a fatal error stopped the machine; end the program with Ctrl+C\n");
        } else {
            std::fprintf(stderr,
                         "kvd-emulator: a fatal error stopped the machine: the subsystem %s failed in its step %s; "
                         "end the program with Ctrl+C\n",
                         cause.subsystem.c_str(), cause.step.c_str());
        }
    } else if (cause.subsystem.empty()) {
        std::fprintf(stderr, "kvd-emulator: the machine could not start: a fatal error stopped the system; "
                             "end the program with Ctrl+C\n");
    } else {
        std::fprintf(stderr,
                     "kvd-emulator: the machine could not start: the subsystem %s failed in its step %s; "
                     "end the program with Ctrl+C\n",
                     cause.subsystem.c_str(), cause.step.c_str());
    }
    std::fflush(stderr);
}

// The dictionary's name of a parameter id, for the exception manager's instance counts.
const char* parameterNameOf(std::int32_t id)
{
    return PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
}

// What the start-up made and its tear-down releases.
struct Infrastructure {
    std::unique_ptr<UUII::CUUIWinThreadHolder> winThreadHolder;
    SDDWin32::CHostFolderDevices hostFolderDevices;
    TCS::CTraceControlMGR* traceControl = nullptr;
};

// Creates a subsystem manager, gives it its thread and publishes it: through the interface's
// singleton, or through the manager's own set operation when the manager is its own interface.
template <class Manager, class Interface = Manager>
Manager* startManager()
{
    auto* manager = new Manager;
    manager->registerAtThreadManager();
    if constexpr (std::is_same_v<Manager, Interface>) {
        Manager::setInstance(manager);
    } else {
        SYMI::CManagerSingleton<Interface>::setInstance(manager);
    }
    return manager;
}

void createInfrastructure(Infrastructure& made, const StartUpOptions& options)
{
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
    // What the core reaches of the libraries built above it: the bus's bridge to the typed
    // service-test channels and the parameters' live-object counts with their names.
    MSB::CBus2Channel::installBridge();
    EXMI::installInstanceCounter(&PARI::CParameter::getInstanceCount, &parameterNameOf, PARI::CParameter::kMaxId);
    // And what the IO points reach of the core: the exception manager's serial-overflow notice,
    // which the hardware-level code calls through the registry's slot. A later start-up in the
    // same process finds the slot filled with the same function.
    IOPI::CExceptionHandlerRegistry::instance().registerHandler(IOPI::CExceptionHandlerRegistry::kSerialBufferOverflow,
                                                                &EXM::CExmMGR::onSerialOverflow);
    USCI::IUpperShaftControlMGR::setInstance(new USC::CUpperShaftControlMGR);
    registerClassGroup(RegistrationGroup::A);
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    registerClassGroup(RegistrationGroup::B);
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    IOP::CStandardIOPointLoader::createInstance();
    // A port file of an earlier run would name a port that nobody listens on; the channel writes
    // the new one once it listens.
    const std::string portFile = platform::machinePath(std::string(platform::kWorkFolder) + "/" + kPcLinkPortFile);
    std::remove(portFile.c_str());
    UCSWin32::CUCSWin32MGR::createInstance(options.pcPort, portFile,
                                           {&reportPcLinkListening, &reportPcLinkListenFailure});
    registerClassGroup(RegistrationGroup::C);

    made.winThreadHolder = std::make_unique<UUII::CUUIWinThreadHolder>();
    THMI::IWinThread::setInstance(made.winThreadHolder.get());
    THM::CThreadMGR::createInstance();
    // The older embroidery module acknowledges a move a second time only while the main drive is
    // at rest; the drives are above the emulator, so it gets the drive's state through this query.
    PFE::CEmbroideryModuleJQVOutputPoint::setDriveStateQuery(&UMSI::CMsgUMSDriveState::getLastState);
    // The far end of the line uartPS2, which the emulator's network makes; a port file of an earlier
    // run would name a port that nobody listens on.
    const std::string ps2PortFile = platform::machinePath(std::string(platform::kWorkFolder) + "/" + kPs2LinkPortFile);
    std::remove(ps2PortFile.c_str());
    PFE::CPs2LinkOutputPoint::configureBridge(
        {options.ps2Port, ps2PortFile, &reportPs2Listening, &reportPs2ListenFailure});
    // Returns once the emulator has loaded its network and registered its points and the IIC
    // device "IO_IicDevice", which the EEPROM device below looks up.
    PFE::CPlatformEmulatorMGR::createInstance();
    registerClassGroup(RegistrationGroup::D);
    USPI::IUniversalSewingProcessorMGR::setInstance(new USP::CUniversalSewingProcessorMGR);
    // Sets up the message timers' free chain a second time and makes the observables
    // administrator, each at its place among the classes.
    registerClassGroup(RegistrationGroup::E);

    FSAI::IEepromDevice::setInstance(new PLA::CEepromDevice);
    // The persistence makes its object archives through the archive registry: the one named
    // "Eeprom" over the EEPROM, every other one over a file.
    PLA::CFlashFileArchive::registerCreator();
    FSAWin32::CEepRomArchiveSimulation::registerCreator();
    MMU::CContainerPoolCollection::create();
    SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR);
    registerClassGroup(RegistrationGroup::F);
    made.hostFolderDevices.createAndRegister(*SDDI::IDeviceMGR::getInstance());
    PCS::registerPressureStrategies();
    UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
    PFGWin32::CPlatformEmulatorStandardGuiMGR::createInstance(platform::RegistryStore::machineStore());
    registerClassGroup(RegistrationGroup::G);
}

void createSubsystemManagers(Infrastructure& made, const StartUpOptions& options)
{
    startManager<ADX::CDataExchangeMGR, ADXI::IDataExchangeMGR>();
    startManager<AUC::CAutomaticUpdateControllerMGR, AUCI::IAutomaticUpdateControllerMGR>();
    startManager<CCV::CCCVMGR, CCVI::ICCVMGR>();
    startManager<MAC::CMachineControllerMGR, MACI::IMachineControllerMGR>();
    startManager<SWC::CSewingControllerMGR, SWCI::ISewingControllerMGR>();
    startManager<ASL::CAutomaticStitchLengthMGR>();
    startManager<FFYZB2::CFabricFeedYMGR, FFYI::IFabricFeedYMGR>();
    startManager<MSSZB2::CManualSpeedSensorMGR>();
    startManager<NPXZB2::CNeedlePositionXMGR, NPXI::INeedlePositionXMGR>();
    startManager<PDOZB2::CPowerDownObserverMGR, PDOI::IPowerDownObserverMGR>();
    startManager<USSZB2::CUpperShaftSecurityMGR>();
    startManager<UMS::CUpperMainShaftMGR>();
    startManager<KICS::CKeyInputControlMGR, KICI::IKeyInputControlMGR>();
    startManager<MIES::CManualIncrementEncoderMGR, MIEI::IManualIncrementEncoderMGR>();
    startManager<LMSQel::CLengthMeasurementSystemMGR, LMSI::ILengthMeasurementSystemMGR>();
    startManager<UTOQel::CUpperThreadObserverMGR, UTOI::IUpperThreadObserverMGR>();
    startManager<PFPKX1::CPresserFootPressureMGR, PFPI::IPresserFootPressureMGR>();
    startManager<TTAKX1::CThreadingRegulationMGR, TTAI::IThreadTensionAdjustmentMGR>();
    startManager<PFRTalix2::CPFRecognitionMGR>();
    startManager<QDL::CQDLMGR>();
    startManager<CSI::CCommandScriptInterpreterMGR>();
    startManager<EXM::CExmMGR, EXMI::IExmMGR>();
    startManager<MGC::CMessageControllerMGR>();
    startManager<MSB::CMsgBusMGR, MSBI::IMsgBusMGR>();
    startManager<PAC::CParameterControllerMGR>();
    startManager<PFE::CListenerMGR>();

    made.traceControl = new TCS::CTraceControlMGR(options.traceLevels, options.monitorWaitMs);
    made.traceControl->registerAtThreadManager();
    TCS::CTraceControlMGR::setInstance(made.traceControl);

    startManager<SPDS::CSerialProtokollMGR, SPDI::ISerialProtokollMGR>();
    startManager<PLA::CPersistenceMGR, PLAI::IPersistenceMGR>();
    startManager<UUIWin32::CUUIWin32MGR, UUII::IUUIMGR>();
    startManager<UICSimTalix1::CUICSimTalix1MGR>();

    auto* uiManager = new UICTalix0::CUICTalix0MGR;
    uiManager->registerAtThreadManager();
    UICI::IUICMGR::registerInstance(uiManager);
}

void tearDown(Infrastructure& made)
{
    PFGWin32::CPlatformEmulatorStandardGuiMGR::deleteInstance();
    UEPI::IUepMGR::destroyInstance();
    made.hostFolderDevices.unregisterAndRelease(*SDDI::IDeviceMGR::getInstance());
    SDDI::IDeviceMGR::deleteInstance();
    MMU::CContainerPoolCollection::destroy();
    FSAI::IEepromDevice::deleteInstance();
    TCSI::CObservablesAdmin::destroyInstance();
    VFM::CKeyCodeMap::deleteInstance();
    // The EEPROM device that used the emulator's IIC device is gone.
    PFE::CPlatformEmulatorMGR::destroyInstance();
    PFE::CPs2LinkOutputPoint::configureBridge({});
    // The trace-control manager has no runner to delete it: it leaves its thread here, since a
    // working thread must have no owner left when the thread manager goes (see NOTE 1).
    THM::CThreadMGR::instance()->unregisterThreadOwner(made.traceControl);
    THM::CThreadMGR::deleteInstance();
    THMI::IWinThread::terminateInstance();
    UCSWin32::CUCSWin32MGR::deleteInstance();
    IOP::CStandardIOPointLoader::deleteInstance();
    FSAI::IAbstractFactory::deleteInstance();
    EXMI::uninstallInstanceCounter();
    MSB::CMsgBus::setBridgeMaker(nullptr);
    OSSI::IOSServiceMGR::deleteInstance();
    FWK::end();
    // Only now that no framework thread traces any more does the trace controller go.
    delete made.traceControl;
    made.traceControl = nullptr;
    made.winThreadHolder.reset();
}

} // namespace

bool readDisplayItemsFlag()
{
    return PFGWin32::readDisplayItemsFlag(platform::RegistryStore::machineStore());
}

void hideOwnWindows()
{
    // Nothing to do: the host's terminal is not a window of this process.
}

int runStartUp(int argc, char** argv, const StartUpOptions& options)
{
    // Set before anything traces: the lines written before the trace controller exists are kept
    // only when their level is enabled (see NOTE 2).
    TCS::CTraceLevelControl().applyLevels(options.traceLevels);
    // The first run mode's window reads its screen files on a thread of its own, beside the
    // framework's start and the subsystems' configuration, which leave a core free.
    UICTalix0::CUIWinSewing::preloadScreens();
    // One tick for the framework's timeouts and the message timers.
    MSGI::CMyTimerFactory::install();
    if (!FWK::init(argc, argv, kTickMs, kMaxTimeouts, true)) {
        return 1;
    }
    Infrastructure made;
    g_rootLock = options.rootLock;
    createInfrastructure(made, options);

    g_fatalError = false;
    SYM::CSystemMGR::setFatalErrorListener(&reportFatalError);
    SYM::CSystemMGR::createInstance();
    createSubsystemManagers(made, options);
    // Only now: a termination request queued among the registrations would leave the managers
    // registered after it without a runner, and nothing would delete them.
    if (options.shutdown != nullptr) {
        options.shutdown->attach([] {
            if (SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance()) {
                system->terminate();
            }
        });
    }

    FWK::start(true);
    SYM::CSystemMGR::runUntilTerminated();
    if (options.shutdown != nullptr) {
        options.shutdown->detach();
    }
    tearDown(made);
    g_rootLock = nullptr;
    SYM::CSystemMGR::setFatalErrorListener(nullptr);
    return g_fatalError ? kFatalErrorStatus : 0;
}

} // namespace APP

// NOTE 1: every subsystem that the system manager drives is deleted by its runner when the
// system terminates, which takes it off its thread. The trace-control manager is a thread owner
// but no registered subsystem, so nothing else would take it off its thread, and deleting the
// thread manager would then stop the program (a working thread that still has an owner).

// NOTE 2: the trace controller sets the start levels again whenever the observables go back to
// their defaults; setting them here as well lets the records of the start-up's first steps, made
// before any trace controller exists and kept until it writes them, follow the command line too.
