// The recalculation client on a working thread with a message bus of the test's own: the design's
// request goes out as bus message 3, the service's answers to the open request reach the design on
// the client's thread (answers to other requests are filtered by the bus), a stopped request is
// told to the service once and its late answers find nobody, and a subscribed client leaves the
// bus and is deleted on the bus's confirmation.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CUepRecalculateStitchData.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataAbort.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataProgress.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataResult.h"
#include "messaging/MSBI/tests/TestMsgBus.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// The attribute of a record: the functions 0 to 6 that a walk gives.
std::string attributeOf(const MSBI::CEbyStitchData& data, std::int32_t index)
{
    for (std::uint8_t function = 0; function <= 6; ++function) {
        if (data.hasAttribute(index, function)) {
            return std::to_string(function);
        }
    }
    return "?";
}

// Keeps the requests (id and records, "dx,dy,f" each) and the abandoned ids that go on the bus.
class ServiceSideBus : public msbtest::TestMsgBus {
public:
    struct Request {
        std::int32_t id;
        std::vector<std::string> records;
    };
    std::vector<Request> requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<std::int32_t> aborts()
    {
        std::lock_guard lock(m_mutex);
        return m_aborts;
    }

protected:
    void observe(const MSBI::IMsg& message) override
    {
        std::lock_guard lock(m_mutex);
        if (message.getId() == MSBI::CMsgEbyRecalculateStitchData::kId) {
            for (const auto& item : static_cast<const MSBI::CMsgEbyRecalculateStitchData&>(message).getRequests()) {
                Request request{item->getRequestNumber(), {}};
                const MMU::CRcPtr<MSBI::CEbyStitchData> data = item->getStitchData();
                for (std::int32_t i = 0; i < data->getCount(); ++i) {
                    request.records.push_back(std::to_string(data->getXStep(i)) + "," +
                                              std::to_string(data->getYStep(i)) + "," + attributeOf(*data, i));
                }
                m_requests.push_back(request);
            }
        } else if (message.getId() == MSBI::CMsgEbyRecalculateStitchDataAbort::kId) {
            m_aborts.push_back(static_cast<const MSBI::CMsgEbyRecalculateStitchDataAbort&>(message).getRequestNumber());
        }
    }

private:
    std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::vector<std::int32_t> m_aborts;
};

// Heard on the client's thread, read by the test after it drained that thread.
struct BusHeardProgress : UEPI::IUepProgressCB {
    void onProgress(int percent) override { percents.push_back(percent); }
    void onFinished(bool success) override { finished.push_back(success); }
    std::vector<int> percents;
    std::vector<bool> finished;
};

MMU::CRcPtr<MSBI::CEbyStitchData> answerRecords(const std::vector<std::vector<int>>& steps)
{
    MMU::CRcPtr<MSBI::CEbyStitchData> data(new MSBI::CEbyStitchData(static_cast<std::int32_t>(steps.size())));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        data->setXStep(index, static_cast<std::int8_t>(steps[i][0]));
        data->setYStep(index, static_cast<std::int8_t>(steps[i][1]));
        data->setAttribute(index, static_cast<std::uint8_t>(steps[i][2]));
    }
    return data;
}

class RecalculationOnTheBus : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        bus.answersSubscriptions = true;
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        thread = makeThread();
        // The system manager takes the registration on the framework's main thread: let it, before
        // the tear-down ends the thread manager.
        ASSERT_TRUE(drain(mainThread()));
        ASSERT_TRUE(runOn(thread, [this] {
            combined = std::make_unique<UEPExp::CCombinedDesign>();
            // Four coordinates: three moves and the end record.
            design = ueptest::makeDesign({{{0, 0, 1}, {10, 0}, {10, 10}, {0, 10}}});
            combined->insertDesign(design, 0);
            combined->setRecalculationThread(thread);
            UEPI::CTransformation doubling;
            doubling.scale(2.0, 2.0);
            combined->transform(doubling);
        }));
        ASSERT_TRUE(design->isRecalculationNeeded());
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] { combined.reset(); }));
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        Framework::TearDown();
    }

    std::int32_t start()
    {
        EXPECT_TRUE(runOn(thread, [this] { EXPECT_NE(design->startRecalculation(&heard), nullptr); }));
        return design->getRecalculation()->getRequestId();
    }

    ServiceSideBus bus;
    FwThread* thread = nullptr;
    std::unique_ptr<UEPExp::CCombinedDesign> combined;
    UEPExp::CDesign* design = nullptr;
    BusHeardProgress heard;
};

TEST_F(RecalculationOnTheBus, AnswersToTheOpenRequestReachTheDesignOnItsThread)
{
    const std::int32_t request = start();
    ASSERT_NE(request, 0);
    ASSERT_EQ(bus.requests().size(), 1u);
    EXPECT_EQ(bus.requests()[0].id, request);
    // Scaling keeps the source stitches: the request carries them, not the scaled ones.
    EXPECT_EQ(bus.requests()[0].records, (std::vector<std::string>{"10,0,0", "0,10,0", "-10,0,0", "0,0,3"}));
    EXPECT_EQ(bus.subscribers(), 1u);

    // Answers of another request do not pass the bus's filter; those of the open one do.
    bus.sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(10, request + 1));
    bus.sendMsg(new MSBI::CMsgEbyRecalculateStitchDataResult(request + 1, answerRecords({{1, 1, 0}, {0, 0, 3}})));
    bus.sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(40, request));
    bus.sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(90, request));
    bus.sendMsg(
        new MSBI::CMsgEbyRecalculateStitchDataResult(request, answerRecords({{20, 0, 0}, {0, 20, 0}, {0, 0, 3}})));
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(heard.percents, (std::vector<int>{40, 90}));
    EXPECT_EQ(heard.finished, std::vector<bool>{true});
    EXPECT_FALSE(design->isRecalculationNeeded()) << "the result was applied";
    EXPECT_EQ(design->getExtent(false).right - design->getExtent(false).left, 20);
    EXPECT_EQ(design->getRecalculation()->getRequestId(), 0);

    // A second start subscribes no second time and gets the next id.
    ASSERT_TRUE(runOn(thread, [this] {
        combined->transform([] {
            UEPI::CTransformation t;
            t.scale(2.0, 2.0);
            return t;
        }());
    }));
    EXPECT_EQ(start(), request + 1);
    EXPECT_EQ(bus.subscribers(), 1u);
}

TEST_F(RecalculationOnTheBus, AStoppedRequestIsToldOnceAndItsLateAnswersFindNobody)
{
    const std::int32_t request = start();
    ASSERT_TRUE(runOn(thread, [this] {
        design->getRecalculation()->stopWork();
        design->getRecalculation()->stopWork(); // nothing open: nothing sent, nobody told
    }));
    EXPECT_EQ(bus.aborts(), std::vector<std::int32_t>{request});
    EXPECT_EQ(heard.finished, std::vector<bool>{false});

    bus.sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(50, request));
    bus.sendMsg(new MSBI::CMsgEbyRecalculateStitchDataResult(request, answerRecords({{20, 0, 0}, {0, 0, 3}})));
    ASSERT_TRUE(drain(thread));
    EXPECT_TRUE(heard.percents.empty());
    EXPECT_EQ(heard.finished, std::vector<bool>{false});
    EXPECT_TRUE(design->isRecalculationNeeded()) << "the stitches stay as they were";

    // A new start while one is open abandons the open one first.
    const std::int32_t second = start();
    const std::int32_t third = start();
    EXPECT_EQ(third, second + 1);
    EXPECT_EQ(bus.aborts(), (std::vector<std::int32_t>{request, second}));
}

TEST_F(RecalculationOnTheBus, ADroppedClientLeavesTheBusAndGoesOnItsConfirmation)
{
    const std::int32_t request = start();
    // Clearing the design drops its client: the open request is abandoned, the client leaves the
    // bus, and the bus's confirmation deletes it (AddressSanitizer reports it otherwise).
    ASSERT_TRUE(runOn(thread, [this] { design->clear(); }));
    EXPECT_EQ(bus.aborts(), std::vector<std::int32_t>{request});
    EXPECT_EQ(bus.unsubscriptions.load(), 1);
    EXPECT_EQ(bus.subscribers(), 0u);
    EXPECT_EQ(design->getRecalculation(), nullptr);
}

} // namespace
