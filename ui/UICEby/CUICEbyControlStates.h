#pragma once
// The embroidery controller's statechart (package-internal: only the controller's sources include
// it): the tree of states, each a table entry of the framework's statechart helper whose handler,
// entry and exit are member functions here. A state tests its own events in the order of its rows
// and hands every other event (or one whose guard fails) to its enclosing state; an event that no
// active state takes is dropped. Four or-states keep a shallow history: leaving one stores its
// active substate, and a history entry re-enters that state and then its own history, so history
// reaches through nested history states.
// Thread: the controller's.
#include "framework/statecharts/FwStateMachine.h"
#include "ui/UICEby/CUICEbyControl.h"

#include <cstdint>

namespace UICEby {

class CUICEbyControlStates {
public:
    using Leaf = FWK::CLeaf<CUICEbyControlStates>;
    using Or = FWK::COrState<CUICEbyControlStates>;
    using Actions = FWK::CStateActions<CUICEbyControlStates>;

    // An or-state with a shallow history.
    class CHistoryOr : public Or {
    public:
        using Or::Or;
        // Leaves the active substate first, then remembers it.
        void exitState() override;
        void enterHistory() override { enterLastState(); }
        FwState* getLastState() const override { return m_last; }
        void setLastState(FwState* state) override { m_last = state; }

    private:
        FwState* m_last = nullptr;
    };

    // The design creation: its default substate is chosen on entry.
    class CCreateDesign : public Or {
    public:
        CCreateDesign(CUICEbyControlStates* states, FwState* parent, Actions actions)
            : Or(states, parent, actions), m_states(states)
        {
        }
        void enterDefault() override;

    private:
        CUICEbyControlStates* m_states;
    };

    explicit CUICEbyControlStates(CUICEbyControl& control);

    // The state of the name; null for kStateCount.
    FwState* state(CUICEbyControl::EState which);

    CUICEbyControl& c;

    FWK::CRootState root;
    Or ebyControl;
    Leaf uninitialized;
    Or initialized;
    Leaf waitingForStart;
    Or ebyActivated;
    Or stitchOut;
    Leaf detectingHoop;
    Leaf stitchOutNoHoopAttached;
    Leaf stitchOutRecalculateStitches;
    Leaf stitchOutCheckDesignFitsIntoHoop;
    Or readyToStitch;
    Leaf readyToStitchThreadTension;
    Leaf threadingPosition;
    Or stitchRunning;
    Leaf threadTension;
    Leaf running;
    CHistoryOr stitchIdle;
    Leaf stitchStopped;
    Leaf skippingStitches;
    Leaf readyToStart;
    Leaf nextStitchOutOfHoop;
    Leaf layerFinished;
    Leaf beginSecured;
    Or endlessEmbroidery;
    Leaf borderEbyRefStart;
    Leaf borderEbyMoveFabric;
    Leaf designFinished;
    CCreateDesign createDesign;
    Or stitchSettings;
    Leaf change;
    Leaf apply;
    CHistoryOr selectDesign;
    CHistoryOr newDesign;
    Leaf newDesignSelect;
    Leaf newDesignFindByNumber;
    CHistoryOr addDesign;
    Leaf select;
    Leaf findByNumber;
    Or saveDeleteDesign;
    Leaf saving;
    Leaf saveDesign;
    Leaf recalculateStitches;
    Leaf deleteDesign;
    Or endlessEbyFillHoop;
    Leaf endlessEbyFillHoopRecalculateStitches;
    Leaf endlessPrepare;
    Leaf editDesign;
    Leaf createDesignDeleteDesign;
    Or checkDesignOutline;
    Leaf noHoopAttached;
    Leaf detectHoop;
    Leaf checkDesignPositions;
    Leaf checkDesignFitsIntoHoop;
    Leaf changeThreadBrand;

private:
    template <class Event>
    Event& current() const
    {
        return *static_cast<Event*>(c.getCurrentEvent());
    }
    // The transitions: leave the active states below the common state of the target (or below
    // the parent of leaveAt, which is then left and entered again), then enter down to the target
    // and take its default or its history.
    FwState* leaveFor(FwState& target, FwState* leaveAt = nullptr);
    void enterFrom(FwState* common, FwState& target, bool history = false);
    std::int32_t go(FwState& target, FwState* leaveAt = nullptr);
    std::int32_t goHistory(FwState& target);
    // The time-out id of the event, or 0 when it is no time-out.
    std::int32_t timeoutId(std::int32_t eventId) const;

    std::int32_t onEbyControl(std::int32_t id);
    std::int32_t onUninitialized(std::int32_t id);
    std::int32_t onInitialized(std::int32_t id);
    std::int32_t onWaitingForStart(std::int32_t id);
    std::int32_t onEbyActivated(std::int32_t id);
    std::int32_t onStitchOut(std::int32_t id);
    std::int32_t onDetectingHoop(std::int32_t id);
    std::int32_t onStitchOutNoHoopAttached(std::int32_t id);
    std::int32_t onStitchOutRecalculateStitches(std::int32_t id);
    std::int32_t onStitchOutCheckDesignFitsIntoHoop(std::int32_t id);
    std::int32_t onReadyToStitch(std::int32_t id);
    std::int32_t onReadyToStitchThreadTension(std::int32_t id);
    std::int32_t onThreadingPosition(std::int32_t id);
    std::int32_t onStitchRunning(std::int32_t id);
    std::int32_t onThreadTension(std::int32_t id);
    std::int32_t onRunning(std::int32_t id);
    std::int32_t onStitchIdle(std::int32_t id);
    std::int32_t onStitchStopped(std::int32_t id);
    std::int32_t onSkippingStitches(std::int32_t id);
    std::int32_t onReadyToStart(std::int32_t id);
    std::int32_t onNextStitchOutOfHoop(std::int32_t id);
    std::int32_t onStopPage(std::int32_t id);
    std::int32_t onEndlessEmbroidery(std::int32_t id);
    std::int32_t onBorderEbyRefStart(std::int32_t id);
    std::int32_t onBorderEbyMoveFabric(std::int32_t id);
    std::int32_t onDesignFinished(std::int32_t id);
    std::int32_t onCreateDesign(std::int32_t id);
    std::int32_t onStitchSettings(std::int32_t id);
    std::int32_t onChange(std::int32_t id);
    std::int32_t onSelectDesign(std::int32_t id);
    std::int32_t onNewDesign(std::int32_t id);
    std::int32_t onNewDesignSelect(std::int32_t id);
    std::int32_t onNewDesignFindByNumber(std::int32_t id);
    std::int32_t onAddDesign(std::int32_t id);
    std::int32_t onSelect(std::int32_t id);
    std::int32_t onFindByNumber(std::int32_t id);
    std::int32_t onSaveDeleteDesign(std::int32_t id);
    std::int32_t onSaving(std::int32_t id);
    std::int32_t onSaveDesign(std::int32_t id);
    std::int32_t onRecalculateStitches(std::int32_t id);
    std::int32_t onDeleteDesign(std::int32_t id);
    std::int32_t onEndlessEbyFillHoop(std::int32_t id);
    std::int32_t onEndlessEbyFillHoopRecalculateStitches(std::int32_t id);
    std::int32_t onEndlessPrepare(std::int32_t id);
    std::int32_t onEditDesign(std::int32_t id);
    std::int32_t onCreateDesignDeleteDesign(std::int32_t id);
    std::int32_t onCheckDesignOutline(std::int32_t id);
    std::int32_t onNoHoopAttached(std::int32_t id);
    std::int32_t onDetectHoop(std::int32_t id);
    std::int32_t onCheckDesignPositions(std::int32_t id);
    std::int32_t onCheckDesignFitsIntoHoop(std::int32_t id);
    std::int32_t onChangeThreadBrand(std::int32_t id);

    void enterStitchOut();
    void enterDetectingHoop();
    void exitDetectingHoop();
    void enterStitchOutNoHoopAttached();
    void exitStitchOutNoHoopAttached();
    void enterRecalculation();
    void exitRecalculation();
    void enterFitCheck();
    void enterReadyToStitch();
    void exitReadyToStitch();
    void enterThreadTension();
    void enterThreadingPosition();
    void exitThreadingPosition();
    void enterRunning();
    void enterStitchStopped();
    void exitStitchStopped();
    void enterSkippingStitches();
    void exitSkippingStitches();
    void enterReadyToStart();
    void exitReadyToStart();
    void enterNextStitchOutOfHoop();
    void enterLayerFinished();
    void enterBeginSecured();
    void enterEndlessEmbroidery();
    void enterBorderEbyRefStart();
    void exitBorderEbyRefStart();
    void enterBorderEbyMoveFabric();
    void enterDesignFinished();
    void enterCreateDesign();
    void enterChange();
    void enterSelectPage();
    void enterFindByNumberPage();
    void enterSaveDeleteDesign();
    void exitSaveDeleteDesign();
    void enterSaving();
    void exitSaving();
    void enterSaveDesign();
    void enterDeleteDesign();
    void exitEndlessEbyFillHoopRecalculateStitches();
    void enterEndlessPrepare();
    void enterEditDesign();
    void enterCreateDesignDeleteDesign();
    void enterNoHoopAttached();
    void exitNoHoopAttached();
    void enterDetectHoop();
    void exitDetectHoop();
    void enterCheckDesignPositions();
    void enterChangeThreadBrand();
};

} // namespace UICEby
