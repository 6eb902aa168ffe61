#pragma once
// One turning knob of the machine on the UI side. The knob's ticks (CMsgMIEEncoderValueChanged of
// its encoder code) are collected while it moves; once it has rested for 50 ms the sum, divided by
// the ticks of a whole turn and times the binding's step, goes to whatever the knob is bound to
// then: the top of a stack of bindings (an action run with the turn, a parameter or a value model
// stepped within its limits, or nothing). Screens push and pop bindings through the actions of the
// knob map (CMIEMapAction).
// Messages are dropped while the knob has no binding, is disabled, or while 10 of its value-change
// events (a pool shared by all knobs) are still unhandled: a fast knob cannot flood the UI thread.
// Thread: the UI thread for everything (the knob is made there, its receiver delivers there).
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "parameters/PARI/CNullableValue.h"
#include "ui/UICI/IMIEMapAction.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactive.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/IUIFReferenceCounted.h"
#include "ui/UIF/models/CUIFModelCB.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UIF {
class CUIFValueModel;
} // namespace UIF

namespace UICI {
class CUIParamAdapter;
} // namespace UICI

namespace UICUtil {

class CUIManualIncrementEncoder : public UICI::IUIReactive,
                                  public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
public:
    // The rest after the last tick before the collected turn is applied.
    static constexpr std::int32_t kRestMs = 50;
    static constexpr std::int32_t kRestTimeout = 1;
    // Knob events alive (all knobs) from which on messages are dropped.
    static constexpr std::uint32_t kMaxPendingEvents = 10;
    // The orientation angles turn through -1000 to 1000 whatever their own limits.
    static constexpr std::uint16_t kPatternOrientationAngle = 334;
    static constexpr std::uint16_t kCombinationOrientationAngle = 338;
    static constexpr float kOrientationAngleLimit = 1000.0f;

    // A plain binding: runs its action (if any) with the turn.
    class CActionItem {
    public:
        // Holds a reference to the action while it lives.
        CActionItem(UICI::IUIAction* action, float step);
        virtual ~CActionItem();
        CActionItem(const CActionItem&) = delete;
        CActionItem& operator=(const CActionItem&) = delete;

        virtual void execute(float value);
        float getStep() const { return m_step; }

    protected:
        float m_step;

    private:
        UICI::IUIAction* m_action;
    };

    // Steps a value model: a whole knob turn moves it through (maximum - minimum) * 360 / degrees,
    // or 32 rasters (32 units without raster) when no degrees are given; negative degrees or
    // raster turn the direction round. The value is rounded to the raster, the rest kept for the
    // next turn.
    class CActionIncrementValue : public CActionItem, public UIF::CUIFModelCB {
    public:
        // A null model stops the program. References and observes the model while it lives.
        CActionIncrementValue(UIF::CUIFValueModel* model, float degrees, float raster);
        ~CActionIncrementValue() override;
        void execute(float value) override;
        // The model's range may have changed: the step is computed again.
        void modelChanged() override;
        float getRemainder() const { return m_remainder; }

    private:
        UIF::CUIFValueModel* m_model;
        float m_degrees;
        std::int32_t m_sign = 1;
        float m_remainder = 0.0f;
        float m_raster;
    };

    // Steps a parameter through its adapter, as CActionIncrementValue does, by the parameter's
    // dictionary type: a boolean becomes true on a positive turn and false otherwise, a long and a
    // float are rounded to the raster. The value written is remembered as the current one until
    // the parameter's next change arrives, so quick turns build on each other.
    class CActionIncrementParam : public CActionItem, public UIF::CUIFModelCB {
    public:
        // A null adapter stops the program. References and observes the adapter while it lives.
        CActionIncrementParam(UICI::CUIParamAdapter* adapter, float degrees, float raster);
        ~CActionIncrementParam() override;
        // A parameter type other than boolean, long or float stops the program.
        void execute(float value) override;
        // The step is computed again and the written value forgotten.
        void modelChanged() override;
        float getRemainder() const { return m_remainder; }

    private:
        float currentValue() const;
        void write(float value);

        float m_degrees;
        std::int32_t m_sign = 1;
        PARI::CNullableValue<float> m_writtenValue;
        float m_remainder = 0.0f;
        float m_raster;
        UICI::CUIParamAdapter* m_adapter;
    };

    // The knob map: the knobs registered by their encoder codes and the actions that bind them.
    // Life: the map holds a reference on itself from construction to its terminate step, and every
    // action it made holds one while it lives, so the last of them deletes it (see NOTE 1 in the .cpp).
    class CMIEMapAction : public UICI::IUIThing, public UICI::IMIEMapAction, public UIF::IUIFReferenceCounted {
    public:
        // The base of the map's actions: the knob id and the map (null stops the program), which
        // it references while it lives.
        class CAction : public UICI::IUIAction {
        public:
            CAction(std::uint16_t knobId, CMIEMapAction* map);
            ~CAction() override;
            CAction(const CAction&) = delete;
            CAction& operator=(const CAction&) = delete;

        protected:
            // The registered knob of the id, or null.
            CUIManualIncrementEncoder* knob() const;

        private:
            std::uint16_t m_knobId;
            CMIEMapAction* m_map;
        };

        class CActionPushAction : public CAction {
        public:
            // References the action (may be null) while it lives.
            CActionPushAction(std::uint16_t knobId, CMIEMapAction* map, UICI::IUIAction* action, float step = 1.0f);
            ~CActionPushAction() override;
            void execute(float argument) override;

        private:
            float m_step;
            UICI::IUIAction* m_action;
        };

        class CActionPushNULLAction : public CAction {
        public:
            using CAction::CAction;
            void execute(float argument) override;
        };

        class CActionPopAction : public CAction {
        public:
            using CAction::CAction;
            void execute(float argument) override;
        };

        class CActionPushParamAction : public CAction {
        public:
            // A null adapter stops the program; it is referenced while the action lives.
            CActionPushParamAction(std::uint16_t knobId, CMIEMapAction* map, UICI::CUIParamAdapter* adapter,
                                   float degrees = 360.0f, float raster = 0.0f);
            ~CActionPushParamAction() override;
            void execute(float argument) override;

        private:
            float m_degrees;
            float m_raster;
            UICI::CUIParamAdapter* m_adapter;
        };

        class CActionPushValueAction : public CAction {
        public:
            // A null model stops the program; it is referenced while the action lives.
            CActionPushValueAction(std::uint16_t knobId, CMIEMapAction* map, UIF::CUIFValueModel* model,
                                   float degrees = 360.0f, float raster = 0.0f);
            ~CActionPushValueAction() override;
            void execute(float argument) override;

        private:
            float m_degrees;
            float m_raster;
            UIF::CUIFValueModel* m_model;
        };

        CMIEMapAction();

        UICI::IUIAction* createPopAction(std::uint16_t knobId) override;
        UICI::IUIAction* createPushAction(std::uint16_t knobId, UICI::IUIAction* action, float step) override;
        UICI::IUIAction* createPushNullAction(std::uint16_t knobId) override;
        UICI::IUIAction* createPushParamAction(std::uint16_t knobId, UICI::CUIParamAdapter* adapter, float degrees,
                                               float raster) override;
        UICI::IUIAction* createPushValueAction(std::uint16_t knobId, UIF::CUIFValueModel* model, float degrees,
                                               float raster) override;

        // The first registered knob with the encoder code, or null.
        CUIManualIncrementEncoder* findEncoder(std::uint16_t knobId) const;
        // Appends the knob unless it is null or registered already.
        void addEncoder(CUIManualIncrementEncoder* knob);
        // Removes the knob; null is ignored.
        void removeEncoder(CUIManualIncrementEncoder* knob);

        // Forgets the knobs (they go with their owner after this step), terminates the children
        // and lets the map's reference on itself go: the map is deleted now or with the last of its
        // actions, whose knob is none from then on.
        void terminate() override;

    private:
        std::vector<CUIManualIncrementEncoder*> m_knobs;
    };

    CUIManualIncrementEncoder(std::uint16_t encoderCode, FwThread* thread);
    ~CUIManualIncrementEncoder() override;

    // Subscribes to the knob's messages; completes at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Leaves the knob's messages; completes at once.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;

    void onMsgMIEEncoderValueChanged(MIEI::CMsgMIEEncoderValueChanged* message) override;

    void pushAction(UICI::IUIAction* action, float step);
    void pushNullAction();
    void pushParamAction(UICI::CUIParamAdapter* adapter, float degrees, float raster);
    void pushValueAction(UIF::CUIFValueModel* model, float degrees, float raster);
    // Deletes the top binding; nothing on an empty stack.
    void popAction();
    std::size_t getBindingCount() const { return m_bindings.size(); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    std::uint16_t getEncoderCode() const { return m_encoderCode; }

    // Applies a turn of the ticks to the top binding.
    void applyTicks(std::int32_t ticks);

    // The debounce states inside started: idle, or waiting for the knob to rest.
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onValueChanged(std::int32_t eventId);
    void enterIdle() { m_accumulatedTicks = 0; }
    void enterValueChanged();
    void exitValueChanged();

private:
    void push(CActionItem* binding);
    void addTicks(std::int32_t delta);

    std::int32_t m_accumulatedTicks = 0;
    std::vector<std::unique_ptr<CActionItem>> m_bindings;
    float m_ticksPerRotation = 1.0f;
    bool m_enabled = true;
    std::uint16_t m_encoderCode;
    std::unique_ptr<FwState> m_working;
    std::unique_ptr<FwState> m_idle;
    std::unique_ptr<FwState> m_valueChanged;
};

} // namespace UICUtil
