#pragma once
// Script command that moves the needle position X to the millimetres in the session variable
// "Variable" (converted to steps with the axis's last reported mapping, sent as
// CMsgNPXMoveToPositionSteps with "Behavior") and waits until the axis reports that position. It
// fails when the variable is missing or the axis has not reported its mapping.
// Thread: as every command. Owned by its script.
#include "drives/NPXI/ANPXMoveCmd.h"
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"

#include <string>

namespace NPXI {

class CCmdNPXMoveToVariableMm : public ANPXMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdNPXMoveToVariableMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNPXMoveToVariableMm();
    ~CCmdNPXMoveToVariableMm() override;

    const char* getName() const override { return kClassName; }
    // "Variable": a variable's name, "Behavior": whole number; both optional ("", 0).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void sendMove(std::int32_t target) override;

private:
    CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsSender m_sender;
    std::string m_variable;
};

} // namespace NPXI
