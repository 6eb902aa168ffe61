// Loading and preparing a namespace file, which comes from the machine root: the factory's
// vocabulary, names of sub-expressions, references, and every way a file can be wrong (unknown or
// unbuilt type, missing input, missing or mistyped attribute, unknown reference, cycle, a point
// name or an output item's id taken twice, malformed XML). A wrong file is refused with an Error
// trace naming the node; the process goes on.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/CExpressionFactory.h"
#include "emulator/PFE/PFETrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using pfetest::attr;
using pfetest::constant;
using pfetest::digitalInput;
using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::reference;
using pfetest::stringAttr;

class NamespaceLoading : public pfetest::Network {};

// A binary output item of the id that shows the target.
std::string outputItem(const std::string& key, const std::string& itemId, const std::string& target)
{
    return node(key, "BinaryOutputItem",
                stringAttr("ItemId", itemId) + stringAttr("Description", "") + floatAttr("Factor", 1.0) +
                    floatAttr("RangeMin", 0.0) + floatAttr("RangeMax", 1.0) + stringAttr("Unit", ""),
                reference("Value", target));
}

TEST_F(NamespaceLoading, TheFactoryKnowsTheWholeVocabularyExactlyAndStandsInForTheRest)
{
    EXPECT_EQ(PFE::CExpressionFactory::getTypeNameCount(), 46u);
    // Nodes bind their receivers to the thread that makes them: the emulator's.
    ASSERT_TRUE(runOn(emulator, [] {
        PFE::CExpressionFactory& factory = PFE::CExpressionFactory::getInstance();
        for (const char* name :
             {"Addition", "Attribute", "Rotor", "MachinePositionInputPoint", "RoundOutputItem", "ZrlOutputPoint",
              "EmbroideryModuleJQVOutputPoint", "Clutch", "KxAtmelOutputPoint", "SpeedMeasuringInputPoint"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(PFE::CExpressionFactory::isBuilt(name));
            EXPECT_STREQ(factory.create(name)->getName(), name) << "each kind answers its type name";
        }
        // Not known at all (letter case counts): a stand-in of the type name.
        for (const char* name : {"addition", "NoSuchNode", ""}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(PFE::CExpressionFactory::isBuilt(name));
            EXPECT_STREQ(factory.create(name)->getName(), name);
        }
    }));
}

TEST_F(NamespaceLoading, SubExpressionsAreNamedByDottedPathsAndReferencesFindTopLevelNodesOnly)
{
    ASSERT_TRUE(load(node("Sum", "Addition", "",
                          node("SummandA", "Multiplication", "", constant("FactorA", 2.0) + constant("FactorB", 3.0)) +
                              reference("SummandB", "Ten")) +
                     constant("Ten", 10.0)));
    EXPECT_EQ(at("Sum").getValue(), 16.0);
    EXPECT_EQ(at("Sum.SummandA.FactorB").getFullName(), "Sum.SummandA.FactorB");
    EXPECT_EQ(at("Sum.SummandA").getRegistryPath(), "PFE\\Expressions\\Sum.SummandA");
    EXPECT_EQ(expressions->findExpression("Ten"), &at("Ten"));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(expressions->findExpression("Sum.SummandA"), nullptr) << "only top-level names";
    EXPECT_NE(capture.text().find("unknown expression 'Sum.SummandA' requested!"), std::string::npos);
}

TEST_F(NamespaceLoading, AWrongFileIsRefusedWithAnErrorNamingTheNode)
{
    struct Case {
        const char* what;
        std::string entries;
        const char* trace;
    };
    const Case cases[] = {
        {"unknown type", node("N", "Sum"), "expression 'N' (Sum): unknown type name 'Sum'"},
        {"type in other case", node("Outer", "Negation", "", node("Input", "addition")),
         "expression 'Outer.Input' (addition): unknown type name 'addition'"},
        {"missing input", node("N", "Addition", "", constant("SummandA", 1.0)),
         "expression 'N' (Addition): unknown expression 'SummandB' requested!"},
        {"missing attribute", node("C", "ConstantExpression"),
         "expression 'C' (ConstantExpression): unknown attribute 'Value' requested!"},
        {"attribute of another type", node("C", "ConstantExpression", attr("Value", "String", "1.5")),
         "expression 'C' (ConstantExpression): attribute 'Value' is of type 'String', not Float"},
        {"unknown reference", reference("R", "Nowhere"), "expression 'R': unknown expression 'Nowhere' requested!"},
        {"reference to itself", reference("R", "R"), "expression 'R' is an input of itself"},
        {"cycle through two nodes",
         node("A", "Addition", "", reference("SummandA", "B") + constant("SummandB", 1.0)) +
             node("B", "Negation", "", reference("Input", "A")),
         "is an input of itself"},
        {"point name taken twice",
         inputItem("In", 0.0) + digitalInput("P1", "diSame", "In") + digitalInput("P2", "diSame", "In"),
         "expression 'P2' (DigitalInputPoint): an IO point named 'diSame' is registered already"},
        // The registry would see a NUL-cut name as 'diSame', taken by P1, after its duplicate
        // check had let the whole name through.
        {"point name with a NUL byte",
         inputItem("In", 0.0) + digitalInput("P1", "diSame", "In") +
             digitalInput("P2", std::string("diSame\0x", 8), "In"),
         "expression 'P2' (DigitalInputPoint): PointId 'diSame\\x00x' in 'test' is refused: a point name is text "
         "without control characters"},
        {"point name with a tab", inputItem("In", 0.0) + digitalInput("P", "di\tTab", "In"),
         "expression 'P' (DigitalInputPoint): PointId 'di\\x09Tab' in 'test' is refused"},
        {"empty point name", inputItem("In", 0.0) + digitalInput("P", "", "In"),
         "expression 'P' (DigitalInputPoint): PointId '' in 'test' is refused"},
        {"alias name with a NUL byte",
         inputItem("In", 0.0) + digitalInput("P", "diSame", "In") +
             node("Q", "ClonedIOPoint", stringAttr("PointId", std::string("diSame\0", 7)) + stringAttr("CloneOf", "P")),
         "expression 'Q' (ClonedIOPoint): PointId 'diSame\\x00' in 'test' is refused"},
        // The control window keeps one control per item id; input items may share one.
        {"output item id taken twice",
         inputItem("In", 0.0, "speed") + inputItem("In2", 0.0, "speed") + outputItem("OutA", "speed", "In") +
             outputItem("OutB", "speed", "In"),
         "expression 'OutB' (BinaryOutputItem): item id 'speed' is given to output item 'OutA' already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_FALSE(load(c.entries));
        EXPECT_TRUE(expressions->hasFailed());
        EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
    }
}

TEST_F(NamespaceLoading, MalformedXmlOrAValueOfAnotherClassFailsToLoad)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const std::string attributeAsNode = node("N", "Negation", "",
                                             "<e><Key>Input</Key>\r\n<Value v=\"Attribute\">\r\n"
                                             "<Type>Float</Type>\r\n<Value>1</Value>\r\n</Value>\r\n</e>\r\n");
    for (const std::string& entries : {std::string("<e><Key>N</Key><Value v=\"Addition\">"), attributeAsNode}) {
        EXPECT_FALSE(read(entries));
    }
    EXPECT_NE(capture.text().find("expression namespace 'test' cannot be read"), std::string::npos);
}

// Diamonds D1 ... Dn in a chain over the input item D0: each Di adds two negations of D(i-1), so
// the paths down to D0 double with every diamond.
std::string diamondChain(int diamonds)
{
    std::string entries = inputItem("D0", 1.0);
    for (int i = 1; i <= diamonds; ++i) {
        const std::string previous = "D" + std::to_string(i - 1);
        entries += node("D" + std::to_string(i), "Addition", "",
                        node("SummandA", "Negation", "", reference("Input", previous)) +
                            node("SummandB", "Negation", "", reference("Input", previous)));
    }
    return entries;
}

TEST_F(NamespaceLoading, ANetworkInitialisedOnTooManyPathsIsRefusedBeforeItsInitialisation)
{
    // Each path is one initialise call: D0 has one, a reference one more than its target, a
    // negation one more than its reference and Di one more than its two negations.
    std::uint64_t paths = 1;
    std::uint64_t total = 1;
    for (int i = 1; i <= 18; ++i) {
        paths = 1 + 2 * (2 + paths);
        total += paths;
    }
    ASSERT_TRUE(load(diamondChain(18)));
    EXPECT_EQ(expressions->getInitialisationPaths(), total) << "counted exactly: 3145627, close below the bound";
    EXPECT_EQ(at("D18").getValue(), 2.0) << "odd diamonds give 0, even ones (not 0) + (not 0)";

    // One diamond more doubles the paths over the bound; 2^60 paths would initialise for ever. The
    // count saturates and the file is refused at once.
    for (int diamonds : {19, 60}) {
        SCOPED_TRACE(diamonds);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(load(diamondChain(diamonds)));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        EXPECT_TRUE(expressions->hasFailed());
        EXPECT_EQ(expressions->getInitialisationPaths(), PFE::CExpressionNamespace::kMaxInitialisationPaths + 1);
        EXPECT_NE(capture.text().find("expression namespace 'test' refused: its nodes are initialised on more "
                                      "than 4000000 paths"),
                  std::string::npos)
            << capture.text();
    }
}

TEST_F(NamespaceLoading, PointsAreRegisteredByTheWalkAndLeaveTheRegistryWithTheNamespace)
{
    ASSERT_TRUE(load(inputItem("In", 1.0) + node("Outer", "Negation", "", digitalInput("Input", "diNested", "In"))));
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    ASSERT_NE(IOPI::IDigitalInput::fromIOPoint(registry->getIOPoint("diNested")), nullptr)
        << "a point among the sub-expressions is found too";
    dropNamespace();
    EXPECT_FALSE(registry->isRegistered("diNested"));
}

} // namespace
