#pragma once
// The maintenance reminder until its generated screen exists: the base's modal window, open
// while a reminder is due, saying which one, with an OK button that confirms it (the counter is
// reset) and a Close button. The text follows the reminder while the window is open.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinMaintenance.h"

namespace UICTalix0 {

class CLeastText;

class CUIWinMaintenance : public UICUtil::IUIWinMaintenance {
public:
    static constexpr const char* kLubricationText = "Lubrication due";
    static constexpr const char* kMaintenanceText = "Maintenance due";

    explicit CUIWinMaintenance(UICUtil::CUIModelMaintenance* model);
    ~CUIWinMaintenance() override;

    UIF::CUIFWidget* buildContent() override;
    // The text follows the reminder; then the base opens or closes the window.
    void modelChanged() override;

private:
    const char* reminderText() const;

    CLeastText* m_reminder = nullptr;
};

} // namespace UICTalix0
