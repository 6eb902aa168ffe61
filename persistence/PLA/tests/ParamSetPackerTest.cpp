// The stored form of a component's parameters: the value layers "Temp" and "User" byte for byte,
// the XMLENV file form, what reading a layer does to the set, the modified mark, a round trip
// through the object archives with the definitions in the referenced "ParameterSet" object, and
// the EEPROM-held parameters, whose values the EEPROM archive keeps and gives back.
#include "parameters/PARI/CParamSetPacker.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameterEEPromArchive.h"
#include "parameters/PARI/CParameterSetValueStreamer.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/PLA/tests/StorageHandlerFixture.h"
#include "persistence/PLAI/CAccessSynch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

using PARI::CParameter;
using PARI::CParameterSetValueStreamer;
using PARI::CParamSetPacker;
using PARI::CReadParamSet;
using PARI::CRwParamSet;
using PARI::CVariant;
using PARI::ParameterPtr;
using PARI::VariantConstPtr;
using PARI::VariantPtr;

using paritest::kMaxSpeed; // long, flags 0x0B
using paritest::kTieUp;    // long, 0x0B
using paritest::ranged;

constexpr std::uint16_t kBalance = 408;     // float, 0x0B
constexpr std::uint16_t kActualSpeed = 157; // long, 0x00: never stored
constexpr std::uint16_t kMachineType = 572; // long, 0x43: EEPROM-held
constexpr std::uint16_t kLowPosition = 571; // long, 0x43: EEPROM-held

std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

std::string writeLayer(CRwParamSet& set, std::int32_t layer)
{
    std::string data;
    SERI::CBinaryBufferWriter writer(data);
    SERI::CObj2ByteStream output(&writer, nullptr);
    CParameterSetValueStreamer values("Temp", &set, layer);
    output.getContext().addCollection(values);
    output.flush();
    EXPECT_EQ(output.getStatus(), SERI::kStreamGood);
    return data;
}

std::int32_t readLayer(CRwParamSet& set, std::int32_t layer, const std::string& data)
{
    SERI::CBinaryBufferReader reader(data.data(), static_cast<std::int32_t>(data.size()));
    SERI::CByteStream2Obj input(&reader, nullptr);
    CParameterSetValueStreamer values("User", &set, layer);
    input.getContext().addCollection(values);
    return input.getStatus();
}

TEST(CParameterSetValueStreamer, TempHoldsIdsTypesAndValuesOfStoredParametersThenFillers)
{
    CRwParamSet set;
    set.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
    set.insertParameter(ParameterPtr(new CParameter(kBalance, VariantPtr(new CVariant(0.0f)))));
    set.insertParameter(ranged(kActualSpeed, 0, 0, 1000));
    set.insertParameter(ranged(kTieUp, 3, 0, 9));
    set.getParameter(kMaxSpeed)->setTempValue(std::int32_t{800});
    set.getParameter(kBalance)->setTempValue(1.5f);
    set.getParameter(kActualSpeed)->setTempValue(std::int32_t{5});
    // kTieUp has no TEMP value: it is not counted.

    // The count (3), then id 1 long 800, id 408 float 1.5, and for the parameter that is not
    // stored (flags 0x00) a filler: id -1, no value.
    const std::string expected = bytes({3,    0,    0,    0,                            //
                                        0x01, 0x00, 0x02, 0x00, 0x20, 0x03, 0,    0,    //
                                        0x98, 0x01, 0x03, 0x00, 0,    0,    0xC0, 0x3F, //
                                        0xFF, 0xFF, 0x00, 0x00});
    EXPECT_EQ(writeLayer(set, CParameter::eTemporaryLayer), expected);
    EXPECT_EQ(writeLayer(set, CParameter::eUserLayer), bytes({0, 0, 0, 0}));
}

TEST(CParameterSetValueStreamer, ReadingALayerSetsHeldIdsOnlyAndAnEmptyValueClearsTheLayer)
{
    CRwParamSet set;
    set.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
    set.insertParameter(ranged(kTieUp, 3, 0, 9));
    set.getParameter(kMaxSpeed)->setUserValue(paritest::longValue(700));
    set.getParameter(kTieUp)->setUserValue(paritest::longValue(4));

    // id 1 without a value, id 2 (not in the set) with 9, a filler, id 394 with 6.
    const std::string data = bytes({4,    0,    0,    0,                   //
                                    0x01, 0x00, 0x00, 0x00,                //
                                    0x02, 0x00, 0x02, 0x00, 0x09, 0, 0, 0, //
                                    0xFF, 0xFF, 0x00, 0x00,                //
                                    0x8A, 0x01, 0x02, 0x00, 0x06, 0, 0, 0});
    ASSERT_EQ(readLayer(set, CParameter::eUserLayer, data), SERI::kStreamGood);
    EXPECT_FALSE(set.getParameter(kMaxSpeed)->hasLayerValue(CParameter::eUserLayer));
    EXPECT_EQ(set.getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 6);
    EXPECT_FALSE(set.contains(2));
    EXPECT_EQ(set.getCount(), 2);
}

TEST(CParameterSetValueStreamer, ATruncatedLayerKeepsWhatWasReadAndFailsTheStream)
{
    CRwParamSet set;
    set.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
    set.insertParameter(ranged(kTieUp, 3, 0, 9));
    const std::string data = bytes({2, 0, 0, 0, 0x01, 0x00, 0x02, 0x00, 0x58, 0x02, 0, 0, 0x8A, 0x01, 0x02});
    EXPECT_NE(readLayer(set, CParameter::eTemporaryLayer, data), SERI::kStreamGood);
    EXPECT_EQ(set.getParameter(kMaxSpeed)->getValue(CParameter::eTemporaryLayer, false)->getLong(), 600);
    EXPECT_FALSE(set.getParameter(kTieUp)->hasLayerValue(CParameter::eTemporaryLayer));
}

TEST(CParameterSetValueStreamer, TheDefaultLayerAddsAParameterPerElement)
{
    CRwParamSet set;
    const std::string data = bytes({2, 0, 0, 0, 0x01, 0x00, 0x02, 0x00, 0x58, 0x02, 0, 0, 0xFF, 0xFF, 0x00, 0x00});
    ASSERT_EQ(readLayer(set, CParameter::eDefaultLayer, data), SERI::kStreamGood);
    ASSERT_EQ(set.getCount(), 1);
    EXPECT_EQ(paritest::tempLong(*set.getParameter(kMaxSpeed)), 600);
    EXPECT_TRUE(set.getParameter(kMaxSpeed)->isMaxValueNull());
}

// Stored values are outside input (a settings file or an EEPROM backup brought back from a stick,
// a damaged file): a value the parameter value gate refuses is not taken, the parameter keeps what
// it holds, and the values around it are taken.
TEST(CParameterSetValueStreamer, AStoredValueTheGateRefusesIsNotTakenAndTheOthersAre)
{
    constexpr std::uint16_t kAuthor = 169; // SEW_DESIGN_AUTHOR, string
    // id 1 long 650, id 408 float NaN, id 169 a text of 4097 bytes, id 394 long 6.
    std::string data = bytes({4,    0,    0,    0,                            //
                              0x01, 0x00, 0x02, 0x00, 0x8A, 0x02, 0,    0,    //
                              0x98, 0x01, 0x03, 0x00, 0,    0,    0xC0, 0x7F, //
                              0xA9, 0x00, 0x04, 0x00, 0x01, 0x10});
    data += std::string(4097, 'x');
    data += bytes({0x8A, 0x01, 0x02, 0x00, 0x06, 0, 0, 0});

    for (const std::int32_t layer : {CParameter::eUserLayer, CParameter::eTemporaryLayer}) {
        SCOPED_TRACE(layer);
        CRwParamSet set;
        set.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
        set.insertParameter(ParameterPtr(new CParameter(kBalance, VariantPtr(new CVariant(0.25f)))));
        set.insertParameter(ParameterPtr(new CParameter(kAuthor, VariantPtr(new CVariant(std::string("Kvd"))))));
        set.insertParameter(ranged(kTieUp, 3, 0, 9));
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        ASSERT_EQ(readLayer(set, layer, data), SERI::kStreamGood);
        EXPECT_EQ(set.getParameter(kMaxSpeed)->getValue(layer, false)->getLong(), 650);
        EXPECT_FALSE(set.getParameter(kBalance)->hasLayerValue(layer));
        EXPECT_FALSE(set.getParameter(kAuthor)->hasLayerValue(layer));
        EXPECT_EQ(set.getParameter(kTieUp)->getValue(layer, false)->getLong(), 6);
        EXPECT_NE(capture.text().find("SEW_BALANCE_UPPER_Y (408): a number that is not finite, refused"),
                  std::string::npos)
            << capture.text();
        EXPECT_NE(capture.text().find("SEW_DESIGN_AUTHOR (169): a text of 4097 bytes, more than 4096, refused"),
                  std::string::npos)
            << capture.text();
    }

    // The EEPROM archive's values and the other files of values (the sewing history) read the same
    // elements: the refused ones are not added.
    CRwParamSet archived;
    SERI::CBinaryBufferReader reader(data.data(), static_cast<std::int32_t>(data.size()));
    SERI::CByteStream2Obj input(&reader, nullptr);
    PARI::CParameterEEPromArchive::CValueStreamer values("Values", archived);
    input.getContext().addCollection(values);
    EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
    EXPECT_TRUE(archived.contains(kMaxSpeed));
    EXPECT_TRUE(archived.contains(kTieUp));
    EXPECT_FALSE(archived.contains(kBalance));
    EXPECT_FALSE(archived.contains(kAuthor));
}

// A packer named "UMS" with three parameters: TEMP on max speed, USER on the tie-up stitches.
class PackerValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRwParamSet& set = packer.getParameterSet();
        set.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
        set.insertParameter(ranged(kTieUp, 3, 0, 9));
        set.insertParameter(ranged(kActualSpeed, 0, 0, 1000));
        set.getParameter(kMaxSpeed)->setTempValue(std::int32_t{800});
        set.getParameter(kTieUp)->setUserValue(paritest::longValue(5));
    }

    CParamSetPacker packer{"UMS"};
};

TEST_F(PackerValues, TheXmlenvFormHoldsOneNestedSetWithEveryLayerAndReadsBack)
{
    const std::string xmlenv = paritest::write(paritest::Form::xmlenv, packer);
    EXPECT_EQ(xmlenv.find("<UMS"), xmlenv.find('<', xmlenv.find("<root>") + 1)) << xmlenv;
    const auto first = xmlenv.find("<ParameterSet");
    ASSERT_NE(first, std::string::npos) << xmlenv;
    EXPECT_EQ(xmlenv.find("<ParameterSet", first + 1), std::string::npos) << xmlenv;
    for (const char* absent : {"ParameterSetRef", "ParameterRef", "<Temp", "<User"}) {
        EXPECT_EQ(xmlenv.find(absent), std::string::npos) << absent << "\n" << xmlenv;
    }

    CParamSetPacker copy("UMS");
    ASSERT_EQ(paritest::read(paritest::Form::xmlenv, xmlenv, copy), SERI::kStreamGood);
    ASSERT_EQ(copy.getParameterSet().getCount(), 3);
    EXPECT_EQ(copy.getParameter(kMaxSpeed)->getValue(CParameter::eTemporaryLayer, false)->getLong(), 800);
    EXPECT_EQ(copy.getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 5);
    EXPECT_EQ(copy.getParameter(kTieUp)->getMaxValue()->getLong(), 9);
    EXPECT_FALSE(copy.isModified());
}

// Two packers one after the other in one stream whose references are followed: each finishes
// its own reference, and the stream's own pass finishes nothing again.
TEST_F(PackerValues, TwoPackersInOneStreamEachReadTheirOwnSet)
{
    CParamSetPacker second("TTA");
    second.getParameterSet().insertParameter(ranged(kTieUp, 7, 0, 9));
    std::string data;
    {
        SERI::IStreamer::ReferenceList references;
        SERI::CBinaryBufferWriter typed(data);
        SERI::CObj2ByteStream writer(&typed, &references);
        writer.streamComplexType(packer);
        writer.streamComplexType(second);
        writer.finishReferences();
        ASSERT_EQ(writer.getStatus(), SERI::kStreamGood);
        writer.flush();
    }
    SERI::IStreamer::ReferenceList references;
    SERI::CBinaryBufferReader typed(data.data(), static_cast<std::int32_t>(data.size()));
    SERI::CByteStream2Obj reader(&typed, &references);
    CParamSetPacker firstRead("UMS");
    CParamSetPacker secondRead("TTA");
    reader.streamComplexType(firstRead);
    reader.streamComplexType(secondRead);
    reader.finishReferences();
    ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    ASSERT_EQ(firstRead.getParameterSet().getCount(), 3);
    EXPECT_EQ(firstRead.getParameter(kMaxSpeed)->getValue(CParameter::eTemporaryLayer, false)->getLong(), 800);
    ASSERT_EQ(secondRead.getParameterSet().getCount(), 1);
    EXPECT_EQ(secondRead.getParameter(kTieUp)->getValue(CParameter::eDefaultLayer, false)->getLong(), 7);
}

TEST_F(PackerValues, StreamingClearsTheModifiedMarkAndAChangeSetsIt)
{
    EXPECT_TRUE(packer.isModified()) << "the values set up count as changes";
    for (paritest::Form form : {paritest::Form::binary, paritest::Form::xmlenv}) {
        SCOPED_TRACE(paritest::formName(form));
        const std::string data = paritest::write(form, packer);
        EXPECT_FALSE(packer.isModified());
        packer.getParameter(kMaxSpeed)->setTempValue(std::int32_t{810});
        EXPECT_TRUE(packer.isModified());
        paritest::read(form, data, packer);
        EXPECT_FALSE(packer.isModified()) << "reading changed values, and still is not modified";
        // A value the parameter does not hold yet: an equal one changes nothing.
        packer.getParameter(kTieUp)->setTempValue(std::int32_t{form == paritest::Form::binary ? 2 : 4});
        EXPECT_TRUE(packer.isModified());
    }
}

TEST_F(PackerValues, ResetToFactoryClearsTempAndUserInScopeOnly)
{
    packer.getParameter(kActualSpeed)->setTempValue(std::int32_t{7}); // flags 0x00: out of any scope
    CReadParamSet changed;
    packer.resetToFactory(changed, 0x08);
    EXPECT_EQ(changed.getCount(), 2);
    EXPECT_TRUE(changed.contains(kMaxSpeed));
    EXPECT_TRUE(changed.contains(kTieUp));
    EXPECT_EQ(paritest::tempLong(*packer.getParameter(kMaxSpeed)), 500);
    EXPECT_EQ(paritest::tempLong(*packer.getParameter(kTieUp)), 3);
    EXPECT_EQ(paritest::tempLong(*packer.getParameter(kActualSpeed)), 7);

    CReadParamSet none;
    packer.resetToFactory(none, 0x10);
    EXPECT_EQ(none.getCount(), 0);
}

TEST_F(PackerValues, IncrementAndClearLayerOfActOnTheHeldIdsOnly)
{
    CRwParamSet steps;
    steps.insertParameter(ParameterPtr(new CParameter(kMaxSpeed, paritest::longValue(50))));
    steps.insertParameter(ParameterPtr(new CParameter(2, paritest::longValue(50))));
    CReadParamSet changed;
    packer.incrementTempValues(steps, changed);
    EXPECT_EQ(changed.getCount(), 1);
    EXPECT_EQ(paritest::tempLong(*packer.getParameter(kMaxSpeed)), 850);

    EXPECT_TRUE(packer.clearLayerOf(2, CParameter::eTemporaryLayer).isNull());
    const PARI::ParameterConstPtr cleared = packer.clearLayerOf(kMaxSpeed, CParameter::eTemporaryLayer);
    ASSERT_FALSE(cleared.isNull());
    EXPECT_EQ(paritest::tempLong(*cleared), 500);
}

// An EEPROM in memory that counts the writes of its parameter area.
class CountingEeprom : public FSAI::IEepromDevice {
public:
    bool readFixedData(std::int32_t, std::int32_t&) override { return false; }
    bool readParamData(std::string& data) override
    {
        data = params;
        return !params.empty();
    }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeFixedData(std::int32_t, std::int32_t) override { return true; }
    bool writeParamData(const std::string& data) override
    {
        ++writes;
        params = data;
        return true;
    }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }

    std::string params;
    int writes = 0;
};

// A storage handler over a catalog with the class "ParameterSet" and the packer's class "UMS".
class PackerArchive : public platest::StorageHandlerFixture {
protected:
    void SetUp() override
    {
        StorageHandlerFixture::SetUp();
        eeprom = new CountingEeprom;
        FSAI::IEepromDevice::setInstance(eeprom);
        start(platest::entry(2, "ParameterSet", "Parameters.oba") + platest::entry(40, "UMS", "Parameters.oba"));
    }
    void TearDown() override
    {
        FSAI::IEepromDevice::deleteInstance();
        StorageHandlerFixture::TearDown();
    }

    // The definitions stored as a "ParameterSet" object of their own, as the factory data has them.
    std::uint16_t storeDefinitions()
    {
        CRwParamSet definitions;
        definitions.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
        definitions.insertParameter(ranged(kTieUp, 3, 0, 9));
        definitions.insertParameter(ranged(kMachineType, 1, 0, 20));
        definitions.insertParameter(ranged(kLowPosition, 40, 0, 90));
        EXPECT_TRUE(handler->storeObjectAndWait(definitions));
        return definitions.getObjectId();
    }

    CountingEeprom* eeprom = nullptr;
};

TEST_F(PackerArchive, ARestoredPackerHasTheStoredDefinitionsWithTheStoredValuesOverThem)
{
    const std::uint16_t definitions = storeDefinitions();
    ASSERT_NE(definitions, 0);
    {
        CParamSetPacker packer("UMS");
        EXPECT_FALSE(handler->loadObject(packer)) << "nothing stored yet";
        packer.getParameterSet().setObjectId(definitions);
        ASSERT_TRUE(handler->loadObject(packer.getParameterSet(), "ParameterSet"));
        packer.getParameter(kMaxSpeed)->setTempValue(std::int32_t{1200});
        packer.getParameter(kTieUp)->setUserValue(paritest::longValue(6));
        ASSERT_TRUE(handler->storeObjectAndWait(packer));
        EXPECT_FALSE(packer.isModified());
    }
    restart();
    CParamSetPacker restored("UMS");
    ASSERT_TRUE(handler->loadObject(restored));
    EXPECT_FALSE(restored.isModified());
    EXPECT_EQ(restored.getParameterSet().getObjectId(), definitions);
    ASSERT_EQ(restored.getParameterSet().getCount(), 4);
    EXPECT_EQ(paritest::tempLong(*restored.getParameter(kMaxSpeed)), 1000) << "clamped into the stored range";
    EXPECT_EQ(restored.getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 6);
    EXPECT_EQ(paritest::tempLong(*restored.getParameter(kLowPosition)), 40);
}

TEST_F(PackerArchive, EepromHeldValuesGoToTheArchiveOnceAndWinWhenLoaded)
{
    const std::uint16_t definitions = storeDefinitions();
    {
        CParamSetPacker packer("UMS");
        packer.getParameterSet().setObjectId(definitions);
        ASSERT_TRUE(handler->loadObject(packer.getParameterSet(), "ParameterSet"));
        packer.getParameter(kMachineType)->setUserValue(paritest::longValue(7));
        packer.getParameter(kLowPosition)->setUserValue(paritest::longValue(50));
        packer.getParameter(kLowPosition)->setTempValue(std::int32_t{55});
        ASSERT_TRUE(handler->storeObjectAndWait(packer));
        EXPECT_EQ(eeprom->writes, 1) << "one synchronisation for both parameters";
        auto& archive = PARI::CParameterEEPromArchive::getInstance();
        EXPECT_EQ(archive.getValue(kMachineType)->getLong(), 7);
        EXPECT_EQ(archive.getValue(kLowPosition)->getLong(), 55) << "the effective value is archived";
        archive.setValue(kMachineType, VariantConstPtr(new CVariant(std::int32_t{9})));
    }
    restart();
    CParamSetPacker restored("UMS");
    ASSERT_TRUE(handler->loadObject(restored));
    EXPECT_EQ(restored.getParameter(kMachineType)->getValue(CParameter::eUserLayer, false)->getLong(), 9);
    EXPECT_EQ(restored.getParameter(kLowPosition)->getValue(CParameter::eUserLayer, false)->getLong(), 55);

    // A reset takes the archived values with it: they must not come back at the next load.
    CReadParamSet changed;
    restored.resetToFactory(changed, 0x02);
    EXPECT_EQ(changed.getCount(), 2);
    EXPECT_EQ(eeprom->writes, 2);
    ASSERT_TRUE(handler->storeObjectAndWait(restored));
    restart();
    CParamSetPacker reset("UMS");
    ASSERT_TRUE(handler->loadObject(reset));
    EXPECT_EQ(paritest::tempLong(*reset.getParameter(kMachineType)), 1);
    EXPECT_FALSE(reset.getParameter(kLowPosition)->hasLayerValue(CParameter::eUserLayer));
}

TEST_F(PackerArchive, AnExchangeStoresTheDefinitionsWithThePackerAndItsReferenceNamesThem)
{
    // A set that has an id keeps it; a set never stored takes a new one, which the stored
    // reference must name, not the 0 it had when the packer began to be written.
    for (const std::uint16_t setId : {std::uint16_t{12}, std::uint16_t{0}}) {
        SCOPED_TRACE(setId);
        std::uint16_t storedId = 0;
        {
            CParamSetPacker packer("UMS");
            CRwParamSet& set = packer.getParameterSet();
            set.insertParameter(ranged(kMaxSpeed, 500, 0, 1000));
            set.getParameter(kMaxSpeed)->setUserValue(paritest::longValue(640));
            set.setObjectId(setId);
            PLAI::CAccessSynch exchanged;
            handler->xchangeObject(packer, &exchanged, nullptr);
            exchanged.wait();
            ASSERT_TRUE(exchanged.isSuccess());
            storedId = set.getObjectId();
        }
        if (setId != 0) {
            EXPECT_EQ(storedId, setId);
        }
        ASSERT_NE(storedId, 0);
        restart();
        CParamSetPacker restored("UMS");
        ASSERT_TRUE(handler->loadObject(restored));
        EXPECT_EQ(restored.getParameterSet().getObjectId(), storedId);
        ASSERT_TRUE(restored.getParameterSet().contains(kMaxSpeed)) << "the definitions came with the packer";
        EXPECT_EQ(restored.getParameter(kMaxSpeed)->getValue(CParameter::eUserLayer, false)->getLong(), 640);
        EXPECT_EQ(restored.getParameter(kMaxSpeed)->getMaxValue()->getLong(), 1000);
    }
}

} // namespace
