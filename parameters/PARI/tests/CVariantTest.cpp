// The variant: conversions between its numeric types, comparison, arithmetic, the text form,
// deep copies, pool handles and the "VARIANT" streamer in every stream form.
#include "parameters/PARI/CVariant.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "serialisation/SERI/CComplexAttribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PARI::CVariant;
using PARI::VariantPtr;

std::unique_ptr<BTI::CByteArray> bytesOf(std::initializer_list<std::uint8_t> values)
{
    auto bytes = std::make_unique<BTI::CByteArray>(values.size());
    std::size_t i = 0;
    for (std::uint8_t value : values) {
        bytes->getData()[i++] = value;
    }
    return bytes;
}

TEST(CVariant, LongFromBoolLongAndTruncatedFloat)
{
    struct Case {
        const char* name;
        CVariant value;
        bool numeric;
        std::int32_t asLong;
    };
    const Case cases[] = {
        {"true", CVariant(true), false, 1},
        {"false", CVariant(false), false, 0},
        {"long", CVariant(std::int32_t{-42}), true, -42},
        {"float", CVariant(2.9f), true, 2},
        {"negative float", CVariant(-2.9f), true, -2},
        {"huge float", CVariant(1e20f), true, std::numeric_limits<std::int32_t>::max()},
        {"huge negative float", CVariant(-1e20f), true, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.isNumeric(), c.numeric);
        EXPECT_EQ(c.value.getLong(), c.asLong);
    }
    EXPECT_TRUE(CVariant().isNull());
    EXPECT_FALSE(CVariant().isNumeric());
}

TEST(CVariant, NumericGettersConvertBetweenBooleanLongAndFloat)
{
    const CVariant cut(2.675f);
    EXPECT_DOUBLE_EQ(cut.getDouble(), 2.67499) << "cut to five decimals, not rounded";
    EXPECT_EQ(cut.getLong(), 2);
    EXPECT_TRUE(cut.getBool());
    EXPECT_EQ(CVariant(0.1f).getDouble(), 0.1) << "the float's binary noise is gone";
    EXPECT_EQ(CVariant(-2.675f).getDouble(), -2.67499);
    EXPECT_EQ(CVariant(123456.78f).getDouble(), 123456.78125) << "large floats keep their value";
    EXPECT_FALSE(CVariant(0.0f).getBool());
    EXPECT_FALSE(CVariant(std::nanf("")).getBool());

    const CVariant yes(true);
    EXPECT_EQ(yes.getLong(), 1);
    EXPECT_EQ(yes.getFloat(), 1.0f);
    EXPECT_EQ(yes.getDouble(), 1.0);
    EXPECT_EQ(CVariant(std::int32_t{16777217}).getFloat(), 16777216.0f) << "nearest float";
    EXPECT_EQ(CVariant(std::int32_t{16777217}).getDouble(), 16777217.0) << "exact";
    EXPECT_FALSE(CVariant(std::int32_t{0}).getBool());
}

TEST(CVariant, MadeFromAFloatForATypeCode)
{
    EXPECT_EQ(CVariant(2.9f, CVariant::eLong).getLong(), 2);
    EXPECT_EQ(CVariant(-2.9f, CVariant::eLong).getLong(), -2);
    EXPECT_EQ(CVariant(-2.9f, CVariant::eLong).getType(), CVariant::eLong);
    EXPECT_TRUE(CVariant(0.5f, CVariant::eBool).getBool());
    EXPECT_FALSE(CVariant(std::nanf(""), CVariant::eBool).getBool());
    EXPECT_EQ(CVariant(0.25f, CVariant::eFloat).getFloat(), 0.25f);

    // The empty value of every type.
    EXPECT_FALSE(CVariant(CVariant::eBool).getBool());
    EXPECT_EQ(CVariant(CVariant::eLong).getLong(), 0);
    EXPECT_EQ(CVariant(CVariant::eString).getString(), "");
    EXPECT_TRUE(CVariant(CVariant::eDoubleVector).getDoubleVector().empty());
    EXPECT_EQ(CVariant(CVariant::eByteArray).getByteArray().getSize(), 0);
    EXPECT_TRUE(CVariant(CVariant::eEmpty).isNull());
}

TEST(CVariant, CopiesAndAssignmentsOwnTheirObjects)
{
    CVariant text(std::string("abc"));
    CVariant copy(text);
    text = "changed";
    EXPECT_EQ(copy.getString(), "abc");

    CVariant vector(std::vector<std::string>{"a", "b"});
    VariantPtr clone = vector.clone();
    vector = std::int32_t{3};
    EXPECT_EQ(clone->getStringVector(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(clone->getRefCount(), 1);
    EXPECT_EQ(vector.getLong(), 3);

    CVariant bytes(bytesOf({1, 2, 3}));
    CVariant bytesCopy(CVariant::eEmpty);
    bytesCopy = bytes;
    bytes = 1.5; // a double is stored as a float
    EXPECT_EQ(bytes.getType(), CVariant::eFloat);
    EXPECT_EQ(bytesCopy.getByteArray().getSize(), 3);
    EXPECT_EQ(bytesCopy.getByteArray().getData()[2], 3);

    CVariant& sameVariant = bytesCopy; // through a reference: a self-assignment the compiler does not question
    bytesCopy = sameVariant;
    EXPECT_EQ(bytesCopy.getByteArray().getSize(), 3) << "assigning a variant to itself keeps it";
    CVariant own(std::string("x"));
    own = own.getString(); // the new value comes from the old one
    EXPECT_EQ(own.getString(), "x");
}

TEST(CVariant, EqualityComparesTypesAndValues)
{
    CVariant empty1;
    CVariant empty2;
    CVariant one(std::int32_t{1});
    CVariant oneF(1.0f);
    EXPECT_TRUE(CVariant::isEqual(&empty1, &empty2));
    EXPECT_FALSE(CVariant::isEqual(&empty1, nullptr));
    EXPECT_TRUE(CVariant::isEqual(nullptr, nullptr));
    EXPECT_FALSE(CVariant::isEqual(&one, &oneF)) << "types differ";
    CVariant otherOne(std::int32_t{1});
    EXPECT_TRUE(CVariant::isEqual(&one, &otherOne));

    CVariant a(1.2f);
    CVariant b(1.7f);
    EXPECT_FALSE(CVariant::isEqual(&a, &b));
    EXPECT_TRUE(CVariant::isEqual(&a, &b, CVariant::eLong)) << "both truncate to 1";
    CVariant s1("abc");
    CVariant s2(std::string("abc"));
    EXPECT_TRUE(CVariant::isEqual(&s1, &s2));
    EXPECT_TRUE(CVariant::isEqual(&s1, &s2, CVariant::eString));
    EXPECT_FALSE(CVariant::isEqual(&s1, &s2, CVariant::eLong)) << "a text has no long";

    CVariant v1(std::vector<std::int32_t>{1});
    CVariant v2(std::vector<std::int32_t>{1});
    EXPECT_FALSE(CVariant::isEqual(&v1, &v2)) << "vectors are equal only to themselves";
    EXPECT_TRUE(CVariant::isEqual(&v1, &v1));
}

TEST(CVariant, OrderAsAKind)
{
    struct Case {
        const char* name;
        CVariant a;
        CVariant b;
        std::uint16_t kind;
        bool less;
        bool greater;
    };
    const Case cases[] = {
        {"ABC < ABD", CVariant("ABC"), CVariant("ABD"), CVariant::eString, true, false},
        {"shorter first", CVariant("AB"), CVariant("ABC"), CVariant::eString, true, false},
        {"bytes unsigned", CVariant("a"), CVariant("\xE4"), CVariant::eString, true, false},
        {"longs", CVariant(std::int32_t{-3}), CVariant(std::int32_t{2}), CVariant::eLong, true, false},
        {"floats as longs", CVariant(1.2f), CVariant(1.7f), CVariant::eLong, false, false},
        {"floats", CVariant(1.2f), CVariant(1.7f), CVariant::eFloat, true, false},
        {"NaN", CVariant(std::nanf("")), CVariant(1.0f), CVariant::eFloat, false, false},
        {"booleans", CVariant(false), CVariant(true), CVariant::eBool, true, false},
        {"equal", CVariant(std::int32_t{5}), CVariant(std::int32_t{5}), CVariant::eLong, false, false},
        {"other kind", CVariant(std::int32_t{1}), CVariant(std::int32_t{2}), CVariant::eLongVector, false, false},
        {"text as long", CVariant("1"), CVariant("2"), CVariant::eLong, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CVariant::isLess(&c.a, &c.b, c.kind), c.less);
        EXPECT_EQ(CVariant::isGreater(&c.b, &c.a, c.kind), c.less);
        EXPECT_EQ(CVariant::isGreater(&c.a, &c.b, c.kind), c.greater);
    }
    CVariant one(std::int32_t{1});
    EXPECT_FALSE(CVariant::isLess(nullptr, &one, CVariant::eLong));
    EXPECT_FALSE(CVariant::isLess(&one, nullptr, CVariant::eLong));
}

TEST(CVariant, AddKeepsThisTypeAndWrapsLongs)
{
    CVariant max(std::numeric_limits<std::int32_t>::max());
    CVariant one(std::int32_t{1});
    VariantPtr sum = max.add(&one);
    EXPECT_EQ(sum->getLong(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(sum->getRefCount(), 1) << "the caller holds the only reference";

    CVariant ten(std::int32_t{10});
    CVariant step(2.7f);
    EXPECT_EQ(ten.add(&step)->getLong(), 12) << "the other is converted to this type";
    EXPECT_EQ(ten.add(&step)->getType(), CVariant::eLong);
    EXPECT_FLOAT_EQ(step.add(&ten)->getFloat(), 12.7f);

    CVariant ab("ab");
    CVariant cd("cd");
    EXPECT_EQ(ab.add(&cd)->getString(), "abcd");
    EXPECT_TRUE(ab.add(nullptr).isNull());
}

TEST(CVariant, ToStringAppendsTheTextValueForm)
{
    struct Case {
        const char* name;
        CVariant value;
        std::string text;
    };
    const Case cases[] = {
        {"long", CVariant(std::int32_t{5}), "before5 "},
        {"bool", CVariant(true), "before1 "},
        {"float", CVariant(1.5f), "before1.500000e+000 "},
        {"string", CVariant("a\"b\\"), "before\"a\\\"b\\\\\""},
        {"longs", CVariant(std::vector<std::int32_t>{1, -2}), "before1 -2 "},
        {"doubles", CVariant(std::vector<double>{0.5}), "before5.000000e-001 "},
        {"strings", CVariant(std::vector<std::string>{"x", "y"}), "before\"x\"\"y\""},
        {"bytes", CVariant(bytesOf({'M', 'a', 'n'})), "before\"TWFu\""},
        {"empty", CVariant(), "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "before";
        c.value.toString(text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(CVariant, HandlesNamePoolBlocksOnly)
{
    VariantPtr pooled(new CVariant(std::int32_t{7}));
    const std::uint16_t handle = CVariant::toHandle(pooled.get());
    ASSERT_NE(handle, CVariant::kNoHandle);
    EXPECT_EQ(CVariant::fromHandle(handle), pooled.get());
    EXPECT_EQ(CVariant::fromHandle(CVariant::kNoHandle), nullptr);
    EXPECT_EQ(CVariant::toHandle(nullptr), CVariant::kNoHandle);

    CVariant local(std::int32_t{7});
    EXPECT_EQ(CVariant::toHandle(&local), CVariant::kNoHandle) << "not from the pool";
}

// ---- The "VARIANT" streamer -------------------------------------------------------------------

// A top-level object that holds one variant through the streamer, as a parameter does.
class CVariantHolder : public SERI::IComplexType {
public:
    const char* getName() const override { return "Holder"; }
    void serialize(SERI::ISerContext& context) override
    {
        CVariant::CStreamer streamer(&variant);
        SERI::CComplexAttribute attribute("V", &streamer);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    VariantPtr variant;
};

TEST(CVariantStreamer, EveryTypeReadsBackInEveryForm)
{
    struct Case {
        const char* name;
        VariantPtr value;
    };
    const Case cases[] = {
        {"bool", VariantPtr(new CVariant(true))},
        {"long", VariantPtr(new CVariant(std::int32_t{-123456}))},
        {"float", VariantPtr(new CVariant(1.5f))},
        {"string", VariantPtr(new CVariant("with \"quotes\", \\ and blanks"))},
        {"longs", VariantPtr(new CVariant(std::vector<std::int32_t>{1, -2, 2147483647}))},
        {"doubles", VariantPtr(new CVariant(std::vector<double>{0.5, -2.25, 1e10}))},
        {"strings", VariantPtr(new CVariant(std::vector<std::string>{"a", "", "b c"}))},
        {"bytes", VariantPtr(new CVariant(bytesOf({0, 0x7F, 0xFF})))},
        {"empty vector", VariantPtr(new CVariant(CVariant::eLongVector))},
    };
    for (paritest::Form form : paritest::kAllForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(paritest::formName(form)) + " " + c.name);
            CVariantHolder original;
            original.variant = c.value;
            const std::string data = paritest::write(form, original);
            CVariantHolder copy;
            ASSERT_EQ(paritest::read(form, data, copy), SERI::kStreamGood) << data;
            ASSERT_FALSE(copy.variant.isNull());
            EXPECT_EQ(copy.variant->getType(), c.value->getType());
            std::string expected;
            std::string actual;
            c.value->toString(expected);
            copy.variant->toString(actual);
            EXPECT_EQ(actual, expected);
        }
        // Three doubles come back as three.
        CVariantHolder original;
        original.variant = cases[5].value;
        CVariantHolder copy;
        ASSERT_EQ(paritest::read(form, paritest::write(form, original), copy), SERI::kStreamGood);
        EXPECT_EQ(copy.variant->getDoubleVector(), (std::vector<double>{0.5, -2.25, 1e10}));
    }
}

TEST(CVariantStreamer, EmptyAndAbsentVariantsReadBackAbsent)
{
    for (paritest::Form form : paritest::kAllForms) {
        SCOPED_TRACE(paritest::formName(form));
        for (bool absent : {true, false}) {
            CVariantHolder original;
            if (!absent) {
                original.variant = new CVariant();
            }
            CVariantHolder copy;
            ASSERT_EQ(paritest::read(form, paritest::write(form, original), copy), SERI::kStreamGood);
            EXPECT_TRUE(copy.variant.isNull());
        }
    }
}

TEST(CVariantStreamer, AnUnknownTypeInTheInputFailsTheRead)
{
    CVariantHolder original;
    original.variant = new CVariant(std::int32_t{3});
    std::string data = paritest::write(paritest::Form::nameValue, original);
    const std::size_t at = data.find("VARIANT_TYPE");
    ASSERT_NE(at, std::string::npos) << data;
    const std::size_t digit = data.find('2', at);
    ASSERT_NE(digit, std::string::npos);
    data.replace(digit, 1, "9");

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CVariantHolder copy;
    EXPECT_EQ(paritest::read(paritest::Form::nameValue, data, copy), SERI::kStreamFormatError);
    EXPECT_TRUE(copy.variant.isNull());
    EXPECT_NE(trace.text().find("unknown VARIANT_TYPE 9"), std::string::npos);
}

TEST(CVariantDeathTest, TypeMismatchesAreProgrammingErrors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(CVariant().getLong(), assertion, "Assertion failed! \\(.*CVariant\\.cpp:[0-9]+\\)");
    EXPECT_EXIT(CVariant("x").getFloat(), assertion, "CVariant\\.cpp");
    EXPECT_EXIT(CVariant(std::int32_t{1}).getString(), assertion, "CVariant\\.cpp");
    EXPECT_EXIT(CVariant(1.0f, CVariant::eString), assertion, "CVariant\\.cpp");
    EXPECT_EXIT(CVariant(std::unique_ptr<BTI::CByteArray>()), assertion, "CVariant\\.cpp");
    const CVariant yes(true);
    EXPECT_EXIT(yes.add(&yes), assertion, "CVariant\\.cpp");
    EXPECT_EXIT(CVariant::fromHandle(static_cast<std::uint16_t>(CVariant::kPoolSize)), assertion, "");

    // Reading into a pointer that holds a variant would change a shared value.
    CVariantHolder original;
    original.variant = new CVariant(std::int32_t{1});
    const std::string data = paritest::write(paritest::Form::binary, original);
    CVariantHolder target;
    target.variant = new CVariant(std::int32_t{2});
    EXPECT_EXIT(paritest::read(paritest::Form::binary, data, target), assertion, "CVariant\\.cpp");
}

} // namespace
