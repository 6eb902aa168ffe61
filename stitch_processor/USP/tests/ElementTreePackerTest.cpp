// The stored form of a combination (the tree packer with its pattern references) in every stream
// form, with the references followed as the persistence follows them, and the refusal of stored
// trees that lost a part.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/ClassCreators.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/supply/CPatternReference.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::CElementTreePacker;
using USP::ElementPtr;
namespace ParamId = USP::ParamId;

constexpr std::int32_t kUserLayer = PARI::CParameter::eUserLayer;
constexpr std::int32_t kTempLayer = PARI::CParameter::eTemporaryLayer;

// The packer, wired as the manager wires it, for a test's lifetime.
class PackerScope {
public:
    PackerScope() : packer(CElementTreePacker::getInstance()) { packer->setElementFactory(elements.factory); }
    ~PackerScope() { CElementTreePacker::destroyInstance(); }
    PackerScope(const PackerScope&) = delete;
    PackerScope& operator=(const PackerScope&) = delete;

    usptest::ElementFactoryScope elements;
    CElementTreePacker* packer;
};

// A stream form whose streamers follow references, as every store of the machine does.
struct PackerStreamForm {
    const char* name;
    std::function<std::string(SERI::IComplexType&)> write;
    std::function<std::int32_t(const std::string&, SERI::IComplexType&)> read;
};

template <class Writer, class Typed>
std::string writeFollowing(SERI::IComplexType& object, const std::string& open, const std::string& close)
{
    std::string text;
    {
        SERI::IStreamer::ReferenceList references;
        Typed typed(text);
        typed.writeBytes(reinterpret_cast<const std::uint8_t*>(open.data()), static_cast<std::int32_t>(open.size()));
        {
            Writer writer(&typed, &references);
            writer.streamComplexType(object);
            writer.finishReferences();
            EXPECT_EQ(writer.getStatus(), SERI::kStreamGood);
            writer.flush();
        }
        typed.writeBytes(reinterpret_cast<const std::uint8_t*>(close.data()), static_cast<std::int32_t>(close.size()));
        typed.flush();
    }
    return text;
}

template <class Reader, class Typed>
std::int32_t readFollowing(const std::string& data, SERI::IComplexType& object)
{
    SERI::IStreamer::ReferenceList references;
    Typed typed(data.data(), static_cast<std::int32_t>(data.size()));
    Reader reader(&typed, &references);
    reader.streamComplexType(object);
    // The owner's own pass, as the persistence runs it: the packer's references are done.
    reader.finishReferences();
    return reader.getStatus();
}

const std::vector<PackerStreamForm>& packerStreamForms()
{
    static const std::vector<PackerStreamForm> forms = {
        {"XMLENV",
         [](SERI::IComplexType& object) {
             return writeFollowing<SERI::CObj2XMLENVStreamer, SERI::CStringBufferWriter>(object, "<root>\r\n",
                                                                                         "</root>\r\n");
         },
         readFollowing<SERI::CXMLENV2ObjStreamer, SERI::CStringBufferReader>},
        {"text",
         [](SERI::IComplexType& object) {
             return writeFollowing<SERI::CObj2StringStreamer, SERI::CStringBufferWriter>(object, "", "");
         },
         readFollowing<SERI::CString2ObjStreamer, SERI::CStringBufferReader>},
        {"binary",
         [](SERI::IComplexType& object) {
             return writeFollowing<SERI::CObj2ByteStream, SERI::CBinaryBufferWriter>(object, "", "");
         },
         readFollowing<SERI::CByteStream2Obj, SERI::CBinaryBufferReader>},
    };
    return forms;
}

// Three patterns (object ids 11, 12, 13) of one or two segments; TEMP values on the combination,
// a pattern and a segment, a USER value on another segment, and a stitch point with a property
// of its own (stitch points carry no settings item).
ElementPtr makePackedTree()
{
    const usptest::SegmentLists zigzag{{0.0f, 2.0f, -2.0f}, {0.0f, 0.5f, 0.5f}, {}, "zig"};
    const usptest::SegmentLists run{{0.0f, 0.0f}, {0.0f, 2.5f}, {}, "run"};
    ElementPtr tree =
        usptest::makeTree({usptest::PatternLists{{zigzag, run}, "Zigzag"}, usptest::PatternLists{{run}, "Straight"},
                           usptest::PatternLists{{zigzag}, "Satin"}},
                          "Three");
    for (std::int32_t index = 0; index < 3; ++index) {
        tree->getChild(index)->setObjectId(static_cast<std::uint16_t>(11 + index));
        usptest::setProperty(*tree->getChild(index), ParamId::SEW_PATTERN_SCALE_X, 1.0f);
    }
    usptest::setProperty(*tree, ParamId::SEW_COMBINATION_REPEAT_COUNT, std::int32_t{2})->setTempValue(std::int32_t{5});
    usptest::setProperty(*tree, ParamId::SEW_COMBINATION_SCALE_X, 1.0f)->setTempValue(1.5f);
    tree->getChild(1)->getProperty(ParamId::SEW_PATTERN_SCALE_X)->setTempValue(0.75f);
    usptest::setProperty(*usptest::elementAt(tree, 0, 1), ParamId::SEW_SEGMENT_SCALE_X, 1.0f)->setTempValue(0.5f);
    usptest::setProperty(*usptest::elementAt(tree, 2, 0), ParamId::SEW_SEGMENT_SCALE_Y, 1.0f)->setUserValue(0.25f);
    usptest::setProperty(*usptest::elementAt(tree, 0, 0, 1), ParamId::SEW_THREAD_TENSION, 0.5f);
    return tree;
}

float valueOf(const AElement& element, std::uint16_t id, std::int32_t layer)
{
    const PARI::ParameterPtr parameter = element.getProperty(id);
    if (parameter.isNull() || !parameter->hasLayerValue(layer)) {
        return -1.0f;
    }
    return parameter->getValue(layer, false)->getFloat();
}

TEST(ElementTreePacker, StoredCombinationReadsBackWithItsPatternsAndTemporarySettings)
{
    PackerScope scope;
    const ElementPtr original = makePackedTree();
    for (const PackerStreamForm& form : packerStreamForms()) {
        SCOPED_TRACE(form.name);
        scope.packer->setCombination(original);
        const std::string stream = form.write(*scope.packer);
        scope.packer->reset();
        ASSERT_EQ(form.read(stream, *scope.packer), SERI::kStreamGood) << stream;

        const ElementPtr read = scope.packer->getCombination();
        ASSERT_FALSE(read.isNull());
        EXPECT_NE(read.get(), original.get());
        EXPECT_STREQ(read->getTitle(), "Three");
        ASSERT_EQ(read->getChildCount(), 3);
        ASSERT_EQ(scope.packer->getPatternReferenceCount(), 3);
        for (std::int32_t index = 0; index < 3; ++index) {
            EXPECT_STREQ(read->getChild(index)->getTitle(), original->getChild(index)->getTitle());
            EXPECT_EQ(read->getChild(index)->getObjectId(), 11 + index);
            EXPECT_EQ(read->getChild(index)->getParent(), read.get());
            EXPECT_EQ(scope.packer->getPattern(index).get(), read->getChild(index).get());
        }
        EXPECT_EQ(read->getDescendantCount(), original->getDescendantCount());
        // TEMP values come back on every element that is no stitch point; the repeat count's
        // TEMP value is 0 after a read, whatever was stored.
        EXPECT_FLOAT_EQ(valueOf(*read, ParamId::SEW_COMBINATION_SCALE_X, kTempLayer), 1.5f);
        EXPECT_FLOAT_EQ(valueOf(*read->getChild(1), ParamId::SEW_PATTERN_SCALE_X, kTempLayer), 0.75f);
        EXPECT_FLOAT_EQ(valueOf(*usptest::elementAt(read, 0, 1), ParamId::SEW_SEGMENT_SCALE_X, kTempLayer), 0.5f);
        EXPECT_EQ(read->getProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT)->getValue(kTempLayer, false)->getLong(), 0);
        EXPECT_EQ(read->getProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT)->getValue(0, false)->getLong(), 2);
        // The stitch point's own property is part of the pattern, stored with it.
        EXPECT_TRUE(usptest::elementAt(read, 0, 0, 1)->hasProperty(ParamId::SEW_THREAD_TENSION));
        EXPECT_FLOAT_EQ(usptest::elementAt(read, 0, 0, 2)->getX(), -2.0f);
        // Stored again and read again, the tree read gives the same stream.
        const std::string again = form.write(*scope.packer);
        ASSERT_EQ(form.read(again, *scope.packer), SERI::kStreamGood);
        EXPECT_EQ(form.write(*scope.packer), again);
    }
}

TEST(ElementTreePacker, CombinationWithoutPatternsIsStoredWithAnEmptyReferenceList)
{
    PackerScope scope;
    const ElementPtr empty = usptest::makeTree({}, "Nothing");
    for (const PackerStreamForm& form : packerStreamForms()) {
        SCOPED_TRACE(form.name);
        scope.packer->setCombination(empty);
        const std::string stream = form.write(*scope.packer);
        EXPECT_EQ(stream.find("<Pattern "), std::string::npos);
        ASSERT_EQ(form.read(stream, *scope.packer), SERI::kStreamGood) << stream;
        ASSERT_FALSE(scope.packer->getCombination().isNull());
        EXPECT_EQ(scope.packer->getCombination()->getChildCount(), 0);
        EXPECT_EQ(scope.packer->getPatternReferenceCount(), 0);
    }
}

TEST(ElementTreePacker, SetCombinationMakesOneReferenceWithTheObjectIdOfEachPattern)
{
    PackerScope scope;
    const ElementPtr tree = makePackedTree();
    scope.packer->setCombination(tree);
    ASSERT_EQ(scope.packer->getPatternReferenceCount(), 3);
    for (std::int32_t index = 0; index < 3; ++index) {
        const USP::CPatternReference* reference = scope.packer->getPatternReference(index);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->getTargetId(), 11 + index);
        EXPECT_EQ(reference->getTarget(), tree->getChild(index).get());
        EXPECT_EQ(reference->getAlias(), "Pattern");
    }
    // A copy is a tree of its own; the packer's pattern stays the combination's child.
    const ElementPtr copy = scope.packer->getPatternCopy(1);
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), tree->getChild(1).get());
    EXPECT_STREQ(copy->getTitle(), "Straight");
    EXPECT_TRUE(scope.packer->getPatternCopy(3).isNull());

    scope.packer->reset();
    EXPECT_TRUE(scope.packer->getCombination().isNull());
    EXPECT_TRUE(scope.packer->getPattern(0).isNull());
    EXPECT_TRUE(scope.packer->getPatternCopy(0).isNull());
    EXPECT_EQ(scope.packer->getPatternReferenceCount(), 0);
    EXPECT_EQ(tree->getChildCount(), 3) << "the caller's tree is left as it was";
}

TEST(ElementTreePacker, TheGlobalFactoryAlwaysGivesTheOnePacker)
{
    PackerScope scope;
    std::unique_ptr<SERI::IComplexType> first = SERI::CGlobalFactory::instance().create("ElementTreePacker");
    std::unique_ptr<SERI::IComplexType> second = SERI::CGlobalFactory::instance().create("ElementTreePacker");
    EXPECT_EQ(first.get(), scope.packer);
    EXPECT_EQ(second.get(), scope.packer);
    static_cast<void>(first.release());
    static_cast<void>(second.release());
    // Elements by name are new each time.
    auto* factory = scope.elements.factory;
    EXPECT_NE(factory->createCombination().get(), factory->createCombination().get());
}

// The storage takes a factory combination of the user's folders in through a packer of its own:
// the maker registered for both classes gives none before the package is set up, then a new packer
// apart from the one instance, which reads a stored combination without touching the instance's.
TEST(ElementTreePacker, TheUserFoldersMakerGivesAPackerApartFromTheOne)
{
    for (const char* className : {"Personal", "MYCOMBINATION"}) {
        SCOPED_TRACE(className);
        const SERI::ComplexTypeCreator make = PLAI::findClassCreator(className);
        ASSERT_NE(make, nullptr);
        EXPECT_EQ(make(), nullptr) << "no packer before the package is set up";
        PackerScope scope;
        const ElementPtr held = makePackedTree();
        scope.packer->setCombination(held);
        std::unique_ptr<SERI::IComplexType> own = make();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own.get(), static_cast<SERI::IComplexType*>(scope.packer));
        const PackerStreamForm& binary = packerStreamForms().back();
        const std::string stream = binary.write(*scope.packer);
        ASSERT_EQ(binary.read(stream, *own), SERI::kStreamGood);
        const ElementPtr read = static_cast<CElementTreePacker&>(*own).getCombination();
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read->getChildCount(), 3);
        EXPECT_EQ(static_cast<CElementTreePacker&>(*own).getPatternReferenceCount(), 3);
        EXPECT_NE(read.get(), held.get());
        EXPECT_EQ(scope.packer->getCombination().get(), held.get()) << "the one packer keeps its combination";
        EXPECT_EQ(scope.packer->getPatternReferenceCount(), 3);
    }
}

TEST(ElementTreePacker, TransferTempToUserCopiesOnlyTemporaryValues)
{
    PackerScope scope;
    const ElementPtr tree = makePackedTree();
    scope.packer->setCombination(tree);
    scope.packer->transferTempToUser();
    EXPECT_FLOAT_EQ(valueOf(*tree, ParamId::SEW_COMBINATION_SCALE_X, kUserLayer), 1.5f);
    EXPECT_FLOAT_EQ(valueOf(*usptest::elementAt(tree, 0, 1), ParamId::SEW_SEGMENT_SCALE_X, kUserLayer), 0.5f);
    // Without a TEMP value: the USER value stays, and none is made.
    EXPECT_FLOAT_EQ(valueOf(*usptest::elementAt(tree, 2, 0), ParamId::SEW_SEGMENT_SCALE_Y, kUserLayer), 0.25f);
    EXPECT_FLOAT_EQ(valueOf(*tree->getChild(0), ParamId::SEW_PATTERN_SCALE_X, kUserLayer), -1.0f);

    scope.packer->clearLayer(kTempLayer);
    EXPECT_FLOAT_EQ(valueOf(*tree, ParamId::SEW_COMBINATION_SCALE_X, kTempLayer), -1.0f);
    EXPECT_FLOAT_EQ(valueOf(*tree, ParamId::SEW_COMBINATION_SCALE_X, kUserLayer), 1.5f);
}

// Stored data that lost a part, or holds an element the factory does not know: the read fails
// with an Error trace and never stops the program.
TEST(ElementTreePacker, StoredTreeWithAnUnknownOrMissingPartFailsTheRead)
{
    PackerScope scope;
    scope.packer->setCombination(makePackedTree());
    const std::string stored = packerStreamForms().front().write(*scope.packer);
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {"an unknown stitch point", "<Element v=\"Action\">", "<Element v=\"Stitch\">"},
        {"an unknown segment", "<Element v=\"Segment\">", "<Element v=\"Loop\">"},
        {"an unknown reference", "<Element v=\"PatternReference\">", "<Element v=\"Reference\">"},
        {"a missing pattern", "<Pattern ", "<Motif "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = stored;
        const std::size_t at = damaged.rfind(c.from);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, c.from.size(), c.to);
        if (c.from == "<Pattern ") {
            const std::size_t end = damaged.find("</Pattern>", at);
            ASSERT_NE(end, std::string::npos);
            damaged.replace(end, 10, "</Motif>");
        }
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_NE(packerStreamForms().front().read(damaged, *scope.packer), SERI::kStreamGood);
        EXPECT_NE(trace.text().find("Error"), std::string::npos) << trace.text();
    }
}

TEST(ElementTreePacker, CutStoredCombinationFailsInEveryForm)
{
    PackerScope scope;
    scope.packer->setCombination(makePackedTree());
    for (const PackerStreamForm& form : packerStreamForms()) {
        const std::string stream = form.write(*scope.packer);
        for (std::size_t cut : {stream.size() / 5, stream.size() / 2, stream.size() * 4 / 5}) {
            SCOPED_TRACE(std::string(form.name) + " cut at " + std::to_string(cut));
            kvdtest::TraceCapture trace(kvdtest::TraceController::console);
            EXPECT_NE(form.read(stream.substr(0, cut), *scope.packer), SERI::kStreamGood);
            EXPECT_NE(trace.text().find("Error"), std::string::npos);
        }
    }
}

// Stored settings may cover fewer elements than the tree has (a layer packed from a smaller tree,
// or cut short): the elements left over must come out as a read leaves every element, with the
// TEMP value 0 for the combination repeat count, or a store and load would not give back what was
// stored.
TEST(ElementTreePacker, StoreAndLoadIsStableAfterSettingsThatCoverFewerElements)
{
    PackerScope scope;
    scope.packer->setCombination(usptest::makeTree({}, "Lone"));
    std::string oneItem;
    scope.packer->packLayer(kTempLayer, oneItem);
    for (const PackerStreamForm& form : packerStreamForms()) {
        SCOPED_TRACE(form.name);
        const ElementPtr tree = makePackedTree();
        AElement& segment = *usptest::elementAt(tree, 1, 0);
        usptest::setProperty(segment, ParamId::SEW_COMBINATION_REPEAT_COUNT, std::int32_t{0});
        scope.packer->setCombination(tree);
        EXPECT_TRUE(scope.packer->unpackLayer(kTempLayer, oneItem));
        const PARI::ParameterPtr repeatCount = segment.getProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT);
        EXPECT_TRUE(repeatCount->hasLayerValue(kTempLayer) && repeatCount->getValue(kTempLayer, false)->getLong() == 0);

        const std::string first = form.write(*scope.packer);
        ASSERT_EQ(form.read(first, *scope.packer), SERI::kStreamGood);
        EXPECT_EQ(form.write(*scope.packer), first);
    }
}

TEST(ElementTreePacker, EmptyPackerRefusesToStore)
{
    PackerScope scope;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    std::string data;
    SERI::CBinaryBufferWriter typed(data);
    SERI::CObj2ByteStream writer(&typed, nullptr);
    writer.streamComplexType(*scope.packer);
    EXPECT_NE(writer.getStatus(), SERI::kStreamGood);
    EXPECT_NE(trace.text().find("no combination to store"), std::string::npos) << trace.text();
}

// ---- the pattern reference ------------------------------------------------------------------

TEST(PatternReference, TargetAndObjectIdFollowThePatternGiven)
{
    usptest::ElementFactoryScope scope;
    std::unique_ptr<SERI::IComplexType> made = scope.factory->create("PatternReference");
    auto* reference = dynamic_cast<USP::CPatternReference*>(made.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_STREQ(reference->getName(), "PatternReference");
    EXPECT_EQ(reference->getTarget(), nullptr);
    EXPECT_NE(usptest::writeXmlenv(*reference).find("<ObjectId>0 </ObjectId>"), std::string::npos)
        << usptest::writeXmlenv(*reference);

    const ElementPtr pattern = scope.factory->createPattern();
    pattern->setObjectId(7);
    reference->setTarget(pattern.get());
    EXPECT_EQ(reference->getTarget(), pattern.get());
    EXPECT_NE(usptest::writeXmlenv(*reference).find("<ObjectId>7 </ObjectId>"), std::string::npos);

    // A new target for a reader: an empty pattern; the reference keeps its own.
    const ElementPtr created(dynamic_cast<AElement*>(reference->createTarget()));
    ASSERT_FALSE(created.isNull());
    EXPECT_STREQ(created->getName(), "Pattern");
    EXPECT_STREQ(created->getTitle(), "(pattern)");
    EXPECT_EQ(created->getChildCount(), 0);
    EXPECT_EQ(reference->getTarget(), pattern.get());

    // The reference holds its target: the pattern outlives the caller's pointer.
    AElement* held = pattern.get();
    const std::uint16_t before = held->getRefCount();
    reference->setTarget(nullptr);
    EXPECT_EQ(held->getRefCount(), before - 1);
}

TEST(PatternReferenceDeathTest, TargetThatIsNoPatternStops)
{
    usptest::ElementFactoryScope scope;
    USP::CPatternReference reference;
    reference.setFactory(scope.factory);
    const ElementPtr segment = scope.factory->createSegment();
    EXPECT_DEATH(reference.setTarget(segment.get()), "");
}

} // namespace
