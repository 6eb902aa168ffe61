// Messages made by class name: the pooled and the not-pooled factory, unknown names from
// outside input, and a message read from text.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/CMsgXXXYYY_.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCS/CConsoleTraceController.h"

#include <gtest/gtest.h>

using MSGI::IMsgFactory;

namespace {

// Gives each test the registered message classes and a trace controller to write errors to. The
// factories are shared by the whole process, so a name registered in one test stays known in the
// later ones.
class MsgFactory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Repeated for every test, which changes nothing: a second registration of a name replaces
        // the creator with the same one. Each test can thus run alone or in any order.
        MSGI::CMsgXXXYYY_::registerClass();
        MSGI::CMsgXXXYYY::registerClass();
        MSGI::CMsgValue::registerClass();
        TCSI::setTraceController(&m_controller);
    }
    // The controller is a member of the fixture, so it must be unset before the fixture is
    // destroyed, or the trace system would keep a dangling pointer.
    void TearDown() override { TCSI::setTraceController(nullptr); }

private:
    TCS::CConsoleTraceController m_controller;
};

// The message out of the factory's pointer, held by a reference as a sender would hold it.
MMU::CRcPtr<MSGI::IMessage> counted(std::unique_ptr<SERI::IComplexType> object)
{
    // The unique_ptr has to let go here, because from now on the last reference frees the message;
    // two owners would delete it twice.
    return MMU::CRcPtr<MSGI::IMessage>(dynamic_cast<MSGI::IMessage*>(object.release()));
}

TEST_F(MsgFactory, UnknownClassNameIsAnErrorTraceAndNoObject)
{
    struct Case {
        SERI::IComplexTypeFactory* factory;
        const char* name;
        // Kept apart from the name because a null name is reported as empty text, and appending a
        // null pointer to a std::string is undefined.
        const char* shown;
    };
    const Case cases[] = {{IMsgFactory::getInstance(), "CMsgNOTThere", "CMsgNOTThere"},
                          {IMsgFactory::IMsgFactoryNotPooled::getInstance(), "CMsgNOTThere", "CMsgNOTThere"},
                          {IMsgFactory::getInstance(), "", ""},
                          {IMsgFactory::getInstance(), nullptr, ""},
                          {IMsgFactory::getInstance(), "cmsgvalue", "cmsgvalue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new capture for each case, so that the text can be compared as a whole and a second
        // record would fail the test.
        kvdtest::TraceCapture capture;
        std::unique_ptr<SERI::IComplexType> object = c.factory->create(c.name);
        EXPECT_EQ(capture.text(),
                  std::string("MSGI/Error/Default> MSGI::IMsgFactory: no class creator registered for class: ") +
                      c.shown + "\n");
        EXPECT_EQ(object, nullptr);
    }
}

TEST_F(MsgFactory, GetCreatorOfAnUnknownNameIsNullWithoutTrace)
{
    kvdtest::TraceCapture capture;
    // Only create reports an unknown name; a plain lookup answers null and leaves the reaction to
    // the caller.
    EXPECT_EQ(IMsgFactory::getInstance()->getCreator("CMsgNOTThere"), nullptr);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(IMsgFactory::getInstance()->getCreator("CMsgValue"), &MSGI::CMsgValue::createMessage);
}

TEST_F(MsgFactory, NameRegisteredTwiceCreatesWithTheLastCreator)
{
    IMsgFactory* factory = IMsgFactory::getInstance();
    factory->registerCreator("CMsgTwice", &MSGI::CMsgXXXYYY::createMessage);
    // The registered name need not be the name of the class: the object made as "CMsgTwice" still
    // calls itself "CMsgXXXYYY_".
    factory->registerCreator("CMsgTwice", &MSGI::CMsgXXXYYY_::createMessage);
    EXPECT_EQ(factory->getCreator("CMsgTwice"), &MSGI::CMsgXXXYYY_::createMessage);
    std::unique_ptr<SERI::IComplexType> object = factory->create("CMsgTwice");
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->getName(), "CMsgXXXYYY_");
}

TEST_F(MsgFactory, PooledMessagesComeFromTheClassPoolTheOthersFromTheGlobalAllocator)
{
    MMU::CUntypedMemPool& pool = MSGI::CMsgXXXYYY::getPool();
    // The byte count covers the whole process, so every check is relative to this start value. The
    // inner scope ends both references before the count is compared with it again.
    std::uint32_t before = OSSI::getAllocatedBytes();
    {
        MMU::CRcPtr<MSGI::IMessage> pooled = counted(IMsgFactory::getInstance()->create("CMsgXXXYYY"));
        ASSERT_FALSE(pooled.isNull());
        EXPECT_TRUE(pooled->isPooled());
        EXPECT_EQ(pool.getUsedCount(), 1u);
        EXPECT_NE(pool.indexOf(pooled.get()), MMU::CUntypedMemPool::kNoIndex);
        // A pool block counts in the heap while it is handed out, as a block of operator new.
        EXPECT_EQ(OSSI::getAllocatedBytes(), before + pool.getBlockSize());

        MMU::CRcPtr<MSGI::IMessage> notPooled =
            counted(IMsgFactory::IMsgFactoryNotPooled::getInstance()->create("CMsgXXXYYY"));
        ASSERT_FALSE(notPooled.isNull());
        EXPECT_FALSE(notPooled->isPooled());
        EXPECT_EQ(pool.getUsedCount(), 1u);
        EXPECT_EQ(pool.indexOf(notPooled.get()), MMU::CUntypedMemPool::kNoIndex);
        // The second message adds its plain size on top of the pool block, while the pool's used
        // count stays at 1.
        EXPECT_EQ(OSSI::getAllocatedBytes(), before + pool.getBlockSize() + sizeof(MSGI::CMsgXXXYYY));
    }
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(OSSI::getAllocatedBytes(), before) << "the not-pooled message went back to the global allocator";

    // Deleting through the factory's pointer frees either kind the right way as well.
    IMsgFactory::getInstance()->create("CMsgXXXYYY").reset();
    IMsgFactory::IMsgFactoryNotPooled::getInstance()->create("CMsgXXXYYY").reset();
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

TEST_F(MsgFactory, ValueCreatedByNameAndReadFromTextCarriesNameAndValue)
{
    std::uint32_t before = OSSI::getAllocatedBytes();
    {
        std::unique_ptr<SERI::IComplexType> object =
            IMsgFactory::IMsgFactoryNotPooled::getInstance()->create("CMsgValue");
        ASSERT_NE(object, nullptr);
        msgitest::TextReader reader({{"Name", "FootOffset"}, {"Value", "-1.25"}});
        reader.streamComplexType(*object);
        EXPECT_EQ(reader.getStatus(), SERI::kStreamGood);
        // The object is moved into the reference, which frees the message at the end of the scope;
        // the unique_ptr is empty afterwards.
        MMU::CRcPtr<MSGI::IMessage> message = counted(std::move(object));
        auto* value = dynamic_cast<MSGI::CMsgValue*>(message.get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getValueName(), "FootOffset");
        // An exact comparison works because -1.25 has an exact binary representation.
        EXPECT_EQ(value->getValue(), -1.25);
        EXPECT_EQ(MSGI::CMsgValue::getPool().getUsedCount(), 0u);
    }
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);

    // A body without the mandatory "Value" fails the reader, which the caller sees.
    std::unique_ptr<SERI::IComplexType> object = IMsgFactory::getInstance()->create("CMsgValue");
    msgitest::TextReader reader({{"Name", "FootOffset"}});
    reader.streamComplexType(*object);
    // The status is the only sign of the failure here: the object still exists, so a caller must
    // check the status before using its contents.
    EXPECT_EQ(reader.getStatus(), SERI::kStreamFormatError);
}

} // namespace
