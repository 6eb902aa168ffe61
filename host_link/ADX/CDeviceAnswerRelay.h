#pragma once
// Stands between a data-exchange command and the storage devices. The command hands the relay,
// not itself, to each request it sends to the device manager or a device; the relay passes every
// answer on to the command while the command lives. The host service deletes a command when it
// takes the next one, and abandons it after its time-out, while a device may still owe it an
// answer: the relay lives until the last answer owed has arrived, and answers that come after the
// command let it go do nothing.
// Thread: requests are counted on the thread that sends them; answers come on the storage-device
// manager's thread; detach on the command's owner's. Counted (MMU::CRcPtr): the command holds one
// reference, and each request owed one, released when its answer has been passed on.
#include "framework/MMU/CRefCounted.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include <mutex>

namespace ADX {

class CDeviceAnswerRelay : public MMU::CRefCounted,
                           public SDDI::IDeviceNotificationCB,
                           public SDDI::ILogicDeviceClientCB {
public:
    // The command's two answer interfaces, borrowed until detach; the device client may be null
    // for a command that only asks the device manager.
    CDeviceAnswerRelay(SDDI::IDeviceNotificationCB& notifications, SDDI::ILogicDeviceClientCB* client);
    CDeviceAnswerRelay(const CDeviceAnswerRelay&) = delete;
    CDeviceAnswerRelay& operator=(const CDeviceAnswerRelay&) = delete;

    // The callback to give one request, which owes exactly one answer: the relay counts it.
    SDDI::IDeviceNotificationCB* forDeviceManager();
    SDDI::ILogicDeviceClientCB* forDevice();

    // No answer reaches the command afterwards; waits while one is being passed on. The command
    // calls it before it goes, and when it is to hear nothing more.
    void detach();
    bool isDetached() const;

    // ---- SDDI::IDeviceNotificationCB: the answers to getKnownDevices and getDeviceByName ----
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override;
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
    // Notifications to registered callbacks, not answers: passed on without counting.
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override;

    // ---- SDDI::ILogicDeviceClientCB: the answers of a device ----
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string& name) override;
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override;
    void logicDeviceSuccess() override;
    // Told to observers, not an answer: passed on without counting.
    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override;

protected:
    ~CDeviceAnswerRelay() override = default;

private:
    // Passes one answer on while the command is attached; with owed set, it releases the
    // reference of the request it answers (the last release deletes the relay).
    template <typename Pass>
    void pass(bool owed, Pass&& passOn);

    // Guards the two pointers and is held while an answer is passed on, so that detach waits
    // for it.
    mutable std::mutex m_mutex;
    SDDI::IDeviceNotificationCB* m_notifications;
    SDDI::ILogicDeviceClientCB* m_client;
};

} // namespace ADX
