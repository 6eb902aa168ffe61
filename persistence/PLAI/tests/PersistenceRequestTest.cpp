// Persistence requests as their callers see them: a CAccessSynch turns one answer into the result
// of a blocking call whichever thread answers and whether the answer comes before or after the
// wait; an update operator lives as long as counted references hold it; the persistence manager
// forwards every request to its storage handler and stops when it has none.
#include "persistence/PLAI/CAccessSynch.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLAI/IInstanceUpdateOperator.h"
#include "persistence/PLAI/IStorageHandler.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using PLAI::CAccessSynch;

// Answers each CAccessSynch on the test's own thread before waiting on it, then compares all three
// getters with the row, which fixes how an answer maps to success, status and data.
TEST(CAccessSynch, TheAnswerDecidesSuccessAndData)
{
    struct Case {
        const char* answer;
        bool data;
        std::uintptr_t value;
        bool success;
        std::uint32_t status;
    };
    // Zero data must count as failure with status 2, while a refusal keeps its own status 4 and is
    // still no success, as isSuccess accepts status 1 alone.
    const Case cases[] = {
        {"an object", true, 0x1234, true, 1}, {"no object", true, 0, false, 2},      {"success", false, 1, true, 1},
        {"failure", false, 2, false, 2},      {"class refused", false, 4, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CAccessSynch synch;
        EXPECT_EQ(synch.getStatus(), 0u);
        if (c.data) {
            synch.receiveData(c.value);
        } else {
            synch.receiveStatus(static_cast<std::uint32_t>(c.value));
        }
        // The answer came before the wait: the wait returns at once.
        synch.wait();
        EXPECT_EQ(synch.isSuccess(), c.success);
        EXPECT_EQ(synch.getStatus(), c.status);
        // A status answer leaves the data at its initial 0, so value is expected back just for the
        // data rows.
        EXPECT_EQ(synch.getData(), c.data ? c.value : 0u);
    }
}

TEST(CAccessSynch, AnAnswerFromAnotherThreadEndsTheWaitWithItsResult)
{
    // Starts at 1 because a value of 0 would be stored as a failure. The repeats give the answer a
    // chance to come before as well as after the wait.
    for (std::uintptr_t round = 1; round <= 200; ++round) {
        CAccessSynch synch;
        std::thread answering([&] { synch.receiveData(round); });
        synch.wait();
        EXPECT_TRUE(synch.isSuccess());
        EXPECT_EQ(synch.getData(), round);
        // Joined before synch goes out of scope, so that receiveData has returned from its signal
        // before the semaphore is deleted. A std::thread destroyed while still joinable would also
        // end the process.
        answering.join();
    }
}

// Reports its own deletion through a flag that belongs to the test and can be read once the object
// is gone; the flag must outlive the object.
class CountingUpdate : public PLAI::IInstanceUpdateOperator {
public:
    explicit CountingUpdate(bool& deleted) : m_deleted(deleted) {}
    ~CountingUpdate() override { m_deleted = true; }
    SERI::IComplexType* getInstanceToLoad() override { return nullptr; }
    SERI::IComplexType* getInstanceToStore() override { return nullptr; }
    bool updateInstance() override { return true; }

private:
    bool& m_deleted;
};

// Follows the count from 0 after new to 1 with first, 2 with second, 1 again when the inner block
// ends, and 0 at the end of the outer block, where release deletes the operator.
TEST(IInstanceUpdateOperator, LivesWhileCountedReferencesHoldIt)
{
    bool deleted = false;
    auto* update = new CountingUpdate(deleted);
    EXPECT_EQ(update->getRefCount(), 0u);
    {
        MMU::CRcPtr<PLAI::IInstanceUpdateOperator> first(update);
        {
            MMU::CRcPtr<PLAI::IInstanceUpdateOperator> second = first;
            EXPECT_EQ(update->getRefCount(), 2u);
        }
        EXPECT_FALSE(deleted);
        EXPECT_EQ(update->getRefCount(), 1u);
    }
    EXPECT_TRUE(deleted);
}

// Records each request and answers the asynchronous ones at once.
class RecordingHandler : public PLAI::IStorageHandler {
public:
    void deleteAllOfClass(const std::string& className, PLAI::IReceiveDataCB* callback) override
    {
        add("deleteAllOfClass " + className, callback);
    }
    void deleteObject(const std::string& className, std::uint16_t objectId, PLAI::IReceiveDataCB* callback) override
    {
        add("deleteObject " + className + " " + std::to_string(objectId), callback);
    }
    bool hasClass(const char* className) override
    {
        add(std::string("hasClass ") + className, nullptr);
        // Knows one class, so the test sees both results come back through the manager.
        return std::string(className) == "CLeaf";
    }
    bool loadObject(SERI::IComplexType& object, const char* className) override
    {
        add(std::string("loadObject ") + object.getName() + " as " + className, nullptr);
        // The overload without a class name returns false, so a call sent to the wrong overload
        // shows in the result.
        return true;
    }
    bool loadObject(SERI::IComplexType& object) override
    {
        add(std::string("loadObject ") + object.getName(), nullptr);
        return false;
    }
    void patchObjectIds(const std::string& className, const ObjectIdRecords&, PLAI::IReceiveDataCB* callback) override
    {
        add("patchObjectIds " + className, callback);
    }
    void registerCreator(const std::string& className, SERI::IComplexTypeFactory*) override
    {
        add("registerCreator " + className, nullptr);
    }
    void selectObject(const std::string& className, std::uint16_t objectId, SERI::IComplexType& target,
                      PLAI::IReceiveDataCB* callback) override
    {
        requests.push_back("selectObject " + className + " " + std::to_string(objectId));
        // Answers with the target's address instead of a status, so the request does not go
        // through add. The callback must not be null here.
        callback->receiveData(reinterpret_cast<std::uintptr_t>(&target));
    }
    void shutDown() override { add("shutDown", nullptr); }
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className) override
    {
        // A null name is recorded as "-", because appending a null char pointer to a std::string
        // is undefined.
        add(std::string("storeObject ") + object.getName() + " as " + (className != nullptr ? className : "-"),
            callback);
    }
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override
    {
        add(std::string("storeObject ") + object.getName(), callback);
    }
    void updateAllOfClass(const char* className, MMU::CRcPtr<PLAI::IInstanceUpdateOperator>,
                          PLAI::IReceiveDataCB* callback) override
    {
        add(std::string("updateAllOfClass ") + className, callback);
    }
    void xchangeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char*) override
    {
        add(std::string("xchangeObject ") + object.getName(), callback);
    }

    std::vector<std::string> requests;

private:
    // Records before it answers, so the request is already in the list when the callback runs.
    // Operations without a callback pass null and answer nobody.
    void add(std::string request, PLAI::IReceiveDataCB* callback)
    {
        requests.push_back(std::move(request));
        if (callback != nullptr) {
            callback->receiveStatus(PLAI::IReceiveDataCB::kStatusSuccess);
        }
    }
};

TEST(CPersistenceMGR, ForwardsEveryRequestToItsStorageHandler)
{
    // Declared before the manager and so destroyed after it, as the manager is handed a plain
    // pointer.
    RecordingHandler handler;
    PLA::CPersistenceMGR manager;
    EXPECT_EQ(manager.getStorageHandler(), nullptr);
    manager.setStorageHandler(&handler);
    EXPECT_EQ(manager.getStorageHandler(), &handler);

    seritest::CLeaf leaf(3);
    EXPECT_TRUE(manager.hasClass("CLeaf"));
    EXPECT_FALSE(manager.hasClass("CTwig"));
    EXPECT_TRUE(manager.loadObject(leaf, "CBranch"));
    EXPECT_FALSE(manager.loadObject(leaf));
    // Each request gets its own CAccessSynch, since nothing resets the status and data of an
    // earlier answer.
    CAccessSynch stored;
    manager.storeObject(leaf, &stored);
    stored.wait();
    EXPECT_TRUE(stored.isSuccess());
    CAccessSynch selected;
    manager.selectObject("CLeaf", 7, leaf, &selected);
    selected.wait();
    EXPECT_EQ(selected.getData(), reinterpret_cast<std::uintptr_t>(&leaf));
    CAccessSynch deleted;
    manager.deleteObject("CLeaf", 9, &deleted);
    deleted.wait();
    EXPECT_TRUE(deleted.isSuccess());
    // The whole list is compared, so an extra, missing or reordered request fails too.
    EXPECT_EQ(
        handler.requests,
        (std::vector<std::string>{"hasClass CLeaf", "hasClass CTwig", "loadObject CLeaf as CBranch", "loadObject CLeaf",
                                  "storeObject CLeaf", "selectObject CLeaf 7", "deleteObject CLeaf 9"}));
}

TEST(CPersistenceMGRDeathTest, ARequestWithoutAStorageHandlerIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The block runs in a child process, which must end with the assertion's exit code and print a
    // message naming CPersistenceMGR.cpp. This proves that the manager's own check stops the
    // request.
    EXPECT_EXIT(
        {
            PLA::CPersistenceMGR manager;
            manager.hasClass("CLeaf");
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed! \\(.*CPersistenceMGR\\.cpp:[0-9]+\\)");
}

} // namespace
