// Parameter sets: what enters each kind of set (clones or the objects themselves), the set
// algebra and merge, the observers, the layer operations of the read-write set, and the
// "ParameterSet" object with its "Content" collection in every stream form.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"

#include "framework/MMU/CRcPtr.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using PARI::CParameter;
using PARI::CReadParamSet;
using PARI::CRwParamSet;
using PARI::CVariant;
using PARI::IParameterSet;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using PARI::VariantPtr;
using paritest::Recorder;
using paritest::tempLong;

// Dictionary ids: 1 and 2 are longs, 3 a float, 98 a long with flags 0x09, 241 a long with 0x0F.
ParameterPtr makeLong(std::uint16_t id, std::int32_t value)
{
    // The value becomes the default layer, with no TEMP or user value; the layer counts further
    // down rely on this.
    return ParameterPtr(new CParameter(id, VariantPtr(new CVariant(value))));
}

std::vector<std::int32_t> idsOf(const IParameterSet& set)
{
    // The ids are kept in the order the set yields them and are not sorted here, so comparisons
    // with the result also check the order.
    std::vector<std::int32_t> ids;
    IParameterSet::Iterator iterator;
    set.begin(iterator);
    while (set.hasNext(iterator)) {
        ids.push_back(set.getNextId(iterator));
    }
    return ids;
}

TEST(CReadParamSet, CopiesShareTheParameters)
{
    MMU::CRcPtr<CParameter> parameter(new CParameter(12));
    PARI::CReadParamSet set;
    EXPECT_TRUE(set.getParameter(12).isNull());
    set.addParameter(parameter.get());

    PARI::CReadParamSet copy;
    copy = set;
    EXPECT_EQ(copy.getParameter(12).get(), parameter.get()) << "the same object, not a copy";
    // Three holders: the pointer in this test, set and copy.
    EXPECT_EQ(parameter->getRefCount(), 3);
    PARI::CReadParamSet& sameSet = copy; // through a reference: a self-assignment the compiler does not question
    // An assignment that emptied its target before copying would lose the parameter here.
    copy = sameSet;
    EXPECT_EQ(copy.getCount(), 1) << "assigning a set to itself keeps it";
    copy = PARI::CReadParamSet();
    EXPECT_EQ(copy.getCount(), 0);
    // Assigning an empty set made copy release its reference, which leaves the test's pointer and
    // set.
    EXPECT_EQ(parameter->getRefCount(), 2);
}

TEST(CParamSet, ASecondParameterOfAnIdReplacesTheFirst)
{
    std::vector<std::string> log;
    Recorder observer(log, "set");
    ParameterPtr first = makeLong(1, 10);
    ParameterPtr second = makeLong(1, 20);
    CReadParamSet set;
    // The observer comes before the parameters, so the set has to connect each parameter as it is
    // added.
    set.addObserver(&observer);
    set.addParameter(first);
    set.addParameter(second);
    EXPECT_EQ(set.getCount(), 1);
    EXPECT_EQ(set.getParameter(1).get(), second.get());
    // The one reference left is the test's own pointer.
    EXPECT_EQ(first->getRefCount(), 1) << "the set let the first go";

    // The displaced parameter lives on outside the set, so the set must have taken itself off it;
    // otherwise a change here would still be logged.
    first->setTempValue(std::int32_t{5});
    EXPECT_TRUE(log.empty()) << "the replaced parameter no longer calls the set";
    second->setTempValue(std::int32_t{5});
    EXPECT_EQ(log, (std::vector<std::string>{"set:1"}));
}

TEST(CParamSet, ReadWriteSetsHoldClonesAndViewsShare)
{
    ParameterPtr given = makeLong(2, 7);
    CRwParamSet rw;
    rw.addParameter(given);
    // Adding the same parameter again replaces the first clone with another one, and the count
    // stays 1.
    rw.addParameter(given);
    EXPECT_EQ(rw.getCount(), 1);
    ParameterPtr held = rw.getParameter(2);
    EXPECT_NE(held.get(), given.get()) << "a clone";
    held->setTempValue(std::int32_t{9});
    // The parameter given has no TEMP value, so the 7 read here is its default.
    EXPECT_EQ(tempLong(*given), 7) << "changing the clone leaves the parameter given";
    // Each copy is a further object, but it carries the TEMP value 9 that the held one has by now.
    EXPECT_NE(rw.getParameterCopy(2).get(), held.get());
    EXPECT_EQ(tempLong(*rw.getParameterCopy(2)), 9);

    // The typed add operations insert the very object.
    rw.addParameter(given.get());
    // The overload decides: the smart pointer passed above was cloned, while the raw pointer is
    // stored itself. From here on a change made through given also changes rw.
    EXPECT_EQ(rw.getParameter(2).get(), given.get());
    ParameterPtr other = makeLong(1, 1);
    rw.insertParameter(other);
    EXPECT_EQ(rw.getParameter(1).get(), other.get());

    rw.setObjectId(42);
    // A view built from a set takes over its object id and shares its parameters.
    CReadParamSet view(rw);
    EXPECT_EQ(view.getObjectId(), 42);
    EXPECT_EQ(view.getParameter(2).get(), given.get());
    // A read-write set built from either kind of set starts with object id 0 and holds clones, so
    // it can be changed without touching its source.
    CRwParamSet fromView(view);
    CRwParamSet fromRw(rw);
    EXPECT_EQ(fromView.getObjectId(), 0);
    EXPECT_EQ(fromRw.getObjectId(), 0);
    EXPECT_NE(fromView.getParameter(2).get(), given.get());
    EXPECT_NE(fromRw.getParameter(1).get(), other.get());
    EXPECT_EQ(idsOf(fromRw), (std::vector<std::int32_t>{1, 2}));

    CReadParamSet assigned;
    assigned.setObjectId(5);
    assigned = rw;
    // Construction and assignment differ here: the view built above took over 42, while this one
    // keeps its 5 and takes only the parameters.
    EXPECT_EQ(assigned.getObjectId(), 5) << "assignment keeps the object id";
    EXPECT_EQ(assigned.getParameter(1).get(), other.get());
    PARI::CRwParamSet& sameRw = fromRw; // a self-assignment, as above
    fromRw = sameRw;
    EXPECT_EQ(fromRw.getCount(), 2);
}

TEST(CParamSet, IteratesInIdOrderAndAnswersAbsentIdsWithNothing)
{
    CRwParamSet set;
    // Inserted out of order on purpose; the walk must still yield 2, 98, 241.
    set.insertParameter(makeLong(241, 1));
    set.insertParameter(makeLong(2, 1));
    set.insertParameter(makeLong(98, 1));
    EXPECT_EQ(idsOf(set), (std::vector<std::int32_t>{2, 98, 241}));
    IParameterSet::Iterator iterator;
    set.begin(iterator);
    std::vector<std::uint16_t> visited;
    // The other way to walk a set: without hasNext, a null pointer from getNext marks the end.
    for (ParameterPtr parameter = set.getNext(iterator); !parameter.isNull(); parameter = set.getNext(iterator)) {
        visited.push_back(parameter->getId());
    }
    EXPECT_EQ(visited, (std::vector<std::uint16_t>{2, 98, 241}));
    EXPECT_EQ(set.getNextId(iterator), -1) << "exhausted";
    EXPECT_TRUE(set.getParameter(3).isNull());
    EXPECT_TRUE(set.getParameterCopy(3).isNull());
    EXPECT_TRUE(set.contains(98));
    EXPECT_FALSE(set.contains(3));
    // Removing an absent id is allowed and leaves the set as it is.
    set.removeParameter(3);
    set.removeParameter(98);
    EXPECT_EQ(idsOf(set), (std::vector<std::int32_t>{2, 241}));

    CReadParamSet view(set);
    IParameterSet::Iterator at;
    view.begin(at);
    EXPECT_EQ(view.getNext(at)->getId(), 2);
    EXPECT_EQ(view.getNext(at)->getId(), 241);
    EXPECT_TRUE(view.getNext(at).isNull());
}

// This set {1, 2} and other {2, 3} as read-only views over known objects.
struct TwoSets {
    ParameterPtr one = makeLong(1, 1);
    // Each side has its own object for id 2, with the values 2 and 20, so a result shows by
    // address and by value which side it came from.
    ParameterPtr twoHere = makeLong(2, 2);
    ParameterPtr twoThere = makeLong(2, 20);
    ParameterPtr three = makeLong(3, 3);
    CReadParamSet here;
    CReadParamSet there;

    TwoSets()
    {
        // Read-only sets store the objects themselves, which is what lets the tests compare
        // results with these members by address.
        here.addParameter(one);
        here.addParameter(twoHere);
        there.addParameter(twoThere);
        there.addParameter(three);
    }
};

TEST(CParamSet, SetAlgebraKeepsThisSetsObjectsFirst)
{
    TwoSets sets;
    CReadParamSet result;
    // A leftover that each operation has to clear: 241 must not appear in any result, and the same
    // result object is used again for the next operation.
    result.addParameter(makeLong(241, 0));

    // Of {1, 2} and {2, 3} the shared id 2 drops out, and the result takes objects from both
    // sides.
    sets.here.getSymmetricDifference(sets.there, result);
    EXPECT_EQ(idsOf(result), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(result.getParameter(1).get(), sets.one.get());
    EXPECT_EQ(result.getParameter(3).get(), sets.three.get());

    sets.here.getIntersection(sets.there, result);
    EXPECT_EQ(idsOf(result), (std::vector<std::int32_t>{2}));
    // Where both sets have the id, this set's object is taken and the one with the value 20 is
    // left out.
    EXPECT_EQ(result.getParameter(2).get(), sets.twoHere.get());

    sets.here.getUnion(sets.there, result);
    EXPECT_EQ(idsOf(result), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(result.getParameter(2).get(), sets.twoHere.get());

    // The set holds this very object, so it sees the new user value at once. None of the other
    // parameters has a user layer, hence the result {2}.
    sets.twoHere->setUserValue(VariantPtr(new CVariant(std::int32_t{4})));
    sets.here.getUserLayerParameters(result);
    EXPECT_EQ(idsOf(result), (std::vector<std::int32_t>{2}));

    // Into a read-write result the parameters go as clones.
    CRwParamSet clones;
    sets.here.getUnion(sets.there, clones);
    EXPECT_EQ(idsOf(clones), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_NE(clones.getParameter(2).get(), sets.twoHere.get());
    // Without a TEMP value the user value 4 outranks the default 2, and the clone carries it
    // along.
    EXPECT_EQ(tempLong(*clones.getParameter(2)), 4);
}

TEST(CParamSet, MergeTakesTheOthersParametersAndReportsTheReplacedOnes)
{
    TwoSets sets;
    CReadParamSet replaced;
    // In contrast to the union, the other set wins for a shared id, and the displaced object moves
    // to the third set so that a caller can still reach it.
    sets.here.merge(sets.there, replaced);
    EXPECT_EQ(idsOf(replaced), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(replaced.getParameter(2).get(), sets.twoHere.get()) << "this set's old 2";
    EXPECT_EQ(idsOf(sets.here), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(sets.here.getParameter(1).get(), sets.one.get());
    EXPECT_EQ(sets.here.getParameter(2).get(), sets.twoThere.get());
    EXPECT_EQ(sets.here.getParameter(3).get(), sets.three.get());

    // A fresh pair, because the merge has changed the first one.
    TwoSets other;
    CRwParamSet rw(other.here);
    // A bare address is enough for the comparison: the merge hands the old object over to
    // replacedRw, which keeps it alive.
    const CParameter* oldTwo = rw.getParameter(2).get();
    CReadParamSet replacedRw;
    rw.merge(other.there, replacedRw);
    EXPECT_EQ(replacedRw.getParameter(2).get(), oldTwo);
    EXPECT_EQ(idsOf(rw), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(tempLong(*rw.getParameter(2)), 20) << "other's 2";
    EXPECT_NE(rw.getParameter(2).get(), other.twoThere.get()) << "as a new clone";
    EXPECT_NE(rw.getParameter(3).get(), other.three.get());
}

TEST(CParamSet, ObserversHearOfEveryParameterChangeInOrder)
{
    std::vector<std::string> log;
    Recorder first(log, "first");
    Recorder second(log, "second");
    CRwParamSet set;
    // This parameter is in the set before there is an observer, and its later changes must be
    // reported too.
    set.insertParameter(makeLong(1, 0));
    EXPECT_FALSE(set.hasObservers());
    set.addObserver(&first);
    set.addObserver(&second);
    // Neither the repeated observer nor the null one adds a call: the log below has one entry for
    // each observer and change.
    set.addObserver(&first);
    set.addObserver(nullptr);
    set.insertParameter(makeLong(2, 0)); // registered on insertion too
    EXPECT_TRUE(set.hasObservers());

    set.getParameter(1)->setTempValue(std::int32_t{5});
    set.getParameter(2)->setTempValue(std::int32_t{6});
    // For each change the observers are called in the order in which they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1", "first:2", "second:2"}));

    log.clear();
    // One removal is enough, although this observer was added twice.
    set.removeObserver(&first);
    set.getParameter(1)->setTempValue(std::int32_t{7});
    EXPECT_EQ(log, (std::vector<std::string>{"second:1"}));

    // A parameter that left the set calls it no more.
    log.clear();
    // Taking hands the object over to the caller and ends its tie to the set, so the change to 8
    // goes unreported.
    ParameterPtr taken = set.takeParameter(1);
    ASSERT_FALSE(taken.isNull());
    taken->setTempValue(std::int32_t{8});
    // This pointer keeps the parameter alive beyond clear, so that a change can show whether it
    // still calls the set.
    ParameterPtr kept = set.getParameter(2);
    set.clear();
    kept->setTempValue(std::int32_t{9});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(set.hasObservers()) << "clear keeps the observers";
    // Taking an id that the set no longer has gives a null pointer.
    EXPECT_TRUE(set.takeParameter(1).isNull());
}

TEST(CParamSet, ASetThatIsGoneIsCalledByNoParameter)
{
    std::vector<std::string> log;
    Recorder observer(log, "set");
    ParameterPtr shared = makeLong(1, 0);
    {
        // The view ends before the parameter it shares. On its way out it has to take itself off
        // the parameter, or the next change would call a set that no longer exists.
        CReadParamSet view;
        view.addObserver(&observer);
        view.addParameter(shared);
        shared->setTempValue(std::int32_t{1});
    }
    shared->setTempValue(std::int32_t{2});
    EXPECT_EQ(log, (std::vector<std::string>{"set:1"}));
}

TEST(CRwParamSet, AppliesAndIncrementsValuesFromOtherParameters)
{
    CRwParamSet set;
    set.insertParameter(makeLong(1, 10));
    set.insertParameter(ParameterPtr(new CParameter(3, VariantPtr(new CVariant(1.5f)))));

    // The step is a float although parameter 1 is a long: 10 and 2.7 give 12, not 13, and the
    // value stays a long.
    ParameterConstPtr step(new CParameter(1, VariantPtr(new CVariant(2.7f))));
    ParameterConstPtr result = set.incrementTempValue(step);
    // The answer is the set's own object, not a copy of it.
    EXPECT_EQ(result.get(), set.getParameter(1).get());
    EXPECT_EQ(set.getParameter(1)->getValue(CParameter::eTemporaryLayer, false)->getLong(), 12);
    EXPECT_EQ(set.getParameter(1)->getValue(CParameter::eTemporaryLayer, false)->getType(), CVariant::eLong);
    EXPECT_TRUE(set.incrementTempValue(makeLong(2, 1)).isNull()) << "the set lacks 2";

    // A request whose value is of another type is converted, or refused when it cannot be.
    ParameterPtr request(new CParameter(1));
    request->setDefaultValue(VariantPtr(new CVariant(3.9f)));
    // The conversion happens as the value is set: 3.9 becomes the long 3, truncated and not
    // rounded.
    EXPECT_EQ(request->getValue(CParameter::eDefaultLayer, false)->getType(), CVariant::eLong);
    // The request has only a default value. What is applied is its effective value, and it lands
    // in the TEMP layer of the set's parameter.
    set.applyTempValue(request);
    EXPECT_EQ(tempLong(*set.getParameter(1)), 3);

    set.applyUserValue(makeLong(1, 44));
    EXPECT_EQ(set.getParameter(1)->getValue(CParameter::eUserLayer, false)->getLong(), 44);
    EXPECT_TRUE(set.applyTempValue(makeLong(2, 1)).isNull());

    CReadParamSet requests;
    // The set has 1 but not 2, so only 1 is changed and reported; the request for 2 adds no
    // parameter.
    requests.addParameter(makeLong(1, 5));
    requests.addParameter(makeLong(2, 6));
    CReadParamSet changed;
    set.applyTempValues(requests, changed);
    EXPECT_EQ(idsOf(changed), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(changed.getParameter(1).get(), set.getParameter(1).get());
    EXPECT_EQ(tempLong(*set.getParameter(1)), 5);
}

TEST(CRwParamSet, LayerOperationsReportTheChangedParameters)
{
    CRwParamSet set;
    set.insertParameter(makeLong(98, 0));  // flags 0x09
    set.insertParameter(makeLong(241, 0)); // flags 0x0F
    set.insertParameter(makeLong(2, 0));   // flags 0x07
    for (std::uint16_t id : {98, 241}) {
        // Each TEMP value equals its id, so a value found in another layer later shows where it
        // came from. Parameter 2 gets none and serves as the contrast.
        set.getParameter(id)->setTempValue(std::int32_t{id});
    }
    EXPECT_EQ(set.countWithLayer(CParameter::eTemporaryLayer), 2);
    EXPECT_EQ(set.countWithLayer(CParameter::eDefaultLayer), 3);

    CReadParamSet permanent;
    // Copies TEMP into the user layer. Parameter 2 has no TEMP value and is not reported; 98 is,
    // although it lacks the flag 0x02 that clearing the user layer asks for below.
    set.makeTempPermanent(permanent);
    EXPECT_EQ(idsOf(permanent), (std::vector<std::int32_t>{98, 241}));
    EXPECT_EQ(set.getParameter(241)->getValue(CParameter::eUserLayer, false)->getLong(), 241);
    EXPECT_EQ(set.countWithLayer(CParameter::eTemporaryLayer), 2) << "TEMP stays";

    CReadParamSet cleared;
    // The last argument selects by flag: 0x09 and 0x0F both contain 0x08, so both parameters lose
    // their TEMP value. Parameter 2 stays out in any case, as it has no TEMP.
    set.clearLayer(CParameter::eTemporaryLayer, cleared, 0x08);
    EXPECT_EQ(idsOf(cleared), (std::vector<std::int32_t>{98, 241}));
    // Emptied so that the next report can be read by itself.
    cleared.clear();
    set.clearLayer(CParameter::eUserLayer, cleared);
    EXPECT_EQ(idsOf(cleared), (std::vector<std::int32_t>{241})) << "98 lacks the flag 0x02";
    set.clearLayer(CParameter::eUserLayer);
    // The one left is 98: its flags 0x09 lack the bit 0x02, so neither call removed its user
    // value.
    EXPECT_EQ(set.countWithLayer(CParameter::eUserLayer), 1);

    CRwParamSet users;
    users.insertParameter(makeLong(2, 0));
    ParameterPtr source = makeLong(2, 0);
    // The default is 0 and TEMP is 17, so the 17 found in the user layer below shows that the
    // effective value is applied and not the default.
    source->setTempValue(std::int32_t{17});
    CRwParamSet sources;
    sources.insertParameter(source);
    users.applyUserValues(sources);
    EXPECT_EQ(users.getParameter(2)->getValue(CParameter::eUserLayer, false)->getLong(), 17);
}

TEST(CParamSetDeathTest, ProgrammingErrorsAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each expression must end the process with the assertion's exit code, and the pattern then
    // names the source file whose assertion has to fire.
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    CRwParamSet set;
    set.insertParameter(makeLong(1, 0));
    CReadParamSet other;
    // The result must not be one of the operands: the operations clear the result first and would
    // empty their own input. Here the result is this set, in the next line it is the other one.
    EXPECT_EXIT(set.getUnion(other, set), assertion, "IParameterSet\\.cpp");
    EXPECT_EXIT(set.getIntersection(other, other), assertion, "IParameterSet\\.cpp");
    EXPECT_EXIT(set.addParameter(ParameterPtr()), assertion, "CRwParamSet\\.cpp");
    EXPECT_EXIT(other.addParameter(static_cast<const CParameter*>(nullptr)), assertion, "CReadParamSet\\.cpp");
    EXPECT_EXIT(set.applyTempValue(ParameterConstPtr()), assertion, "CRwParamSet\\.cpp");
    // The same rule for merge: the set that receives the replaced parameters must not be the one
    // being merged into.
    EXPECT_EXIT(set.merge(other, set), assertion, "IParameterSet\\.cpp");
}

// ---- "ParameterSet" and "Content" ------------------------------------------------------------

std::string describe(const IParameterSet& set)
{
    // The view shares the parameters, so either kind of set can be described without cloning or
    // changing it.
    CReadParamSet view(set);
    std::string text;
    IParameterSet::Iterator iterator;
    view.begin(iterator);
    for (ParameterConstPtr parameter = view.getNext(iterator); !parameter.isNull();
         parameter = view.getNext(iterator)) {
        text += std::to_string(parameter->getId()) + "=";
        // With true a missing TEMP value falls back to the lower layers, so a parameter with only
        // a default is described too. toString appends, and the space it puts after a number
        // separates the entries.
        parameter->getValue(CParameter::eTemporaryLayer, true)->toString(text);
    }
    return text;
}

TEST(CParamSetStreamer, ParameterSetsReadBackInEveryForm)
{
    CRwParamSet original;
    original.setObjectId(9);
    original.insertParameter(makeLong(2, 20));
    original.insertParameter(ParameterPtr(new CParameter(3, VariantPtr(new CVariant(0.5f)))));
    original.insertParameter(ParameterPtr(new CParameter(169, VariantPtr(new CVariant("text")))));
    // Parameter 2 now has the default 20 and the TEMP value 25, so the text read back shows which
    // layers a form carries.
    original.getParameter(2)->setTempValue(std::int32_t{25});

    for (paritest::Form form : {paritest::Form::binary, paritest::Form::nameValue, paritest::Form::xmlenv}) {
        SCOPED_TRACE(paritest::formName(form));
        const std::string data = paritest::write(form, original);
        std::vector<std::string> log;
        Recorder observer(log, "obs");
        // The object id is left unset here, so the 9 expected below can only come from the stream.
        CRwParamSet copy;
        copy.insertParameter(makeLong(1, 1)); // replaced by what is read
        copy.addObserver(&observer);
        ASSERT_EQ(paritest::read(form, data, copy), SERI::kStreamGood) << data;
        EXPECT_EQ(copy.getObjectId(), 9);
        // TEMP travels in the XMLENV form only.
        EXPECT_EQ(describe(copy), form == paritest::Form::xmlenv ? "2=25 3=5.000000e-001 169=\"text\""
                                                                 : "2=20 3=5.000000e-001 169=\"text\"");
        copy.getParameter(3)->setTempValue(1.0f);
        EXPECT_EQ(log, (std::vector<std::string>{"obs:3"})) << "registered on what it read";

        // The same data can be read into a read-only set.
        CReadParamSet view;
        ASSERT_EQ(paritest::read(form, data, view), SERI::kStreamGood);
        EXPECT_EQ(view.getCount(), 3);
    }
    const std::string xmlenv = paritest::write(paritest::Form::xmlenv, original);
    // Pins the exact layout: the object id as an attribute, then the content in id order, although
    // only 2, the lowest id, is checked. The number in the ID element is followed by a space.
    EXPECT_NE(xmlenv.find("<ParameterSet ID=\"9\">\r\n<Content>\r\n<Element v=\"Parameter\">\r\n<ID>2 </ID>"),
              std::string::npos)
        << xmlenv;
}

TEST(CParamSetStreamer, XmlStringHoldsTheSetAsOneObjectThatReadsBack)
{
    CRwParamSet original;
    original.setObjectId(4);
    original.insertParameter(makeLong(2, 20));
    original.insertParameter(ParameterPtr(new CParameter(169, VariantPtr(new CVariant("text")))));
    // The old text must be gone afterwards: the result has to start with the element.
    std::string text = "stale";
    ASSERT_TRUE(original.toXmlString(text));
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text. Unlike in the form above, the id is followed by a space inside the quotes.
    EXPECT_EQ(text.rfind("<ParameterSet ID=\"4 \"", 0), 0u) << text;

    CRwParamSet copy;
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    // The text has no enclosing element, so the set is read directly as the outermost object.
    streamer.streamComplexType(copy);
    ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood) << text;
    EXPECT_EQ(copy.getObjectId(), 4);
    EXPECT_EQ(describe(copy), "2=20 169=\"text\"");
}

TEST(CParamSetStreamer, ContentKeepsTheFirstOfTwoElementsOfAnIdAndLeavesOutUnknownIds)
{
    // Four elements: id 2 with the default 7, the unknown id 700, id 2 again with 8, and id 1,
    // which has only a TEMP value and comes last although its id is the lowest.
    const std::string document = "<root>\r\n<ParameterSet ID=\"1\">\r\n<Content>\r\n"
                                 "<Element v=\"Parameter\">\r\n<ID>2 </ID>\r\n<Def>7 </Def>\r\n</Element>\r\n"
                                 "<Element v=\"Parameter\">\r\n<ID>700 </ID>\r\n<Def>1 </Def>\r\n</Element>\r\n"
                                 "<Element v=\"Parameter\">\r\n<ID>2 </ID>\r\n<Def>8 </Def>\r\n</Element>\r\n"
                                 "<Element v=\"Parameter\">\r\n<ID>1 </ID>\r\n<Tmp>9 </Tmp>\r\n</Element>\r\n"
                                 "</Content>\r\n</ParameterSet>\r\n</root>\r\n";
    // The capture has to start before the reading, which is when the two messages are written.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CReadParamSet set;
    // Leaving elements out does not spoil the stream: the status stays good, and only the trace
    // tells of it.
    EXPECT_EQ(paritest::read(paritest::Form::xmlenv, document, set), SERI::kStreamGood);
    // The first element of id 2 wins with 7, the opposite of addParameter, where the later
    // parameter replaces the earlier. The result is in id order, not in that of the document.
    EXPECT_EQ(describe(set), "1=9 2=7 ");
    const std::string lines = trace.text();
    EXPECT_NE(lines.find("no parameter has the id 700"), std::string::npos) << lines;
    EXPECT_NE(lines.find("a second parameter of the id 2 is left out"), std::string::npos) << lines;
}

} // namespace
