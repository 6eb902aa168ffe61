#pragma once
// Script command that creates the upper-shaft controller of a control type for the session's
// thread ("ControlType" 0 to 3), or releases the one that thread owns (a negative type). It
// succeeds when a controller was created or released. Thread: as every command. Owned by its script.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace USCI {

class CCmdUSCGetControl : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUSCGetControl";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUSCGetControl();

    const char* getName() const override { return kClassName; }
    // "ControlType" (whole number, default 1).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_controlType = 1;
};

} // namespace USCI
