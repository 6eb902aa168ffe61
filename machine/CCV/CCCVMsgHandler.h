#pragma once
// Answers the requests for condition sets: a check reports once whether every item of the set is
// fulfilled; a check-and-assert also keeps the set's items watched, and reports each change of
// the set's result, until every requesting thread has sent the ignore request. A requester is the
// framework thread the request was sent from, so all requests of one thread count as one.
// Thread: the condition checks' (built there, so every request arrives there). Owned by the
// condition-check manager.
#include "machine/CCV/CConditionSensorCB.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVConditionSetUserCancelled.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"

#include <memory>
#include <string>
#include <vector>

class FwThread;

namespace CCV {

class CConditionItemStateSensor;
class CConditionSetDescriptorList;

class CCCVMsgHandler : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                       public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver,
                       public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetReceiver {
public:
    // The check of one condition set: one sensor per item of the set, active while a requester
    // asserts the set (and for the length of one check). Lives until the handler goes.
    class CCheckConditionSet : public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender,
                               public CConditionSensorCB,
                               public CCVI::CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender {
    public:
        // A set missing from the list is traced ("Conditionset <name> is not configured!!!") and
        // has no sensors: it is always fulfilled.
        CCheckConditionSet(std::string name, CConditionSetDescriptorList& sets);
        ~CCheckConditionSet() override;

        void check();
        void checkAndAssert(FwThread* requester);
        void ignore(FwThread* requester);
        bool areAllItemsFulfilled() const;

        void onUserCancelled() override;
        void onItemFulfilled() override;
        void onItemViolated() override;

        const std::string& getConditionName() const { return m_name; }
        std::size_t getRequesterCount() const { return m_requesters.size(); }
        const std::vector<std::unique_ptr<CConditionItemStateSensor>>& getSensors() const { return m_sensors; }

    private:
        using ResultSender = CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender;
        using CancelledSender = CCVI::CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender;

        void activateSensors();
        void deactivateSensors();
        void sendResult(bool ok);

        std::vector<FwThread*> m_requesters;
        std::string m_name;
        bool m_cancelReported = false;
        std::vector<std::unique_ptr<CConditionItemStateSensor>> m_sensors;
    };

    // The list must outlive the handler.
    explicit CCCVMsgHandler(CConditionSetDescriptorList& sets);
    ~CCCVMsgHandler() override;

    void onMsgCCVCheckConditionSet(CCVI::CMsgCCVCheckConditionSet* message) override;
    void onMsgCCVCheckAndAssertConditionSet(CCVI::CMsgCCVCheckAndAssertConditionSet* message) override;
    void onMsgCCVIgnoreConditionSet(CCVI::CMsgCCVIgnoreConditionSet* message) override;

    // The check of the name, or null while nobody asked for it.
    CCheckConditionSet* findCheck(const std::string& name) const;

private:
    CCheckConditionSet& checkOf(const std::string& name);

    CConditionSetDescriptorList& m_sets;
    std::vector<std::unique_ptr<CCheckConditionSet>> m_checks;
};

} // namespace CCV
