#pragma once
// Script command: compares the State of the session's last move with "Result": succeeds when they
// agree; else fails at once for "TimeoutMs" 0, or waits for the next answer to the move (which
// must then agree) at most "TimeoutMs" ms (negative: without limit). Thread: the session's. Owned
// by its script.
#include "commands/CMDI/flow/CCmdAwaitState.h"
#include "drives/UMSI/IUMSCmdContextCB.h"

#include <cstdint>

namespace UMSI {

class CCmdUMSCheckResult : public CMDI::CCmdAwaitState, public IUMSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdUMSCheckResult";
    static void registerClass();

    CCmdUMSCheckResult();
    ~CCmdUMSCheckResult() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    void onMoveResult(std::int32_t state, std::int32_t reason) override;

protected:
    void startListening() override;
    void stopListening() override;
    bool holdsNow() const override;

private:
    std::int32_t m_result = 0;
};

} // namespace UMSI
