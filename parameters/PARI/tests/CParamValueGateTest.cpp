// The parameter value gate: what it admits and refuses for each kind of parameter, at its bounds,
// and a parameter read from a stream (a message from the PC, a stored set) that holds a refused
// value, which is not read at all.
#include "parameters/PARI/CParamValueGate.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "serialisation/SERI/CComplexAttribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace paramgatetest {

using PARI::CParameter;
using PARI::CParamValueGate;
using PARI::CVariant;
using PARI::ParameterPtr;
using PARI::VariantPtr;
using ERefusal = CParamValueGate::ERefusal;

constexpr std::uint16_t kLongVector = 379;   // KVD_NEEDLE_TYPE_SIZES
constexpr std::uint16_t kDoubleVector = 373; // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kTextList = 212;     // KVD_NEEDLE_TYPES
constexpr std::uint16_t kByteArray = 44;     // KVD_THUMBNAIL

// A float, so a variant built from it holds a float. The list case needs doubles and uses
// std::nan("") instead.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The bounds come from the gate, so the table moves with them. The admit test below doesn't: its
// expected line spells out 4096, so a new text bound has to be changed there too.
constexpr std::size_t kText = CParamValueGate::kMaxTextBytes;
// Counted in bytes, not elements. The cases divide by the element size, so a list of longs reaches
// the bound with half as many bytes per element as a list of doubles.
constexpr std::size_t kVector = CParamValueGate::kMaxVectorBytes;

// The size is the number of characters alone, with no terminator: text(kText) sits exactly on the
// bound and text(kText + 1) is the shortest refused text.
VariantPtr text(std::size_t bytes)
{
    return VariantPtr(new CVariant(std::string(bytes, 'x')));
}

// The array is handed over through a unique_ptr, so the variant owns it from then on.
VariantPtr bytesOf(std::size_t size)
{
    return VariantPtr(new CVariant(std::make_unique<BTI::CByteArray>(size)));
}

TEST(CParamValueGate, RefusesEachHostileKindForEachKindOfParameterAndAdmitsWhatFits)
{
    // One row of the table. A null value pointer is a legal input and stands for a parameter
    // without a value.
    struct Case {
        const char* what;
        // Signed and wider than the 16 bits of a parameter id, so that -1 and 65535 reach the gate
        // as two different numbers.
        std::int32_t id;
        VariantPtr value;
        ERefusal expected;
    };
    // Rows differ from an admitted one in a single respect, so the expected reason is unambiguous.
    // A null value passes for a known id but not for 65535, so the id counts even without a value.
    // NaN for a long is eNotFinite, not eOutOfRange. 2147483648.0F is exact as a float and the
    // first whole number above the long range. In the last row each text is just at its own bound,
    // and only their sum, (kVector / kText + 1) * kText bytes, goes past the list bound.
    const Case cases[] = {
        {"a long", paritest::kLong, VariantPtr(new CVariant(std::int32_t{-2147483647 - 1})), ERefusal::eNone},
        {"a float for a long", paritest::kLong, VariantPtr(new CVariant(12.7f)), ERefusal::eNone},
        {"a boolean for a float", paritest::kFloat, VariantPtr(new CVariant(true)), ERefusal::eNone},
        {"the empty variant", paritest::kFloat, VariantPtr(new CVariant()), ERefusal::eNone},
        {"no value", paritest::kString, VariantPtr(), ERefusal::eNone},
        {"a text at its bound", paritest::kString, text(kText), ERefusal::eNone},
        {"a list at its bound", kLongVector,
         VariantPtr(new CVariant(std::vector<std::int32_t>(kVector / sizeof(std::int32_t), 7))), ERefusal::eNone},
        {"a thumbnail at its bound", kByteArray, bytesOf(CParamValueGate::kMaxByteArrayBytes), ERefusal::eNone},

        {"id 0", 0, VariantPtr(new CVariant(std::int32_t{1})), ERefusal::eUnknownId},
        {"id 616", 616, VariantPtr(new CVariant(std::int32_t{1})), ERefusal::eUnknownId},
        {"id -1", -1, VariantPtr(new CVariant(std::int32_t{1})), ERefusal::eUnknownId},
        {"id 65535", 65535, VariantPtr(), ERefusal::eUnknownId},

        {"a text for a long", paritest::kLong, VariantPtr(new CVariant(std::string("12"))), ERefusal::eWrongType},
        {"a long for a text", paritest::kString, VariantPtr(new CVariant(std::int32_t{12})), ERefusal::eWrongType},
        {"a list for a text", paritest::kString, VariantPtr(new CVariant(std::vector<std::string>{"a"})),
         ERefusal::eWrongType},
        {"a list of doubles for longs", kLongVector, VariantPtr(new CVariant(std::vector<double>{1.0})),
         ERefusal::eWrongType},

        {"NaN for a float", paritest::kFloat, VariantPtr(new CVariant(kNaN)), ERefusal::eNotFinite},
        {"NaN for a long", paritest::kLong, VariantPtr(new CVariant(kNaN)), ERefusal::eNotFinite},
        {"NaN for a boolean", paritest::kBool, VariantPtr(new CVariant(kNaN)), ERefusal::eNotFinite},
        {"-inf for a float", paritest::kFloat, VariantPtr(new CVariant(-kInfinity)), ERefusal::eNotFinite},
        {"NaN in a list", kDoubleVector, VariantPtr(new CVariant(std::vector<double>{1.0, std::nan("")})),
         ERefusal::eNotFinite},

        {"2^31 for a long", paritest::kLong, VariantPtr(new CVariant(2147483648.0F)), ERefusal::eOutOfRange},
        {"-3e9 for a long", paritest::kLong, VariantPtr(new CVariant(-3.0e9F)), ERefusal::eOutOfRange},

        {"a text one past its bound", paritest::kString, text(kText + 1), ERefusal::eTooLong},
        {"a text of 1 MB", paritest::kString, text(1000000), ERefusal::eTooLong},
        {"a list one past its bound", kLongVector,
         VariantPtr(new CVariant(std::vector<std::int32_t>(kVector / sizeof(std::int32_t) + 1, 7))),
         ERefusal::eTooLong},
        {"a list of doubles past its bound", kDoubleVector,
         VariantPtr(new CVariant(std::vector<double>(kVector / sizeof(double) + 1, 1.0))), ERefusal::eTooLong},
        {"a text of a list past the text bound", kTextList,
         VariantPtr(new CVariant(std::vector<std::string>{"a", std::string(kText + 1, 'x')})), ERefusal::eTooLong},
        {"texts of a list past the list bound", kTextList,
         VariantPtr(new CVariant(std::vector<std::string>(kVector / kText + 1, std::string(kText, 'x')))),
         ERefusal::eTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The gate gets a plain pointer and the row keeps the variant alive. For the rows without
        // a value the pointer is null.
        EXPECT_EQ(CParamValueGate::check(c.id, c.value.get()), c.expected);
        // Comparing two booleans checks both directions: a refusal must have a text and eNone must
        // have none. The expected reason is passed in, not the result of check, so a wrong result
        // above doesn't upset this line too.
        EXPECT_EQ(CParamValueGate::describe(c.expected, c.value.get()).empty(), c.expected == ERefusal::eNone);
    }

    // A script's variable for a number.
    EXPECT_EQ(CParamValueGate::checkNumber(paritest::kLong, 2147483647.9), ERefusal::eNone);
    // The limit applies to the whole number left after truncation: 2147483647.9 becomes 2147483647
    // and fits, while 2147483648.0 is one too many. Only a double can show this, since a float
    // can't hold 2147483647.9.
    EXPECT_EQ(CParamValueGate::checkNumber(paritest::kLong, 2147483648.0), ERefusal::eOutOfRange);
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so the reason is the
    // range and not eNotFinite.
    EXPECT_EQ(CParamValueGate::checkNumber(paritest::kFloat, 1e39), ERefusal::eOutOfRange);
    EXPECT_EQ(CParamValueGate::checkNumber(paritest::kBool, std::nan("")), ERefusal::eNotFinite);
    EXPECT_EQ(CParamValueGate::checkNumber(paritest::kString, 1.0), ERefusal::eWrongType);
    EXPECT_EQ(CParamValueGate::checkNumber(616, 1.0), ERefusal::eUnknownId);
}

// Two refusals and one admission have to leave exactly two lines, so the comparison also proves
// that an admitted value is silent.
TEST(CParamValueGate, AdmitNamesTheParameterAndWhyInOneErrorLine)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The temporary pointer lives until the end of the full expression, so the variant is still
    // there while admit runs.
    EXPECT_FALSE(CParamValueGate::admit(paritest::kString, text(5000).get(), "Source"));
    // The id is refused although there is no value to look at. Its line can give only the number,
    // as there is no name for 616.
    EXPECT_FALSE(CParamValueGate::admit(616, nullptr, "Source"));
    EXPECT_TRUE(CParamValueGate::admit(paritest::kString, text(10).get(), "Source"));
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "PARI/Error/Default> Source: SEW_DESIGN_AUTHOR (169): a text of 5000 bytes, more than 4096, refused",
                  "PARI/Error/Default> Source: parameter id 616: no parameter has this id, refused"}));
}

// A top-level object holding one parameter through the streamer, as a message or a set does.
class Holder : public SERI::IComplexType {
public:
    const char* getName() const override { return "Holder"; }
    void serialize(SERI::ISerContext& context) override
    {
        // The streamer gets the address of the member, so the same function writes the parameter
        // out and, on reading, puts the new one in its place. Streamer and attribute are locals
        // and have to last only for the addComplex call.
        CParameter::CStreamer streamer(&parameter);
        SERI::CComplexAttribute attribute("P", &streamer);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    // Null until a read fills it, which is how the test below recognises a parameter that was not
    // read.
    ParameterPtr parameter;
};

// The parameters are built directly, so the refused value gets into the written data and the
// reading side is what has to stop it. One bad value drops the whole parameter, even when its
// other values fit.
TEST(CParamValueGate, AParameterReadFromAStreamWithARefusedValueIsNotReadInAnyForm)
{
    struct Case {
        const char* what;
        ParameterPtr parameter;
        // Only the XMLENV form writes the TEMP and USER layers.
        bool xmlenvOnly = false;
    };
    // The default fits, so the NaN in TEMP is the only reason to refuse this one.
    ParameterPtr nanTemp(new CParameter(paritest::kFloat, VariantPtr(new CVariant(1.0f))));
    nanTemp->setTempValue(VariantPtr(new CVariant(kNaN)));
    const Case cases[] = {
        {"a long text as the default", ParameterPtr(new CParameter(paritest::kString, text(kText + 1)))},
        {"NaN as TEMP", nanTemp, true},
        {"NaN as the minimum",
         ParameterPtr(new CParameter(paritest::kFloat, VariantPtr(new CVariant(1.0f)), VariantPtr(new CVariant(kNaN)),
                                     VariantPtr(new CVariant(2.0f))))},
    };
    for (const paritest::Form form : {paritest::Form::binary, paritest::Form::nameValue, paritest::Form::xmlenv}) {
        for (const Case& c : cases) {
            // In the other two forms the NaN would not be in the data, the parameter would read
            // back with its default 1.0, and the isNull check would fail.
            if (c.xmlenvOnly && form != paritest::Form::xmlenv) {
                continue;
            }
            SCOPED_TRACE(std::string(paritest::formName(form)) + ", " + c.what);
            Holder written;
            written.parameter = c.parameter;
            const std::string data = paritest::write(form, written);
            // Started after the write, so that the line looked for below can come only from the
            // read.
            kvdtest::TraceCapture capture(kvdtest::TraceController::console);
            Holder read;
            paritest::read(form, data, read);
            EXPECT_TRUE(read.parameter.isNull());
            EXPECT_NE(capture.text().find("PARI/Error/Default> Parameter read: "), std::string::npos) << capture.text();
        }
        // One at its bound reads back.
        Holder written;
        // Together with the kText + 1 case above this pins the bound exactly: the longest admitted
        // text survives the round trip in each form.
        written.parameter = ParameterPtr(new CParameter(paritest::kString, text(kText)));
        Holder read;
        paritest::read(form, paritest::write(form, written), read);
        // Fatal on failure, because the next line dereferences the pointer.
        ASSERT_FALSE(read.parameter.isNull()) << paritest::formName(form);
        EXPECT_EQ(read.parameter->getValue(CParameter::eDefaultLayer, false)->getString().size(), kText);
    }
}

} // namespace paramgatetest
