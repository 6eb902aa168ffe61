#pragma once
// Makes the actions that ask the system for a run mode over the message bus: the initial mode, a
// run mode with its sub-mode, the previous mode or run mode, the end of the system. A
// sub-application owns one in its thing tree; its resolve step checks the bus and its terminate
// step deletes it. The actions it made live on in the widgets that hold them.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICUtil {

class CUIActionInvokeSYMModeFactory : public UICI::IUIThing {
public:
    class CUIActionInvokeSYMMode;

    CUIActionInvokeSYMModeFactory() = default;

    // False, with a FatalError trace, when the message-bus manager or its bus is missing.
    bool resolveRelations() override;
    // Deletes the factory.
    void terminate() override;

    // New actions that nobody references yet.
    CUIActionInvokeSYMMode* createEnterInitialModeAction();
    // Run modes 0, 1, 2, 3, 4 and 6; the sub-mode counts for 2, 3, 4 and 6. Another run mode goes
    // to the assertion handler when the action is triggered.
    CUIActionInvokeSYMMode* createEnterRunModeAction(std::int32_t runMode, std::int32_t subMode);
    CUIActionInvokeSYMMode* createEnterPreviousModeAction();
    CUIActionInvokeSYMMode* createEnterPreviousRunModeAction();
    CUIActionInvokeSYMMode* createTerminateSystemAction();
};

// Sends the bus message of its kind on each trigger.
class CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode : public UICI::IUIAction {
public:
    enum EKind : std::int32_t {
        eNone = 0,
        eEnterInitialMode = 1,
        eEnterRunMode = 2,
        eEnterPreviousMode = 3,
        eEnterPreviousRunMode = 4,
        eTerminateSystem = 5,
    };

    CUIActionInvokeSYMMode() = default;
    CUIActionInvokeSYMMode(std::int32_t kind, std::int32_t runMode, std::int32_t subMode)
        : m_kind(kind), m_runMode(runMode), m_subMode(subMode)
    {
    }

    void execute(float argument) override;
    // Builds the message of the kind and hands it to the bus; kind 0 or above 5 sends nothing.
    void sendModeMessage();

    std::int32_t getKind() const { return m_kind; }
    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

private:
    std::int32_t m_kind = eNone;
    std::int32_t m_runMode = 0;
    std::int32_t m_subMode = 0;
};

} // namespace UICUtil
