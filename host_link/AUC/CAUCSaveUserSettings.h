#pragma once
// Saves the user settings to the memory stick: the user folders "Personal" and "MyCombination"
// (and "MyDesign" when an embroidery subsystem is registered) through the backup task, the version
// record, and the settings files, all into "PC_CARD/Backup". One save at a time; the outcome goes
// to the client given to start, once, after the chart is back in idle. Thread: the update
// controller's, where the chart and its tasks run. Owned by the update controller.
#include "host_link/AUC/AucUserSettingsChart.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace AUC {

class CAUCDeviceBackup;
class CAUCDeviceGetFreeSpace;
class CAUCVersion;
class CAUCSaveUserSettings_ROOT;
class CAUCSaveUserSettings_initialized;
class CAUCSaveUserSettings_saving;
class CAUCSaveUserSettings_getFreeSpaceOnMemoryStick;
class CAUCSaveUserSettings_cleaningUp;
class CAUCSaveUserSettings_backupPersonalStitches;
class CAUCSaveUserSettings_backupPersonalDesigns;
class CAUCSaveUserSettings_backupCombinationsStitches;
class CAUCSaveUserSettings_idle;

class CAUCSaveUserSettings : public AucUserSettingsChart {
public:
    explicit CAUCSaveUserSettings(FwThread* thread);
    ~CAUCSaveUserSettings() override;

    // The free space on the stick, as an event on the chart's queue.
    void onTaskSucceededWithValue(float value) override;

private:
    std::int32_t onGetFreeSpace(std::int32_t eventId);
    std::int32_t onBackupPersonal(std::int32_t eventId);
    std::int32_t onBackupCombinations(std::int32_t eventId);
    std::int32_t onBackupDesigns(std::int32_t eventId);
    void enterGetFreeSpace();
    void enterBackupPersonal();
    void enterBackupCombinations();
    void enterBackupDesigns();
    void enterCleaningUp();

    std::unique_ptr<CAUCDeviceBackup> m_backup;
    std::unique_ptr<CAUCDeviceGetFreeSpace> m_freeSpace;
    std::unique_ptr<CAUCVersion> m_version;

    std::unique_ptr<CAUCSaveUserSettings_ROOT> m_root;
    std::unique_ptr<CAUCSaveUserSettings_initialized> m_initialized;
    std::unique_ptr<CAUCSaveUserSettings_saving> m_saving;
    std::unique_ptr<CAUCSaveUserSettings_getFreeSpaceOnMemoryStick> m_getFreeSpace;
    std::unique_ptr<CAUCSaveUserSettings_cleaningUp> m_cleaningUp;
    std::unique_ptr<CAUCSaveUserSettings_backupPersonalStitches> m_backupPersonal;
    std::unique_ptr<CAUCSaveUserSettings_backupPersonalDesigns> m_backupDesigns;
    std::unique_ptr<CAUCSaveUserSettings_backupCombinationsStitches> m_backupCombinations;
    std::unique_ptr<CAUCSaveUserSettings_idle> m_idle;

    friend class CAUCSaveUserSettings_initialized;
    friend class CAUCSaveUserSettings_saving;
    friend class CAUCSaveUserSettings_getFreeSpaceOnMemoryStick;
    friend class CAUCSaveUserSettings_cleaningUp;
    friend class CAUCSaveUserSettings_backupPersonalStitches;
    friend class CAUCSaveUserSettings_backupPersonalDesigns;
    friend class CAUCSaveUserSettings_backupCombinationsStitches;
    friend class CAUCSaveUserSettings_idle;
};

} // namespace AUC
