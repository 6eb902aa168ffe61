#pragma once
// Script command that names the condition sets of the upper-shaft controller that the session's
// thread owns: "StartCondition" is checked before a start, "RunCondition" must hold while the shaft
// turns. It fails when the thread owns no controller. Thread: as every command. Owned by its script.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace USCI {

class CCmdUSCSetStartRunConditions : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUSCSetStartRunConditions";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUSCSetStartRunConditions();

    const char* getName() const override { return kClassName; }
    // "StartCondition", then "RunCondition" (texts, default empty).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_startCondition;
    std::string m_runCondition;
};

} // namespace USCI
