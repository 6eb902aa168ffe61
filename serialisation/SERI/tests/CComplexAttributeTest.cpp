// The complex attribute: embedded and dynamic members, replacing and clearing owned objects,
// and what it refuses.
#include "serialisation/SERI/CComplexAttribute.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using seritest::CBranch;
using seritest::CLeaf;
using seritest::liveObjects;
using seritest::testFactory;

// A raw owning member and a unique_ptr member behave alike.
template <class Member>
class CComplexAttributeDynamic : public ::testing::Test {
};

// Holds the leaf by plain pointer and deletes it at the end, so the live count also comes out
// right for what an attribute left behind. slot() returns a reference to the pointer itself,
// because the attribute needs its address to replace the object.
struct RawMember {
    CLeaf* pointer = nullptr;
    ~RawMember() { delete pointer; }
    CLeaf*& slot() { return pointer; }
    CLeaf* get() const { return pointer; }
    void set(CLeaf* leaf) { pointer = leaf; }
};
// Offers the same four operations over a unique_ptr, so that the typed tests can be written once.
// set() deletes the leaf held before, whereas the set() of the raw member merely overwrites the
// pointer; the tests call it on an empty member.
struct OwnedMember {
    std::unique_ptr<CLeaf> pointer;
    std::unique_ptr<CLeaf>& slot() { return pointer; }
    CLeaf* get() const { return pointer.get(); }
    void set(CLeaf* leaf) { pointer.reset(leaf); }
};
using MemberKinds = ::testing::Types<RawMember, OwnedMember>;
// Each typed test below runs once per member kind, with TypeParam standing for that kind.
TYPED_TEST_SUITE(CComplexAttributeDynamic, MemberKinds);

TYPED_TEST(CComplexAttributeDynamic, CreatingReplacesAndDeletesTheObjectHeld)
{
    TypeParam member;
    member.set(new CLeaf(1, "old"));
    // Counted after the old leaf was made. An equal count at the end therefore means one object
    // deleted and one created; a leaked old object would show as one more.
    const int before = liveObjects();
    SERI::CComplexAttribute attribute("Child", &member.slot(), &testFactory());
    EXPECT_TRUE(attribute.isDynamic());
    EXPECT_FALSE(attribute.isNull());
    EXPECT_STREQ(attribute.getTypeName(), "CLeaf");

    SERI::IComplexType* created = attribute.createObject("CBranch");
    ASSERT_NE(created, nullptr);
    // The returned pointer is the object now held by the member, not a copy, and the member
    // remains its owner.
    EXPECT_EQ(created, member.get());
    EXPECT_STREQ(attribute.getTypeName(), "CBranch");
    EXPECT_EQ(liveObjects(), before) << "the old object was deleted, one new one made";
}

TYPED_TEST(CComplexAttributeDynamic, UnknownOrUnfittingClassLeavesTheMemberNullWithATrace)
{
    TypeParam member;
    member.set(new CLeaf(1, "old"));
    const int before = liveObjects();
    SERI::CComplexAttribute attribute("Child", &member.slot(), &testFactory());
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);

    // The old object goes even though no new one can be made, so the count drops by one. A failed
    // creation does not bring the previous object back.
    EXPECT_EQ(attribute.createObject("CUnknown"), nullptr);
    EXPECT_TRUE(attribute.isNull());
    EXPECT_EQ(liveObjects(), before - 1);

    // "COther" exists but is no CLeaf: it must not land in a CLeaf member.
    EXPECT_EQ(attribute.createObject("COther"), nullptr);
    EXPECT_TRUE(attribute.isNull());
    EXPECT_EQ(liveObjects(), before - 1) << "the refused object was deleted";
    // There is a single line, for the class that was created but does not fit. The unknown name
    // gave null without a line of its own.
    EXPECT_EQ(trace.lines(),
              std::vector<std::string>{
                  "SERI/Error/Default> SERI::CComplexAttribute: class COther does not fit attribute Child"});
}

TYPED_TEST(CComplexAttributeDynamic, SetNullDeletesTheOwnedObject)
{
    TypeParam member;
    member.set(new CLeaf(1, "old"));
    const int before = liveObjects();
    SERI::CComplexAttribute attribute("Child", &member.slot(), &testFactory());
    EXPECT_TRUE(attribute.setNull());
    EXPECT_TRUE(attribute.isNull());
    EXPECT_EQ(member.get(), nullptr);
    EXPECT_EQ(liveObjects(), before - 1);
    // A null attribute reports an empty type name and not a null pointer, so it can be compared as
    // a string.
    EXPECT_STREQ(attribute.getTypeName(), "");
}

// A leaf that counts its references, held by counted pointers.
class CCountedLeaf : public CLeaf, public MMU::CRefCounted {
public:
    const char* getName() const override { return "CCountedLeaf"; }
};

// Makes the counted class itself and passes other names to the shared factory. A plain "CLeaf" can
// thus be created here and then be refused by the counted member.
class CCountedLeafFactory : public SERI::IComplexTypeFactory {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        if (std::strcmp(typeName, "CCountedLeaf") == 0) {
            return std::make_unique<CCountedLeaf>();
        }
        return testFactory().create(typeName);
    }
};

TEST(CComplexAttribute, CountedMemberHoldsOneReferenceAndOtherHoldersKeepTheOldObject)
{
    CCountedLeafFactory factory;
    MMU::CRcPtr<CCountedLeaf> member(new CCountedLeaf);
    // The old object now has two references, one in each pointer, and it is part of the count
    // taken below.
    MMU::CRcPtr<CCountedLeaf> outside = member;
    const int before = liveObjects();
    SERI::CComplexAttribute attribute("Child", &member, &factory);
    EXPECT_TRUE(attribute.isDynamic());

    SERI::IComplexType* created = attribute.createObject("CCountedLeaf");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created, member.get());
    // The factory hands over a unique_ptr, so the object has to pass into counted ownership with
    // exactly one reference. One too many would leak it, one too few would delete it under the
    // member.
    EXPECT_EQ(member->getRefCount(), 1) << "the member's reference is the only one";
    EXPECT_EQ(outside->getRefCount(), 1) << "the old object lives on with its other holder";
    EXPECT_EQ(liveObjects(), before + 1);

    // A class that does not fit leaves the member empty and the refused object deleted.
    EXPECT_EQ(attribute.createObject("CLeaf"), nullptr);
    EXPECT_TRUE(attribute.isNull());
    EXPECT_EQ(liveObjects(), before);

    // The new object raises the count by one and setNull drops its last reference, so the count is
    // back where it was.
    member = new CCountedLeaf;
    EXPECT_TRUE(attribute.setNull());
    EXPECT_TRUE(member.isNull());
    EXPECT_EQ(liveObjects(), before);
}

TEST(CComplexAttribute, DynamicAttributeWithoutAFactoryCreatesNothing)
{
    CLeaf* member = nullptr;
    SERI::CComplexAttribute attribute("Child", &member, nullptr);
    EXPECT_EQ(attribute.createObject("CLeaf"), nullptr);
    EXPECT_TRUE(attribute.isNull());
}

TEST(CComplexAttribute, EmbeddedAttributeIsNeverNullAndCreatesNothing)
{
    // The shared factory counts the creations of every test before this one in the process.
    const int createdBefore = testFactory().created;
    // The two-argument constructor takes the address of the object itself and no factory. There is
    // no pointer to clear, which is why such an attribute cannot be null.
    CLeaf embedded;
    SERI::CComplexAttribute attribute("Embedded", &embedded);
    EXPECT_FALSE(attribute.isDynamic());
    EXPECT_FALSE(attribute.isNull());
    // The class name asked for makes no difference here: the embedded object is returned although
    // it is no COther.
    EXPECT_EQ(attribute.createObject("COther"), &embedded);
    EXPECT_EQ(testFactory().created, createdBefore);
}

TEST(CComplexAttribute, ReadingIntoADynamicMemberGoesThroughTheFactory)
{
    CLeaf* member = nullptr;
    SERI::CComplexAttribute attribute("Child", &member, &testFactory());
    // The opening token carries the member name and then the class name. The reader has to create
    // a CBranch before it can read the leaf values, since the member starts out null.
    seritest::TokenReader reader(
        seritest::join({{"complex Child CBranch"}, seritest::leafTokens(4, "four"), {"end Child"}}));
    reader.streamComplex(attribute);
    EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
    ASSERT_NE(member, nullptr);
    EXPECT_STREQ(member->getName(), "CBranch");
    EXPECT_EQ(member->value, 4);
    // The attribute does not own what it created; the object belongs to the raw member, so the
    // test deletes it.
    delete member;
}

TEST(CComplexAttributeDeathTest, ProgrammingErrorsStopTheProgram)
{
    const auto stops = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    CLeaf embedded;
    SERI::CComplexAttribute attribute("Embedded", &embedded);
    // The cast gives the null pointer the type of an embedded object. EXPECT_EXIT runs the
    // statement in a child process, so the test goes on after the stop and checks the exit code
    // and the file name in the error output.
    EXPECT_EXIT(SERI::CComplexAttribute("Embedded", static_cast<SERI::IComplexType*>(nullptr)), stops,
                "CComplexAttribute\\.cpp");
    EXPECT_EXIT(attribute.accept(nullptr), stops, "CComplexAttribute\\.cpp");
}

} // namespace
