#pragma once
// Support for the tests of the condition checks: the condition-check manager made and configured on
// a thread of its own from a condition-set text, a machine thread that publishes parameters and
// sends the messages a component would, and a recorder of what the checks send (set results,
// set cancels, item states and violations, threadless-stitching requests).
#include "machine/CCV/CCCVMGR.h"
#include "machine/CCV/CCCVMsgHandler.h"
#include "machine/CCV/CConditionSetDescriptorList.h"
#include "machine/CCV/CConditionItemStateSensor.h"
#include "machine/CCV/CcvParameters.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVConditionSetUserCancelled.h"
#include "framework/SYM/CSystemMGR.h"
#include "machine/MAC/tests/MacTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/testsupport/AxisCommandSession.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ccvtest {

// "<root>" holding the condition sets, each a name and its condition strings.
inline std::string conditionSets(const std::vector<std::pair<std::string, std::vector<std::string>>>& sets)
{
    std::string text = "<root><CCV_ConditionSets ID=\"1\"><ConditionSets>";
    for (const auto& [name, conditions] : sets) {
        text += "<e><Key>\"" + name + "\"</Key><Value v=\"ConditionSet\"><Conditions>";
        for (const std::string& condition : conditions) text += "<e>\"" + condition + "\"</e>";
        text += "</Conditions></Value></e>";
    }
    return text + "</ConditionSets></CCV_ConditionSets></root>";
}

// Records the change requests of the ids it subscribes to, as "<id>=<value text>".
class ChangeRequests : public partest::ChangeRequests {
public:
    std::vector<std::string> take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            std::string text = std::to_string(parameter->getId()) + "=";
            if (value.get() != nullptr && value->isBool())
                text += value->getBool() ? "true" : "false";
            else if (value.get() != nullptr && value->isString())
                text += value->getString();
            return text;
        });
    }
};

// The condition sets as the stored object, from a text a test may replace; their class is there
// while the text is not empty. It knows no other class, as the program knows no set of a tool that
// has none: the tool loaders ask for nothing else.
class SetsPersistence : public mactest::TextPersistence {
public:
    SetsPersistence() : mactest::TextPersistence("") {}
    bool hasClass(const char* className) override
    {
        return !text.empty() && std::string(className) == CCV::CConditionSetDescriptorList::kClassName;
    }
    bool loadObject(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    bool loadObject(SERI::IComplexType& object) override
    {
        mactest::TextPersistence stored(text);
        return stored.loadObject(object);
    }

    std::string text;
};

// A component's side: publishes parameters and sends the messages it is given, on its thread.
struct Component {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameters;
};

class ConditionChecks : public cmditest::Framework {
protected:
    // The sets the manager reads; a test may set another text before calling start.
    std::string setsText = conditionSets({{"Tools", {"PunchToolsClearance"}},
                                          {"FeedDog", {"FeedDogRaised"}},
                                          {"Foot", {"PresserFootLowered", "CutToolsClearance"}}});

    void SetUp() override
    {
        cmditest::Framework::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
        ASSERT_TRUE(drain(mainThread()));
        checks = makeThread();
        machine = makeThread();
        recorder = makeThread();
        ASSERT_TRUE(runOn(machine, [this] { component = std::make_unique<Component>(); }));
        ASSERT_TRUE(runOn(recorder, [this] {
            sent = std::make_unique<axistest::SentMessages>();
            sent->listenTo(CCVI::CMsgCCVConditionSetResult::getClassChannel());
            sent->listenTo(CCVI::CMsgCCVConditionSetUserCancelled::getClassChannel());
            sent->listenTo(CCVI::CMsgCCVConditionItemStateChanged::getClassChannel());
            sent->listenTo(CCVI::CMsgCCVConditionItemViolated::getClassChannel());
            requests = std::make_unique<ChangeRequests>();
        }));
    }
    void TearDown() override
    {
        if (started) {
            EXPECT_TRUE(runOn(checks, [this] { manager.doTerminate(); }));
        }
        EXPECT_TRUE(runOn(recorder, [this] {
            sent.reset();
            requests.reset();
        }));
        EXPECT_TRUE(runOn(machine, [this] { component.reset(); }));
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        cmditest::Framework::TearDown();
    }

    // Makes the manager and reads the sets; the answer of the read-configuration step.
    bool start()
    {
        persistence.text = setsText;
        bool read = false;
        EXPECT_TRUE(runOn(checks, [&] {
            manager.doCreateSubSystem();
            read = manager.doReadConfiguration();
        }));
        started = true;
        settle();
        return read;
    }

    // Lets every queued message run to its end on the three threads.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(drain(machine));
            ASSERT_TRUE(drain(checks));
            ASSERT_TRUE(drain(recorder));
        }
    }

    // Runs the function on the machine thread, then settles.
    void fromMachine(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(machine, function));
        settle();
    }

    template <class Value>
    void publish(std::uint16_t id, const Value& value)
    {
        fromMachine([&] { component->parameters.send(CCV::ccvparam::withValue(id, value)); });
    }
    void publishNoValue(std::uint16_t id)
    {
        fromMachine([&] { component->parameters.send(CCV::ccvparam::withoutValue(id)); });
    }

    // Sends a message from a sender of the type made on the thread (the requester).
    template <class Sender, class... Fields>
    void sendFrom(FwThread* thread, Fields... fields)
    {
        ASSERT_TRUE(runOn(thread, [&] {
            Sender sender;
            sender.send(fields...);
        }));
        settle();
    }

    // Runs the function on the checks' thread and returns its answer.
    template <class Function>
    auto onChecks(Function function)
    {
        decltype(function()) answer{};
        EXPECT_TRUE(runOn(checks, [&] { answer = function(); }));
        return answer;
    }

    // The set results sent so far for the set, as "ok" and "violated".
    std::vector<std::string> resultsOf(const std::string& name) const
    {
        std::vector<std::string> words;
        for (const auto& result : sent->of<CCVI::CMsgCCVConditionSetResult>()) {
            if (result->getConditionName() == name) words.push_back(result->isOk() ? "ok" : "violated");
        }
        return words;
    }
    // The delivered states of the item, "fulfilled"/"violated" with "?" when it asks for
    // confirmation.
    std::vector<std::string> statesOf(CCVI::EConditionItem item) const
    {
        std::vector<std::string> words;
        for (const auto& state : sent->of<CCVI::CMsgCCVConditionItemStateChanged>()) {
            if (state->getItem() == item)
                words.push_back(std::string(state->getFulFilled() ? "fulfilled" : "violated") +
                                (state->getNeedsUserConfirmation() ? "?" : ""));
        }
        return words;
    }
    // The last delivered state of the item, none when nothing was delivered for it.
    std::optional<std::string> lastStateOf(CCVI::EConditionItem item) const
    {
        std::vector<std::string> words = statesOf(item);
        if (words.empty()) return std::nullopt;
        return words.back();
    }
    std::size_t violationsOf(CCVI::EConditionItem item) const
    {
        std::size_t count = 0;
        for (const auto& violated : sent->of<CCVI::CMsgCCVConditionItemViolated>()) {
            count += violated->getItem() == item ? 1 : 0;
        }
        return count;
    }

    CCV::CCCVMGR manager;
    FwThread* checks = nullptr;
    FwThread* machine = nullptr;
    FwThread* recorder = nullptr;
    std::unique_ptr<Component> component;
    std::unique_ptr<axistest::SentMessages> sent;
    std::unique_ptr<ChangeRequests> requests;
    SetsPersistence persistence;
    bool started = false;
};

} // namespace ccvtest
