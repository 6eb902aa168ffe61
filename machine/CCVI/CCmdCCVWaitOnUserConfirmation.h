#pragma once
// Waits, without a time limit, for the user's answer on a condition item: a confirmation succeeds,
// a cancel fails; answers on other items, and answers while the command does not run, change
// nothing. A name that names no item fails at once with "Invalid ConditionItemName!".
// Thread: as every command; its receivers are made on the session's thread at the first run.
#include "commands/CMDI/core/ICmd.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/EConditionItem.h"

#include <memory>
#include <string>

namespace CCVI {

class CCmdCCVWaitOnUserConfirmation : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVWaitOnUserConfirmation";
    static void registerClass();

    CCmdCCVWaitOnUserConfirmation();
    ~CCmdCCVWaitOnUserConfirmation() override;

    const char* getName() const override { return kClassName; }
    // "ConditionItemName": string.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CConfirmReceiver;
    class CCancelReceiver;

    void onAnswer(EConditionItem item, bool confirmed);
    void stopListening();

    std::string m_conditionItemName;
    EConditionItem m_item = UNDEFINED;
    std::unique_ptr<CConfirmReceiver> m_confirm;
    std::unique_ptr<CCancelReceiver> m_cancel;
};

} // namespace CCVI
