#pragma once
// The skeleton of a command: succeeds at once; "MyArgument" has no effect. A starting point for
// new commands and a harmless step in test scripts. Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace CMDI {

class CCmdXXXYYY : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdXXXYYY";
    static void registerClass();

    CCmdXXXYYY();
    ~CCmdXXXYYY() override;

    const char* getName() const override { return kClassName; }
    // "MyArgument": whole number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_myArgument = 0;
};

} // namespace CMDI
