// Parameter adapters and their service: one adapter per id with its subscription, the changes a
// widget can see, the change requests held to the range (the orientation angles wrap, the offset
// steps), the flags and display texts by parameter id, the text that grows to a long string, the
// adapters that outlive their service, and the two settings actions.
#include "ui/UICI/CUIParamAdapter.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICI/CUIParameters.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFModelCB.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using PARI::CMsgPARChangeParameter;
using PARI::CMsgPARParameterChanged;
using PARI::CParameter;
using PARI::CVariant;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using PARI::VariantPtr;
using UICI::CUIParamAdapter;
using UICI::CUIParameters;

// The C++ type of the argument selects the CVariant constructor and with it the type the variant
// carries. Each type has its own helper because the adapter's texts, flags and requests depend on
// that type, and a bare literal could select another one.
VariantPtr upfFloat(float value)
{
    return VariantPtr(new CVariant(value));
}
VariantPtr upfLong(std::int32_t value)
{
    return VariantPtr(new CVariant(value));
}
VariantPtr upfBool(bool value)
{
    return VariantPtr(new CVariant(value));
}
VariantPtr upfText(const char* value)
{
    return VariantPtr(new CVariant(value));
}

// A parameter of the id with a default, an optional range and a TEMP value (none when null).
ParameterPtr upfParameter(std::uint16_t id, const VariantPtr& def, const VariantPtr& temp,
                          const VariantPtr& min = VariantPtr(), const VariantPtr& max = VariantPtr())
{
    // min and max may be null, which stands for a parameter without that limit. The default may be
    // null too; with a null TEMP as well the parameter exists but holds no value.
    ParameterPtr parameter(new CParameter(id, def, min, max));
    if (!temp.isNull()) {
        parameter->setTempValue(temp);
    }
    return parameter;
}

// Counts the notifications of the models it observes.
class UpfObserver : public UIF::CUIFModelCB {
public:
    // Runs on the UI thread, while the tests read the plain int from their own thread. That works
    // because announce() returns only after the UI thread has finished with the message.
    void modelChanged() override { ++changes; }
    int changes = 0;
};

// The change requests that reached the parameters' owner: id and the requested (DEFAULT) value.
using UpfRequests = partest::ChangeRequests;

// Stands in for the owner of the settings: it counts save requests and notes the layer of each
// clear request, in order of arrival.
class UpfSettingsRequests : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                            public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver {
public:
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { ++saves; }
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        clearedLayers.push_back(message->getLayer());
    }
    // Atomic because the test reads it directly from its own thread. The vector below has no such
    // protection and is read on the owner's thread.
    std::atomic<int> saves{0};
    std::vector<std::int32_t> clearedLayers;
};

// The parameter service on a thread of its own, as on the UI thread; the owner's thread takes the
// change requests and announces changed parameters.
class ParamAdapters : public msgitest::Framework {
protected:
    void SetUp() override
    {
        // The service manager is set before the framework starts and deleted after the framework
        // has gone, so the threads made in between have it for their whole life.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        msgitest::Framework::SetUp();
        ui = makeThread("UITEST", msgitest::kNormal);
        owner = makeThread("PAROWNER", msgitest::kNormal);
        onOwner([] { MSGI::IMsgChannel::releaseHeldMessages(); });
        // makeOn builds each object on the thread that will handle its messages: the service on
        // the UI thread, the request receiver on the owner's.
        service = makeOn<CUIParameters>(ui);
        requests = makeOn<UpfRequests>(owner);
    }
    void TearDown() override
    {
        // Both objects belong to threads that the framework's TearDown ends, so they must go
        // first. Left to the fixture's destructor, they would be destroyed after their threads.
        service.reset();
        requests.reset();
        msgitest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // Returns once the function has run, so callers may capture locals by reference and read them
    // afterwards. A failing ASSERT_TRUE leaves only this helper; the calling test goes on.
    void onUi(const std::function<void()>& function) { ASSERT_TRUE(runOn(ui, function)); }
    void onOwner(const std::function<void()>& function) { ASSERT_TRUE(runOn(owner, function)); }

    // Announces the parameter from the owner's thread and waits until the UI thread has handled
    // it.
    void announce(const ParameterPtr& parameter)
    {
        // The message is queued to the UI thread ahead of the empty function that follows. When
        // that function has run, the change has been handled and the test can check its effects
        // without sleeping.
        onOwner([&] { CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(ParameterConstPtr(parameter)); });
        onUi([] {});
    }

    // Subscribes the owner to the id's change requests.
    void takeRequests(std::uint16_t id)
    {
        // Registration happens on the thread the receiver was made on, which is also where it
        // takes the requests.
        onOwner([&] { requests->registerParameter(id, true); });
    }

    // The value of each request that reached the owner, after the UI thread's sends.
    std::vector<float> requestedValues()
    {
        // An empty step on the owner's thread lets the requests already queued there arrive before
        // the list is read.
        onOwner([] {});
        std::vector<float> values;
        for (const ParameterConstPtr& request : requests->requests()) {
            // A request carries its value in the default layer. getFloat() also reads the other
            // types, so a long 7 comes back as 7.0 and a set flag as 1.0, and one list serves
            // every case.
            values.push_back(request->getValue(CParameter::eDefaultLayer, false)->getFloat());
        }
        return values;
    }

    // An adapter of the service holding the parameter, referenced for the test (released by
    // release()).
    CUIParamAdapter* adapterWith(std::uint16_t id, const ParameterPtr& parameter)
    {
        CUIParamAdapter* adapter = nullptr;
        onUi([&] {
            adapter = service->getParamAdapter(id);
            // The reference is taken in the same UI step that fetched the adapter, so nothing can
            // run on that thread in between and let the adapter go.
            adapter->addRef();
            // Hands the parameter straight to the adapter instead of announcing it, so the service
            // does not learn it from a message. A null parameter gives an adapter without a value.
            adapter->onParameterChanged(ParameterConstPtr(parameter));
        });
        return adapter;
    }
    void release(CUIParamAdapter* adapter)
    {
        // Giving up the last reference ends the adapter's subscription, so it is done on the UI
        // thread like the other calls on adapters.
        onUi([adapter] { adapter->release(); });
    }

    FwThread* ui = nullptr;
    FwThread* owner = nullptr;
    msgitest::OnThreadPtr<CUIParameters> service;
    msgitest::OnThreadPtr<UpfRequests> requests;
};

TEST_F(ParamAdapters, OneAdapterPerIdSubscribedUntilItsLastReleaseAndGivenTheLastValue)
{
    constexpr std::uint16_t kId = 16; // EBY_THREAD_TENSION_OFFSET
    // Announced before any adapter for the id exists. The service has to keep the value, so that
    // the adapter made afterwards starts with 0.3 and not with nothing.
    announce(upfParameter(kId, upfFloat(0.0f), upfFloat(0.3f)));

    CUIParamAdapter* first = nullptr;
    CUIParamAdapter* second = nullptr;
    onUi([&] {
        first = service->getParamAdapter(kId);
        first->addRef();
        second = service->getParamAdapter(kId);
        second->addRef();
    });
    EXPECT_EQ(first, second);
    // Two references but one adapter, and so one subscription. It has to last through the first
    // release and end with the second.
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 1u);
    onUi([&] { EXPECT_FLOAT_EQ(first->getValue(), 0.3f); });

    onUi([&] { first->release(); });
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 1u);
    onUi([&] { second->release(); });
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 0u);

    // A new adapter for the id subscribes again.
    CUIParamAdapter* again = nullptr;
    onUi([&] {
        again = service->getParamAdapter(kId);
        again->addRef();
    });
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 1u);
    release(again);
}

TEST_F(ParamAdapters, OnlyChangesThatAWidgetSeesNotifyTheAdapter)
{
    constexpr std::uint16_t kId = 117; // SEW_LMS_LENGTH, float
    // TEMP 2.5 hides the default 2.0, so the adapter shows "2.5" from the start. USER is still
    // empty and is filled by the first change below.
    ParameterPtr parameter = upfParameter(kId, upfFloat(2.0f), upfFloat(2.5f), upfFloat(1.0f), upfFloat(6.0f));
    announce(parameter);

    CUIParamAdapter* adapter = nullptr;
    UpfObserver observer;
    std::string text;
    onUi([&] {
        adapter = service->getParamAdapter(kId);
        adapter->addRef();
        adapter->addObserver(&observer);
        text = adapter->getTextProvider()->getText();
    });
    EXPECT_EQ(text, "2.5");

    struct Change {
        const char* what;
        std::function<void(CParameter&)> change;
        // How many notifications this one change adds, not the running total.
        int notifications;
        const char* text;
    };
    // The order matters, since each change builds on the one before. USER 4.0, set unseen in the
    // first row, is what shows when the last row clears TEMP. The rows add up to 0 + 0 + 1 + 1 + 1
    // + 1 + 1 = 5 notifications.
    const Change changes[] = {
        {"USER under TEMP", [](CParameter& p) { p.setUserValue(upfFloat(4.0f)); }, 0, "2.5"},
        {"the same TEMP", [](CParameter& p) { p.setTempValue(upfFloat(2.5f)); }, 0, "2.5"},
        {"TEMP", [](CParameter& p) { p.setTempValue(upfFloat(3.0f)); }, 1, "3.0"},
        {"default", [](CParameter& p) { p.setDefaultValue(upfFloat(1.5f)); }, 1, "3.0"},
        {"maximum", [](CParameter& p) { p.setMaxValue(upfFloat(8.0f)); }, 1, "3.0"},
        {"minimum", [](CParameter& p) { p.setMinValue(upfFloat(0.5f)); }, 1, "3.0"},
        // TEMP cleared: USER shows through.
        {"TEMP cleared", [](CParameter& p) { p.clearTempValue(); }, 1, "4.0"},
    };
    int expected = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each change is made on a copy. Altering the object already announced could change the
        // old state under whoever still holds it, and old and new could no longer be told apart.
        ParameterPtr next = parameter->clone();
        change.change(*next);
        announce(next);
        parameter = next;
        expected += change.notifications;
        onUi([&] { text = adapter->getTextProvider()->getText(); });
        EXPECT_EQ(observer.changes, expected);
        EXPECT_EQ(text, change.text);
    }

    // Another id's change does not reach it.
    announce(upfParameter(128, upfFloat(0.0f), upfFloat(1.0f)));
    // Still 5: the other id's message was handled, but not by this adapter.
    EXPECT_EQ(observer.changes, expected);

    onUi([&] {
        // The observer is a local of this test, so it is taken off before the adapter is let go
        // and before it goes out of scope itself.
        adapter->removeObserver(&observer);
        adapter->release();
    });
}

TEST_F(ParamAdapters, ChangeRequestsAreHeldToTheRangeAndSentAsTheDictionaryType)
{
    struct Case {
        const char* what;
        std::uint16_t id;
        ParameterPtr parameter;
        float value;
        // The value expected in the request, read as a float whatever type was sent.
        float requested;
    };
    // An angle over its range 0 to 360 wraps: 370 - 360 = 10 and -10 + 360 = 350. Without a
    // minimum there is no range to wrap around, so 370 is held to 360. For the offset, 0.27 / 0.2
    // = 1.35 gives 1 step, 0.2, and -0.31 / 0.2 = -1.55 gives -2 steps, -0.4.
    const Case cases[] = {
        // The orientation angles wrap around their range.
        {"angle above", 334, upfParameter(334, upfFloat(0.0f), upfFloat(0.0f), upfFloat(0.0f), upfFloat(360.0f)),
         370.0f, 10.0f},
        {"angle below", 334, upfParameter(334, upfFloat(0.0f), upfFloat(0.0f), upfFloat(0.0f), upfFloat(360.0f)),
         -10.0f, 350.0f},
        {"angle without minimum", 338,
         upfParameter(338, upfFloat(0.0f), upfFloat(0.0f), VariantPtr(), upfFloat(360.0f)), 370.0f, 360.0f},
        // Others are held to it.
        {"float above", 12, upfParameter(12, upfFloat(0.0f), upfFloat(0.0f), upfFloat(-1.0f), upfFloat(1.0f)), 3.0f,
         1.0f},
        {"float below", 12, upfParameter(12, upfFloat(0.0f), upfFloat(0.0f), upfFloat(-1.0f), upfFloat(1.0f)), -3.0f,
         -1.0f},
        {"float inside", 12, upfParameter(12, upfFloat(0.0f), upfFloat(0.0f), upfFloat(-1.0f), upfFloat(1.0f)), 0.25f,
         0.25f},
        // The offset steps by 0.2, halves away from zero.
        {"offset up", 214, upfParameter(214, upfFloat(0.0f), upfFloat(0.0f), upfFloat(-5.0f), upfFloat(5.0f)), 0.27f,
         0.2f},
        {"offset down", 214, upfParameter(214, upfFloat(0.0f), upfFloat(0.0f), upfFloat(-5.0f), upfFloat(5.0f)), -0.31f,
         -0.4f},
        {"offset half", 214, upfParameter(214, upfFloat(0.0f), upfFloat(0.0f), upfFloat(-5.0f), upfFloat(5.0f)), 0.35f,
         0.4f},
        // A long is truncated, a flag is whether the value is above 0.
        {"long truncated", 74, upfParameter(74, upfLong(0), upfLong(3), upfLong(0), upfLong(10)), 7.9f, 7.0f},
        {"long held", 74, upfParameter(74, upfLong(0), upfLong(3), upfLong(0), upfLong(10)), 12.0f, 10.0f},
        {"flag on", 89, upfParameter(89, upfBool(false), upfBool(false)), 0.5f, 1.0f},
        {"flag off", 89, upfParameter(89, upfBool(false), upfBool(true)), 0.0f, 0.0f},
        // An adapter that never had a value asks all the same.
        {"no value", 75, ParameterPtr(), 5.5f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        takeRequests(c.id);
        // The receiver collects requests over all cases, and ids such as 334 and 12 come up
        // repeatedly. Each case is therefore measured by growth: exactly one request more than
        // before.
        const std::size_t before = requestedValues().size();
        CUIParamAdapter* adapter = adapterWith(c.id, c.parameter);
        onUi([&] { adapter->setValue(c.value); });
        const std::vector<float> values = requestedValues();
        // An assertion that stops the test, because back() on an empty list would be undefined.
        ASSERT_EQ(values.size(), before + 1);
        // Compared with a tolerance, since multiples of 0.2 have no exact float form.
        EXPECT_NEAR(values.back(), c.requested, 1e-5);
        // The adapter itself shows the old value until the change comes back.
        if (!c.parameter.isNull()) {
            // setValue() only asks. The adapter's own value moves when the owner announces the
            // change, and no one does here, so it must still read as before. The case without a
            // parameter has no old value to compare.
            onUi([&] {
                const VariantPtr old = c.parameter->getValue(CParameter::eTemporaryLayer, true).get()->clone();
                EXPECT_FLOAT_EQ(adapter->getValue(), old->getFloat());
            });
        }
        release(adapter);
    }
    // The requests carry the dictionary types.
    const std::vector<ParameterConstPtr> sent = requests->requests();
    // Each case sent exactly one request, so the index is the case's position in the table: 9 is
    // "long truncated" and 11 is "flag on". Inserting a case above them shifts both indices.
    EXPECT_TRUE(sent[9]->getValue(CParameter::eDefaultLayer, false)->isLong());
    EXPECT_TRUE(sent[11]->getValue(CParameter::eDefaultLayer, false)->isBool());
}

TEST_F(ParamAdapters, AdaptersOutliveTheirServiceWithTheirLastValueAndNoRequests)
{
    constexpr std::uint16_t kId = 74; // KVD_DISPLAY_CONTRAST, long
    takeRequests(kId);
    // The requests for the id are already being received, so the empty list at the end shows that
    // nothing was sent, not that nobody was listening.
    CUIParamAdapter* adapter = adapterWith(kId, upfParameter(kId, upfLong(0), upfLong(6), upfLong(0), upfLong(10)));
    // A widget that keeps the text of an adapter that goes keeps its last text.
    CUIParamAdapter* shortLived = adapterWith(75, upfParameter(75, upfLong(0), upfLong(3)));
    UIF::IUIFTextProvider* keptText = nullptr;
    onUi([&] {
        keptText = shortLived->getTextProvider();
        // A reference of its own to the text. The adapter's last reference goes two steps later,
        // and the text must go on answering "3" without it.
        keptText->addRef();
        EXPECT_STREQ(keptText->getText(), "3");
        shortLived->release();
        EXPECT_STREQ(keptText->getText(), "3");
        keptText->release();
    });
    // The service goes while the test still holds an adapter. The adapter loses its subscription
    // and its owner but keeps the last value, 6, and its text.
    service.reset();
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 0u);
    onUi([&] {
        EXPECT_EQ(adapter->getOwner(), nullptr);
        EXPECT_FLOAT_EQ(adapter->getValue(), 6.0f);
        EXPECT_STREQ(adapter->getTextProvider()->getText(), "6");
        // Without its service the adapter has no way to ask, so the call must do nothing instead
        // of reaching for the service that has gone.
        adapter->setValue(4.0f);
    });
    // Neither the 4.0 above nor anything else reached the owner.
    EXPECT_TRUE(requestedValues().empty());
    release(adapter);
}

TEST_F(ParamAdapters, TheSettingsActionsAskToSaveAndToClearTheTemporaryLayer)
{
    // Made on the owner's thread, so both messages are handled there, in the order they were sent.
    auto settings = makeOn<UpfSettingsRequests>(owner);
    UICI::IUIAction* save = nullptr;
    UICI::IUIAction* clear = nullptr;
    onUi([&] {
        save = service->getSaveSettingsAction();
        clear = service->getClearSettingsAction();
        // Asking again gives the same action, so callers may keep or compare the pointer.
        EXPECT_EQ(service->getSaveSettingsAction(), save);
        EXPECT_EQ(service->getClearSettingsAction(), clear);
        EXPECT_EQ(save->getCount(), 1);
        // The two actions are started in different ways, one through execute() with a value and
        // one through run() with none. The 3.0 does not multiply the request: one save is
        // expected.
        save->execute(3.0f);
        clear->run(nullptr);
    });
    onOwner([] {});
    EXPECT_EQ(settings->saves.load(), 1);
    // Read on the owner's thread, where the vector is written. It must hold the temporary layer
    // and nothing else.
    onOwner([&] { EXPECT_EQ(settings->clearedLayers, std::vector<std::int32_t>{CParameter::eTemporaryLayer}); });
    settings.reset();
}

// Answers of adapters for parameters of the service: the flags, limits and display texts.
class ParamAdapterRules : public ParamAdapters {
protected:
    struct Answers {
        bool visible, enabled, selected, active;
        float minimum, maximum;
        std::string text;
    };
    // Makes an adapter for the parameter, takes every answer in a single UI step and lets the
    // adapter go again. Answers that depend on other parameters are thus worked out anew at each
    // call.
    Answers answersFor(std::uint16_t id, const ParameterPtr& parameter)
    {
        Answers answers{};
        CUIParamAdapter* adapter = adapterWith(id, parameter);
        onUi([&] {
            // The text is copied into a std::string here, because the adapter and the buffer
            // behind getText() may be gone once release() has run.
            answers = {adapter->isVisible(),
                       adapter->isEnabled(),
                       adapter->isSelected(),
                       adapter->isActive(),
                       adapter->getMinimum(),
                       adapter->getMaximum(),
                       adapter->getTextProvider()->getText()};
        });
        release(adapter);
        return answers;
    }
    std::string textOf(std::uint16_t id, const ParameterPtr& parameter) { return answersFor(id, parameter).text; }
};

// The rule is chosen by type first and then by id. Among the longs, 382 is divided by 1000 (-1250
// gives "-1.2"), 470 splits 125 into 2 * 60 + 5 for "2:5" with no leading zero, and 337 shows
// values up to 8 as "<8". For 23 a value of 0 shows "x" if the default is 1 and nothing if it is
// 0. 213 stays empty when its maximum is 1.
TEST_F(ParamAdapterRules, DisplayTextsByTypeAndParameter)
{
    struct Case {
        std::uint16_t id;
        ParameterPtr parameter;
        const char* text;
    };
    // Among the floats, 117 goes to the nearest half: 2.74 / 0.5 = 5.48 gives 5 halves, "2.5", and
    // 2.75 / 0.5 = 5.5 gives 6, "3.0". 14 is shown tenfold in quarters, so 0.3625 becomes 3.625
    // and then "3.75". 12 is a percentage (-0.126 gives "-13"), 304 drops its fraction, and 334 is
    // turned by half a circle: 190 + 180 - 360 = 10 and 90 + 180 = 270. For text, 350 loses a
    // trailing N, which can leave nothing, while 169 keeps it.
    const Case cases[] = {
        {89, upfParameter(89, upfBool(false), upfBool(true)), "1"},
        {74, upfParameter(74, upfLong(0), upfLong(-42)), "-42"},
        {382, upfParameter(382, upfLong(0), upfLong(-1250)), "-1.2"},
        {337, upfParameter(337, upfLong(0), upfLong(8)), "<8"},
        {337, upfParameter(337, upfLong(0), upfLong(9)), "9"},
        {470, upfParameter(470, upfLong(0), upfLong(125)), "2:5"},
        {213, upfParameter(213, upfLong(0), upfLong(3), upfLong(0), upfLong(1)), ""},
        {213, upfParameter(213, upfLong(0), upfLong(3), upfLong(0), upfLong(5)), "3"},
        {23, upfParameter(23, upfLong(0), upfLong(4)), "4"},
        {23, upfParameter(23, upfLong(1), upfLong(0)), "x"},
        {23, upfParameter(23, upfLong(0), upfLong(0)), ""},
        {117, upfParameter(117, upfFloat(0.0f), upfFloat(2.74f)), "2.5"},
        {117, upfParameter(117, upfFloat(0.0f), upfFloat(2.75f)), "3.0"},
        {304, upfParameter(304, upfFloat(0.0f), upfFloat(7.9f)), "7"},
        {12, upfParameter(12, upfFloat(0.0f), upfFloat(-0.126f)), "-13"},
        {14, upfParameter(14, upfFloat(0.0f), upfFloat(-0.2f)), "-2.0"},
        {14, upfParameter(14, upfFloat(0.0f), upfFloat(0.35f)), "3.5"},
        {14, upfParameter(14, upfFloat(0.0f), upfFloat(0.3625f)), "3.75"},
        {128, upfParameter(128, upfFloat(0.0f), upfFloat(2.25f)), "2.2"},
        {334, upfParameter(334, upfFloat(0.0f), upfFloat(190.0f)), "10.0"},
        {334, upfParameter(334, upfFloat(0.0f), upfFloat(90.0f)), "270.0"},
        {175, upfParameter(175, upfFloat(0.0f), upfFloat(3.0f)), "3"},
        {175, upfParameter(175, upfFloat(0.0f), upfFloat(3.5f)), "3.50"},
        {300, upfParameter(300, upfFloat(0.0f), upfFloat(1.5f)), "1.5000"},
        {500, upfParameter(500, upfFloat(0.0f), upfFloat(1.5f)), "1.500"},
        {113, upfParameter(113, upfFloat(0.0f), upfFloat(1.5f)), "1.50"},
        // Number texts stay within the buffer.
        {113, upfParameter(113, upfFloat(0.0f), upfFloat(-3.0e38f)), "-300000000549775575"},
        {350, upfParameter(350, upfText(""), upfText("FOOT 5N")), "FOOT 5"},
        {350, upfParameter(350, upfText(""), upfText("N")), ""},
        {169, upfParameter(169, upfText(""), upfText("FOOT 5N")), "FOOT 5N"},
        // A string longer than the first buffer is shown whole.
        {169, upfParameter(169, upfText(""), upfText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")),
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        // No value: no text.
        {113, upfParameter(113, VariantPtr(), VariantPtr()), ""},
    };
    for (const Case& c : cases) {
        // Ids repeat in the table, so the trace adds the expected text to tell the rows apart.
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        EXPECT_EQ(textOf(c.id, c.parameter), c.text);
    }
}

TEST_F(ParamAdapterRules, AnAdapterWithoutValueIsHiddenDisabledAndEmpty)
{
    // Both ids get an adapter that was never given a value. They differ in visibility alone: 54
    // stays visible, 113 is hidden. The limits fall back to 0 and 1, so a widget still has a range
    // of some width to draw.
    for (const std::uint16_t id : {std::uint16_t{113}, std::uint16_t{54}}) {
        SCOPED_TRACE(id);
        CUIParamAdapter* adapter = adapterWith(id, ParameterPtr());
        onUi([&] {
            EXPECT_EQ(adapter->isVisible(), id == 54);
            EXPECT_FALSE(adapter->isEnabled());
            EXPECT_FALSE(adapter->isSelected());
            EXPECT_FALSE(adapter->isActive());
            EXPECT_FLOAT_EQ(adapter->getMaximum(), 1.0f);
            EXPECT_FLOAT_EQ(adapter->getMinimum(), 0.0f);
            EXPECT_FLOAT_EQ(adapter->getValue(), 0.0f);
            EXPECT_STREQ(adapter->getTextProvider()->getText(), "");
        });
        release(adapter);
    }
}

TEST_F(ParamAdapterRules, LimitsComeFromTheRangeOrADoubleVector)
{
    const std::vector<double> steps{0.5, 1.5, 4.0};
    // This vector is the parameter's value, not its range. Its ends, 0.5 and 4.0, become the
    // limits.
    const VariantPtr vector(new CVariant(steps));
    struct Case {
        const char* what;
        std::uint16_t id;
        ParameterPtr parameter;
        float minimum, maximum;
    };
    // Without a range the limits are 0 and 1. The two scales ignore their own minimum of 0.5 and
    // start at 0; 216 also ignores its maximum of 2.0 and ends at 1, while 215 keeps it.
    const Case cases[] = {
        {"range", 113, upfParameter(113, upfFloat(0.0f), upfFloat(1.0f), upfFloat(-2.0f), upfFloat(3.0f)), -2.0f, 3.0f},
        {"none", 113, upfParameter(113, upfFloat(0.0f), upfFloat(1.0f)), 0.0f, 1.0f},
        {"vector", 330, upfParameter(330, VariantPtr(), vector), 0.5f, 4.0f},
        {"scale y", 216, upfParameter(216, upfFloat(1.0f), upfFloat(1.0f), upfFloat(0.5f), upfFloat(2.0f)), 0.0f, 1.0f},
        {"scale x", 215, upfParameter(215, upfFloat(1.0f), upfFloat(1.0f), upfFloat(0.5f), upfFloat(2.0f)), 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answers answers = answersFor(c.id, c.parameter);
        EXPECT_FLOAT_EQ(answers.minimum, c.minimum);
        EXPECT_FLOAT_EQ(answers.maximum, c.maximum);
    }
}

TEST_F(ParamAdapterRules, FlagsByParameter)
{
    struct Case {
        const char* what;
        std::uint16_t id;
        ParameterPtr parameter;
        bool enabled, selected, active;
    };
    // In the plain case, 113, selected means the value differs from the default by more than a
    // small tolerance: 1.5 against 1.0 counts, 1.00005 does not. With minimum and maximum both 1.0
    // there is nothing to adjust, so it is not enabled, and it is active because the value sits at
    // the minimum. Parameters without a range, such as 89 and 534, stay enabled.
    const Case cases[] = {
        {"changed", 113, upfParameter(113, upfFloat(1.0f), upfFloat(1.5f), upfFloat(0.0f), upfFloat(2.0f)), true, true,
         false},
        {"at default", 113, upfParameter(113, upfFloat(1.0f), upfFloat(1.00005f), upfFloat(0.0f), upfFloat(2.0f)), true,
         false, false},
        {"fixed", 113, upfParameter(113, upfFloat(1.0f), upfFloat(1.0f), upfFloat(1.0f), upfFloat(1.0f)), false, false,
         true},
        {"flag on", 89, upfParameter(89, upfBool(false), upfBool(true)), true, true, false},
        {"beep off", 85, upfParameter(85, upfLong(1), upfLong(0), upfLong(0), upfLong(3)), true, false, false},
        {"beep on", 85, upfParameter(85, upfLong(0), upfLong(2), upfLong(0), upfLong(3)), true, true, false},
        // Tensions differ only by a whole step.
        {"tension same step", 14, upfParameter(14, upfFloat(0.5f), upfFloat(0.51f), upfFloat(0.0f), upfFloat(1.0f)),
         true, false, false},
        {"tension next step", 14, upfParameter(14, upfFloat(0.5f), upfFloat(0.52f), upfFloat(0.0f), upfFloat(1.0f)),
         true, true, false},
        {"remainder under 1", 26, upfParameter(26, upfFloat(0.0f), upfFloat(0.5f), upfFloat(0.0f), upfFloat(9.0f)),
         true, false, false},
        {"remainder", 26, upfParameter(26, upfFloat(0.0f), upfFloat(2.0f), upfFloat(0.0f), upfFloat(9.0f)), true, true,
         false},
        {"foot position", 313, upfParameter(313, upfFloat(0.0f), upfFloat(13.0f), upfFloat(0.0f), upfFloat(20.0f)),
         true, true, false},
        {"foot position out", 313, upfParameter(313, upfFloat(0.0f), upfFloat(13.5f), upfFloat(0.0f), upfFloat(20.0f)),
         true, false, false},
        {"needle same", 534, upfParameter(534, upfText("A"), upfText("A")), true, false, false},
        {"needle other", 534, upfParameter(534, upfText("A"), upfText("B")), true, true, false},
        {"pressure low", 316, upfParameter(316, upfFloat(0.0f), upfFloat(-0.5f), upfFloat(-1.0f), upfFloat(1.0f)), true,
         true, true},
        // The scales have the minimum 0: active within 0.0001 of it, and then not enabled.
        {"scale nearly fixed", 215,
         upfParameter(215, upfFloat(0.0f), upfFloat(0.00005f), upfFloat(0.0f), upfFloat(0.00005f)), false, false, true},
        {"scale other", 215, upfParameter(215, upfFloat(1.0f), upfFloat(1.5f), upfFloat(0.5f), upfFloat(2.0f)), true,
         true, false},
        // Without receivers of its requests the pressure counts as changed beyond 5 only.
        {"pressure near", 160, upfParameter(160, upfFloat(50.0f), upfFloat(54.0f), upfFloat(0.0f), upfFloat(100.0f)),
         true, false, false},
        {"pressure far", 160, upfParameter(160, upfFloat(50.0f), upfFloat(56.0f), upfFloat(0.0f), upfFloat(100.0f)),
         true, true, false},
    };
    // Several ids judge selection by a rule of their own. For 85 the value alone counts: 0 is not
    // selected although the default is 1. For 14, on the tenfold scale of its text, 0.51 is 5.1
    // and nearest to the quarter 5.0, like the default 0.5, while 0.52 is 5.2 and nearest to 5.25.
    // For 313 a value of 13.0 is selected and 13.5 is not, though both differ from the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answers answers = answersFor(c.id, c.parameter);
        // Every case here has a value and none is hidden by another parameter, so the table has no
        // column for visibility.
        EXPECT_TRUE(answers.visible);
        EXPECT_EQ(answers.enabled, c.enabled);
        EXPECT_EQ(answers.selected, c.selected);
        EXPECT_EQ(answers.active, c.active);
    }
    // With a receiver of its requests any change counts.
    takeRequests(160);
    // The same 54 against 50 that was not selected in the table. The subscription lasts for the
    // rest of the test, so this check has to come after the cases that rely on having no receiver.
    EXPECT_TRUE(answersFor(160, upfParameter(160, upfFloat(50.0f), upfFloat(54.0f), upfFloat(0.0f), upfFloat(100.0f)))
                    .selected);
}

TEST_F(ParamAdapterRules, FlagsThatReadOtherParameters)
{
    // These three are handed straight to their adapters. The parameters they depend on are known
    // only through the service, so those are announced.
    const ParameterPtr cutOnTrim = upfParameter(393, upfBool(false), upfBool(true));
    const ParameterPtr cuttingSpace = upfParameter(167, upfFloat(0.0f), upfFloat(1.0f));
    const ParameterPtr bobbin = upfParameter(337, upfLong(100), upfLong(20));

    // None of the other parameters known yet.
    EXPECT_TRUE(answersFor(393, cutOnTrim).visible);
    // An unknown parameter is not treated alike everywhere: 393 is visible and 337 selected
    // without the others, while 167 is not selected until they are known.
    EXPECT_FALSE(answersFor(167, cuttingSpace).selected);
    EXPECT_TRUE(answersFor(337, bobbin).selected);

    // No adapter exists for these ids. The service must still keep their values for the adapters
    // made by the checks that follow.
    announce(upfParameter(512, upfBool(false), upfBool(false)));
    announce(upfParameter(122, upfBool(false), upfBool(false)));
    announce(upfParameter(89, upfBool(false), upfBool(true)));
    EXPECT_FALSE(answersFor(393, cutOnTrim).visible);
    EXPECT_TRUE(answersFor(167, cuttingSpace).selected);
    EXPECT_TRUE(answersFor(337, bobbin).selected);
    // A low value is needed as well: 20 is selected but 26 is not, with the same default and the
    // same other parameters.
    EXPECT_FALSE(answersFor(337, upfParameter(337, upfLong(100), upfLong(26))).selected);

    announce(upfParameter(440, upfBool(false), upfBool(true)));
    // Only 440 has changed since 20 was last selected, so switching it on is enough to take the
    // selection away.
    EXPECT_FALSE(answersFor(337, bobbin).selected);
    announce(upfParameter(440, upfBool(false), upfBool(false)));
    announce(upfParameter(89, upfBool(false), upfBool(false)));
    // 440 is off again, but now 89 is off too, and that also keeps 337 from being selected.
    EXPECT_FALSE(answersFor(337, bobbin).selected);

    announce(upfParameter(512, upfBool(false), upfBool(true)));
    announce(upfParameter(122, upfBool(false), upfBool(true)));
    // Switching 512 and 122 on turns both answers round: 393 is visible again and 167 is no longer
    // selected.
    EXPECT_TRUE(answersFor(393, cutOnTrim).visible);
    EXPECT_FALSE(answersFor(167, cuttingSpace).selected);
}

} // namespace
