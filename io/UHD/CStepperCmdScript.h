#pragma once
// A command that runs a command-script file (for example "startupscripts.zip|_action_x.xml")
// through the script executor; the axis stays where it is. A newer script command with an
// equal script, the same executor and the same trigger merges into it (nothing is copied).
// Thread: the axis handler's (see IStepperCmd).
#include "io/UHD/IStepperCmd.h"

#include <string>

namespace UHD {

class CStepperCmdScript : public IStepperCmd {
public:
    // position: the axis handler's current position in steps (borrowed).
    CStepperCmdScript(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor, std::string script,
                      const int* position);

    bool merge(IStepperCmd* newer) override;
    int getTargetPosition() override { return *m_position; }
    int getMoveTimeUs() override { return 0; }
    int getDistance() override { return 0; }
    // Always empty.
    MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() override;

    const std::string& getScriptName() const { return m_script; }

private:
    const int* m_position;
    std::string m_script;
};

} // namespace UHD
