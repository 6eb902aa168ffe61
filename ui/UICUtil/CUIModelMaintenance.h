#pragma once
// Tells the maintenance window when to appear: the model follows the stitch counters since the
// last lubrication and since the last service and is a value model of the reminder due: 0 none,
// 1 lubrication, 2 service (maximum 2). The window's confirm button (getConfirmAction) asks the
// parameter store to reset the counter of the reminder shown; the reminder changes only when the
// store reports the new counter. While the main application does not allow it in the current
// run mode, parameter messages change nothing.
// Life: a plain thing; the create step holds a reference on its own value model, the terminate
// step lets it go, and the last release deletes the model.
// Thread: the UI thread: the parameter receiver delivers on the thread that made the model.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICUtil {

class CUIModelMaintenance : public UIF::CUIFValueModel,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                            public UICI::IUIBehavior {
public:
    // KVD_STITCHES_OVER_LUBRICATION and KVD_STITCHES_OVER_MAINTENANCE.
    static constexpr std::uint16_t kStitchesOverLubrication = 254;
    static constexpr std::uint16_t kStitchesOverMaintenance = 252;
    static constexpr std::int32_t kNothingDue = 0;
    static constexpr std::int32_t kLubricationDue = 1;
    static constexpr std::int32_t kMaintenanceDue = 2;

    // The confirm button's action: resets the counter of the reminder due.
    class CActionConfirmMaintenance : public UICI::IUIAction {
    public:
        // A null model stops the program.
        explicit CActionConfirmMaintenance(CUIModelMaintenance* model);
        void execute(float argument) override;

    private:
        CUIModelMaintenance* m_model;
    };

    CUIModelMaintenance() = default;
    ~CUIModelMaintenance() override;

    virtual const char* getModelName() const { return "CUIModelMaintenance"; }

    void setAllowedInRunMode(bool allowed) { m_allowed = allowed; }
    bool isAllowedInRunMode() const { return m_allowed; }
    UICI::IUIAction* getConfirmAction() const { return m_confirmAction; }
    bool isReminderDue() const { return m_reminder != kNothingDue; }
    std::int32_t getReminder() const { return m_reminder; }
    // Asks for the reset of the counter of the reminder due; nothing when none is. A reminder
    // other than 0 to 2 stops the program.
    void confirmMaintenance();

    bool create() override;
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool startOnThread(FwThread* thread) override;
    void start() override;
    void terminate() override;

    float getMaximum() override { return 2.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override { return static_cast<float>(m_reminder); }

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    // Tells the observers only when the reminder changes.
    void setReminder(std::int32_t reminder);

    bool m_allowed = true;
    std::int32_t m_reminder = kNothingDue;
    CActionConfirmMaintenance* m_confirmAction = nullptr;
};

} // namespace UICUtil
