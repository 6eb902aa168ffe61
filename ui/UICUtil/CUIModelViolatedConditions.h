#pragma once
// The UI's list of the sewing-tool conditions that currently stop the machine: one entry per
// violated condition item, oldest first, removed when the item is reported fulfilled, offered as
// a value model whose maximum is the number of entries and whose entry for a 1-based position is
// that condition (its value the item, its text the item's name). The condition window opens while
// the maximum is above 0. Its OK button (getConfirmOKAction) confirms the listed items that wait
// for a confirmation, offered only while the needs-confirmation model is 1; its cancel button
// (getConfirmCancelAction) cancels every listed item and empties the list; a cancelled "feed dog
// raised" switches the feed-dog monitor off until the next new combination. Thread breaks and
// run-outs reported on the message bus list the matching thread conditions.
// Life: the create step holds a reference on its own value model, the terminate step lets it go;
// the last release ends the statechart (terminate), after which the owner deletes the model.
// Thread: the UI thread: the condition receivers deliver on the thread that made the model, the
// bus messages arrive as events of the statechart.
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICUtil {

class CUIModelViolatedConditions
    : public UICI::IUIReactiveAndMsgHandler,
      public UIF::CUIFValueModel,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
      public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
      public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender {
public:
    static constexpr std::size_t kNameSize = 100;
    // The bus messages the model takes.
    static constexpr std::int32_t kMsgException = 1;
    static constexpr std::int32_t kMsgSewLoadNewCombination = 24;
    static constexpr std::int32_t kThreadBreakCode = 19;
    static constexpr std::int32_t kThreadRunOutCode = 20;
    // KVD_LOWER_THREAD_MONITOR_IS_ON, KVD_UPPER_THREAD_MONITOR_IS_ON, SEW_FEED_DOG_MONITOR_IS_ON.
    static constexpr std::uint16_t kLowerThreadMonitorOn = 89;
    static constexpr std::uint16_t kUpperThreadMonitorOn = 90;
    static constexpr std::uint16_t kFeedDogMonitorOn = 91;

    // One listed condition: its value is the item, its text the item's name (at most 99
    // characters).
    class CCondition : public UIF::CUIFValueModel {
    public:
        explicit CCondition(std::int32_t item);
        ~CCondition() override;
        std::int32_t getItem() const { return m_item; }
        const char* getItemName() const { return m_name; }
        float getValue() override { return static_cast<float>(m_item); }
        UIF::IUIFTextProvider* getTextProvider() override;

    private:
        std::int32_t m_item;
        char m_name[kNameSize];
        UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    };

    // 1 while some listed item waits for a user confirmation, else 0; enabled exactly then.
    class CModelNeedsUserConfirmation : public UIF::CUIFValueModel {
    public:
        // A null model stops the program.
        explicit CModelNeedsUserConfirmation(CUIModelViolatedConditions* model);
        float getMaximum() override { return 1.0f; }
        float getMinimum() override { return 0.0f; }
        float getValue() override;
        bool isEnabled() override;

    private:
        CUIModelViolatedConditions* m_model;
    };

    class CActionConfirmOK : public UICI::IUIAction {
    public:
        // A null model stops the program.
        explicit CActionConfirmOK(CUIModelViolatedConditions* model);
        void execute(float argument) override;

    private:
        CUIModelViolatedConditions* m_model;
    };

    class CActionConfirmCancel : public UICI::IUIAction {
    public:
        // A null model stops the program.
        explicit CActionConfirmCancel(CUIModelViolatedConditions* model);
        void execute(float argument) override;

    private:
        CUIModelViolatedConditions* m_model;
    };

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    explicit CUIModelViolatedConditions(FwThread* thread);
    ~CUIModelViolatedConditions() override;

    const char* getHandlerName() const override { return "CUIModelViolatedConditions"; }

    // Holds its own value model and makes the two actions and the needs-confirmation model.
    bool create() override;
    // Releases them, empties the list, then lets its own value model go.
    void terminate() override;
    // Takes MsgException and MsgSewLoadNewCombination from now on; completes at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override {}
    void terminateThings() override {}

    void destroySelf() override;
    float getMaximum() override;
    float getMinimum() override;
    // The entry at the 1-based position value (truncated), or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;

    void onMsgException(const MSBI::CMsgException& message) override;
    void onMsgSewLoadNewCombination(const MSBI::CMsgSewLoadNewCombination& message) override;
    void onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message) override;
    void onMsgCCVConditionItemStateChanged(CCVI::CMsgCCVConditionItemStateChanged* message) override;

    UICI::IUIAction* getConfirmOKAction() const { return m_okAction; }
    UICI::IUIAction* getConfirmCancelAction() const { return m_cancelAction; }
    UIF::CUIFValueModel* getNeedsUserConfirmationModel() const { return m_needsConfirmation; }
    bool isFeedDogMonitorOff() const { return m_feedDogMonitorOff; }

    // Lists a violated item once, removes a fulfilled one; tells the observers of the
    // needs-confirmation model and of this model in every case.
    void updateCondition(std::int32_t item, bool fulfilled);
    bool needsUserConfirmation() const;
    // OK: the listed items that wait for a confirmation are confirmed; the list stays.
    void confirmConditions();
    // Cancel: every listed item is cancelled and the list emptied.
    void cancelConditions();
    void clearAll();
    std::size_t getConditionCount() const { return m_conditions.size(); }

private:
    bool m_feedDogMonitorOff = false;
    CActionConfirmCancel* m_cancelAction = nullptr;
    CActionConfirmOK* m_okAction = nullptr;
    std::vector<CCondition*> m_conditions;
    CModelNeedsUserConfirmation* m_needsConfirmation = nullptr;
};

} // namespace UICUtil
