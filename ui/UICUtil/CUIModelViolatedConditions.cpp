/*
 * Keeps the list of unfulfilled machine conditions and feeds it to the UI. Violation messages and
 * thread exceptions add entries through updateCondition, and state changes that report fulfilment
 * remove them. The OK action only sends confirmations and leaves the entries to go when their
 * fulfilment is reported, whereas the cancel action sends cancellations and empties the list
 * itself. The list holds one counted reference per entry, so each removal is paired with a
 * release. The actions and the confirmation model point back to this model without a reference.
 */
#include "ui/UICUtil/CUIModelViolatedConditions.h"

#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSBI/CMsgException.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace UICUtil {

namespace {
// A parameter that cannot be read counts as off: the flag is looked at only if the read succeeded.
bool violatedConditionsMonitorOn(std::uint16_t id)
{
    bool on = false;
    return readParameterBool(PARI::CMsgPARParameterChanged::getParameter(id), on) && on;
}

template <class Action>
Action* violatedConditionsHeld(Action* action)
{
    action->addRef();
    return action;
}

// Nulls the caller's pointer after the release, so a second call does nothing. The destructor
// relies on this, as it drops the same members that terminate has already dropped.
template <class Counted>
void violatedConditionsDrop(Counted*& counted)
{
    if (counted != nullptr) {
        counted->release();
        counted = nullptr;
    }
}
} // namespace

CUIModelViolatedConditions::CCondition::CCondition(std::int32_t item) : m_item(item)
{
    std::strncpy(m_name, CCVI::getConditionItemName(item), kNameSize - 1);
    // strncpy writes no terminator when the name fills all 99 bytes it may copy, so the last byte
    // is set by hand.
    m_name[kNameSize - 1] = '\0';
}

CUIModelViolatedConditions::CCondition::~CCondition()
{
    violatedConditionsDrop(m_textProvider);
}

UIF::IUIFTextProvider* CUIModelViolatedConditions::CCondition::getTextProvider()
{
    if (m_textProvider == nullptr) {
        m_textProvider = violatedConditionsHeld(new UIF::CUIFSimpleTextProvider(m_name, false));
    }
    return m_textProvider;
}

CUIModelViolatedConditions::CModelNeedsUserConfirmation::CModelNeedsUserConfirmation(CUIModelViolatedConditions* model)
    : m_model(model)
{
    TCSI_ASSERT(model != nullptr);
}

float CUIModelViolatedConditions::CModelNeedsUserConfirmation::getValue()
{
    return m_model->needsUserConfirmation() ? 1.0f : 0.0f;
}

bool CUIModelViolatedConditions::CModelNeedsUserConfirmation::isEnabled()
{
    return static_cast<int>(getValue()) == 1;
}

CUIModelViolatedConditions::CActionConfirmOK::CActionConfirmOK(CUIModelViolatedConditions* model) : m_model(model)
{
    TCSI_ASSERT(model != nullptr);
}

void CUIModelViolatedConditions::CActionConfirmOK::execute(float)
{
    m_model->confirmConditions();
}

CUIModelViolatedConditions::CActionConfirmCancel::CActionConfirmCancel(CUIModelViolatedConditions* model)
    : m_model(model)
{
    TCSI_ASSERT(model != nullptr);
}

void CUIModelViolatedConditions::CActionConfirmCancel::execute(float)
{
    m_model->cancelConditions();
}

CUIModelViolatedConditions::CUIModelViolatedConditions(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread) {}

CUIModelViolatedConditions::~CUIModelViolatedConditions()
{
    for (CCondition* condition : m_conditions) {
        condition->release();
    }
    violatedConditionsDrop(m_okAction);
    violatedConditionsDrop(m_cancelAction);
    violatedConditionsDrop(m_needsConfirmation);
}

bool CUIModelViolatedConditions::create()
{
    UIF::CUIFValueModel::addRef();
    m_okAction = violatedConditionsHeld(new CActionConfirmOK(this));
    m_cancelAction = violatedConditionsHeld(new CActionConfirmCancel(this));
    m_needsConfirmation = violatedConditionsHeld(new CModelNeedsUserConfirmation(this));
    return true;
}

void CUIModelViolatedConditions::terminate()
{
    violatedConditionsDrop(m_okAction);
    violatedConditionsDrop(m_cancelAction);
    violatedConditionsDrop(m_needsConfirmation);
    clearAll();
    // The own reference goes last: it may be the final one, and the steps before it still use the
    // members.
    UIF::CUIFValueModel::release();
}

void CUIModelViolatedConditions::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(kMsgException, true);
    setAccepted(kMsgSewLoadNewCombination, true);
    handle.reset();
}

void CUIModelViolatedConditions::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void CUIModelViolatedConditions::destroySelf()
{
    // The qualified call runs the base version; a plain terminate() would enter the override above
    // again and release the own reference twice.
    UICI::IUIReactive::terminate();
}

float CUIModelViolatedConditions::getMaximum()
{
    // The count is also the last valid position; with an empty list it is 0 and lies below the
    // minimum of 1.
    return static_cast<float>(m_conditions.size());
}

float CUIModelViolatedConditions::getMinimum()
{
    return 1.0f;
}

UIF::CUIFPresentationModel* CUIModelViolatedConditions::entryForValue(float value)
{
    const float position = std::trunc(value);
    // Written as a negated comparison so that NaN is refused too. With three entries, 2.9 becomes
    // position 2 and index 1, while 0.5 becomes 0 and gives null.
    if (!(position >= 1.0f) || position > static_cast<float>(m_conditions.size())) {
        return nullptr;
    }
    return m_conditions[static_cast<std::size_t>(position) - 1];
}

bool CUIModelViolatedConditions::needsUserConfirmation() const
{
    return std::any_of(m_conditions.begin(), m_conditions.end(), [](const CCondition* condition) {
        return CCVI::CMsgCCVConditionItemStateChanged::needsUserConfirmation(
            static_cast<CCVI::EConditionItem>(condition->getItem()));
    });
}

void CUIModelViolatedConditions::updateCondition(std::int32_t item, bool fulfilled)
{
    auto found = std::find_if(m_conditions.begin(), m_conditions.end(),
                              [item](const CCondition* condition) { return condition->getItem() == item; });
    if (found != m_conditions.end()) {
        if (fulfilled) {
            CCondition* condition = *found;
            m_conditions.erase(found);
            condition->release();
        }
    } else if (!fulfilled) {
        auto* condition = new CCondition(item);
        condition->addRef();
        m_conditions.push_back(condition);
        // The question covers the whole list, not just the new item. A stitch-position entry
        // arriving while another entry waits for the user is therefore added and taken out again
        // within this call.
        if (needsUserConfirmation()) {
            // A condition that waits for the user replaces the request for a valid stitch position.
            auto stitchPosition = std::find_if(m_conditions.begin(), m_conditions.end(), [](const CCondition* c) {
                return c->getItem() == CCVI::eValidEbyStitchPos;
            });
            if (stitchPosition != m_conditions.end()) {
                CCondition* removed = *stitchPosition;
                m_conditions.erase(stitchPosition);
                removed->release();
            }
        }
    }
    if (m_needsConfirmation != nullptr) {
        m_needsConfirmation->notifyObservers();
    }
    notifyObservers();
}

void CUIModelViolatedConditions::onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message)
{
    // The item's state is asked again here, so a violation that no longer holds when its message
    // is handled adds no entry.
    if (!CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(message->getItem())) {
        updateCondition(message->getItem(), false);
    }
}

void CUIModelViolatedConditions::onMsgCCVConditionItemStateChanged(CCVI::CMsgCCVConditionItemStateChanged* message)
{
    // A change to unfulfilled is ignored here, as entries come from the violation message and the
    // exceptions.
    if (message->getFulFilled()) {
        updateCondition(message->getItem(), true);
    }
}

void CUIModelViolatedConditions::onMsgException(const MSBI::CMsgException& message)
{
    // A thread break lists the upper thread in any case and the lower one only if its monitor is
    // on; a run-out does the same with the roles swapped. Other codes change nothing.
    if (message.getCode() == kThreadBreakCode) {
        updateCondition(CCVI::eUpperThreadInserted, false);
        if (violatedConditionsMonitorOn(kLowerThreadMonitorOn)) {
            updateCondition(CCVI::eLowerThreadInserted, false);
        }
    } else if (message.getCode() == kThreadRunOutCode) {
        updateCondition(CCVI::eLowerThreadInserted, false);
        if (violatedConditionsMonitorOn(kUpperThreadMonitorOn)) {
            updateCondition(CCVI::eUpperThreadInserted, false);
        }
    }
}

void CUIModelViolatedConditions::onMsgSewLoadNewCombination(const MSBI::CMsgSewLoadNewCombination&)
{
    // The flag is set only by a cancel, so a monitor that was switched off elsewhere is not
    // switched on here.
    if (m_feedDogMonitorOff) {
        m_feedDogMonitorOff = false;
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kFeedDogMonitorOn, true);
    }
}

void CUIModelViolatedConditions::confirmConditions()
{
    for (CCondition* condition : m_conditions) {
        const auto item = static_cast<CCVI::EConditionItem>(condition->getItem());
        if (CCVI::CMsgCCVConditionItemStateChanged::needsUserConfirmation(item)) {
            CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender::send(item);
        }
    }
}

void CUIModelViolatedConditions::cancelConditions()
{
    bool feedDogListed = false;
    for (CCondition* condition : m_conditions) {
        const auto item = static_cast<CCVI::EConditionItem>(condition->getItem());
        feedDogListed = feedDogListed || item == CCVI::eFeedDogRaised;
        CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender::send(item);
    }
    if (feedDogListed) {
        m_feedDogMonitorOff = true;
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kFeedDogMonitorOn, false);
    }
    // The entries go although their conditions may still be unfulfilled; a later violation message
    // lists them again.
    clearAll();
}

void CUIModelViolatedConditions::clearAll()
{
    for (CCondition* condition : m_conditions) {
        condition->release();
    }
    m_conditions.clear();
    notifyObservers();
}

} // namespace UICUtil
