// Value models: the stored model's answers and notifications, the numeric value provider and the
// selected-entry model of the base, the models computed from others (factor, increment, maximum,
// selection, value with another model's state) with their forwarding and release of the sources,
// the numeric text with its rounding, its cut at the buffer's end and its order of update, and the
// action that selects a value.
#include "ui/UIF/actions/CUIFActionSelectValue.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFIncrementedValueModel.h"
#include "ui/UIF/models/CUIFMaxValueModel.h"
#include "ui/UIF/models/CUIFMultipliedValueModel.h"
#include "ui/UIF/models/CUIFNumericTextPresentationModel.h"
#include "ui/UIF/models/CUIFSelectedValueModel.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/CUIFValueStateModel.h"
#include "ui/UIF/models/IUIFNumericValueProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using UIF::CUIFDefaultPresentationModel;
using UIF::CUIFDefaultValueModel;
using UIF::CUIFModel;
using UIF::CUIFModelCB;
using UIF::CUIFPresentationModel;
using UIF::CUIFSimpleTextPresentationModel;
using UIF::CUIFValueModel;
using ::testing::ExitedWithCode;

// A counted model held for one test, released at its end.
template <typename Model>
class UvHeld {
public:
    template <typename... Args>
    explicit UvHeld(Args&&... args) : m_model(new Model(std::forward<Args>(args)...))
    {
        // A new object counts 0 and this reference makes it 1. The counts expected in the tests
        // build on that: 2 means this holder and one other.
        m_model->addRef();
    }
    // Destroys the model if nobody else holds it. Locals end in reverse order, so a model built on
    // others is declared after them and lets go of them first.
    ~UvHeld() { m_model->release(); }
    // A copy would share the pointer without a reference of its own and release the same one
    // twice.
    UvHeld(const UvHeld&) = delete;
    UvHeld& operator=(const UvHeld&) = delete;
    Model* operator->() const { return m_model; }
    Model* get() const { return m_model; }

private:
    Model* m_model;
};

// Holds one reference on a counted object made elsewhere, for one test.
template <typename Object>
class UvKept {
public:
    // Takes a base pointer, so it can hold what uvMakeComputed returns, whatever the concrete
    // class. The object must not be null, since it is counted at once.
    explicit UvKept(Object* object) : m_object(object) { m_object->addRef(); }
    ~UvKept() { m_object->release(); }
    UvKept(const UvKept&) = delete;
    UvKept& operator=(const UvKept&) = delete;
    Object* operator->() const { return m_object; }
    Object* get() const { return m_object; }

private:
    Object* m_object;
};

// Counts the notifications of the models it observes and, on each, runs an optional look at them.
class UvObserver : public CUIFModelCB {
public:
    void modelChanged() override
    {
        // Counted before the callback runs, so a callback that reads calls finds the current
        // notification included.
        ++calls;
        // An empty std::function throws when called, and tests that only count leave it empty.
        if (onChange) {
            onChange();
        }
    }
    int calls = 0;
    // The tests store lambdas that capture locals by reference, so those locals must live until
    // the observer is removed from its model.
    std::function<void()> onChange;
};

// A value model with all four flags stored (the stored value model keeps active and selected as
// the base does).
class UvFlagValueModel : public CUIFDefaultValueModel {
public:
    // The inherited selected answer is derived from the value and its default; storing the flag
    // here lets a test set it independently of the numbers.
    bool isActive() override { return m_active; }
    bool isSelected() override { return m_selected; }
    void setActive(bool active) override { change(m_active, active); }
    void setSelected(bool selected) override { change(m_selected, selected); }

private:
    // Unlike the setters of the stored model, this notifies even when the flag already has the
    // value. A test that counts calls or records texts must allow for one notification per
    // setActive or setSelected.
    void change(bool& flag, bool value)
    {
        flag = value;
        notifyObservers();
    }
    bool m_active = false;
    bool m_selected = false;
};

// A value model with entries for the values 0 and 1 that shows its number in percent.
class UvEntriesModel : public CUIFDefaultValueModel {
public:
    // The entries are kept as plain pointers without a reference, so the test must hold them for
    // as long as this model is used. Null is accepted and then simply returned as the entry.
    UvEntriesModel(CUIFPresentationModel* first, CUIFPresentationModel* second) : m_entries{first, second} {}
    // Differs from getValue on purpose, so that a test can tell which of the two numbers an answer
    // came from: 0.25 is shown as 25.
    float getDisplayValue() override { return getValue() * 100.0f; }
    CUIFPresentationModel* entryForValue(float value) override
    {
        // The exact comparison is what makes the cast below a valid index: only 0 and 1 pass, and
        // 0.5 is not cut down to entry 0 but gets null.
        if (value == 0.0f || value == 1.0f) {
            return m_entries[static_cast<int>(value)];
        }
        return nullptr;
    }

private:
    CUIFPresentationModel* m_entries[2];
};

TEST(ValueModelTest, TheStoredModelAnswersItsFieldsAndNotifiesOnlyOnAChange)
{
    {
        // The block ends this model before the table-driven part, which makes a fresh one for each
        // field.
        UvHeld<CUIFDefaultValueModel> model;
        EXPECT_EQ(model->getValue(), 0.0f);
        EXPECT_EQ(model->getDefaultValue(), 0.0f);
        EXPECT_EQ(model->getMinimum(), 0.0f);
        EXPECT_EQ(model->getMaximum(), 1.0f);
        EXPECT_TRUE(model->isEnabled());
        EXPECT_TRUE(model->isVisible());
        EXPECT_FALSE(model->isSelected());
        EXPECT_FALSE(model->isActive());
        EXPECT_EQ(model->getHelpPage(), nullptr);
        EXPECT_EQ(model->getSelectedEntry(), nullptr);

        // A changed value shows as selected, notified once; the same value again is no change.
        UvObserver observer;
        model->addObserver(&observer);
        // The default value is still 0, so 0.5 differs from it and the model reports itself as
        // selected.
        model->setValue(0.5f);
        EXPECT_TRUE(model->isSelected());
        EXPECT_EQ(observer.calls, 1);
        model->setValue(0.5f);
        EXPECT_EQ(observer.calls, 1);
        // Nothing is clamped: a value above the maximum is kept as given.
        model->setValue(5.0f);
        EXPECT_EQ(model->getValue(), 5.0f);
        EXPECT_EQ(model->getMaximum(), 1.0f);
        // Selected follows the default value as well.
        model->setDefaultValue(5.0f);
        // Value and default are now both 5, so the model no longer counts as selected. The three
        // calls are the value 0.5, the value 5 and the default 5.
        EXPECT_FALSE(model->isSelected());
        EXPECT_EQ(observer.calls, 3);
        // The flags the stored model does not keep are ignored.
        model->setActive(true);
        model->setSelected(true);
        EXPECT_FALSE(model->isActive());
        EXPECT_FALSE(model->isSelected());
        // The ignored setters do not notify either, so the count stays where the default value
        // left it.
        EXPECT_EQ(observer.calls, 3);
        // The observer is declared after the model and so ends first; it has to be taken off while
        // both exist, or the model would keep a pointer to an ended object.
        model->removeObserver(&observer);
    }

    // One row per stored field. Flags travel as floats, 1 for true and 0 for false, so that one
    // loop can check numbers and flags alike.
    struct Field {
        const char* name;
        std::function<void(CUIFDefaultValueModel&, float)> set;
        std::function<float(CUIFDefaultValueModel&)> get;
        float initial;
        float changed;
    };
    // Some changed values contradict the other fields, such as a maximum of -1 below the minimum
    // of 0 or a minimum of 7 above the maximum of 1. The setters must accept them as they are and
    // leave the other fields alone.
    const Field fields[] = {
        {"value", [](CUIFDefaultValueModel& m, float v) { m.setValue(v); },
         [](CUIFDefaultValueModel& m) { return m.getValue(); }, 0.0f, -3.0f},
        {"default", [](CUIFDefaultValueModel& m, float v) { m.setDefaultValue(v); },
         [](CUIFDefaultValueModel& m) { return m.getDefaultValue(); }, 0.0f, 0.25f},
        {"maximum", [](CUIFDefaultValueModel& m, float v) { m.setMaximum(v); },
         [](CUIFDefaultValueModel& m) { return m.getMaximum(); }, 1.0f, -1.0f},
        {"minimum", [](CUIFDefaultValueModel& m, float v) { m.setMinimum(v); },
         [](CUIFDefaultValueModel& m) { return m.getMinimum(); }, 0.0f, 7.0f},
        {"enabled", [](CUIFDefaultValueModel& m, float v) { m.setEnabled(v != 0.0f); },
         [](CUIFDefaultValueModel& m) { return m.isEnabled() ? 1.0f : 0.0f; }, 1.0f, 0.0f},
        {"visible", [](CUIFDefaultValueModel& m, float v) { m.setVisible(v != 0.0f); },
         [](CUIFDefaultValueModel& m) { return m.isVisible() ? 1.0f : 0.0f; }, 1.0f, 0.0f},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        // A new model for each row, so that a change made for one field cannot hide a wrong
        // starting value of the next.
        UvHeld<CUIFDefaultValueModel> model;
        UvObserver observer;
        model->addObserver(&observer);
        EXPECT_EQ(field.get(*model.get()), field.initial);
        // Writing the starting value back must be recognised as no change and stay silent.
        field.set(*model.get(), field.initial);
        EXPECT_EQ(observer.calls, 0);
        field.set(*model.get(), field.changed);
        EXPECT_EQ(field.get(*model.get()), field.changed);
        EXPECT_EQ(observer.calls, 1);
        field.set(*model.get(), field.changed);
        EXPECT_EQ(observer.calls, 1);
        // The other fields kept their first values.
        for (const Field& other : fields) {
            // Both loops walk the same array by reference, so comparing addresses finds the row
            // under test.
            if (&other != &field) {
                EXPECT_EQ(other.get(*model.get()), other.initial) << other.name;
            }
        }
        model->removeObserver(&observer);
    }
}

TEST(ValueModelTest, TheNumericValueProviderIsMadeOnceAndAnswersTheShownNumber)
{
    UvHeld<CUIFDefaultValueModel> plain;
    // Null entries are enough here, because nothing in this test asks for an entry.
    UvHeld<UvEntriesModel> scaled(nullptr, nullptr);
    UIF::IUIFNumericValueProvider* provider = scaled->getNumericValueProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(scaled->getNumericValueProvider(), provider);
    // The one reference belongs to the model that made the provider. Asking twice did not raise
    // the count, so a caller that wants to keep the provider beyond the model's life has to add
    // its own.
    EXPECT_EQ(provider->getCount(), 1);
    // The shown number, not the raw value, and the one of the moment.
    scaled->setValue(0.25f);
    // The provider goes through getDisplayValue, hence 0.25 * 100 = 25. It reads the model when
    // asked, so the same pointer gives 50 after the next change.
    EXPECT_EQ(provider->getValue(), 25.0f);
    scaled->setValue(0.5f);
    EXPECT_EQ(provider->getValue(), 50.0f);
    // A plain value model shows its value; each model has its own provider.
    plain->setValue(0.75f);
    EXPECT_NE(plain->getNumericValueProvider(), provider);
    EXPECT_EQ(plain->getNumericValueProvider()->getValue(), 0.75f);
    // Both providers end with their models (AddressSanitizer would report a leak).
}

TEST(ValueModelTest, TheSelectedEntryModelPresentsTheEntryOfTheCurrentValue)
{
    UvHeld<CUIFDefaultPresentationModel> first;
    UvHeld<CUIFSimpleTextPresentationModel> second("second", false);
    // The active flag marks the first entry, since the second is left inactive: isActive then
    // shows which entry is being presented.
    first->setActive(true);
    UvHeld<UvEntriesModel> values(first.get(), second.get());
    UvHeld<CUIFValueModel::CUIFSelectedModel> selected(values.get());
    // One reference is the test's, the other is held by the selected-entry model on the value
    // model it follows.
    EXPECT_EQ(values->getCount(), 2);
    UvObserver observer;
    selected->addObserver(&observer);

    // The value starts at 0, so the first entry answers without any change having been announced.
    EXPECT_TRUE(selected->isActive());
    EXPECT_TRUE(selected->isVisible());
    EXPECT_EQ(selected->getTextProvider(), nullptr);

    values->setValue(1.0f);
    // The change travels from the value model through the selected-entry model to this observer,
    // and arrives once.
    EXPECT_EQ(observer.calls, 1);
    EXPECT_FALSE(selected->isActive());
    ASSERT_NE(selected->getTextProvider(), nullptr);
    EXPECT_STREQ(selected->getTextProvider()->getText(), "second");

    // No entry for the value: nothing to present, not even visible; enabled and selected keep the
    // defaults.
    values->setValue(0.5f);
    // Moving to a value without an entry is announced like any other change, so that observers can
    // clear what they show.
    EXPECT_EQ(observer.calls, 2);
    EXPECT_EQ(selected->getTextProvider(), nullptr);
    EXPECT_EQ(selected->getBitmapProvider(), nullptr);
    EXPECT_EQ(selected->getNumericValueProvider(), nullptr);
    EXPECT_EQ(selected->getHelpPage(), nullptr);
    EXPECT_FALSE(selected->isActive());
    EXPECT_FALSE(selected->isVisible());
    EXPECT_TRUE(selected->isEnabled());
    EXPECT_FALSE(selected->isSelected());
    selected->removeObserver(&observer);
}

// The source of the computed models: value 3 in 0 to 10; the second model: value 2 in -1 to 4.
enum class UvKind { Multiplied, MultipliedByModel, Incremented, IncrementedByModel, Max, ValueState };

// A row names the model to build, which of its sources are given and the three numbers expected
// from it.
struct UvComputedCase {
    const char* name;
    UvKind kind;
    // False passes a null source, to check the answers of a model that has nothing to compute
    // from.
    bool withSource;
    bool withSecond;
    // Ignored by the kinds that take a second model; their rows leave it at 0.
    float number; // the factor, increment or offset
    float value;
    float minimum;
    float maximum;
};

// Returns a new object that nobody has counted yet, so the caller must take the first reference,
// as UvKept does. The kinds built from a number ignore second, and those built from a second model
// ignore number. A null source is passed through as it is; ValueState needs both models, since its
// constructor treats a null one as fatal.
CUIFValueModel* uvMakeComputed(UvKind kind, CUIFValueModel* source, CUIFValueModel* second, float number)
{
    switch (kind) {
    case UvKind::Multiplied:
        return new UIF::CUIFMultipliedValueModel(source, number);
    case UvKind::MultipliedByModel:
        return new UIF::CUIFMultipliedValueModel(source, second);
    case UvKind::Incremented:
        return new UIF::CUIFIncrementedValueModel(source, number);
    case UvKind::IncrementedByModel:
        return new UIF::CUIFIncrementedValueModel(source, second);
    case UvKind::Max:
        return new UIF::CUIFMaxValueModel(source, number);
    case UvKind::ValueState:
        return new UIF::CUIFValueStateModel(source, second);
    }
    // Reached only with a value that has no case above. UvKept cannot take this null, so a new
    // kind needs its case here before it is used in a table.
    return nullptr;
}

TEST(ValueModelTest, ComputedModelsAnswerTheirNumbersFromTheSources)
{
    // With the factor model the value is 3 * 2 = 6, and the ends of the range are multiplied
    // pairwise: 0 * -1 = 0 and 10 * 4 = 40, not the least product, which would be 10 * -1 = -10.
    // The increment model adds in the same way: 5 in -1 to 14. A maximum plus 1 gives 11, which
    // lies above the range of 0 to 10 it reports. Without a source a factor gives 0, while an
    // increment still gives the increment itself.
    const UvComputedCase cases[] = {
        {"factor 2", UvKind::Multiplied, true, false, 2.0f, 6.0f, 0.0f, 20.0f},
        {"factor -2 swaps the range", UvKind::Multiplied, true, false, -2.0f, -6.0f, -20.0f, 0.0f},
        {"factor without source", UvKind::Multiplied, false, false, 5.0f, 0.0f, 0.0f, 0.0f},
        {"factor model", UvKind::MultipliedByModel, true, true, 0.0f, 6.0f, 0.0f, 40.0f},
        {"no factor model: factor 1", UvKind::MultipliedByModel, true, false, 0.0f, 3.0f, 0.0f, 10.0f},
        {"factor model without source", UvKind::MultipliedByModel, false, true, 0.0f, 0.0f, 0.0f, 0.0f},
        {"increment without source", UvKind::Incremented, false, false, 1.0f, 1.0f, 0.0f, 0.0f},
        {"increment 2", UvKind::Incremented, true, false, 2.0f, 5.0f, 2.0f, 12.0f},
        {"increment -2", UvKind::Incremented, true, false, -2.0f, 1.0f, -2.0f, 8.0f},
        {"increment model", UvKind::IncrementedByModel, true, true, 0.0f, 5.0f, -1.0f, 14.0f},
        {"increment model without source", UvKind::IncrementedByModel, false, true, 0.0f, 2.0f, 0.0f, 0.0f},
        {"maximum plus 1", UvKind::Max, true, false, 1.0f, 11.0f, 0.0f, 10.0f},
        {"maximum without source", UvKind::Max, false, false, 1.0f, 0.0f, 0.0f, 0.0f},
        {"value with another's state", UvKind::ValueState, true, true, 0.0f, 3.0f, 0.0f, 10.0f},
    };
    for (const UvComputedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources are made and set for each row even if the row withholds one, which keeps
        // the table free of set-up details.
        UvHeld<CUIFDefaultValueModel> source;
        source->setMaximum(10.0f);
        source->setValue(3.0f);
        UvHeld<CUIFDefaultValueModel> second;
        second->setMinimum(-1.0f);
        second->setMaximum(4.0f);
        second->setValue(2.0f);
        // Declared after its sources, so it ends first and removes itself from them while they
        // still exist.
        UvKept<CUIFValueModel> model(uvMakeComputed(c.kind, c.withSource ? source.get() : nullptr,
                                                    c.withSecond ? second.get() : nullptr, c.number));
        EXPECT_FLOAT_EQ(model->getValue(), c.value);
        EXPECT_FLOAT_EQ(model->getMinimum(), c.minimum);
        EXPECT_FLOAT_EQ(model->getMaximum(), c.maximum);
        // The shown number falls back on the computed value here, so the provider must give the
        // result of the computation and not the number of the source.
        EXPECT_FLOAT_EQ(model->getNumericValueProvider()->getValue(), c.value);
    }
}

TEST(ValueModelTest, FactorAndIncrementModelsTakeTheFlagsOfTheSourceThenOfTheSecondModel)
{
    // The two flags given and the two answers expected. Active, enabled and selected share one
    // expectation because they follow the same rule.
    struct Case {
        int source; // -1: none, 0: the flag false, 1: the flag true
        int second;
        bool either;  // active, enabled, selected
        bool visible; // the source's, true without one, else the second's when the source says no
    };
    // The rows without a source separate the two rules. With neither model the three flags are
    // false, yet the model is visible. With only a second model that says no it is still visible,
    // because a missing source already counts as a yes. Invisible needs a source that says no and
    // a second model that is absent or says no too.
    const Case cases[] = {
        {-1, -1, false, true}, {1, -1, true, true}, {0, -1, false, false}, {-1, 1, true, true}, {-1, 0, false, true},
        {1, 0, true, true},    {0, 1, true, true},  {0, 0, false, false},  {1, 1, true, true},
    };
    // Both classes are held to the same table, so a change to the rule in one of them has to be
    // made in the other as well.
    for (const bool multiplied : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(multiplied ? "multiplied" : "incremented") + " source " +
                         std::to_string(c.source) + " second " + std::to_string(c.second));
            UvHeld<UvFlagValueModel> source;
            UvHeld<UvFlagValueModel> second;
            for (UvFlagValueModel* model : {source.get(), second.get()}) {
                // An absent model, -1, is set to false as well. That has no effect on the result,
                // because null is passed in its place below.
                const bool on = (model == source.get() ? c.source : c.second) == 1;
                model->setActive(on);
                model->setEnabled(on);
                model->setSelected(on);
                model->setVisible(on);
            }
            CUIFValueModel* sourceGiven = c.source < 0 ? nullptr : source.get();
            CUIFValueModel* secondGiven = c.second < 0 ? nullptr : second.get();
            // The two branches create unrelated pointer types, so one is cast to the common base
            // to give the conditional expression its type.
            UvKept<CUIFValueModel> model(
                multiplied ? static_cast<CUIFValueModel*>(new UIF::CUIFMultipliedValueModel(sourceGiven, secondGiven))
                           : new UIF::CUIFIncrementedValueModel(sourceGiven, secondGiven));
            EXPECT_EQ(model->isActive(), c.either);
            EXPECT_EQ(model->isEnabled(), c.either);
            EXPECT_EQ(model->isSelected(), c.either);
            EXPECT_EQ(model->isVisible(), c.visible);
        }
    }
}

TEST(ValueModelTest, ComputedModelsPassChangesOnReadOnlyAndLetGoOfTheirSources)
{
    const UvKind kinds[] = {UvKind::Multiplied,  UvKind::MultipliedByModel,
                            UvKind::Incremented, UvKind::IncrementedByModel,
                            UvKind::Max,         UvKind::ValueState};
    for (const UvKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        UvHeld<CUIFDefaultValueModel> source;
        UvHeld<CUIFDefaultValueModel> second;
        // The kinds that keep the second model. The others are handed it too, but uvMakeComputed
        // drops it, so its count stays 1 and its changes go unheard.
        const bool withSecond =
            kind == UvKind::MultipliedByModel || kind == UvKind::IncrementedByModel || kind == UvKind::ValueState;
        {
            UvKept<CUIFValueModel> model(uvMakeComputed(kind, source.get(), second.get(), 2.0f));
            // The test's reference and the one of the computed model, which keeps its source alive
            // for as long as it needs it.
            EXPECT_EQ(source->getCount(), 2);
            EXPECT_EQ(second->getCount(), withSecond ? 2 : 1);
            UvObserver observer;
            // The observers read the new number when they hear of the change.
            float seen = -1.0f;
            // Asks the computed model from inside the notification. A model that stored its result
            // and refreshed it only after passing the change on would deliver the old number here.
            observer.onChange = [&] { seen = model->getValue(); };
            model->addObserver(&observer);
            source->setMaximum(5.0f);
            source->setValue(4.0f);
            // The maximum goes from 1 to 5 and the value from 0 to 4: two real changes, each
            // passed on once.
            EXPECT_EQ(observer.calls, 2);
            // With the factor 2, for example, the last look must have found 4 * 2 = 8.
            EXPECT_EQ(seen, model->getValue());
            second->setValue(1.0f);
            EXPECT_EQ(observer.calls, withSecond ? 3 : 2);

            // Only the value-with-state model passes a new value on; the others are read-only.
            const float before = source->getValue();
            // The four setters are called on the computed model; the checks below read the source
            // to see what got through.
            model->setValue(0.5f);
            model->setMaximum(100.0f);
            model->setMinimum(-100.0f);
            model->setDefaultValue(1.0f);
            // The value-with-state model hands 0.5 to its value model. The other kinds leave the
            // source at 4.
            EXPECT_EQ(source->getValue(), kind == UvKind::ValueState ? 0.5f : before);
            // Range and default of the source stay as they were for every kind, including the one
            // that passes the value on.
            EXPECT_EQ(source->getMaximum(), 5.0f);
            EXPECT_EQ(source->getMinimum(), 0.0f);
            EXPECT_EQ(source->getDefaultValue(), 0.0f);
            EXPECT_EQ(model->getDefaultValue(), 0.0f);
            // Has to come before the end of the block, where the observer ends ahead of the model
            // that points to it.
            model->removeObserver(&observer);
        }
        // Released and no longer observed (AddressSanitizer would report a call into the ended
        // model).
        EXPECT_EQ(source->getCount(), 1);
        EXPECT_EQ(second->getCount(), 1);
        // A source that still listed the ended model as an observer would now call into it.
        source->setValue(9.0f);
        second->setValue(9.0f);
    }
}

TEST(ValueModelTest, TheMaximumModelTakesEnabledAndVisibleFromTheSource)
{
    UvHeld<UvFlagValueModel> source;
    // Active and selected are switched on in the source so that the false answers below can only
    // mean that the maximum model does not ask for them.
    source->setActive(true);
    source->setSelected(true);
    source->setEnabled(false);
    UvHeld<UIF::CUIFMaxValueModel> model(source.get(), 1.0f);
    EXPECT_FALSE(model->isEnabled());
    EXPECT_TRUE(model->isVisible());
    EXPECT_FALSE(model->isActive());
    EXPECT_FALSE(model->isSelected());
    // Without a source this model is neither enabled nor visible, unlike the factor and increment
    // models, which stay visible.
    UvHeld<UIF::CUIFMaxValueModel> alone(nullptr, 1.0f);
    EXPECT_FALSE(alone->isEnabled());
    EXPECT_FALSE(alone->isVisible());
}

TEST(ValueModelTest, TheSelectedValueModelFollowsTheSelectionOfItsSource)
{
    UvHeld<CUIFDefaultPresentationModel> source;
    source->setSelected(true);
    // The second argument chooses the flag that becomes the number: false takes the selection,
    // true takes the active flag. Both models share one source, so each change shows at once which
    // of them reacts.
    UvHeld<UIF::CUIFSelectedValueModel> selected(source.get(), false);
    UvHeld<UIF::CUIFSelectedValueModel> active(source.get(), true);
    EXPECT_EQ(selected->getValue(), 1.0f);
    EXPECT_EQ(active->getValue(), 0.0f);
    // The range is 0 to 1, matching the two numbers a flag can become.
    EXPECT_EQ(selected->getMinimum(), 0.0f);
    EXPECT_EQ(selected->getMaximum(), 1.0f);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_FALSE(selected->isActive());

    UvObserver observer;
    float seen = -1.0f;
    observer.onChange = [&] { seen = selected->getValue(); };
    selected->addObserver(&observer);
    source->setSelected(false);
    EXPECT_EQ(observer.calls, 1);
    // The new number was already readable when the observer was called.
    EXPECT_EQ(seen, 0.0f);
    EXPECT_FALSE(selected->isSelected());

    // Built to use the active flag, it ignores the selection.
    source->setActive(true);
    EXPECT_EQ(active->getValue(), 1.0f);
    EXPECT_EQ(selected->getValue(), 0.0f);
    // A change of the active flag is passed on although the number of this model stayed 0: source
    // changes are forwarded without comparing values, so an observer can be called with nothing
    // new to read.
    EXPECT_EQ(observer.calls, 2);
    selected->removeObserver(&observer);

    source->setEnabled(false);
    // The enabled and visible flags come from the source itself, independently of the flag that
    // was chosen for the number.
    EXPECT_FALSE(selected->isEnabled());
    EXPECT_TRUE(selected->isVisible());

    // A null source is allowed here, unlike in the selected-entry model of the base, where it is
    // fatal. The answers are then 0, null and false.
    UvHeld<UIF::CUIFSelectedValueModel> alone(nullptr, false);
    EXPECT_EQ(alone->getValue(), 0.0f);
    EXPECT_EQ(alone->getTextProvider(), nullptr);
    EXPECT_EQ(alone->getBitmapProvider(), nullptr);
    EXPECT_FALSE(alone->isEnabled());
    EXPECT_FALSE(alone->isSelected());
    EXPECT_FALSE(alone->isVisible());
}

TEST(ValueModelTest, TheValueWithStateModelSplitsItsAnswersBetweenTheTwoModels)
{
    UvHeld<CUIFDefaultPresentationModel> zero;
    UvHeld<CUIFSimpleTextPresentationModel> one("one", false);
    // The two entries are told apart by address below, so their contents do not matter.
    UvHeld<UvEntriesModel> values(zero.get(), one.get());
    values->setValue(1.0f);
    values->setEnabled(false);
    // Makes the default equal to the value, so the value model itself does not count as selected.
    // The true answer for selected further down can then come only from the state model.
    values->setDefaultValue(1.0f);
    UvHeld<UvFlagValueModel> state;
    state->setActive(true);
    state->setSelected(true);
    // The two models are set to disagree: the value model is visible and disabled, the state model
    // invisible and enabled. Each flag that is read therefore names the model it came from.
    state->setVisible(false);
    UvHeld<UIF::CUIFValueStateModel> model(values.get(), state.get());

    EXPECT_EQ(model->getValue(), 1.0f);
    EXPECT_EQ(model->getDefaultValue(), 1.0f);
    // The value model's own conversion is used, 1 * 100, and not the plain value; the numeric
    // provider in the next check has to agree with it.
    EXPECT_EQ(model->getDisplayValue(), 100.0f);
    EXPECT_EQ(model->getNumericValueProvider()->getValue(), 100.0f);
    // The value 1 picks the second entry through the value model, and a direct question for 0 is
    // handed on in the same way.
    EXPECT_EQ(model->getSelectedEntry(), one.get());
    EXPECT_EQ(model->entryForValue(0.0f), zero.get());
    // Enabled is taken from the value model; active, selected and visible are taken from the state
    // model.
    EXPECT_FALSE(model->isEnabled());
    EXPECT_TRUE(model->isActive());
    EXPECT_TRUE(model->isSelected());
    EXPECT_FALSE(model->isVisible());
}

TEST(ValueModelTest, TheNumericTextShowsTheNumberRoundedToTheStep)
{
    struct Case {
        float value;
        const char* format;
        float step;
        const char* text;
    };
    // The value is rounded to whole steps before it is formatted: 1.2 / 0.5 = 2.4 gives 2 steps
    // and 1.0, while 1.3 / 0.5 = 2.6 gives 3 steps and 1.5. Halves go away from zero, so 2.5
    // becomes 3 and -2.5 becomes -3. With a step of 100, 1234 is 12.34 steps, which gives 1200.
    // The value 1e10 is exact in a float, so its text can be compared digit by digit.
    const Case cases[] = {
        {1.2f, "%.1f", 0.5f, "1.0"},
        {1.3f, "%.1f", 0.5f, "1.5"},
        {-1.3f, "%.1f", 0.5f, "-1.5"},
        {2.5f, "%.0f", 1.0f, "3"},
        {-2.5f, "%.0f", 1.0f, "-3"},
        {-0.4f, "%.0f", 1.0f, "0"}, // no negative zero
        {3.14f, "Gain %+.1f dB", 0.1f, "Gain +3.1 dB"},
        {1234.0f, "%.0f Hz", 100.0f, "1200 Hz"},
        {1e10f, "%.0f", 1.0f, "10000000000"}, // beyond a 32-bit count of steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + std::string(" ") + std::to_string(c.value));
        UvHeld<CUIFDefaultValueModel> value;
        value->setValue(c.value);
        // The value is set before the text model exists, so the text has to be right without a
        // notification.
        UvHeld<UIF::CUIFNumericTextPresentationModel> text(value.get(), c.format, c.step);
        EXPECT_STREQ(text->getTextProvider()->getText(), c.text);
    }

    // The step is 1.0 unless given; the text follows the value.
    UvHeld<CUIFDefaultValueModel> value;
    UvHeld<UIF::CUIFNumericTextPresentationModel> text(value.get(), "%.1f");
    EXPECT_STREQ(text->getTextProvider()->getText(), "0.0");
    value->setValue(6.6f);
    // 6.6 is rounded to 7 by the step of 1 and then printed with one decimal: the step decides the
    // rounding, the format only the digits shown.
    EXPECT_STREQ(text->getTextProvider()->getText(), "7.0");
}

TEST(ValueModelTest, TheNumericTextIsUpdatedBeforeItsObserversHearOfTheChange)
{
    UvHeld<UvFlagValueModel> value;
    // The doubled percent sign in the format prints a single one.
    UvHeld<UIF::CUIFNumericTextPresentationModel> text(value.get(), "%.0f%%", 1.0f);
    EXPECT_EQ(value->getCount(), 2);
    UvObserver observer;
    std::vector<std::string> seen;
    // Copies the text during the notification. If the observers were told before the text was
    // formatted again, the first entry would be the old "0%" and the second "42%".
    observer.onChange = [&] { seen.emplace_back(text->getTextProvider()->getText()); };
    text->addObserver(&observer);
    value->setValue(42.0f);
    value->setValue(-7.0f);
    // Compared before the flags are touched, because the flag setters of this value model notify
    // too and would add further texts to the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"42%", "-7%"}));

    // The flags are the value model's.
    value->setActive(true);
    value->setEnabled(false);
    value->setVisible(false);
    EXPECT_TRUE(text->isActive());
    EXPECT_FALSE(text->isEnabled());
    // The value -7 differs from the default of 0, but this value model answers with its stored
    // flag, which was never set.
    EXPECT_FALSE(text->isSelected());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->getHelpPage(), nullptr);
    text->removeObserver(&observer);
}

TEST(ValueModelTest, ANumericTextLongerThanItsBufferIsCutAtTheBuffersEnd)
{
    UvHeld<CUIFDefaultValueModel> value;
    value->setValue(7.0f);
    // A number left-aligned in 80 columns, then a bar: 81 characters.
    UvHeld<UIF::CUIFNumericTextPresentationModel> text(value.get(), "%-80.0f|", 1.0f);
    UIF::IUIFTextProvider* provider = text->getTextProvider();
    // The buffer also holds the terminating null, so one byte less is left for characters.
    const std::size_t kept = UIF::CUIFNumericTextPresentationModel::kTextBytes - 1;
    EXPECT_EQ(std::strlen(provider->getText()), kept);
    // The digit stands first and the padding follows, so the cut takes the end of the padding and
    // the bar. This expectation relies on a buffer of at most 81 bytes; with a larger one the bar
    // would fit and the format here would have to be made wider.
    EXPECT_EQ(std::string(provider->getText()), "7" + std::string(kept - 1, ' '));
    // The fields after the text are intact: the model still reaches its provider and its value
    // model, formats again and lets go of both at its end.
    value->setValue(8.0f);
    // The same provider object as before: callers may keep the pointer across changes and read the
    // new text through it.
    EXPECT_EQ(text->getTextProvider(), provider);
    EXPECT_EQ(std::string(provider->getText()), "8" + std::string(kept - 1, ' '));
    // Still one reference of the test and one of the text model, so formatting again has not taken
    // another.
    EXPECT_EQ(value->getCount(), 2);
}

TEST(ValueModelTest, TheSelectValueActionSetsItsValueAndDoesNothingWithoutAModel)
{
    UvHeld<CUIFDefaultValueModel> value;
    UvObserver observer;
    value->addObserver(&observer);
    {
        // The action lives in its own block so that the count can be checked after it has let go
        // of the model.
        UvHeld<UIF::CUIFActionSelectValue> select(value.get(), 0.75f);
        EXPECT_EQ(value->getCount(), 2);
        // The sender is not needed to set the value, so null will do.
        select->run(nullptr);
        EXPECT_EQ(value->getValue(), 0.75f);
        EXPECT_EQ(observer.calls, 1);
        select->run(nullptr);
        // The second run sets 0.75 again; the stored model sees no change and stays silent, so
        // repeating the action is harmless to observers.
        EXPECT_EQ(observer.calls, 1);
    }
    EXPECT_EQ(value->getCount(), 1);
    UvHeld<UIF::CUIFActionSelectValue> unbound(nullptr, 0.75f);
    // Passing means that the run returned: without a model there is nothing to set, and the null
    // must not be followed.
    unbound->run(nullptr);
    value->removeObserver(&observer);
}

using ValueModelDeathTest = uiftest::ServicesTest;

// Uses the fixture with the operating-system services, because the assertion handler asks them for
// the thread while it writes its report.
TEST_F(ValueModelDeathTest, MissingRequiredModelsOrFormatAreFatal)
{
    // Valid models for the arguments that are not under test, so that just one required argument
    // is missing in each statement below.
    UvHeld<CUIFDefaultValueModel> value;
    UvHeld<CUIFDefaultPresentationModel> state;
    const int code = TCSI::kAssertionExitCode;
    // The statement runs in a child process that is expected to exit, so the object it creates
    // never exists in the test's own process and needs no release.
    EXPECT_EXIT(new CUIFValueModel::CUIFNumericValueProvider(nullptr), ExitedWithCode(code),
                uiftest::assertionAt("CUIFValueModel", 129));
    EXPECT_EXIT(new CUIFValueModel::CUIFSelectedModel(nullptr), ExitedWithCode(code),
                uiftest::assertionAt("CUIFValueModel", 154));
    // The two null arguments of this class are told apart by the position in the report. Code
    // added or removed above a check in that source file shifts the position, and the number
    // expected here has to follow.
    EXPECT_EXIT(new UIF::CUIFValueStateModel(nullptr, state.get()), ExitedWithCode(code),
                uiftest::assertionAt("CUIFValueStateModel", 36));
    EXPECT_EXIT(new UIF::CUIFValueStateModel(value.get(), nullptr), ExitedWithCode(code),
                uiftest::assertionAt("CUIFValueStateModel", 37));
    // The format is valid here, so the report must come from the check of the value model; the
    // next statement turns this round.
    EXPECT_EXIT(new UIF::CUIFNumericTextPresentationModel(nullptr, "%.0f"), ExitedWithCode(code),
                uiftest::assertionAt("CUIFNumericTextPresentationModel", 37));
    EXPECT_EXIT(new UIF::CUIFNumericTextPresentationModel(value.get(), nullptr), ExitedWithCode(code),
                uiftest::assertionAt("CUIFNumericTextPresentationModel", 38));
}

} // namespace
