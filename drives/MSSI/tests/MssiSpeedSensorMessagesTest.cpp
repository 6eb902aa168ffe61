// The manual speed sensor's messages: their script forms, and the last request kept at delivery,
// before any receiver sees it.
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"
#include "drives/MSSI/CMsgMSSToggleStopPosition.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using MSSI::CMsgMSSSet;

TEST(MssiMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    // The classes are registered before the forms are tried, since the messages are made by name.
    CMsgMSSSet::registerClass();
    MSSI::CMsgMSSResult::registerClass();
    MSSI::CMsgMSSToggleStopPosition::registerClass();
    // The row with nullptr has no written form to expect, because its Value is missing. The toggle
    // message is written as its bare name, as its serialize adds no attributes.
    cmditest::expectMessageForms({
        {"CMsgMSSSet", "<State>-1</State><Value>40</Value>", "CMsgMSSSet State=-1 Value=40"},
        {"CMsgMSSSet", "<State>3</State>", nullptr},
        {"CMsgMSSResult", "<Id>17</Id><State>7</State>", "CMsgMSSResult Id=17 State=7"},
        {"CMsgMSSToggleStopPosition", "", "CMsgMSSToggleStopPosition"},
    });
}

// Notes each request with the last request the class reported while the handler ran.
class CRequestRecorder : public CMsgMSSSet::CMsgMSSSetReceiver {
public:
    void onMsgMSSSet(CMsgMSSSet* message) override
    {
        // The message holds the request as it was sent, while the static getters give the newest
        // one, so the two halves of a word may differ.
        seen.push_back(std::to_string(message->getState()) + "/" + std::to_string(message->getValue()) + " last " +
                       std::to_string(CMsgMSSSet::getLastState()) + "/" + std::to_string(CMsgMSSSet::getLastValue()));
    }
    std::vector<std::string> seen; // on the recorder's thread only
};

class MssiOnThreads : public cmditest::Framework {};

TEST_F(MssiOnThreads, TheLastRequestIsKeptBeforeItsReceiversHandleIt)
{
    EXPECT_EQ(CMsgMSSSet::getLastState(), 0);
    EXPECT_EQ(CMsgMSSSet::getLastValue(), 0u);
    FwThread* controllerThread = makeThread();
    FwThread* sensorThread = makeThread();
    std::unique_ptr<CRequestRecorder> controller;
    ASSERT_TRUE(runOn(controllerThread, [&] { controller = std::make_unique<CRequestRecorder>(); }));
    // The controller's thread is held until both requests are sent.
    std::promise<void> letGo;
    // A shared_future can be copied into the posted lambda, which a plain future cannot.
    std::shared_future<void> held = letGo.get_future().share();
    post(controllerThread, [held] { held.wait(); });

    std::uint32_t id = 0;
    ASSERT_TRUE(runOn(sensorThread, [&] {
        CMsgMSSSet::CMsgMSSSetSender sensor;
        id = sensor.send(1, 40);
        // The controller's thread is still held here, so the record can only have been written by
        // the sending itself.
        EXPECT_EQ(std::make_pair(CMsgMSSSet::getLastState(), CMsgMSSSet::getLastValue()), std::make_pair(1, 40u));
        sensor.send(3, 75);
    }));
    EXPECT_NE(id, 0u) << "the id the answers carry";
    EXPECT_EQ(std::make_pair(CMsgMSSSet::getLastState(), CMsgMSSSet::getLastValue()), std::make_pair(3, 75u));
    // Has to come before the flush, which would otherwise wait for a thread that is still held.
    letGo.set_value();
    ASSERT_TRUE(flush(controllerThread));
    // The first handler sees message 1/40 but the record 3/75, because both requests were sent
    // before it ran.
    EXPECT_EQ(controller->seen, (std::vector<std::string>{"1/40 last 3/75", "3/75 last 3/75"}))
        << "the record runs ahead of the receivers";
    ASSERT_TRUE(runOn(controllerThread, [&] { controller.reset(); }));
}

} // namespace
