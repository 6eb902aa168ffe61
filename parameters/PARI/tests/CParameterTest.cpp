// The parameter: layers with fall-through, static and run-time ranges with the clamped view,
// callbacks, copies, the live counts per id, name parsing, values of another type than the
// dictionary's, and the "Parameter" streamer in its two forms.
#include "parameters/PARI/CParameter.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "serialisation/SERI/CComplexAttribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using PARI::CParameter;
using PARI::CVariant;
using PARI::ParameterPtr;
using PARI::VariantPtr;
using paritest::kFloat;
using paritest::kLong; // flags 0x00
using paritest::kString;
using paritest::longValue;
using paritest::Recorder;
using paritest::tempLong;

// Dictionary entries the tests use besides those.
constexpr std::uint16_t kClearableLong = 241; // KVD_AUDIO_VOLUME, long, flags 0x0F
constexpr std::uint16_t kDoubles = 484;       // TR_UMS_SPEED, double vector

// A long parameter with the static range minimum to maximum.
ParameterPtr ranged(std::int32_t minimum, std::int32_t maximum, std::uint16_t id = kLong)
{
    // The constructor takes the id, the default, the minimum and the maximum in this order. The
    // default is 0 whatever the range, and USER and TEMP stay empty.
    return ParameterPtr(new CParameter(id, longValue(0), longValue(minimum), longValue(maximum)));
}

// The layers from top to bottom are TEMP, USER and DEFAULT. The boolean passed to getValue, isNull
// and hasNumericValue chooses between falling through to the lower layers (true) and looking at
// the named layer alone (false).
TEST(CParameter, LayersFallThroughToTheNearestLowerValue)
{
    ParameterPtr parameter(new CParameter(kLong, longValue(1)));
    EXPECT_EQ(tempLong(*parameter), 1) << "only the default";
    EXPECT_TRUE(parameter->getValue(CParameter::eTemporaryLayer, false).isNull());
    EXPECT_TRUE(parameter->isNull(CParameter::eTemporaryLayer, false));
    EXPECT_FALSE(parameter->hasLayerValue(CParameter::eUserLayer));

    parameter->setUserValue(longValue(5));
    EXPECT_EQ(tempLong(*parameter), 5);
    EXPECT_EQ(parameter->getValue(CParameter::eUserLayer, false)->getLong(), 5);
    EXPECT_EQ(parameter->getValue(CParameter::eDefaultLayer, false)->getLong(), 1);
    EXPECT_TRUE(parameter->hasNumericValue(CParameter::eTemporaryLayer, true));
    EXPECT_FALSE(parameter->hasNumericValue(CParameter::eTemporaryLayer, false));

    // Read without fall-through, so the 7 must come from TEMP itself and not from the USER value 5
    // below it.
    parameter->setTempValue(std::int32_t{7});
    EXPECT_EQ(tempLong(*parameter, false), 7);
    parameter->clearTempValue();
    // A null pointer empties the USER layer here. clearLayer would not do it for this id, whose
    // flags don't allow USER to be cleared. With TEMP already empty, the default 1 shows again.
    parameter->setUserValue(VariantPtr());
    EXPECT_EQ(tempLong(*parameter), 1) << "cleared: down to default";

    ParameterPtr bare(new CParameter(kLong));
    EXPECT_FALSE(bare->getValue(CParameter::eDefaultLayer, false).isNull()) << "DEFAULT always holds a variant";
    EXPECT_TRUE(bare->isNull(CParameter::eTemporaryLayer, true)) << "an empty one";
    EXPECT_FALSE(CParameter::hasValue(bare, CParameter::eTemporaryLayer, true));
    // The check is static and takes the pointer, so a null parameter simply has no value and need
    // not be tested first.
    EXPECT_FALSE(CParameter::hasValue(ParameterPtr(), CParameter::eTemporaryLayer, true));
    EXPECT_TRUE(CParameter::hasValue(PARI::ParameterConstPtr(parameter), CParameter::eTemporaryLayer, true));
    EXPECT_TRUE(bare->isMaxValueNull());
    EXPECT_TRUE(bare->getMaxValue().isNull());
}

TEST(CParameter, TempValuesAreClampedIntoTheStaticRange)
{
    struct Case {
        const char* name;
        std::int32_t minimum;
        std::int32_t maximum;
        std::int32_t given;
        std::int32_t stored;
    };
    // With a minimum of 10 above a maximum of 0 the result depends on the order of the two steps.
    // The maximum has the last word: 5 is raised to 10 and then lowered to 0, and 50 is lowered
    // straight to 0. Applied the other way round, both would end at 10.
    const Case cases[] = {
        {"above", 0, 10, 15, 10},
        {"below", 0, 10, -3, 0},
        {"inside", 0, 10, 7, 7},
        {"on the edge", 0, 10, 10, 10},
        {"minimum above maximum", 10, 0, 5, 0},
        {"minimum above maximum, high", 10, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parameter for each row, so no TEMP value from an earlier row plays a part.
        ParameterPtr parameter = ranged(c.minimum, c.maximum);
        parameter->setTempValue(longValue(c.given));
        // Reads TEMP alone: the clamped number is what is stored, not just a view of it. The
        // run-time range in the next test behaves differently.
        EXPECT_EQ(tempLong(*parameter, false), c.stored);
    }

    ParameterPtr floats(
        new CParameter(kFloat, VariantPtr(), VariantPtr(new CVariant(0.5f)), VariantPtr(new CVariant(1.5f))));
    // 2.0 lies above the maximum 1.5, which a float holds exactly, so a plain equality check is
    // enough.
    floats->setTempValue(2.0f);
    EXPECT_EQ(floats->getValue(CParameter::eTemporaryLayer, false)->getFloat(), 1.5f);
    // Comparisons with a NaN are false, so neither limit catches it and it is stored as it is.
    floats->setTempValue(std::nanf(""));
    EXPECT_TRUE(std::isnan(floats->getValue(CParameter::eTemporaryLayer, false)->getFloat()))
        << "a NaN is never out of range";

    // The given variant is shared by the caller: the clamp works on a copy.
    ParameterPtr parameter = ranged(0, 10);
    VariantPtr given = longValue(15);
    // 15 is stored as 10, yet the caller's variant must still say 15. Clamping it in place would
    // change the value for everyone who holds that pointer.
    parameter->setTempValue(given);
    EXPECT_EQ(given->getLong(), 15);
    EXPECT_EQ(tempLong(*parameter), 10);

    // A long passes through a float.
    ParameterPtr wide(new CParameter(kLong));
    // 16777217 needs 25 significant bits and a float has 24, so it is rounded to 16777216. The
    // parameter has no range, so clamping can't be the cause.
    wide->setTempValue(std::int32_t{(1 << 24) + 1});
    EXPECT_EQ(tempLong(*wide), 1 << 24);
    wide->setTempValue(true);
    EXPECT_EQ(tempLong(*wide), 1);
}

// Static limits change what is stored; run-time limits change only what a reader of TEMP with
// fall-through sees. While TEMP holds a value, a new one outside the run-time range is dropped
// instead of stored.
TEST(CParameter, RunTimeRangeNarrowsTheVisibleTempValue)
{
    std::vector<std::string> log;
    Recorder recorder(log, "cb");
    ParameterPtr parameter = ranged(0, 10);
    parameter->addCallback(&recorder);
    // The static range 0 to 10 stays as it is and the effective one becomes 0 to 5, with the
    // minimum still the static one.
    parameter->setDynamicMaxValue(longValue(5));
    EXPECT_EQ(parameter->getMaxValue()->getLong(), 5);
    EXPECT_EQ(parameter->getMinValue()->getLong(), 0) << "the static minimum";
    EXPECT_FALSE(parameter->isMaxValueNull());
    // Drops whatever setting the limit has logged, so the counts below start at zero.
    log.clear();

    // 8 is inside the static range but above the run-time maximum 5. TEMP is empty, so the value
    // is taken and the callback runs once.
    parameter->setTempValue(longValue(8));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(tempLong(*parameter, false), 8) << "stored as given";
    PARI::VariantConstPtr view = parameter->getValue(CParameter::eTemporaryLayer, true);
    EXPECT_EQ(view->getLong(), 5) << "seen clamped";

    parameter->setTempValue(longValue(9));
    EXPECT_EQ(tempLong(*parameter, false), 8) << "TEMP holds a value: 9 is dropped";
    EXPECT_EQ(log.size(), 1u) << "and nobody hears of it";
    parameter->setTempValue(longValue(3));
    EXPECT_EQ(tempLong(*parameter), 3) << "a value inside the range is taken";

    parameter->setTempValue(longValue(8));
    EXPECT_EQ(tempLong(*parameter, false), 3) << "dropped again";
    // Without clearing TEMP first, the next 8 would be dropped as before and the 3 would stay.
    parameter->clearTempValue();
    parameter->setTempValue(longValue(8));
    view = parameter->getValue(CParameter::eTemporaryLayer, true);
    // The limit moves from 5 to 6 with no new value set. The stored 8 is clamped again on the next
    // read, while the earlier view is a variant of its own and isn't touched.
    parameter->setDynamicMaxValue(longValue(6));
    EXPECT_EQ(tempLong(*parameter), 6);
    EXPECT_EQ(view->getLong(), 5) << "a view handed out before keeps its value";

    log.clear();
    // With the limit gone the stored 8 shows through again, so the clamping has lost nothing.
    parameter->clearDynamicMaxValue();
    EXPECT_EQ(tempLong(*parameter), 8);
    EXPECT_EQ(log.size(), 1u);
    parameter->clearDynamicMinValue();
    EXPECT_EQ(log.size(), 2u) << "notifies even when nothing was set";

    // Only TEMP with fall-through is clamped; a USER value is not.
    ParameterPtr user = ranged(0, 10);
    // USER holds 2 and TEMP is empty. Reading TEMP falls through to the 2 and lifts it to the
    // run-time minimum 4; reading USER gives the plain 2.
    user->setDynamicMinValue(longValue(4));
    user->setUserValue(longValue(2));
    EXPECT_EQ(tempLong(*user), 4);
    EXPECT_EQ(user->getValue(CParameter::eUserLayer, true)->getLong(), 2);
}

// Callbacks run in the order they were added, and only when a call really changes something. Each
// entry of the log is the recorder's name and the parameter id.
TEST(CParameter, CallbacksHearOfChangedValuesInOrder)
{
    std::vector<std::string> log;
    Recorder first(log, "first");
    Recorder second(log, "second");
    ParameterPtr parameter(new CParameter(kLong));
    parameter->addCallback(&first);
    parameter->addCallback(&second);
    // A callback that is already there and a null one are both ignored, so the next value produces
    // two entries, not three.
    parameter->addCallback(&first);
    parameter->addCallback(nullptr);

    parameter->setTempValue(longValue(3));
    EXPECT_EQ(log, (std::vector<std::string>{"first:59", "second:59"}));
    log.clear();
    parameter->setTempValue(longValue(3));
    EXPECT_TRUE(log.empty()) << "an equal value";
    parameter->setTempValue(longValue(4));
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    parameter->removeCallback(&first);
    EXPECT_FALSE(parameter->clearLayer(CParameter::eUserLayer)) << "nothing in USER";
    EXPECT_TRUE(parameter->clearLayer(CParameter::eTemporaryLayer));
    EXPECT_FALSE(parameter->clearLayer(CParameter::eTemporaryLayer)) << "TEMP is empty now";
    // Three calls to clearLayer but one entry: only the call that returned true has changed a
    // layer, and the removed callback hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"second:59"}));

    log.clear();
    parameter->setUserValue(longValue(1));
    parameter->setDefaultValue(longValue(2));
    parameter->setMaxValue(longValue(9));
    parameter->setMinValue(longValue(0));
    // One entry for each of the four setters, from the one callback left. Changing a static limit
    // notifies just as changing a layer does.
    EXPECT_EQ(log.size(), 4u);
}

// Both parameters hold the same USER value and get the same call; only the dictionary flags of
// their ids differ. A refusal is reported by the return value and leaves the layer untouched.
TEST(CParameter, UserLayerIsClearedOnlyWithItsFlag)
{
    ParameterPtr fixed(new CParameter(kLong));
    fixed->setUserValue(longValue(3));
    EXPECT_FALSE(fixed->clearLayer(CParameter::eUserLayer));
    EXPECT_TRUE(fixed->hasLayerValue(CParameter::eUserLayer));

    ParameterPtr clearable(new CParameter(kClearableLong));
    clearable->setUserValue(longValue(3));
    EXPECT_TRUE(clearable->clearLayer(CParameter::eUserLayer));
    EXPECT_FALSE(clearable->hasLayerValue(CParameter::eUserLayer));
}

TEST(CParameter, ClonesShareVariantsAndTakeTheRangeButNoCallbacks)
{
    std::vector<std::string> log;
    Recorder recorder(log, "cb");
    ParameterPtr source = ranged(0, 10);
    source->setTempValue(longValue(8));
    source->setDynamicMaxValue(longValue(5));
    source->addCallback(&recorder);
    log.clear();

    ParameterPtr copy = source->clone();
    // The returned pointer is the only owner of the copy.
    EXPECT_EQ(copy->getRefCount(), 1);
    // Only pointers are copied, so a variant must not be changed in place once a parameter holds
    // it: the change would show in each clone.
    EXPECT_EQ(copy->getValue(CParameter::eDefaultLayer, false).get(),
              source->getValue(CParameter::eDefaultLayer, false).get())
        << "the same variant object";
    // TEMP holds 8 in the copy as well, and the copied run-time maximum 5 clamps it.
    EXPECT_EQ(tempLong(*copy), 5) << "the run-time range came along";
    EXPECT_TRUE(copy->isEqual(*source));

    // 2 lies inside the run-time range, so it replaces the 8 instead of being dropped. It replaces
    // the pointer in the copy only.
    copy->setTempValue(longValue(2));
    EXPECT_TRUE(log.empty()) << "no callbacks in the copy";
    EXPECT_EQ(tempLong(*source, false), 8) << "the source keeps its layer";
    EXPECT_FALSE(*copy == *source);
    // 2 is less than the source's value whether that is taken as stored (8) or as seen (5).
    EXPECT_TRUE(copy->isLess(*source));
    EXPECT_FALSE(source->isLess(*copy));

    // Both hold the value 5, so the id alone makes them unequal.
    ParameterPtr otherId(new CParameter(kClearableLong, longValue(5)));
    ParameterPtr sameValue(new CParameter(kLong, longValue(5)));
    EXPECT_FALSE(otherId->isEqual(*sameValue)) << "ids differ";
}

TEST(CParameter, CountsTheLiveObjectsOfEachId)
{
    // The counts belong to the whole process, so the test compares with the number found at the
    // start and not with zero.
    const std::int32_t before = CParameter::getInstanceCount(615);
    {
        ParameterPtr first(new CParameter(615));
        ParameterPtr second(new CParameter(615));
        ParameterPtr copy = first->clone();
        ParameterPtr other(new CParameter(0));
        // The two constructed objects and the clone make three. The parameter with id 0 is counted
        // under its own id.
        EXPECT_EQ(CParameter::getInstanceCount(615), before + 3);
    }
    EXPECT_EQ(CParameter::getInstanceCount(615), before);
    // At least, not exactly: earlier objects of this id may have set a higher peak.
    EXPECT_GE(CParameter::getPeakInstanceCount(615), before + 3);
    // 615 is the highest id counted. An id outside the range, above or below, gives 0 instead of
    // an access outside the table.
    EXPECT_EQ(CParameter::getInstanceCount(616), 0);
    EXPECT_EQ(CParameter::getInstanceCount(-1), 0);
    EXPECT_EQ(CParameter::getPeakInstanceCount(616), 0);
    EXPECT_EQ(CParameter::getPeakInstanceCount(-1), 0);
}

TEST(CParameter, ThePeakCountRisesWithTheLiveObjectsAndStaysWhenTheyGo)
{
    const std::int32_t live = CParameter::getInstanceCount(614);
    const std::int32_t peak = CParameter::getPeakInstanceCount(614);
    ASSERT_GE(peak, live);
    {
        // Two more live objects than the peak so far.
        std::vector<ParameterPtr> held;
        // Goes past the old peak whatever ran before. With 0 live objects and a peak of 3, i runs
        // from 0 to 4 and makes 5 objects, which is the old peak plus 2.
        for (std::int32_t i = live; i < peak + 2; ++i) {
            held.emplace_back(new CParameter(614));
        }
        EXPECT_EQ(CParameter::getPeakInstanceCount(614), peak + 2);
        held.pop_back();
        EXPECT_EQ(CParameter::getPeakInstanceCount(614), peak + 2) << "a release keeps the peak";
    }
    // Leaving the block released the vector and its objects, so the live count is back at its
    // start while the peak stays.
    EXPECT_EQ(CParameter::getInstanceCount(614), live);
    EXPECT_EQ(CParameter::getPeakInstanceCount(614), peak + 2);
}

TEST(CParameter, CopiesMadeAndDroppedOnManyThreadsKeepTheCountsRight)
{
    // Messages and caches copy and release parameters on several threads at once; the copies
    // share the variants, whose counts move with them.
    ParameterPtr shared = ranged(0, 10);
    // A plain pointer, so it adds nothing to the count it is used to check. It stays valid because
    // the shared parameter keeps its default variant throughout.
    const CVariant* defaultValue = shared->getValue(CParameter::eDefaultLayer, false).get();
    const std::uint16_t variantCount = defaultValue->getRefCount();
    const std::int32_t before = CParameter::getInstanceCount(kLong);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The parameter is captured by reference and only cloned, never assigned. No thread copies
        // the pointer to it, so its own count is still 1 at the end.
        threads.emplace_back([&shared] {
            for (int i = 0; i < 2000; ++i) {
                ParameterPtr copy = shared->clone();
                // A second pointer to the same copy, so the copy's count goes up and down too.
                // Both pointers go at the end of each round.
                PARI::ParameterConstPtr view(copy);
                // The default of ranged() is 0. Inside the lambda a failed assertion ends only
                // this thread's work, not the test.
                ASSERT_EQ(view->getValue(CParameter::eDefaultLayer, true)->getLong(), 0);
            }
        });
    }
    for (std::thread& thread : threads) {
        // The counts are final only after all threads have ended. A std::thread destroyed before
        // it is joined would also terminate the process.
        thread.join();
    }
    EXPECT_EQ(CParameter::getInstanceCount(kLong), before);
    EXPECT_GE(CParameter::getPeakInstanceCount(kLong), before + 1);
    // A lost or doubled update in any of the 8000 copies would show here as a count other than the
    // one at the start.
    EXPECT_EQ(defaultValue->getRefCount(), variantCount);
    EXPECT_EQ(shared->getRefCount(), 1);
}

TEST(CParameter, ParseNameSplitsNameAndLayer)
{
    struct Case {
        const char* text;
        bool known;
        std::int32_t id;
        std::int32_t layer;
    };
    // The name ends at the first "::", so KVD_AUDIO_VOLUME::USER::TEMP still finds 241. A missing
    // or unknown layer means TEMP (2). An unknown name gives the id -1 and false, but its layer is
    // parsed all the same: NO_SUCH_PARAMETER::USER gives 1.
    const Case cases[] = {
        {"KVD_AUDIO_VOLUME::USER", true, 241, 1},  {"KVD_AUDIO_VOLUME::DEFAULT", true, 241, 0},
        {"KVD_AUDIO_VOLUME::TEMP", true, 241, 2},  {"KVD_AUDIO_VOLUME", true, 241, 2},
        {"KVD_AUDIO_VOLUME::OTHER", true, 241, 2}, {"KVD_AUDIO_VOLUME::USER::TEMP", true, 241, 2},
        {"NO_SUCH_PARAMETER::USER", false, -1, 1}, {"", false, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Zero is not an expected id in any row, so an id that parseName failed to write would be
        // noticed.
        std::int32_t id = 0;
        std::int32_t layer = 0;
        EXPECT_EQ(CParameter::parseName(c.text, id, layer), c.known);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(layer, c.layer);
    }
}

TEST(CParameter, ValuesOfAnotherTypeAreConvertedOrRefused)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    ParameterPtr parameter = ranged(0, 10);
    // The stored variant has the type of the dictionary entry, not the one given: the float 2.7
    // becomes the long 2, cut off and not rounded to 3.
    parameter->setTempValue(VariantPtr(new CVariant(2.7f)));
    PARI::VariantConstPtr stored = parameter->getValue(CParameter::eTemporaryLayer, false);
    EXPECT_EQ(stored->getType(), CVariant::eLong);
    EXPECT_EQ(stored->getLong(), 2);
    parameter->setTempValue(VariantPtr(new CVariant(true)));
    EXPECT_EQ(tempLong(*parameter), 1);

    // A refused value leaves the layer as it was, here with the 1 from the boolean before. The
    // digits in the text are not parsed.
    parameter->setTempValue(VariantPtr(new CVariant("7")));
    EXPECT_EQ(tempLong(*parameter), 1) << "a text for a number is refused";
    parameter->setUserValue(VariantPtr(new CVariant(std::vector<double>{1.0})));
    EXPECT_FALSE(parameter->hasLayerValue(CParameter::eUserLayer));

    ParameterPtr text(new CParameter(kString, VariantPtr(new CVariant("me"))));
    // Refused in this direction too: a number is not turned into its text.
    text->setTempValue(longValue(3));
    EXPECT_FALSE(text->hasLayerValue(CParameter::eTemporaryLayer));
    // An empty variant is stored and counts as a value of the layer. A null pointer, in contrast,
    // empties the layer.
    text->setTempValue(VariantPtr(new CVariant()));
    EXPECT_TRUE(text->hasLayerValue(CParameter::eTemporaryLayer)) << "an empty variant is no value of another type";

    const std::string lines = trace.text();
    // The line names the parameter, both variant types and the layer. The text given for a long
    // reads "type 4 is no value of type 2", and the long given for a text, checked last, has the
    // numbers swapped.
    EXPECT_NE(lines.find("SEW_PATTERN_TYPE (59): a value of type 4 is no value of type 2, refused for TEMP"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("refused for USER"), std::string::npos);
    EXPECT_NE(lines.find("SEW_DESIGN_AUTHOR (169): a value of type 2 is no value of type 4"), std::string::npos);
}

TEST(CParameterDeathTest, ProgrammingErrorsAreFatal)
{
    // In this style the test program is started again for each death check instead of only being
    // forked, which matters in a process where other tests start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed assertion ends the process with this exit code. The patterns below are matched
    // against its error output, where they look for the source file that raised the assertion.
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    ParameterPtr parameter(new CParameter(kLong));
    // DEFAULT has to hold a variant at all times, so clearing it is an error of the caller and not
    // a request to answer with false.
    EXPECT_EXIT(parameter->clearLayer(CParameter::eDefaultLayer), assertion, "CParameter\\.cpp");
    EXPECT_EXIT(parameter->setMaxValue(VariantPtr()), assertion, "CParameter\\.cpp");
    // A limit is not removed by setting a null one; clearDynamicMinValue is there for that.
    EXPECT_EXIT(parameter->setDynamicMinValue(VariantPtr()), assertion, "CParameter\\.cpp");
    // The layers are numbered 0 to 2, so 3 is the first number that is none.
    EXPECT_EXIT(parameter->getValue(3, true), assertion, "CParameter\\.cpp");
    EXPECT_EXIT(ParameterPtr(new CParameter(CParameter::kNoId)), assertion, "CParameter\\.cpp");
    ParameterPtr text(new CParameter(kString));
    // The overload for a float goes straight to the variant, which asserts for a text parameter. A
    // variant of the wrong type, as in the test before, is only refused with a trace line.
    EXPECT_EXIT(text->setTempValue(1.0f), assertion, "CVariant\\.cpp");
    EXPECT_EXIT(ParameterPtr()->getId(), assertion, "CRcPtr\\.h");
}

// ---- The "Parameter" streamer ----------------------------------------------------------------

using paritest::CParameterHolder;

// Gives the id, minimum, maximum, DEFAULT, USER and TEMP, each value after a "|". An absent value
// leaves nothing behind its bar, so "59|-5 |50 |0 ||" has neither USER nor TEMP. The space after a
// number comes from toString.
std::string describe(const CParameter& parameter)
{
    std::string text = std::to_string(parameter.getId());
    // Layers are read without fall-through. Otherwise an empty USER or TEMP would show the value
    // of a lower layer and a lost layer would go unnoticed.
    const PARI::VariantConstPtr values[] = {
        parameter.getMinValue(), parameter.getMaxValue(), parameter.getValue(CParameter::eDefaultLayer, false),
        parameter.getValue(CParameter::eUserLayer, false), parameter.getValue(CParameter::eTemporaryLayer, false)};
    for (const PARI::VariantConstPtr& value : values) {
        text += "|";
        if (!value.isNull()) {
            value->toString(text);
        }
    }
    return text;
}

TEST(CParameterStreamer, EachFormKeepsItsLayers)
{
    // USER and TEMP differ from each other and from the default and lie inside the range, so a
    // swapped, lost or clamped layer shows in the description.
    ParameterPtr original = ranged(-5, 50);
    original->setUserValue(longValue(20));
    original->setTempValue(longValue(30));
    ParameterPtr doubles(new CParameter(kDoubles, VariantPtr(new CVariant(std::vector<double>{0.5, 1.5}))));
    doubles->setTempValue(VariantPtr(new CVariant(std::vector<double>{2.5})));

    for (paritest::Form form : {paritest::Form::binary, paritest::Form::nameValue, paritest::Form::xmlenv}) {
        SCOPED_TRACE(paritest::formName(form));
        // The other two forms carry only the range and the default, so USER and TEMP come back
        // empty from them.
        const bool allLayers = form == paritest::Form::xmlenv;
        CParameterHolder holder;
        holder.parameter = original;
        const std::string data = paritest::write(form, holder);
        CParameterHolder copy;
        ASSERT_EQ(paritest::read(form, data, copy), SERI::kStreamGood) << data;
        ASSERT_FALSE(copy.parameter.isNull());
        // The reader keeps no pointer of its own to the parameter it made.
        EXPECT_EQ(copy.parameter->getRefCount(), 1);
        EXPECT_EQ(describe(*copy.parameter), allLayers ? "59|-5 |50 |0 |20 |30 " : "59|-5 |50 |0 ||") << data;

        holder.parameter = doubles;
        CParameterHolder vectors;
        ASSERT_EQ(paritest::read(form, paritest::write(form, holder), vectors), SERI::kStreamGood);
        // Neither a minimum nor a maximum, hence the two empty fields after 484. Exponents have
        // three digits, as in 5.000000e-001.
        EXPECT_EQ(describe(*vectors.parameter), allLayers ? "484|||5.000000e-001 1.500000e+000 ||2.500000e+000 "
                                                          : "484|||5.000000e-001 1.500000e+000 ||");
    }
}

TEST(CParameterStreamer, AnXmlenvDocumentOutsideTheRootWrapperIsReadInTheOtherForm)
{
    // Only the reader of a document whose top element is "root" reports the XMLENV kind; any
    // other document is expected to hold "PARAM_ID" and the "VARIANT" objects.
    CParameterHolder holder;
    holder.parameter = ranged(0, 10);
    const std::string data = paritest::write(paritest::Form::xmlenvBare, holder);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CParameterHolder copy;
    // The reader takes the other path, doesn't find the names it expects and reports a format
    // error instead of returning a half-filled parameter. The trace names PARAM_ID as what was
    // missing.
    EXPECT_EQ(paritest::read(paritest::Form::xmlenvBare, data, copy), SERI::kStreamFormatError);
    EXPECT_NE(trace.text().find("PARAM_ID"), std::string::npos);
}

TEST(CParameterStreamer, WritesTheNamesOfEachForm)
{
    CParameterHolder holder;
    holder.parameter = ranged(0, 10);
    holder.parameter->setTempValue(longValue(4));
    // Only DEFAULT and TEMP are set, so the document must have Def and Tmp but no Usr element.
    const std::string xmlenv = paritest::write(paritest::Form::xmlenv, holder);
    for (const char* line :
         {"<P v=\"Parameter\">", "<ID>59 </ID>", "<Min>0 </Min>", "<Max>10 </Max>", "<Def>0 </Def>", "<Tmp>4 </Tmp>"}) {
        EXPECT_NE(xmlenv.find(line), std::string::npos) << line << "\n" << xmlenv;
    }
    EXPECT_EQ(xmlenv.find("<Usr>"), std::string::npos) << "an empty layer is left out";
    // The order is checked as well as the names: minimum, maximum, then the default.
    EXPECT_LT(xmlenv.find("<Min>"), xmlenv.find("<Max>"));
    EXPECT_LT(xmlenv.find("<Max>"), xmlenv.find("<Def>"));

    const std::string text = paritest::write(paritest::Form::nameValue, holder);
    for (const char* name : {"PARAM_ID", "MIN_VALUE", "VALUE", "MAX_VALUE", "VARIANT_TYPE", "VARIANT_VALUE"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    }
    EXPECT_LT(text.find("MIN_VALUE"), text.find("MAX_VALUE"));
}

TEST(CParameterStreamer, InputOfAnotherTypeIsConvertedAndUnknownIdsAreLeftOut)
{
    // A stored long parameter whose default is written as a float, and one of an unknown id.
    CParameterHolder holder;
    // The minimum and the default have fractions, so the conversion is visible, and the maximum is
    // left out to see that it stays absent.
    holder.parameter = new CParameter(kFloat, VariantPtr(new CVariant(2.75f)), VariantPtr(new CVariant(-1.5f)));
    std::string data = paritest::write(paritest::Form::nameValue, holder);
    // Changes the id in the written text from the float parameter to the long one. The values keep
    // their float type, so the reader meets a type that doesn't match the id.
    const std::size_t id = data.find("113");
    ASSERT_NE(id, std::string::npos) << data;
    data.replace(id, 3, "59");

    CParameterHolder copy;
    ASSERT_EQ(paritest::read(paritest::Form::nameValue, data, copy), SERI::kStreamGood) << data;
    ASSERT_FALSE(copy.parameter.isNull());
    // Both values are cut towards zero: 2.75 becomes 2 and -1.5 becomes -1, where rounding down
    // would give -2. The missing maximum stays empty.
    EXPECT_EQ(describe(*copy.parameter), "59|-1 ||2 ||");

    std::string unknown = data;
    // Works on the data already changed above, so the first 59 is the id put in there.
    unknown.replace(unknown.find("59"), 2, "700");
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CParameterHolder none;
    // The values after an unknown id are still read, and only then is the parameter dropped, so
    // whatever follows in the stream can be read. The caller has to look for a null pointer, since
    // the status is good.
    EXPECT_EQ(paritest::read(paritest::Form::nameValue, unknown, none), SERI::kStreamGood)
        << "the stream stays in step";
    EXPECT_TRUE(none.parameter.isNull());
    EXPECT_NE(trace.text().find("no parameter has the id 700"), std::string::npos);
}

} // namespace
