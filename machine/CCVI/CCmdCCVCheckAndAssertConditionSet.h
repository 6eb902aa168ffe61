#pragma once
// Asserts a condition set until it reaches the expected result: the condition checks keep
// watching the set for the session's thread and report each change; the command succeeds on the
// first result equal to "Result", fails on the user's cancel of the set, on its time-out, and at
// once with "TimeoutMs" 0 (below 0 it waits without limit). Whatever the end, it then withdraws the
// assert, which withdraws that of every command of the same thread. Thread: as every command; its
// receivers and senders are made on the session's thread at the first run.
#include "commands/CMDI/core/ICmd.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVConditionSetUserCancelled.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"

#include <cstdint>
#include <memory>
#include <string>

namespace CCVI {

class CCmdCCVCheckAndAssertConditionSet : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVCheckAndAssertConditionSet";
    static void registerClass();

    CCmdCCVCheckAndAssertConditionSet();
    ~CCmdCCVCheckAndAssertConditionSet() override;

    const char* getName() const override { return kClassName; }
    // "ConditionSetName": string; "TimeoutMs": 32-bit; "Result": bool; "Query": bool, false by
    // default.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    class CResultReceiver;
    class CCancelReceiver;

    void onResult(const CMsgCCVConditionSetResult& result);
    void onCancelled(const CMsgCCVConditionSetUserCancelled& cancelled);
    // Takes the receivers off, reports the outcome, then withdraws the assert.
    void finish(bool successful);
    void stopListening();

    std::string m_conditionSetName;
    std::int32_t m_timeoutMs = 0;
    bool m_result = true;
    bool m_query = false;
    std::unique_ptr<CResultReceiver> m_results;
    std::unique_ptr<CCancelReceiver> m_cancels;
    std::unique_ptr<CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender> m_assert;
    std::unique_ptr<CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender> m_ignore;
};

} // namespace CCVI
