#pragma once
// Waits for the virtual function "FunctionId" to fire: succeeds when it does, fails (without a
// message) when "TimeoutMs" runs out first; 0 or less waits without limit. A function without a
// key-code map entry never fires (the handler's Info trace says why).
// Thread: as every command; its own key code handler is made on the session's thread at the first
// execution, and the keys arrive there.
#include "commands/CMDI/core/ICmd.h"
#include "io/VFM/IVirtualFunctionCB.h"

#include <cstdint>
#include <memory>

namespace VFM {

class CKeyCodeHandler;

class CCmdVFMCheckFunction : public CMDI::ICmd, public IVirtualFunctionCB {
public:
    static constexpr const char* kClassName = "CCmdVFMCheckFunction";
    static void registerClass();

    CCmdVFMCheckFunction();
    ~CCmdVFMCheckFunction() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "FunctionId": long.
    void serialize(SERI::ISerContext& context) override;

    // IVirtualFunctionCB
    void onVirtualFunction() override;
    int getDelegatorIndex() override { return m_delegatorIndex; }
    void setDelegatorIndex(int index) override { m_delegatorIndex = index; }

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    void stopWaiting();

    int m_delegatorIndex = 0;
    std::int32_t m_timeoutMs = 0;
    std::int32_t m_functionId = 0;
    std::unique_ptr<CKeyCodeHandler> m_handler;
};

} // namespace VFM
