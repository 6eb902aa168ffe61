/*
 * Routes each request by set name to a check object that is made on the first check or assert of
 * that name and reused afterwards. The check's sensors call back into it when an item changes, and
 * it turns those calls into results sent under the set's name. Its list of requesters decides
 * whether the sensors stay active between requests, so activation and deactivation hang on that
 * list becoming filled or empty.
 */
#include "machine/CCV/CCCVMsgHandler.h"

#include "machine/CCV/CConditionItemStateSensor.h"
#include "machine/CCV/CConditionSetDescriptorList.h"
#include "machine/CCV/CcvTrace.h"

#include <algorithm>

namespace CCV {

CCCVMsgHandler::CCheckConditionSet::CCheckConditionSet(std::string name, CConditionSetDescriptorList& sets)
    : m_name(std::move(name))
{
    CConditionSetDescriptorList::CConditionSetDescriptor* descriptor = sets.findDescriptor(m_name);
    if (descriptor == nullptr) {
        g_trace.line(TCSI::kTraceError, "Conditionset " + m_name + " is not configured!!!");
        return;
    }
    // The set's items are read here and nowhere else: a later change of the descriptor does not
    // alter the sensors of a check that already exists.
    for (std::int32_t item : descriptor->getConditionItems()) {
        m_sensors.push_back(std::make_unique<CConditionItemStateSensor>(static_cast<CCVI::EConditionItem>(item), this));
    }
}

CCCVMsgHandler::CCheckConditionSet::~CCheckConditionSet() = default;

void CCCVMsgHandler::CCheckConditionSet::activateSensors()
{
    for (const auto& sensor : m_sensors) {
        sensor->activate();
    }
}

void CCCVMsgHandler::CCheckConditionSet::deactivateSensors()
{
    for (const auto& sensor : m_sensors) {
        sensor->deactivate();
    }
}

void CCCVMsgHandler::CCheckConditionSet::sendResult(bool ok)
{
    ResultSender::send(m_name, ok);
}

bool CCCVMsgHandler::CCheckConditionSet::areAllItemsFulfilled() const
{
    return std::all_of(m_sensors.begin(), m_sensors.end(), [](const auto& sensor) { return sensor->isFulfilled(); });
}

void CCCVMsgHandler::CCheckConditionSet::check()
{
    m_cancelReported = false;
    // An asserted set has its sensors active already. Deactivating them after a single check would
    // end the watch that the requesters still rely on, so both steps are skipped then.
    const bool unasserted = m_requesters.empty();
    if (unasserted) {
        activateSensors();
    }
    sendResult(areAllItemsFulfilled());
    if (unasserted) {
        deactivateSensors();
    }
}

void CCCVMsgHandler::CCheckConditionSet::checkAndAssert(FwThread* requester)
{
    m_cancelReported = false;
    if (std::find(m_requesters.begin(), m_requesters.end(), requester) == m_requesters.end()) {
        m_requesters.push_back(requester);
    }
    // Also when the only requester asserts again: its sensors count once more as observers
    // (see NOTE 1).
    if (m_requesters.size() == 1) {
        // With threads A and B: A's assert makes the count 1 and activates, B's makes it 2 and
        // leaves the sensors alone. B still gets a result below.
        activateSensors();
    }
    sendResult(areAllItemsFulfilled());
}

void CCCVMsgHandler::CCheckConditionSet::ignore(FwThread* requester)
{
    auto found = std::find(m_requesters.begin(), m_requesters.end(), requester);
    if (found == m_requesters.end()) {
        // A thread that never asserted leaves here, before the empty test, so a stray ignore
        // cannot deactivate sensors that nobody activated.
        return;
    }
    m_requesters.erase(found);
    if (m_requesters.empty()) {
        deactivateSensors();
    }
}

void CCCVMsgHandler::CCheckConditionSet::onUserCancelled()
{
    // Several sensors of the set may report a cancel; the flag lets one message out until the next
    // check, assert or violation clears it.
    if (!m_cancelReported) {
        CancelledSender::send(m_name);
        m_cancelReported = true;
    }
}

void CCCVMsgHandler::CCheckConditionSet::onItemFulfilled()
{
    // With two items violated, the first one to recover sends nothing and the second sends true.
    if (areAllItemsFulfilled()) {
        sendResult(true);
    }
}

void CCCVMsgHandler::CCheckConditionSet::onItemViolated()
{
    // One violated item settles the result, so the others are not asked. The new violation also
    // allows a new cancel message.
    m_cancelReported = false;
    sendResult(false);
}

CCCVMsgHandler::CCCVMsgHandler(CConditionSetDescriptorList& sets) : m_sets(sets) {}

CCCVMsgHandler::~CCCVMsgHandler() = default;

CCCVMsgHandler::CCheckConditionSet* CCCVMsgHandler::findCheck(const std::string& name) const
{
    for (const auto& check : m_checks) {
        if (check->getConditionName() == name) {
            return check.get();
        }
    }
    return nullptr;
}

CCCVMsgHandler::CCheckConditionSet& CCCVMsgHandler::checkOf(const std::string& name)
{
    if (CCheckConditionSet* check = findCheck(name)) {
        return *check;
    }
    // The vector holds pointers, so the returned reference stays valid when later checks make the
    // vector grow.
    m_checks.push_back(std::make_unique<CCheckConditionSet>(name, m_sets));
    return *m_checks.back();
}

void CCCVMsgHandler::onMsgCCVCheckConditionSet(CCVI::CMsgCCVCheckConditionSet* message)
{
    checkOf(message->getConditionName()).check();
}

void CCCVMsgHandler::onMsgCCVCheckAndAssertConditionSet(CCVI::CMsgCCVCheckAndAssertConditionSet* message)
{
    checkOf(message->getConditionName()).checkAndAssert(message->getRequester());
}

void CCCVMsgHandler::onMsgCCVIgnoreConditionSet(CCVI::CMsgCCVIgnoreConditionSet* message)
{
    // Searches without creating: an ignore for a name nobody has asked for must not leave a new
    // check behind.
    if (CCheckConditionSet* check = findCheck(message->getConditionName())) {
        check->ignore(message->getRequester());
    }
}

} // namespace CCV

// NOTE 1: The only requester asserting twice activates the sensors twice, and its one ignore
// deactivates them once: the sensors end inactive, but each item's observer count stays one
// higher than before. Kept as the machine has always done it; a script that asserts a set twice
// on one thread leaves its items marked as observed.
