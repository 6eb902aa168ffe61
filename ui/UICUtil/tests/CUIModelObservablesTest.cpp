// The observables list: the entries made of what the observables administrator writes, the filter
// of a single value, the statecharts' names and states, and the refresh once a second.
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwState.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "messaging/TCSI/CObservableLong.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIModelObservables;

// A statechart with a name of its own that is never started.
class ObsIdleState : public FwLeafState {
public:
    using FwLeafState::FwLeafState;
};

class ObsChart : public TCSI::CObservableReactive {
public:
    ObsChart(FwThread* thread, const char* name)
        : FwReactive(thread), TCSI::CObservableReactive(name), m_idle(&m_root, &m_root)
    {
        setRootState(&m_root);
    }
    ~ObsChart() override { setRootState(nullptr); }

private:
    FwComponentState m_root{nullptr};
    ObsIdleState m_idle;
};

std::vector<std::string> obsTexts(CUIModelObservables& model)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < model.getEntryCount(); ++i) {
        auto* entry = static_cast<CUIModelObservables::CObservable*>(model.entryForValue(static_cast<float>(i)));
        texts.emplace_back(entry->getTextProvider()->getText());
    }
    return texts;
}

bool obsContains(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& each : texts) {
        if (each == text) {
            return true;
        }
    }
    return false;
}

class ObservablesModel : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    // A model made, drawn and finally released on the UI thread.
    CUIModelObservables* make(const char* filter)
    {
        CUIModelObservables* model = nullptr;
        EXPECT_TRUE(onUi([&] {
            model = new CUIModelObservables(filter);
            model->addRef();
        }));
        return model;
    }
    void draw(CUIModelObservables* model)
    {
        ASSERT_TRUE(onUi([&] { model->prepareWidget(nullptr); }));
    }
    void drop(CUIModelObservables* model)
    {
        ASSERT_TRUE(onUi([&] { model->release(); }));
    }

    FwManualTickTimerFactory ticks;
};

TEST_F(ObservablesModel, TheWrittenRecordsBecomeEntriesOfNameAndValue)
{
    CUIModelObservables* model = make(nullptr);
    struct Record {
        std::function<void(BTI::ITypedWriter&)> write;
        const char* entry;
    };
    const Record records[] = {
        {[](BTI::ITypedWriter& w) { w.writeULong(7).writeString("TTA-Pos").writeUChar(6).writeFloat(12.5F); },
         "TTA-Pos: 12.500000"},
        {[](BTI::ITypedWriter& w) { w.writeULong(7).writeString("Stitches").writeUChar(2).writeLong(-4); },
         "Stitches: -4"},
        {[](BTI::ITypedWriter& w) { w.writeULong(7).writeCString("FootDown").writeUChar(1).writeBool(true); },
         "FootDown: 1"},
        {[](BTI::ITypedWriter& w) { w.writeULong(7).writeString("Speed").writeDouble(2.25); }, "Speed: 2.250000"},
        {[](BTI::ITypedWriter& w) { w.writeULong(7).writeString("Count").writeUShort(65535); }, "Count: 65535"},
        {[](BTI::ITypedWriter& w) {
             w.writeULong(9).writeString("HeapUsageKB").writeUChar(5).writeString("10 / 40 (25 %)");
         },
         "HeapUsageKB: 10 / 40 (25 %)"},
        // Statecharts: named by their class they show the state alone, without its "class ".
        {[](BTI::ITypedWriter& w) {
             w.writeULong(3).writeString("class CSewChart").writeString("class CSewChart_Idle");
         },
         "CSewChart_Idle"},
        {[](BTI::ITypedWriter& w) { w.writeULong(3).writeString("class CSewChart").writeString("not started"); },
         "not started"},
        {[](BTI::ITypedWriter& w) { w.writeULong(3).writeString("class CSewChart").writeString("SWC::CSew_Idle"); },
         "SWC::CSew_Idle"},
        {[](BTI::ITypedWriter& w) { w.writeULong(3).writeString("SewingChart").writeString("not started"); },
         "SewingChart: not started"},
        // A start-up script is named by its member alone.
        {[](BTI::ITypedWriter& w) {
             w.writeULong(3).writeString("startupscripts.zip|boot.xml").writeString("CCmdWait");
         },
         "boot.xml: CCmdWait"},
        {[](BTI::ITypedWriter& w) { w.writeULong(3).writeString("service.zip|a.xml").writeString("CCmdMsg"); },
         "service.zip|a.xml: CCmdMsg"},
    };
    std::vector<std::string> expected;
    ASSERT_TRUE(onUi([&] {
        for (const Record& record : records) {
            record.write(*model);
            expected.emplace_back(record.entry);
        }
        // Raw bytes and single characters are no part of an entry.
        model->writeChar('x');
        model->writeBlock("ab", 2);
    }));
    EXPECT_EQ(obsTexts(*model), expected);
    EXPECT_EQ(model->getMaximum(), static_cast<float>(expected.size()) - 1.0F);
    EXPECT_EQ(model->getValue(), -1.0F);
    EXPECT_EQ(model->entryForValue(2.7F), model->entryForValue(2.0F));
    EXPECT_NE(model->entryForValue(2.0F), model->entryForValue(1.0F));
    EXPECT_EQ(model->entryForValue(static_cast<float>(expected.size())), nullptr);
    EXPECT_EQ(model->entryForValue(-1.0F), nullptr);
    EXPECT_EQ(model->getTextProvider(), nullptr) << "a list without a filter has no text of its own";
    EXPECT_TRUE(model->isOk());
    EXPECT_EQ(model->getCurrentPos(), 0);
    drop(model);
}

TEST_F(ObservablesModel, TheAdministratorsObservablesAreListedOrFilteredByName)
{
    auto owner = std::make_unique<TCSI::CTraceObservable>("ObsOwner");
    CUIModelObservables* before = make(nullptr);
    draw(before);
    const std::size_t others = before->getEntryCount();
    drop(before);

    auto tension = std::make_unique<TCSI::CObservableFloat>("TTA-Pos", *owner, 12.5F);
    auto stitches = std::make_unique<TCSI::CObservableLong>("ObsStitches", *owner, 3);
    std::unique_ptr<ObsChart> chart;
    ASSERT_TRUE(onUi([&] { chart = std::make_unique<ObsChart>(ui, "ObsSewingChart"); }));

    CUIModelObservables* all = make(nullptr);
    EXPECT_EQ(all->getMaximum(), -1.0F) << "nothing before the first draw";
    draw(all);
    EXPECT_EQ(all->getEntryCount(), others + 3);
    EXPECT_EQ(all->getMaximum(), static_cast<float>(others + 2));
    const std::vector<std::string> texts = obsTexts(*all);
    for (const char* text : {"TTA-Pos: 12.500000", "ObsStitches: 3", "ObsSewingChart: not started"}) {
        EXPECT_TRUE(obsContains(texts, text)) << text;
    }
    drop(all);

    CUIModelObservables* single = make("TTA-Pos");
    draw(single);
    EXPECT_EQ(obsTexts(*single), std::vector<std::string>{"TTA-Pos: 12.500000"});
    ASSERT_NE(single->getTextProvider(), nullptr);
    EXPECT_STREQ(single->getTextProvider()->getText(), "TTA-Pos: 12.500000");
    drop(single);

    CUIModelObservables* none = make("NoSuchValue");
    draw(none);
    EXPECT_EQ(none->getMaximum(), -1.0F);
    EXPECT_EQ(none->getTextProvider(), nullptr);
    drop(none);

    ASSERT_TRUE(onUi([&] { chart.reset(); }));
}

TEST_F(ObservablesModel, TheFirstDrawStartsOneRefreshEverySecond)
{
    auto owner = std::make_unique<TCSI::CTraceObservable>("ObsTimerOwner");
    auto tension = std::make_unique<TCSI::CObservableFloat>("TTA-Pos", *owner, 1.0F);
    CUIModelObservables* model = make("TTA-Pos");
    uicutiltest::CountingObserver observer;
    model->addObserver(&observer);
    draw(model);
    draw(model);
    EXPECT_EQ(observer.count, 1);
    EXPECT_TRUE(model->isTimerRunning());

    tension->setValue(2.0F);
    const std::uint32_t tickMs = ticks.getTickMs();
    ASSERT_GT(tickMs, 0U);
    for (std::uint32_t t = 0; t + 1 < CUIModelObservables::kRefreshMs / tickMs; ++t) {
        ticks.tick();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(observer.count, 1);
    EXPECT_STREQ(model->getTextProvider()->getText(), "TTA-Pos: 1.000000");
    ticks.tick();
    ASSERT_TRUE(settle());
    EXPECT_EQ(observer.count, 2);
    EXPECT_STREQ(model->getTextProvider()->getText(), "TTA-Pos: 2.000000");
    ticks.tick(CUIModelObservables::kRefreshMs / tickMs);
    ASSERT_TRUE(settle());
    EXPECT_EQ(observer.count, 3);
    model->removeObserver(&observer);
    drop(model);
}

} // namespace
