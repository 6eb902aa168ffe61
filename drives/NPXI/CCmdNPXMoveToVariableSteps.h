#pragma once
// Script command that moves the needle position X to the steps in the session variable "Variable"
// (truncated toward zero, sent as CMsgNPXMoveToPositionSteps with "Behavior") and waits until the
// axis reports that position. It fails when the variable is missing.
// Thread: as every command. Owned by its script.
#include "drives/NPXI/ANPXMoveCmd.h"
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"

#include <string>

namespace NPXI {

class CCmdNPXMoveToVariableSteps : public ANPXMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdNPXMoveToVariableSteps";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNPXMoveToVariableSteps();
    ~CCmdNPXMoveToVariableSteps() override;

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
