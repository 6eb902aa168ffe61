#pragma once
// Asks the condition checks once whether a condition set is fulfilled and ends with their answer:
// "Ok" true succeeds, false fails. Only the answer for its own set counts; there is no time limit.
// Thread: as every command; its receiver and sender are made on the session's thread at the
// first run.
#include "commands/CMDI/core/ICmd.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"

#include <memory>
#include <string>

namespace CCVI {

class CCmdCCVCheckConditionSet : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVCheckConditionSet";
    static void registerClass();

    CCmdCCVCheckConditionSet();
    ~CCmdCCVCheckConditionSet() override;

    const char* getName() const override { return kClassName; }
    // "ConditionSetName": string; "Query": bool, false by default.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CResultReceiver;

    void onResult(const CMsgCCVConditionSetResult& result);

    std::string m_conditionSetName;
    bool m_query = false;
    std::unique_ptr<CResultReceiver> m_result;
    std::unique_ptr<CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender> m_check;
};

} // namespace CCVI
