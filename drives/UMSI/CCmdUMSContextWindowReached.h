#pragma once
// Script command: waits until any window the session watches reports "InWindow" (other reports
// are passed over), at most "TimeoutMs" ms when positive, else without limit. Thread: the
// session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/IUMSCmdWindowContextCB.h"

#include <cstdint>

namespace UMSI {

class CCmdUMSContextWindowReached : public CMDI::ICmd, public IUMSCmdWindowContextCB {
public:
    static constexpr const char* kClassName = "CCmdUMSContextWindowReached";
    static void registerClass();

    CCmdUMSContextWindowReached();
    ~CCmdUMSContextWindowReached() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    void onWindowState(bool inWindow) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    bool m_inWindow = false;
    std::int32_t m_timeoutMs = 0;
};

} // namespace UMSI
