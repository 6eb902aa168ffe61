// A whole element tree (combination, patterns, segments, stitch points) stored and read back in
// each stored form.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "stitch_processor/USP/operands/CSumOperation.h"
#include "stitch_processor/USP/elements/IElementFactory.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using USP::AElement;
using USP::ElementPtr;
namespace ParamId = USP::ParamId;

// The stored tree: the combination's own stored form, then its patterns, as a tree's packer
// stores them. Reading hangs the patterns under the combination again.
class StoredTree : public SERI::IComplexType {
public:
    const char* getName() const override { return "StoredTree"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute root("Combination", &combination, AElement::getElementFactory());
        context.addComplex(root);
        SERI::CComplexAttribute children("Patterns", &patterns);
        context.addComplex(children);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    // Stores the tree's combination and patterns.
    void take(const ElementPtr& tree)
    {
        combination = tree;
        for (std::int32_t index = 0; index < tree->getChildCount(); ++index) {
            patterns.append(tree->getChild(index));
        }
    }
    // The tree read: the patterns under the combination, every parent link restored.
    ElementPtr assemble()
    {
        for (AElement* pattern : patterns) {
            combination->addChild(ElementPtr(pattern));
        }
        combination->initializeLinks();
        return combination;
    }

    ElementPtr combination;
    USP::CElementVector patterns;
};

// Two patterns of different types, segments with properties and reference operands (one a
// tree), stitch points with and without properties and fabric feed. The letter has no properties
// of its own while one of its stitch points has: a reader that looks for them below the pattern
// too must not hand the stitch point's to the pattern.
ElementPtr makeStoredTree()
{
    const usptest::SegmentLists zigzag{{0.0f, 2.0f, -2.0f, 2.0f}, {0.0f, 0.5f, 0.5f, 0.5f}, {0.0f, 0.25f}, "zig"};
    const usptest::SegmentLists straight{{0.0f, 0.0f}, {0.0f, 2.5f}, {}, "run"};
    const usptest::SegmentLists letter{{1.0f, -1.0f, 0.5f}, {0.0f, 1.0f, -1.5f}, {0.5f, 0.5f, -0.5f}, "A"};
    ElementPtr tree = usptest::makeTree(
        {usptest::PatternLists{{zigzag, straight}, "Zigzag"}, usptest::PatternLists{{letter}, "Letter"}}, "Border");
    usptest::setProperty(*tree, ParamId::SEW_COMBINATION_SCALE_X, 1.25f);
    usptest::setProperty(*tree, ParamId::SEW_COMBINATION_REPEAT_COUNT, std::int32_t{3});
    AElement& zigzagPattern = *usptest::elementAt(tree, 0);
    usptest::setProperty(zigzagPattern, ParamId::SEW_PATTERN_TYPE, std::int32_t{44});
    // A read pattern gains the offsets of its type; the original has them already.
    zigzagPattern.appendPatternOffsetProperties();
    AElement& zig = *usptest::elementAt(tree, 0, 0);
    usptest::setProperty(zig, ParamId::SEW_MAX_SPEED, std::int32_t{700});
    zig.setRefExtX(USP::OperandPtr(new USP::CSumOperation(usptest::fixed(1.5), usptest::fixed(2.0))));
    zig.setRefOffX(usptest::fixed(-0.5));
    usptest::elementAt(tree, 1, 0)->setRefExtY(usptest::fixed(12.0));
    usptest::setProperty(*usptest::elementAt(tree, 0, 0, 2), ParamId::SEW_ACTION_SKIP, true);
    usptest::setProperty(*usptest::elementAt(tree, 1, 0, 1), ParamId::SEW_THREAD_TENSION, 0.5f);
    return tree;
}

TEST(ElementTreeStream, EveryStoredFormReadsBackTheWholeTree)
{
    usptest::ElementFactoryScope scope;
    ElementPtr original = makeStoredTree();
    StoredTree written;
    written.take(original);
    const std::string reference = usptest::writeXmlenv(written);

    for (const usptest::StreamForm& form : usptest::streamForms()) {
        SCOPED_TRACE(form.name);
        const std::string stream = form.write(written);
        StoredTree read;
        ASSERT_EQ(form.read(stream, read), SERI::kStreamGood) << stream;
        ASSERT_FALSE(read.combination.isNull());
        // Stored again, the tree read gives the same stream, and the same document as the
        // original.
        EXPECT_EQ(form.write(read), stream);
        EXPECT_EQ(usptest::writeXmlenv(read), reference);

        ElementPtr tree = read.assemble();
        EXPECT_STREQ(tree->getTitle(), "Border");
        EXPECT_EQ(tree->getRepeatCount(), 3);
        ASSERT_EQ(tree->getChildCount(), 2);
        EXPECT_STREQ(tree->getChild(1)->getTitle(), "Letter");
        EXPECT_EQ(tree->getDescendantCount(), 2 + 3 + 9);
        EXPECT_TRUE(tree->getChild(0)->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X));

        AElement& zig = *usptest::elementAt(tree, 0, 0);
        EXPECT_STREQ(zig.getTitle(), "zig");
        EXPECT_EQ(zig.getParent(), tree->getChild(0).get());
        double value = 0.0;
        ASSERT_FALSE(zig.getRefExtX().isNull());
        EXPECT_TRUE(zig.getRefExtX()->getValue(&value));
        EXPECT_DOUBLE_EQ(value, 3.5);
        EXPECT_EQ(zig.getDesignActionCount(), 4);
        AElement& skipped = *usptest::elementAt(tree, 0, 0, 2);
        EXPECT_EQ(skipped.getRoot(), tree.get());
        EXPECT_FLOAT_EQ(skipped.getX(), -2.0f);
        EXPECT_TRUE(skipped.hasProperty(ParamId::SEW_ACTION_SKIP));
        const AElement& feed = *usptest::elementAt(tree, 1, 0, 2);
        EXPECT_FLOAT_EQ(feed.getFFX(), -0.5f);
        EXPECT_FLOAT_EQ(feed.getY(), -1.5f);

        // The tree read computes the original's extents.
        ASSERT_TRUE(tree->calculateExtents());
        ASSERT_TRUE(original->calculateExtents());
        EXPECT_FLOAT_EQ(tree->getMaxX(), original->getMaxX());
        EXPECT_FLOAT_EQ(tree->getMaxStepY(), original->getMaxStepY());
        EXPECT_EQ(tree->getMaxSpeed(), 700);
        EXPECT_TRUE(tree->hasSkippedActions());
    }
}

TEST(ElementTreeStream, CutStoredTreeFailsWithAnError)
{
    usptest::ElementFactoryScope scope;
    ElementPtr original = makeStoredTree();
    StoredTree written;
    written.take(original);
    for (const usptest::StreamForm& form : usptest::streamForms()) {
        const std::string stream = form.write(written);
        // Cut inside the tree: the text form has no end mark, so a cut in its last number would
        // only shorten that number.
        for (std::size_t cut : {stream.size() / 4, stream.size() / 2, stream.size() * 3 / 4}) {
            SCOPED_TRACE(std::string(form.name) + " cut at " + std::to_string(cut));
            kvdtest::TraceCapture trace(kvdtest::TraceController::console);
            StoredTree read;
            EXPECT_NE(form.read(stream.substr(0, cut), read), SERI::kStreamGood);
            EXPECT_NE(trace.text().find("Error"), std::string::npos) << trace.text();
        }
    }
}

} // namespace
