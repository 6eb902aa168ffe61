// The streamer interfaces: entry operations after a failure, the first failure's report,
// references followed after the main object, fixed-point values and the alias list.
#include "serialisation/SERI/IStreamer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/CSimpleOptionalAttribute.h"
#include "serialisation/SERI/CStreamingError.h"
#include "serialisation/SERI/IReference.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using seritest::CLeaf;
using seritest::join;
using seritest::leafTokens;
using seritest::TokenReader;
using seritest::Tokens;
using seritest::TokenWriter;

// A reference to an object of class T. A target it creates for reading is its own; a target set
// for writing is borrowed.
template <class T>
class CTestReference : public SERI::IReference {
public:
    explicit CTestReference(const char* alias = "Target") : SERI::IReference("CTestReference", alias) {}
    ~CTestReference() override
    {
        if (m_ownsTarget) {
            deleteTarget();
        }
    }
    SERI::IComplexType* createTarget() override
    {
        if (!createsTargets) {
            return nullptr;
        }
        m_ownsTarget = true;
        return new T;
    }
    void setTarget(SERI::IComplexType* target) override
    {
        ++setTargetCalls;
        SERI::IReference::setTarget(target);
    }

    bool createsTargets = true;
    int setTargetCalls = 0;

private:
    bool m_ownsTarget = false;
};

using CLeafReference = CTestReference<CLeaf>;

using seritest::CHolder;

Tokens referenceTokens(const char* name, std::uint16_t targetId)
{
    return {std::string("complex ") + name + " CTestReference",
            "simple Alias",
            "string Target",
            "end Alias",
            "simple ObjectId",
            "ushort " + std::to_string(targetId),
            "end ObjectId",
            std::string("end ") + name};
}

Tokens leafObject(std::uint16_t id, std::int32_t value, const std::string& label)
{
    return join({{"object CLeaf " + std::to_string(id) + " 0"}, leafTokens(value, label), {"end CLeaf"}});
}

TEST(IStreamer, EntryOperationsDoNothingOnceTheStatusIsNotGood)
{
    for (std::int32_t status : {SERI::kStreamReadWriteError, SERI::kStreamFormatError}) {
        SCOPED_TRACE(status);
        CLeaf leaf(1, "one");
        std::int32_t value = 5;
        std::vector<std::int32_t> values = {1, 2};
        SERI::CSimpleAttribute<std::int32_t> simple("Value", &value, true);
        SERI::CSimpleCollection<std::vector<std::int32_t>> collection("Values", &values);
        SERI::CComplexAttribute complex("Leaf", &leaf);

        TokenWriter writer;
        writer.setStatus(status);
        writer.streamObject(leaf);
        writer.streamComplexType(leaf);
        writer.streamComplex(complex);
        writer.streamCollection(collection);
        writer.streamSimple(simple);
        writer.getContext().addSimple(simple);
        EXPECT_TRUE(writer.tokens.empty());

        // The input holds everything the reader would take.
        TokenReader reader(join({{"simple Value", "long 9", "end Value", "collection Values 1", "long 9", "end Values"},
                                 leafObject(3, 9, "nine")}));
        reader.setStatus(status);
        reader.streamSimple(simple);
        reader.streamCollection(collection);
        reader.streamComplexType(leaf);
        reader.streamComplex(complex);
        reader.streamObject(leaf);
        EXPECT_EQ(reader.getCurrentPos(), 0);
        EXPECT_EQ(value, 5);
        EXPECT_EQ(values, (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(leaf.value, 1);
        EXPECT_EQ(reader.getStatus(), status);
    }
}

// The reports that reached the installed handlers.
struct HandlerReport {
    std::int32_t position;
    std::string context;
    bool operator==(const HandlerReport&) const = default;
};
std::vector<HandlerReport> g_badFormat;
std::vector<HandlerReport> g_readWrite;

TEST(IStreamer, OnlyTheFirstFailureSetsTheStatusAndIsReported)
{
    SERI::CStreamingError::setBadFormatHandler([](std::int32_t position, const char* context) {
        g_badFormat.push_back({position, context ? context : "-"});
    });
    SERI::CStreamingError::setReadWriteHandler([](std::int32_t position, const char* context) {
        g_readWrite.push_back({position, context ? context : "-"});
    });

    // The writer breaks at its third token, inside the leaf's first attribute.
    CLeaf leaf(1, "one");
    TokenWriter writer;
    writer.failAt = 2;
    writer.streamComplexType(leaf);
    EXPECT_EQ(writer.getStatus(), SERI::kStreamReadWriteError);
    EXPECT_EQ(writer.tokens.size(), 2u);
    writer.fail(SERI::kStreamFormatError, "later");
    EXPECT_EQ(writer.getStatus(), SERI::kStreamReadWriteError);
    EXPECT_EQ(g_readWrite, (std::vector<HandlerReport>{{2, "-"}}));
    EXPECT_TRUE(g_badFormat.empty());

    // A reader meets a wrong frame: a format error at the position it reached.
    TokenReader reader({"object CLeaf 1 0", "simple Label"});
    reader.streamComplexType(leaf);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
    EXPECT_EQ(g_badFormat, (std::vector<HandlerReport>{{1, "Value"}}));
    EXPECT_EQ(g_readWrite.size(), 1u);
}

TEST(IStreamer, WithoutAReferenceListReferencesAreNotFollowed)
{
    CHolder<CLeafReference> holder;
    CLeaf target(1, "one");
    holder.first.setTarget(&target);
    TokenWriter writer;
    EXPECT_EQ(writer.getReferences(), nullptr);
    writer.addReference(holder.first);
    writer.streamComplexType(holder);
    const std::size_t written = writer.tokens.size();
    writer.finishReferences();
    EXPECT_EQ(writer.tokens.size(), written);
    EXPECT_EQ(writer.getReferenceMark(), 0u);
}

TEST(IStreamer, ReferredObjectsFollowTheMainObjectInTheOrderOfTheirReferences)
{
    CLeaf shared(4, "four");
    shared.id = 11;
    CHolder<CLeafReference> holder;
    holder.value = 3;
    holder.first.setTarget(&shared);
    holder.second.setTarget(&shared);
    EXPECT_EQ(holder.first.getTargetId(), 11);

    SERI::IStreamer::ReferenceList written;
    TokenWriter writer(&written);
    writer.streamComplexType(holder);
    writer.finishReferences();
    ASSERT_EQ(writer.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(written, (SERI::IStreamer::ReferenceList{&holder.first, &holder.second}));
    Tokens expected = join({{"object CHolder 0 0", "simple Value", "long 3", "end Value"},
                            referenceTokens("First", 11),
                            referenceTokens("Second", 11),
                            {"end CHolder"},
                            leafObject(11, 4, "four"),
                            leafObject(11, 4, "four")});
    EXPECT_EQ(writer.tokens, expected) << "the target is written once for each reference";

    SERI::IStreamer::ReferenceList read;
    CHolder<CLeafReference> copy;
    TokenReader reader(writer.tokens, &read);
    reader.streamComplexType(copy);
    reader.finishReferences();
    ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    EXPECT_FALSE(reader.isGood()) << "input left over";
    EXPECT_EQ(read, (SERI::IStreamer::ReferenceList{&copy.first, &copy.second}));
    for (CLeafReference* reference : {&copy.first, &copy.second}) {
        ASSERT_NE(reference->getTarget(), nullptr);
        EXPECT_EQ(*static_cast<CLeaf*>(reference->getTarget()), shared);
        EXPECT_EQ(reference->getTargetId(), 11);
        EXPECT_EQ(*reference, holder.first);
    }
    EXPECT_NE(copy.first.getTarget(), copy.second.getTarget());
}

TEST(IStreamer, ReferenceWithoutATargetIsSkippedAndAReaderStillHandsItNull)
{
    CLeaf target(4, "four");
    target.id = 2;
    CHolder<CLeafReference> holder;
    holder.second.setTarget(&target);

    SERI::IStreamer::ReferenceList written;
    TokenWriter writer(&written);
    writer.streamComplexType(holder);
    writer.finishReferences();
    Tokens expected = join({{"object CHolder 0 0", "simple Value", "long 0", "end Value"},
                            referenceTokens("First", 0),
                            referenceTokens("Second", 2),
                            {"end CHolder"},
                            leafObject(2, 4, "four")});
    EXPECT_EQ(writer.tokens, expected);

    SERI::IStreamer::ReferenceList read;
    CHolder<CLeafReference> copy;
    copy.first.createsTargets = false;
    TokenReader reader(writer.tokens, &read);
    reader.streamComplexType(copy);
    reader.finishReferences();
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(copy.first.setTargetCalls, 1);
    EXPECT_EQ(copy.first.getTarget(), nullptr);
    ASSERT_NE(copy.second.getTarget(), nullptr);
    EXPECT_EQ(static_cast<CLeaf*>(copy.second.getTarget())->value, 4);
}

// A referred object that refers on: its references join the same walk.
class CNode : public CLeaf {
public:
    const char* getName() const override { return "CNode"; }
    void serialize(SERI::ISerContext& context) override
    {
        CLeaf::serialize(context);
        SERI::CComplexAttribute childAttribute("Child", &child);
        context.addComplex(childAttribute);
    }
    CLeafReference child;
};

TEST(IStreamer, ReferencesOfReferredObjectsAreFollowedInTheSameWalk)
{
    CLeaf leaf(7, "leaf");
    leaf.id = 3;
    CNode node;
    node.id = 2;
    node.child.setTarget(&leaf);
    CHolder<CTestReference<CNode>> holder;
    holder.first.setTarget(&node);

    SERI::IStreamer::ReferenceList written;
    TokenWriter writer(&written);
    writer.streamComplexType(holder);
    writer.finishReferences();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2], &node.child);
    EXPECT_EQ(writer.tokens.back(), "end CLeaf") << "the leaf comes after the node";

    SERI::IStreamer::ReferenceList read;
    CHolder<CTestReference<CNode>> copy;
    copy.second.createsTargets = false;
    TokenReader reader(writer.tokens, &read);
    reader.streamComplexType(copy);
    reader.finishReferences();
    ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    auto* readNode = static_cast<CNode*>(copy.first.getTarget());
    ASSERT_NE(readNode, nullptr);
    ASSERT_NE(readNode->child.getTarget(), nullptr);
    EXPECT_EQ(*static_cast<CLeaf*>(readNode->child.getTarget()), leaf);
}

TEST(IStreamer, DroppingReferencesForgetsThoseAddedAfterTheMark)
{
    CLeafReference a;
    CLeafReference b;
    SERI::IStreamer::ReferenceList list;
    TokenReader reader(Tokens{}, &list);
    reader.addReference(a);
    const std::size_t mark = reader.getReferenceMark();
    reader.addReference(b);
    reader.dropReferencesFrom(mark);
    EXPECT_EQ(list, (SERI::IStreamer::ReferenceList{&a}));
}

TEST(FixedPoint, WritesTheDoubleAndReadsTheTruncatedScaledValue)
{
    TokenWriter writer;
    writer.writeFixed(3072);
    writer.writeFixed(-1);
    EXPECT_EQ(writer.tokens, (Tokens{"double 1.5", "double -0.00048828125"}));

    struct Case {
        const char* input;
        std::int32_t fixed;
    };
    const Case cases[] = {
        {"double -1.9", -3891}, // -3891.2 truncated towards zero
        {"double 1.5", 3072},
        {"double 1e300", std::numeric_limits<std::int32_t>::max()},
        {"double -1e300", std::numeric_limits<std::int32_t>::min()},
        {"double nan", 0},
        {"long 5", 0}, // a failed read stores 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::int32_t fixed = 77;
        TokenReader reader({c.input});
        reader.readFixed(fixed);
        EXPECT_EQ(fixed, c.fixed);
    }
}

TEST(AliasList, ReaderKeepsAClonedAttributeBoundToTheSameMember)
{
    std::int32_t count = 5;
    std::string name = "n";
    TokenReader reader({"simple Count alias=Var1", "end Count", "simple Name alias=Var2", "string given", "end Name"});
    {
        SERI::CSimpleOptionalAttribute<std::int32_t> countAttribute("Count", &count, 1);
        SERI::CSimpleAttribute<std::string> nameAttribute("Name", &name, true);
        reader.getContext().addSimple(countAttribute);
        reader.getContext().addSimple(nameAttribute);
    }
    ASSERT_EQ(reader.getStatus(), SERI::kStreamGood);
    EXPECT_EQ(name, "given");
    const SERI::IStreamer::AliasList& aliases = reader.getAliases();
    ASSERT_EQ(aliases.size(), 2u);
    EXPECT_STREQ(aliases[0]->getName(), "Count");
    EXPECT_EQ(aliases[0]->getAlias(), "Var1");
    EXPECT_FALSE(aliases[0]->isMandatory());
    EXPECT_EQ(aliases[1]->getAlias(), "Var2");
    EXPECT_TRUE(aliases[1]->isMandatory());

    // The clones outlive the declaration and still reach the members, as variable binding needs.
    TokenReader values({"long 42", "string bound"});
    aliases[0]->readFrom(values);
    aliases[1]->readFrom(values);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(name, "bound");
}

// A collection attribute with any count.
class CCounted : public SERI::ICollectionAttribute {
public:
    explicit CCounted(std::int32_t count) : SERI::ICollectionAttribute("Counted", count) {}
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override { return streamer; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override { return streamer; }
};

TEST(AttributeDeathTest, ProgrammingErrorsStopTheProgram)
{
    const auto stops = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    std::int32_t value = 0;
    SERI::CSimpleAttribute<std::int32_t> simple("Value", &value, true);
    std::vector<std::int32_t> values;
    SERI::CSimpleCollection<std::vector<std::int32_t>> collection("Values", &values);
    SERI::CSContext context;

    EXPECT_EXIT(SERI::CSimpleAttribute<std::int32_t>("Value", nullptr, true), stops, "CSimpleAttribute\\.h");
    EXPECT_EXIT(SERI::CSimpleOptionalAttribute<std::int32_t>("Value", nullptr, 0), stops,
                "CSimpleOptionalAttribute\\.h");
    EXPECT_EXIT(simple.accept(nullptr), stops, "ISimpleAttribute\\.cpp");
    EXPECT_EXIT(collection.accept(nullptr), stops, "ICollectionAttribute\\.cpp");
    EXPECT_EXIT(CCounted(-1), stops, "ICollectionAttribute\\.cpp");
    EXPECT_EXIT(context.setStreamer(nullptr), stops, "CSContext\\.cpp");
    EXPECT_EXIT(context.addSimple(simple), stops, "CSContext\\.cpp");
}

} // namespace
