#pragma once
// The command supplier (see IUspCommandSupplier): hands out the stitches of its current command
// generator as dual-layered commands, converting each processor command and back; selects the
// generator (regular sewing, tie-up stitches, add-on securing stitches) and remembers the one a
// run interrupted; compiles the tie-up and securing patterns of the stitch manager for the run
// generators; and relays the generators' notices to the sewing controller's callback. The
// generators belong to the sewing controller, which hands them over with attachGenerators (the
// processor package does not reach up to them); until then the supplier has no generator and
// hands out nothing. One instance per process, made on first use with the callback holder.
// Thread: the sewing controller's; only the storage-device callbacks come from the storage-device
// manager's thread, and they touch nothing but their own records (under a leaf lock).
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CSwcCoordDistributorCB.h"
#include "stitch_processor/USP/commands/IUspCommandSupplier.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <memory>
#include <mutex>

class FwOsEventFlag;

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class CDov2003StitchManager;
class CUniversalSewingProcessorCB;
class IProcessor;
class ISwcCommandGenerator;
class ISwcRegularCommandGenerator;
class ISwcRunCommandGenerator;

class CDov2003CommandSupplier : public CSwcCoordDistributorCB,
                                public IUspCommandSupplier,
                                public SDDI::IDeviceNotificationCB,
                                public SDDI::ILogicDeviceClientCB {
public:
    // Makes the supplier on the first call (a null holder is a programming error, assertion);
    // later calls return it whatever the holder.
    static CDov2003CommandSupplier* getInstance(CUniversalSewingProcessorCB* callbackHolder);
    static void destroyInstance();
    // The sewing controller's three generators (not owned; they outlive the supplier). Kept for
    // the supplier made later, and given at once to the one that exists: each gets the supplier
    // as its coordinate-distributor callback and the regular one becomes current. Null pointers
    // take the generators away again.
    static void attachGenerators(ISwcRegularCommandGenerator* regular, ISwcRunCommandGenerator* addOn,
                                 ISwcRunCommandGenerator* tieUp);

    ~CDov2003CommandSupplier() override;
    CDov2003CommandSupplier(const CDov2003CommandSupplier&) = delete;
    CDov2003CommandSupplier& operator=(const CDov2003CommandSupplier&) = delete;

    // IUspCommandSupplier.
    bool notifyIfNotRegularSewing() override;
    bool takeTieUpCorrection(double& x, double& y) override;
    void prepareIfHistoryEmpty() override;
    // Null for a null current command or without a current generator (Warning).
    USPI::DualLayeredCommandPtr getNextUspDualLayeredCommand(const USPI::DualLayeredCommandPtr& current) override;
    // An output the generator gives no command for is left as it was.
    void getUpdatedCommands(USPI::DualLayeredCommandPtr& current, USPI::DualLayeredCommandPtr& next, bool skipTwo,
                            const USPI::DualLayeredCommandPtr& currentCommand, std::int32_t parameterId) override;
    void setBackStepping(std::int32_t parameterId) override;
    void setTieUpStitchesType(const PARI::ParameterConstPtr& type) override;
    void clearHistory() override;
    std::int32_t getNumberOfMoves() override;
    void restartSewing(std::int32_t pattern, bool prepare) override;
    bool prepareAtCurrentPosition() override;
    void insertSecuringStitchesOnDemand(const USPI::DualLayeredCommandPtr& current,
                                        const USPI::DualLayeredCommandPtr& second) override;
    void reserveCommands(std::int32_t, std::int32_t) override {}
    void insertSecuringStitchesOnThreadCutter(const USPI::DualLayeredCommandPtr& current) override;
    void startTieUp(std::int32_t, USPI::DualLayeredCommandPtr pending) override;
    void setMaxHistorySize(std::int32_t size) override;
    bool setPendingCommand(USPI::DualLayeredCommandPtr command) override;
    void addAccumulatedLength(float length) override;
    bool restoreSavedGenerator() override;
    void switchToRegularGenerator(bool keep) override;
    void switchToAddOnGenerator() override;
    void switchToTieUpGenerator(USPI::DualLayeredCommandPtr pending) override;
    void endSecuringRun() override;

    // CSwcCoordDistributorCB: to the sewing controller's callback, when one is registered.
    void notifyTieUpFinished() override;
    void notifyBackSteppingStarted() override;
    void notifyRegularSewingStarted() override;
    void requestBoolParameter(std::int32_t parameterId, bool value) override;
    void publishParameter(const PARI::ParameterConstPtr& parameter) override;

    // IDeviceNotificationCB and ILogicDeviceClientCB, on the storage-device manager's thread: a
    // received device, folder or reader is recorded and the answer flag signalled; an error is
    // traced; the other notices do nothing. The supplier itself asks no device for anything and
    // reads none of the records.
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override {}
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&) override {}
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override {}
    void logicDeviceSuccess() override {}

    // For tests: the records of the storage-device callbacks, and a wait for the answer flag
    // (true when it was signalled within the milliseconds; the wait resets it).
    SDDI::ILogicDevice* getReceivedDevice() const;
    PCC::CatalogFolderPtr getReceivedFolder() const;
    SDDI::DeviceCatalogReaderPtr getReceivedReader() const;
    bool waitForDeviceAnswer(std::int32_t milliseconds);

    // Conversions between the processor's and the sewing controller's form; null in, null out.
    // Only type 11 stays a move; break-at-end values other than 1 to 3 become 0.
    static USPI::DualLayeredCommandPtr makeDualLayeredCommand(const RcCommandPtr& command);
    static RcCommandPtr makeUspCommand(const USPI::DualLayeredCommandPtr& command);
    // The current generator := the add-on generator, then its pending command.
    void switchToAddOnWithPending(const USPI::DualLayeredCommandPtr& pending);
    // The tie-up generator gets the pattern compiled (an empty run for a null pattern).
    void loadTieUpPattern(const ElementPtr& pattern);

    ISwcCommandGenerator* getCurrentGenerator() const { return itsISwcCommandGenerator; }
    ISwcCommandGenerator* getSavedGenerator() const { return m_savedGenerator; }
    CUniversalSewingProcessorCB* getCallbackHolder() const { return itsCUniversalSewingProcessorCB; }

private:
    explicit CDov2003CommandSupplier(CUniversalSewingProcessorCB* callbackHolder);

    void takeGenerators(ISwcRegularCommandGenerator* regular, ISwcRunCommandGenerator* addOn,
                        ISwcRunCommandGenerator* tieUp);
    // The securing run of both insert operations; see the .cpp.
    void insertSecuringStitches(const USPI::DualLayeredCommandPtr& current, const USPI::DualLayeredCommandPtr& pending,
                                bool onDemand);
    IProcessor* processor() const;
    // Null while the sewing controller has registered none.
    USPI::IUniversalSewingProcessorUserCB* userCallback() const;

    ISwcCommandGenerator* m_savedGenerator = nullptr;
    ISwcRegularCommandGenerator* m_regularGenerator = nullptr;
    ISwcRunCommandGenerator* m_addOnGenerator = nullptr;
    ISwcRunCommandGenerator* m_tieUpGenerator = nullptr;
    CUniversalSewingProcessorCB* itsCUniversalSewingProcessorCB;
    CDov2003StitchManager* m_stitchManager;
    ISwcCommandGenerator* itsISwcCommandGenerator = nullptr;

    // What the storage-device callbacks received, written on the storage-device manager's thread;
    // guarded by m_deviceMutex, a leaf lock (the flag is signalled under it).
    std::unique_ptr<FwOsEventFlag> m_deviceAnswered;
    mutable std::mutex m_deviceMutex;
    SDDI::ILogicDevice* m_receivedDevice = nullptr;
    PCC::CatalogFolderPtr m_receivedFolder;
    SDDI::DeviceCatalogReaderPtr m_receivedReader;
};

} // namespace USP
