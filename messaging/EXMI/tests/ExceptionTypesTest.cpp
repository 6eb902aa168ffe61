// The table of exception types, the exception objects' texts and reference counts, and the choice
// of the observer's operation by the exception's class.
#include "messaging/EXMI/CExceptionInfo.h"
#include "messaging/EXMI/CKVD_Info.h"
#include "messaging/EXMI/CKVD_MemoryPoolEmpty.h"
#include "messaging/EXMI/CKVD_MemoryPoolLow.h"
#include "messaging/EXMI/CKVD_ThreadBreak.h"
#include "messaging/EXMI/IExceptionHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(ExceptionTable, NamesByCodeWithUndefOutside)
{
    struct Case {
        std::int32_t code;
        const char* name;
    };
    // Codes 0 and 31 are the ends of the valid range; 32 and -1 lie just outside it on either
    // side.
    const Case cases[] = {{0, "KVD_Info"},       {5, "KVD_EbyError"}, {19, "KVD_ThreadBreak"},
                          {31, "KVD_LowMemory"}, {32, "UNDEF"},       {-1, "UNDEF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(EXMI::exceptionNameOf(c.code), c.name);
    }
}

TEST(ExceptionTable, IsSortedByNameWithEveryCodeOnceAndFoundByBisection)
{
    // An ASSERT, not an EXPECT: the loops below use 32 as their bound and mean nothing for a table
    // of another size.
    ASSERT_EQ(EXMI::exceptionTypeCount(), 32);
    std::set<std::int32_t> codes;
    for (std::int16_t i = 0; i < 32; ++i) {
        const char* name = EXMI::exceptionNameAt(i);
        SCOPED_TRACE(name);
        if (i > 0) {
            // Strictly less, so a duplicate name fails as well as a wrong order; the bisection
            // relies on this order.
            EXPECT_LT(std::strcmp(EXMI::exceptionNameAt(static_cast<std::int16_t>(i - 1)), name), 0);
        }
        EXPECT_EQ(EXMI::exceptionIndexOf(name), i);
        for (std::int32_t code = 0; code < 32; ++code) {
            // Collects the codes whose name is in the table. If one code had no entry, the set
            // would end with 31 members.
            if (std::strcmp(EXMI::exceptionNameOf(code), name) == 0) codes.insert(code);
        }
    }
    EXPECT_EQ(codes.size(), 32u) << "each code 0 to 31 names one entry";
    // The misses include a mere prefix of real names, a name that differs only in case, and texts
    // meant for both ends of the order.
    for (const char* missing : {"KVD", "", "ZZZ", "AAA", "kvd_info"}) {
        EXPECT_EQ(EXMI::exceptionIndexOf(missing), -1) << missing;
    }
    EXPECT_STREQ(EXMI::exceptionNameAt(32), "UNDEF");
    EXPECT_STREQ(EXMI::exceptionNameAt(-1), "UNDEF");
}

TEST(ExceptionObjects, PoolTextsNameThePoolOnlyWhenEmpty)
{
    EXMI::CKVD_MemoryPoolEmpty* empty = new EXMI::CKVD_MemoryPoolEmpty("P");
    EXMI::CKVD_MemoryPoolLow* low = new EXMI::CKVD_MemoryPoolLow("P", 3);
    // A new exception has count 0. This reference belongs to the test and is what the release at
    // the end gives back, deleting the object.
    empty->addRef();
    low->addRef();
    EXPECT_EQ(empty->getInfo(), "Memory Pool empty: P");
    EXPECT_EQ(empty->getSeverity(), 1) << "an empty pool serves from the heap: an error, not fatal";
    // The low text leaves out the pool name "P"; the number of free blocks travels in its own
    // field.
    EXPECT_EQ(low->getInfo(), "Memory Pool low");
    EXPECT_EQ(low->getFreeBlocks(), 3);
    empty->release();
    low->release();
}

// Records which operation an exception reached.
class Recorder : public EXMI::IExceptionHandler {
public:
    // Calls accept at once on the caller's thread, so the record is complete when handle returns.
    void handle(EXMI::IException* exception) override { exception->accept(this); }
    void onKVD_Info(EXMI::CKVD_Info* exception) override
    {
        calls.push_back("Info " + std::to_string(exception->getCode()));
    }
    void onException(EXMI::IException* exception) override
    {
        calls.push_back("any " + std::to_string(exception->getCode()));
    }
    std::vector<std::string> calls;
};

// An observer with only the mandatory handle, to run the inherited defaults to their end.
class Silent : public EXMI::IExceptionHandler {
public:
    void handle(EXMI::IException* exception) override { exception->accept(this); }
};

TEST(ExceptionObjects, TheClassChoosesTheOperationNotTheCode)
{
    Recorder recorder;
    // Code 5 is KVD_EbyError in the table, but the object is a CKVD_Info. It must still reach
    // onKVD_Info, which proves that the code plays no part.
    auto* info = new EXMI::CKVD_Info(5, 1, "x");
    auto* threadBreak = new EXMI::CKVD_ThreadBreak("t");
    info->addRef();
    threadBreak->addRef();
    recorder.handle(info);
    recorder.handle(threadBreak);
    // Recorder does not override onKVD_ThreadBreak, so the default forwards that exception to
    // onException, giving "any 19".
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Info 5", "any 19"}));

    Silent silent; // overrides nothing: everything ends in the empty onException
    // Both objects are still alive here because the test holds its references until after these
    // calls.
    silent.handle(info);
    silent.handle(threadBreak);
    info->release();
    threadBreak->release();
}

// Reports its own destruction through a flag owned by the test, since the object cannot be asked
// once it is gone. The flag must outlive the object.
class Counted : public EXMI::IException {
public:
    explicit Counted(bool& deleted) : IException(3, "c", 0), m_deleted(deleted) {}
    ~Counted() override { m_deleted = true; }
    void accept(EXMI::IExceptionHandler* handler) override { handler->onException(this); }

private:
    bool& m_deleted;
};

TEST(ExceptionObjects, TheLastReleaseDeletes)
{
    bool deleted = false;
    auto* exception = new Counted(deleted);
    // The count goes 1, 2, then 1 after the first release, where the object must survive, and 0
    // after the second, which deletes it.
    exception->addRef();
    exception->addRef();
    exception->release();
    EXPECT_FALSE(deleted);
    exception->release();
    EXPECT_TRUE(deleted);
}

TEST(ExceptionObjectsDeathTest, DestroyingAReferencedExceptionIsFatal)
{
    // The block runs in a child process that has to die: delete meets a count of 1, and the
    // destructor asserts 0.
    EXPECT_DEATH(
        {
            bool deleted = false;
            auto* exception = new Counted(deleted);
            exception->addRef();
            delete exception;
        },
        "");
}

} // namespace
