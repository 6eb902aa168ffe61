#pragma once
// Script command: adds "WindowName" to the windows the session watches ("Register" true) or
// removes it, and succeeds. An unknown window fails it. Thread: the session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace UMSI {

class CCmdUMSContextWindowRegister : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSContextWindowRegister";
    static void registerClass();

    CCmdUMSContextWindowRegister();
    ~CCmdUMSContextWindowRegister() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_windowName;
    bool m_register = false;
};

} // namespace UMSI
