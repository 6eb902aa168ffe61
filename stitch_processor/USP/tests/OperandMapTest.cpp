/*
 * Checks a map from integer keys to shared operands: who holds them, which parameter ids they
 * yield, and how they are stored and read. Ownership is shown by reference counts, where each map
 * entry counts as one and each local handle as another. The ids can be collected only after an
 * owner element has been set, since the property operations are resolved in its tree. Storing and
 * reading need an operand factory, which must be set on the map beforehand.
 */
#include "stitch_processor/USP/operands/COperandMap.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/operands/CConstantOperation.h"
#include "stitch_processor/USP/operands/COperandFactory.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using USP::COperandMap;
using USP::OperandPtr;

class OperandMapTest : public ::testing::Test {
protected:
    // The streaming tests create the factory singleton on first use; it is destroyed here so that
    // each test starts with a new one.
    ~OperandMapTest() override { USP::COperandFactory::destroyInstance(); }

    // A property operation of the id at the segment (pattern, segment).
    static OperandPtr propertyAt(std::int32_t pattern, std::int32_t segment, std::int32_t id)
    {
        USP::CElementPointer position;
        position.pointTo(pattern, segment, -1);
        return OperandPtr(new USP::CPropertyOperation(position, id));
    }
};

TEST_F(OperandMapTest, HoldsOneReferencePerEntryAndReleasesReplacedOperands)
{
    OperandPtr first = propertyAt(0, 0, 300);
    OperandPtr second = propertyAt(0, 0, 301);
    {
        COperandMap map;
        EXPECT_EQ(map.getCount(), 0);
        map.setOperand(7, first);
        // One reference is the local handle's, the other the map's.
        EXPECT_EQ(first->getRefCount(), 2);
        map.setOperand(7, second);
        EXPECT_EQ(map.getCount(), 1);
        // findOperand() returns a plain pointer and takes no reference, unlike getOperand(), so it
        // does not disturb the counts checked here.
        EXPECT_EQ(map.findOperand(7), second.get());
        EXPECT_EQ(first->getRefCount(), 1) << "the replaced operand keeps no reference of the map";
        // Setting the same operand again neither frees nor doubles it.
        map.setOperand(7, second);
        EXPECT_EQ(second->getRefCount(), 2);
        // Setting a null operand leaves no entry behind, so code that walks the map does not meet
        // an empty one from this call.
        map.setOperand(8, OperandPtr());
        EXPECT_FALSE(map.containsOperand(8));
        // Removing a key that is not there changes nothing; the entry under 7 is still the only
        // one.
        map.removeOperand(9);
        EXPECT_EQ(map.getCount(), 1);

        COperandMap copy;
        copy.setOperand(3, first);
        copy.setName("Other");
        // assign() replaces everything: the entry under 3 is dropped, and the name Other gives way
        // to that of the source.
        copy.assign(map);
        EXPECT_EQ(first->getRefCount(), 1) << "assign releases the own operands";
        EXPECT_STREQ(copy.getName(), "OperandMap");
        EXPECT_EQ(copy.getOperand(7).get(), second.get()) << "both maps share the operand";
        // The three are the local handle, map and copy. The handle returned by getOperand() above
        // was temporary and is already gone.
        EXPECT_EQ(second->getRefCount(), 3);
        COperandMap constructed(copy);
        EXPECT_EQ(second->getRefCount(), 4);

        // Only this map loses its entry. The local handle, map and constructed still hold the
        // operand, which makes three.
        copy.removeOperand(7);
        EXPECT_EQ(copy.findOperand(7), nullptr);
        EXPECT_EQ(second->getRefCount(), 3);
    }
    EXPECT_EQ(second->getRefCount(), 1) << "destruction releases every operand";
}

TEST_F(OperandMapTest, CollectsTheIdsOfItsResolvedPropertiesAndRefusesOtherOperands)
{
    USP::ElementPtr tree = usptest::makeUniformTree(1, 2, 1);
    usptest::setProperty(*usptest::elementAt(tree, 0, 0), 300, 1.0f);
    usptest::setProperty(*usptest::elementAt(tree, 0, 1), 310, 2.0f);

    COperandMap map;
    PARI::CParamIdKeySet ids;
    // An id put in beforehand shows whether the call clears the set or adds to it.
    ids.insert(5);
    EXPECT_TRUE(map.getParameterIds(ids));
    EXPECT_FALSE(ids.contains(5)) << "an empty map yields an empty set";

    map.setOperand(1, propertyAt(0, 0, 300));
    map.setOperand(2, propertyAt(0, 1, 310));
    map.setOperand(3, propertyAt(0, 1, 399)); // no such property: no id
    EXPECT_TRUE(map.getParameterIds(ids));
    EXPECT_FALSE(ids.contains(300)) << "no root yet: nothing resolves";

    // The owner is the second segment, yet id 300 of the first one is found as well. The positions
    // are counted from the root of the owner's tree and not from the owner.
    map.setOwnerElement(USP::ElementPtr(usptest::elementAt(tree, 0, 1)));
    EXPECT_TRUE(map.getParameterIds(ids));
    EXPECT_TRUE(ids.contains(300));
    EXPECT_TRUE(ids.contains(310));
    // An operand that resolves to nothing is left out without a word, and the call above still
    // returned true.
    EXPECT_FALSE(ids.contains(399));

    // Stored data may put any operand in the map: traced and answered, never a stop.
    map.setOperand(4, OperandPtr(new USP::CConstantOperation(1.0)));
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // False does not mean an empty set: the ids of the property operations are still delivered, as
    // the last check shows.
    EXPECT_FALSE(map.getParameterIds(ids));
    EXPECT_NE(trace.text().find("not a property operation"), std::string::npos) << trace.text();
    EXPECT_TRUE(ids.contains(310));
}

TEST_F(OperandMapTest, ReadsBackItsOperandsHoldingOneReferenceEach)
{
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        COperandMap written;
        written.setOperandFactory(USP::COperandFactory::getInstance());
        written.setOperand(211, propertyAt(1, 2, 211));
        written.setOperand(40, propertyAt(0, 3, 40));
        const std::string stored = form.write(written);

        COperandMap read;
        read.setOperandFactory(USP::COperandFactory::getInstance());
        read.setOperand(5, propertyAt(0, 0, 5)); // replaced by what is read
        ASSERT_EQ(form.read(stored, read), SERI::kStreamGood) << stored;
        ASSERT_EQ(read.getCount(), 2);
        EXPECT_FALSE(read.containsOperand(5));
        auto* property = dynamic_cast<USP::CPropertyOperation*>(read.findOperand(211));
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->getParameterId(), 211);
        EXPECT_EQ(property->getElementPointer().getSegmentNumber(), 2);
        // The map is the only holder. A higher count would mean that reading had kept a reference,
        // and the operand would never be freed.
        EXPECT_EQ(read.findOperand(40)->getRefCount(), 1);

        // A reference taken elsewhere outlives the map.
        OperandPtr kept = read.getOperand(211);
        // The operand goes from two references to one. Without the handle taken above, clear()
        // would have freed it and left the plain pointer property dangling.
        read.clear();
        EXPECT_EQ(kept->getRefCount(), 1);
    }
}

TEST_F(OperandMapTest, AStoredControlLinkFailsTheReadWithoutStopping)
{
    COperandMap written;
    written.setOperandFactory(USP::COperandFactory::getInstance());
    written.setOperand(211, propertyAt(1, 2, 211));
    std::string text = usptest::writeXmlenv(written);
    // The test writes a valid map and then changes the type name in the text, so that everything
    // else in the stored data stays correct.
    const std::size_t at = text.find("PropertyOperation");
    ASSERT_NE(at, std::string::npos) << text;
    // The length is that of the old name, 17 characters; the new one has 16. The operand factory
    // knows the new name, so the refusal comes from the map and not from an unknown type.
    text.replace(at, std::string("PropertyOperation").size(), "ControlOperation");

    COperandMap read;
    read.setOperandFactory(USP::COperandFactory::getInstance());
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_NE(usptest::readXmlenv(text, read), SERI::kStreamGood) << text;
    EXPECT_NE(trace.text().find("is refused"), std::string::npos) << trace.text();
}

// A plain test without the fixture. GoogleTest runs suites whose names end in DeathTest before the
// others.
TEST(OperandMapDeathTest, StreamingWithoutOperandFactoryStops)
{
    COperandMap map;
    // The statement runs in a child process, so its stop does not end the test program.
    EXPECT_DEATH(usptest::traceOnStderr([&] { usptest::writeXmlenv(map); }), "");
}

} // namespace
