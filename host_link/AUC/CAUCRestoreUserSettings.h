#pragma once
// Restores the user settings from the memory stick: waits up to about 20 s for the stick, checks
// that the backup holds the settings and the version record (in "PC_CARD/Backup", or directly on
// "PC_CARD" for an older flat backup), erases the internal user folders "Personal" (and
// "MyDesign"), restores "Personal", "MyCombination" (and "MyDesign") through the restore task, and
// copies the settings files back. "MyDesign" takes part only when an embroidery subsystem is
// registered. One restore at a time; the outcome goes to the client given to start, once, after
// the chart is back in idle. Nothing is rolled back. Thread: the update controller's, where the
// chart and its tasks run. Owned by the update controller.
#include "host_link/AUC/AucUserSettingsChart.h"

#include <cstdint>
#include <memory>

class FwState;
class FwThread;

namespace AUC {

class CAUCDeviceCheckForFiles;
class CAUCDeviceErase;
class CAUCDeviceRestore;
class CAUCVersion;
class CAUCRestoreUserSettings_ROOT;
class CAUCRestoreUserSettings_initialized;
class CAUCRestoreUserSettings_restoring;
class CAUCRestoreUserSettings_retryCheck;
class CAUCRestoreUserSettings_restorePersonalStitches;
class CAUCRestoreUserSettings_restorePersonalDesigns;
class CAUCRestoreUserSettings_restoreCombinationStitches;
class CAUCRestoreUserSettings_erasePersonalStitches;
class CAUCRestoreUserSettings_erasePersonalDesigns;
class CAUCRestoreUserSettings_cleaningUp;
class CAUCRestoreUserSettings_checkUSBStick;
class CAUCRestoreUserSettings_checkForFilesOnMemoryStick;
class CAUCRestoreUserSettings_idle;

class CAUCRestoreUserSettings : public AucUserSettingsChart {
public:
    // Waits for the stick before the restore gives up, and the time between two tests.
    static constexpr std::int32_t kRetryLimit = 20;
    static constexpr std::int32_t kRetryDelayMs = 1000;
    static constexpr std::int32_t kRetryTimeoutId = 1;

    explicit CAUCRestoreUserSettings(FwThread* thread);
    ~CAUCRestoreUserSettings() override;

    // No task of the restore answers with a value (assertion).
    void onTaskSucceededWithValue(float value) override;

    // The name of the innermost active state; on the chart's thread.
    const char* getStateName() const;
    std::int32_t getRetryCount() const { return m_retryCount; }

private:
    std::int32_t onCheckUSBStick(std::int32_t eventId);
    std::int32_t onRetryCheck(std::int32_t eventId);
    std::int32_t onCheckForFiles(std::int32_t eventId);
    std::int32_t onErasePersonal(std::int32_t eventId);
    std::int32_t onEraseDesigns(std::int32_t eventId);
    std::int32_t onRestorePersonal(std::int32_t eventId);
    std::int32_t onRestoreCombinations(std::int32_t eventId);
    std::int32_t onRestoreDesigns(std::int32_t eventId);
    void enterRestoring();
    void enterCheckUSBStick();
    void enterRetryCheck();
    void exitRetryCheck();
    void enterCheckForFiles();
    void enterErasePersonal();
    void enterEraseDesigns();
    void enterRestorePersonal();
    void enterRestoreCombinations();
    void enterRestoreDesigns();
    void enterCleaningUp();

    std::int32_t m_retryLimit = kRetryLimit;
    std::int32_t m_retryCount = 0;
    std::unique_ptr<CAUCDeviceCheckForFiles> m_check;
    std::unique_ptr<CAUCDeviceErase> m_erase;
    std::unique_ptr<CAUCDeviceRestore> m_restore;
    std::unique_ptr<CAUCVersion> m_version;

    std::unique_ptr<CAUCRestoreUserSettings_ROOT> m_root;
    std::unique_ptr<CAUCRestoreUserSettings_initialized> m_initialized;
    std::unique_ptr<CAUCRestoreUserSettings_restoring> m_restoring;
    std::unique_ptr<CAUCRestoreUserSettings_retryCheck> m_retryCheck;
    std::unique_ptr<CAUCRestoreUserSettings_restorePersonalStitches> m_restorePersonal;
    std::unique_ptr<CAUCRestoreUserSettings_restorePersonalDesigns> m_restoreDesigns;
    std::unique_ptr<CAUCRestoreUserSettings_restoreCombinationStitches> m_restoreCombinations;
    std::unique_ptr<CAUCRestoreUserSettings_erasePersonalStitches> m_erasePersonal;
    std::unique_ptr<CAUCRestoreUserSettings_erasePersonalDesigns> m_eraseDesigns;
    std::unique_ptr<CAUCRestoreUserSettings_cleaningUp> m_cleaningUp;
    std::unique_ptr<CAUCRestoreUserSettings_checkUSBStick> m_checkUSBStick;
    std::unique_ptr<CAUCRestoreUserSettings_checkForFilesOnMemoryStick> m_checkForFiles;
    std::unique_ptr<CAUCRestoreUserSettings_idle> m_idle;
};

} // namespace AUC
