#pragma once
// Answers the manual speed sensor in place of the upper-shaft control: sends "State" with the id
// of the last request its session's context heard (0 before any), and succeeds.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace MSSI {

class CCmdMSSResult : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMSSResult";
    static void registerClass();

    CCmdMSSResult();
    ~CCmdMSSResult() override;

    const char* getName() const override { return kClassName; }
    // "State": long.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_state = 0;
};

} // namespace MSSI
