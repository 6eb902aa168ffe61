// The knob on the UI side: turns sent from a knob thread, collected until the knob rests 50 ms of
// machine time, then applied to the binding on top of the knob's stack (an action, a parameter,
// a value model or nothing), which the map's actions push and pop.
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICUtil/UICUtilEvents.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using UICUtil::CUIManualIncrementEncoder;
using Map = CUIManualIncrementEncoder::CMIEMapAction;

constexpr std::uint16_t kKnob = 1;
constexpr std::int32_t kTicksPerTurn = 24;

// The owner of the knob thread, as the knobs' manager owns its thread.
class MieKnobThreadOwner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "MIE"; }
    std::uint32_t getDefaultPriority() const override { return 25; }
};

// Notes the values it is executed with.
class MieRecordingAction : public UICI::IUIAction {
public:
    void execute(float argument) override { values.push_back(argument); }
    std::vector<float> values;
};

// An adapter that notes the values the knob writes instead of asking a parameter owner.
class MieRecordingAdapter : public UICI::CUIParamAdapter {
public:
    using CUIParamAdapter::CUIParamAdapter;
    void setValue(float value) override { written.push_back(value); }
    std::vector<float> written;
};

// A value model of the range 0 to 10 that keeps whole numbers only.
class MieWholeNumbers : public UIF::CUIFValueModel {
public:
    float getValue() override { return m_value; }
    float getMinimum() override { return 0.0f; }
    float getMaximum() override { return 10.0f; }
    void setValue(float value) override
    {
        m_value = std::floor(value);
        sets.push_back(value);
    }
    std::vector<float> sets;

private:
    float m_value = 0.0f;
};

class MieKnob : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        THM::CThreadMGR::instance()->registerThreadOwner(&knobOwner);
        knobThread = knobOwner.getThread();
        ASSERT_TRUE(knobRunners.runOn(knobThread, [this] { sender.emplace(); }));
        ASSERT_TRUE(onUi([this] {
            knob = new CUIManualIncrementEncoder(kKnob, nullptr);
            map = new Map;
            map->addEncoder(knob);
            action = new MieRecordingAction;
            action->addRef();
        }));
        ASSERT_TRUE(bringUp(*knob));
        knob->start();
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { knob->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        knob->terminate();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            if (map != nullptr) {
                map->removeEncoder(knob);
                map->terminate(); // deletes the map
            }
            delete knob;
            action->release();
        }));
        ASSERT_TRUE(knobRunners.runOn(knobThread, [this] { sender.reset(); }));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&knobOwner);
        uicutiltest::ModelFixture::TearDown();
        knobRunners.clear();
    }

    // Runs a map action once, as a widget does, and lets it go.
    void run(const std::function<UICI::IUIAction*()>& make)
    {
        ASSERT_TRUE(onUi([&] {
            UICI::IUIAction* made = make();
            made->addRef();
            made->execute(0.0f);
            made->release();
        }));
    }
    // The knob thread reports a turn of the ticks; the UI thread takes it.
    void turn(std::int32_t delta, std::int32_t ticksPerTurn = kTicksPerTurn)
    {
        ASSERT_TRUE(knobRunners.runOn(knobThread, [&] { sender->send(kKnob, delta, ticksPerTurn); }));
        ASSERT_TRUE(settle());
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    // A turn followed by the rest that applies it.
    void turnAndRest(std::int32_t delta, std::int32_t ticksPerTurn = kTicksPerTurn)
    {
        turn(delta, ticksPerTurn);
        elapse(100);
    }
    std::vector<float> executed()
    {
        std::vector<float> values;
        EXPECT_TRUE(onUi([&] { values.swap(action->values); }));
        return values;
    }
    std::uint32_t pendingEvents() { return UICUtil::evUICUtilMIEValueChanged::getPool().getUsedCount(); }

    FwManualTickTimerFactory ticks;
    MieKnobThreadOwner knobOwner;
    fwtest::ThreadRunners knobRunners;
    FwThread* knobThread = nullptr;
    std::optional<MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender> sender;
    CUIManualIncrementEncoder* knob = nullptr;
    Map* map = nullptr;
    MieRecordingAction* action = nullptr;
};

TEST_F(MieKnob, TicksOfOneMovementAreAppliedAsOneSumOnceTheKnobHasRested50Ms)
{
    run([&] { return map->createPushAction(kKnob, action, 2.0f); });
    turn(3);
    elapse(30);
    turn(2);
    elapse(30);
    turn(1);
    elapse(40);
    EXPECT_TRUE(executed().empty()) << "every tick restarts the rest";
    elapse(20);
    EXPECT_EQ(executed(), std::vector<float>{6.0f * 2.0f / kTicksPerTurn});

    // The next movement starts from nothing, with the ticks per turn of its message.
    turnAndRest(-5, 10);
    EXPECT_EQ(executed(), std::vector<float>{-5.0f * 2.0f / 10.0f});
}

TEST_F(MieKnob, TurnsBeyondTheTickCounterAreHeldAtItsLimits)
{
    // Scripts and the PC link can report any turn; the sum of a movement stays a count of ticks.
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    run([&] { return map->createPushAction(kKnob, action, 1.0f); });
    turn(kMost);
    turn(kMost);
    elapse(100);
    turn(kLeast);
    turn(-1);
    elapse(100);
    EXPECT_EQ(executed(), (std::vector<float>{static_cast<float>(kMost) / kTicksPerTurn,
                                              static_cast<float>(kLeast) / kTicksPerTurn}));
}

TEST_F(MieKnob, TicksAreDroppedWithoutBindingOrWhileDisabledAndNullBindingSwallowsThem)
{
    // Pop to nothing: the knob has no binding, its ticks are dropped at the receiver.
    run([&] { return map->createPushAction(kKnob, action, 1.0f); });
    run([&] { return map->createPopAction(kKnob); });
    run([&] { return map->createPopAction(kKnob); }); // on an empty stack: nothing
    turnAndRest(4);
    EXPECT_TRUE(executed().empty());
    EXPECT_EQ(pendingEvents(), 0u);

    run([&] { return map->createPushAction(kKnob, action, 1.0f); });
    ASSERT_TRUE(onUi([&] { knob->setEnabled(false); }));
    turnAndRest(4);
    EXPECT_TRUE(executed().empty()) << "disabled";
    ASSERT_TRUE(onUi([&] { knob->setEnabled(true); }));

    // A null binding on top takes the ticks and applies nothing, until it is popped.
    run([&] { return map->createPushNullAction(kKnob); });
    turnAndRest(4);
    EXPECT_TRUE(executed().empty()) << "null binding on top";
    run([&] { return map->createPopAction(kKnob); });
    turnAndRest(4);
    EXPECT_EQ(executed(), std::vector<float>{4.0f / kTicksPerTurn});
}

TEST_F(MieKnob, AFastKnobCannotQueueMoreThanTenEventsOnTheUiThread)
{
    run([&] { return map->createPushAction(kKnob, action, 1.0f); });
    // The knob thread reports 13 ticks while the UI thread is busy: all 13 messages are handled
    // before any of their events, so only the first 10 become events.
    whileUiHeld([&] {
        ASSERT_TRUE(knobRunners.runOn(knobThread, [&] {
            for (int i = 0; i < 13; ++i) {
                EXPECT_TRUE(sender->send(kKnob, 1, kTicksPerTurn));
            }
        }));
    });
    ASSERT_TRUE(settle());
    elapse(100);
    EXPECT_EQ(executed(), std::vector<float>{10.0f / kTicksPerTurn});
    EXPECT_EQ(pendingEvents(), 0u);
}

// A parameter announced with its value and limits; the adapter holds it too unless told not to.
struct MieParamCase {
    const char* name;
    std::uint16_t id;
    std::optional<float> value;
    std::optional<float> minimum;
    std::optional<float> maximum;
    bool delivered; // the adapter has the parameter
    float degrees;
    float raster;
    std::int32_t ticksPerTurn;
    std::vector<std::int32_t> turns; // each applied after a rest
    std::vector<float> written;
};

PARI::VariantPtr mieVariant(std::uint16_t id, float value)
{
    return PARI::VariantPtr(new PARI::CVariant(
        value, static_cast<PARI::CVariant::EType>(PARI::CParamInfo::getType(static_cast<std::int16_t>(id)))));
}

TEST_F(MieKnob, ParameterBindingsStepRoundAndHoldTheValueByItsType)
{
    constexpr std::uint16_t kBool = 84;      // KVD_AUDIO_OUTPUT_IS_ON
    constexpr std::uint16_t kLong = 95;      // EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE
    constexpr std::uint16_t kFloat = 104;    // EBY_FABRIC_THICKNESS
    constexpr std::uint16_t kFloatToo = 131; // EBY_THREAD_TENSION
    const MieParamCase cases[] = {
        {"a whole turn covers the range, then holds at the maximum",
         kFloat,
         0.0f,
         0.0f,
         10.0f,
         true,
         360.0f,
         0.0f,
         24,
         {24, 24, -6},
         {10.0f, 10.0f, 7.5f}},
        {"boolean: a positive turn writes 1, any other 0",
         kBool,
         0.0f,
         0.0f,
         1.0f,
         true,
         360.0f,
         0.0f,
         24,
         {2, -2, 3, 0},
         {1.0f, 0.0f, 1.0f, 0.0f}},
        // 14 ticks of 1000 per turn over the range 0 to 100 are worth 1.4.
        // clang-format off
        {"long with raster 5 from 12: slow turning still moves it", kLong, 12.0f, 0.0f, 100.0f, true, 360.0f, 5.0f,
         1000, {14, 14, 14, 14, 14}, {15.0f, 20.0f}},
        {"a script's turn far beyond a long is held at the maximum", kLong, 12.0f, 0.0f, 100.0f, true, 360.0f, 5.0f,
         1, {2000000000, -2000000000}, {100.0f, 0.0f}},
        {"negative degrees turn the other way round", kFloatToo, 5.0f, 0.0f, 10.0f, true, -180.0f, 0.0f, 20, {1, 1},
         // clang-format on
         {4.0f, 3.0f}},
        {"without degrees a turn is 32 rasters",
         kFloatToo,
         10.0f,
         0.0f,
         100.0f,
         true,
         0.0f,
         0.5f,
         16,
         {1, 1},
         {11.0f, 12.0f}},
        {"without a delivered parameter the range is 0 to 1",
         kFloat,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         false,
         360.0f,
         0.0f,
         24,
         {12, 24},
         {0.5f, 1.0f}},
        // The range -180 to 180 in 360 degrees: 10 per tick at 36 ticks per turn.
        {"the pattern orientation angle goes beyond its own limits up to 1000",
         CUIManualIncrementEncoder::kPatternOrientationAngle,
         170.0f,
         -180.0f,
         180.0f,
         true,
         360.0f,
         0.0f,
         36,
         {4, 200, -400},
         {210.0f, 1000.0f, -1000.0f}},
        {"and so does the combination orientation angle",
         CUIManualIncrementEncoder::kCombinationOrientationAngle,
         -170.0f,
         -180.0f,
         180.0f,
         true,
         360.0f,
         0.0f,
         36,
         {-4},
         {-210.0f}},
    };
    for (const MieParamCase& c : cases) {
        SCOPED_TRACE(c.name);
        MieRecordingAdapter* adapter = nullptr;
        ASSERT_TRUE(onUi([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(c.id));
            if (c.minimum) parameter->setMinValue(mieVariant(c.id, *c.minimum));
            if (c.maximum) parameter->setMaxValue(mieVariant(c.id, *c.maximum));
            if (c.value) parameter->setTempValue(mieVariant(c.id, *c.value));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
            adapter = new MieRecordingAdapter(c.id);
            adapter->addRef();
            if (c.delivered) adapter->onParameterChanged(PARI::ParameterConstPtr(parameter));
        }));
        ASSERT_TRUE(settle());
        run([&] { return map->createPushParamAction(kKnob, adapter, c.degrees, c.raster); });
        for (std::int32_t delta : c.turns) turnAndRest(delta, c.ticksPerTurn);
        ASSERT_TRUE(onUi([&] {
            ASSERT_EQ(adapter->written.size(), c.written.size());
            for (std::size_t i = 0; i < c.written.size(); ++i) {
                EXPECT_NEAR(adapter->written[i], c.written[i], 1e-4) << "write " << i;
            }
        }));
        run([&] { return map->createPopAction(kKnob); });
        ASSERT_TRUE(onUi([&] { adapter->release(); }));
    }
}

TEST_F(MieKnob, ANewValueOfTheParameterReplacesTheOneTheKnobWrote)
{
    constexpr std::uint16_t kFloat = 104;
    MieRecordingAdapter* adapter = nullptr;
    const auto deliver = [&](float value) {
        PARI::ParameterPtr parameter(new PARI::CParameter(kFloat));
        parameter->setMinValue(mieVariant(kFloat, 0.0f));
        parameter->setMaxValue(mieVariant(kFloat, 10.0f));
        parameter->setTempValue(mieVariant(kFloat, value));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        adapter->onParameterChanged(PARI::ParameterConstPtr(parameter));
    };
    ASSERT_TRUE(onUi([&] {
        adapter = new MieRecordingAdapter(kFloat);
        adapter->addRef();
        deliver(1.0f);
    }));
    run([&] { return map->createPushParamAction(kKnob, adapter, 360.0f, 0.0f); });
    turnAndRest(12); // +5 on the value written last, while the parameter has not answered
    turnAndRest(12);
    ASSERT_TRUE(onUi([&] { deliver(2.0f); })); // the owner held it at 2
    turnAndRest(12);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(adapter->written, (std::vector<float>{6.0f, 10.0f, 7.0f}));
        adapter->release();
    }));
}

TEST_F(MieKnob, AValueModelKeepsWhatItDidNotTakeForTheNextTurn)
{
    MieWholeNumbers* model = nullptr;
    ASSERT_TRUE(onUi([&] {
        model = new MieWholeNumbers;
        model->addRef();
    }));
    run([&] { return map->createPushValueAction(kKnob, model, 360.0f, 0.0f); });
    // 10 over a whole turn of 25 ticks: 0.4 per tick; the model takes whole numbers only.
    for (int i = 0; i < 3; ++i) turnAndRest(1, 25);
    turnAndRest(50, 25); // +20: held at the maximum
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(model->getValue(), 10.0f);
        ASSERT_EQ(model->sets.size(), 4u);
        EXPECT_NEAR(model->sets[0], 0.4f, 1e-5);
        EXPECT_NEAR(model->sets[1], 0.8f, 1e-5);
        EXPECT_NEAR(model->sets[2], 1.2f, 1e-5) << "the remainder of the turns the model did not take";
        EXPECT_EQ(model->sets[3], 10.0f);
        model->release();
    }));
}

TEST_F(MieKnob, TheMapKnowsEachKnobOnceAndItsActionsIgnoreUnknownKnobs)
{
    ASSERT_TRUE(onUi([&] {
        map->addEncoder(knob);
        map->addEncoder(nullptr);
        EXPECT_EQ(map->findEncoder(kKnob), knob);
        EXPECT_EQ(map->findEncoder(2), nullptr);
        map->removeEncoder(knob);
        EXPECT_EQ(map->findEncoder(kKnob), nullptr) << "registered once, so removed at once";
        map->removeEncoder(nullptr);
    }));
    run([&] { return map->createPushAction(kKnob, action, 1.0f); });
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(knob->getBindingCount(), 0u); }));
    ASSERT_TRUE(onUi([&] { map->addEncoder(knob); }));
    run([&] { return map->createPushAction(2, action, 1.0f); });
    run([&] { return map->createPushAction(kKnob, action, 1.0f); });
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(knob->getBindingCount(), 1u); }));
    turnAndRest(6);
    EXPECT_EQ(executed(), std::vector<float>{6.0f / kTicksPerTurn});
}

// The widgets that hold the map's actions may outlive the map's terminate step (windows deleted at
// the program's end run their hide actions): the actions keep the map, which knows no knob then,
// and the last of them deletes it.
TEST_F(MieKnob, TheMapsActionsOutliveItsTerminateStepAndFindNoKnobThen)
{
    ASSERT_TRUE(onUi([&] {
        std::vector<UICI::IUIAction*> kept = {map->createPushAction(kKnob, action, 1.0f), map->createPopAction(kKnob),
                                              map->createPushNullAction(kKnob)};
        for (UICI::IUIAction* made : kept) {
            made->addRef();
        }
        kept[0]->execute(0.0f);
        ASSERT_EQ(knob->getBindingCount(), 1u);
        map->terminate();
        map = nullptr;
        for (UICI::IUIAction* made : kept) {
            made->execute(0.0f);
        }
        EXPECT_EQ(knob->getBindingCount(), 1u) << "no knob reached after the terminate step";
        for (UICI::IUIAction* made : kept) {
            made->release();
        }
    }));
}

} // namespace
