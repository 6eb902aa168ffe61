// The message-box service with real modal boxes in the UI thread's window loop: typed boxes nest
// and are answered top first under their own ids, closes from outside (of boxes on screen and of
// boxes not yet shown), the deferral while a close is outstanding, the limit of boxes on screen,
// and bus boxes with their help pages and their own result mapping.
#include "ui/UICUtil/services/CUIMsgBusMsgBox.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/CMsgUIMessageBoxResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using UICUtil::CUIMsgBusMsgBox;
using UICUtil::IUIWinMsgBox;

class MbbBox : public IUIWinMsgBox {
public:
    using IUIWinMsgBox::IUIWinMsgBox;
    UIF::CUIFWidget* build() override { return new uicutiltest::CountedContent; }
};

// Opens each box modally and keeps the stack of boxes on screen (UI thread only).
class MbbFactory : public IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        IUIWinMsgBox** out) override
    {
        MbbBox box(type, text, parameter);
        if (out != nullptr) {
            *out = &box;
        }
        shown.emplace_back(type, text != nullptr ? text : "");
        stack.push_back(&box);
        deepest = std::max(deepest, stack.size());
        const std::int32_t result = box.open();
        stack.erase(std::find(stack.begin(), stack.end(), &box));
        return result;
    }
    std::vector<std::pair<std::int32_t, std::string>> shown;
    std::vector<IUIWinMsgBox*> stack;
    std::size_t deepest = 0;
};

// The typed answers as "<box id>:<result>", in their order.
class MbbResults : public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    void onMsgUICMessageBoxResult(UICI::CMsgUICMessageBoxResult* message) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::to_string(message->getBoxId()) + ":" + std::to_string(message->getResult()));
    }
    std::vector<std::string> heard()
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

std::string mbbAnswer(std::uint32_t boxId, int result)
{
    return std::to_string(boxId) + ":" + std::to_string(result);
}

class MsgBusMsgBox : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        uicutiltest::WindowFixture::SetUp();
        factory = new MbbFactory;
        IUIWinMsgBox::setFactory(factory);
        bus.subscribeMsgHandler(&recorder, 0);
        ASSERT_TRUE(onUi([this] {
            service = std::make_unique<CUIMsgBusMsgBox>(nullptr);
            results = std::make_unique<MbbResults>();
        }));
        ASSERT_TRUE(bringUp(*service));
        service->start();
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        EXPECT_EQ(depth(), 0u) << "every box was answered";
        ASSERT_TRUE(onUi([this] { service->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        service->terminate();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            service.reset();
            results.reset();
        }));
        bus.unsubscribeMsgHandler(&recorder);
        IUIWinMsgBox::deleteFactory();
        uicutiltest::WindowFixture::TearDown();
    }
    // Sends the show requests from the UI thread; their ids.
    std::vector<std::uint32_t> show(const std::vector<std::pair<std::int32_t, std::string>>& boxes)
    {
        std::vector<std::uint32_t> ids;
        EXPECT_TRUE(onUi([&] {
            UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender sender;
            for (const auto& box : boxes) {
                ids.push_back(sender.send(box.first, box.second));
            }
        }));
        EXPECT_TRUE(settle());
        return ids;
    }
    void close(std::uint32_t boxId)
    {
        ASSERT_TRUE(onUi([&] {
            UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseSender().send(static_cast<std::int32_t>(boxId));
        }));
        ASSERT_TRUE(settle());
    }
    // The user answers the box on top.
    void answer(std::int32_t result)
    {
        ASSERT_TRUE(onUi([&] {
            ASSERT_FALSE(factory->stack.empty());
            factory->stack.back()->setResult(result);
        }));
        ASSERT_TRUE(settle());
    }
    std::size_t depth()
    {
        std::size_t size = 0;
        EXPECT_TRUE(onUi([&] { size = factory->stack.size(); }));
        return size;
    }
    std::vector<std::pair<std::int32_t, std::string>> shown()
    {
        std::vector<std::pair<std::int32_t, std::string>> boxes;
        EXPECT_TRUE(onUi([&] { boxes = factory->shown; }));
        return boxes;
    }
    // Closed count and pending boxes, read on the UI thread.
    std::pair<std::int32_t, std::size_t> books()
    {
        std::pair<std::int32_t, std::size_t> state;
        EXPECT_TRUE(onUi([&] { state = {service->getClosedCount(), service->getPendingCount()}; }));
        return state;
    }

    MbbFactory* factory = nullptr;
    uicutiltest::BusRecorder recorder;
    std::unique_ptr<CUIMsgBusMsgBox> service;
    std::unique_ptr<MbbResults> results;
};

TEST(MsgBusMsgBoxTables, BoxTypesAndResultsMapToTheWindowAndBackPerPath)
{
    const std::pair<std::int32_t, std::int32_t> typed[] = {{0, 8}, {1, 0}, {2, 1}, {3, 2},
                                                           {4, 9}, {5, 0}, {7, 0}, {-1, 0}};
    for (const auto& [box, window] : typed) {
        EXPECT_EQ(CUIMsgBusMsgBox::windowTypeOfBox(box), window) << box;
    }
    EXPECT_EQ(CUIMsgBusMsgBox::windowTypeOfBusBox(0), 0);
    EXPECT_EQ(CUIMsgBusMsgBox::windowTypeOfBusBox(1), 2);
    // window result -> typed result, bus result
    const std::int32_t results[][3] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 1}, {-1, 0, 1}};
    for (const auto& row : results) {
        EXPECT_EQ(CUIMsgBusMsgBox::typedResult(row[0]), row[1]) << row[0];
        EXPECT_EQ(CUIMsgBusMsgBox::busResult(row[0]), row[2]) << row[0];
    }
}

// The UI's end deletes the factory while a box may still be asked for (one that waited behind a
// box the end closed, a message that came during the end): it is cancelled, and nothing stops.
TEST(MsgBoxAfterTheUiEnded, IsCancelledWithoutAFactory)
{
    struct CountingFactory : IUIWinMsgBox::IFactory {
        explicit CountingFactory(int& made) : made(made) {}
        std::int32_t create(std::int32_t, const char*, const PARI::ParameterPtr&, IUIWinMsgBox** box) override
        {
            ++made;
            if (box != nullptr) {
                *box = nullptr;
            }
            return IUIWinMsgBox::kResultConfirmed;
        }
        int& made;
    };
    int made = 0;
    IUIWinMsgBox::setFactory(new CountingFactory(made));
    EXPECT_EQ(IUIWinMsgBox::show(0, "before", PARI::ParameterPtr(), nullptr), IUIWinMsgBox::kResultConfirmed);
    IUIWinMsgBox::deleteFactory();
    IUIWinMsgBox* box = reinterpret_cast<IUIWinMsgBox*>(&made);
    EXPECT_EQ(IUIWinMsgBox::show(0, "after", PARI::ParameterPtr(), &box), IUIWinMsgBox::kResultCancelled);
    EXPECT_EQ(box, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(IUIWinMsgBox::getFactory(), nullptr);
}

TEST_F(MsgBusMsgBox, ASecondBoxOpensOnTopAndEachAnswerCarriesItsOwnId)
{
    const std::vector<std::uint32_t> ids = show({{1, "first"}, {0, "second"}, {7, "third"}});
    ASSERT_EQ(depth(), 3u) << "each box opens inside the run of the one below";
    const std::vector<std::pair<std::int32_t, std::string>> expected = {{0, "first"}, {8, "second"}, {0, "third"}};
    EXPECT_EQ(shown(), expected);
    answer(IUIWinMsgBox::kResultCancelled);
    answer(IUIWinMsgBox::kResultConfirmed);
    answer(IUIWinMsgBox::kResultConfirmed);
    EXPECT_EQ(results->heard(),
              (std::vector<std::string>{mbbAnswer(ids[2], 0), mbbAnswer(ids[1], 1), mbbAnswer(ids[0], 1)}));
    EXPECT_EQ(books(), std::make_pair(0, std::size_t{0}));
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(alive(), 0);
}

TEST_F(MsgBusMsgBox, ACloseOfEveryBoxAnswersEachAtOnceAndAgainWhenItsRunReturns)
{
    const std::vector<std::uint32_t> ids = show({{1, "a"}, {2, "b"}});
    ASSERT_EQ(depth(), 2u);
    close(0);
    EXPECT_EQ(depth(), 0u);
    EXPECT_EQ(results->heard(), (std::vector<std::string>{mbbAnswer(ids[0], 0), mbbAnswer(ids[1], 0),
                                                          mbbAnswer(ids[1], 0), mbbAnswer(ids[0], 0)}));
    EXPECT_EQ(books(), std::make_pair(0, std::size_t{0}));
    // A close of a box that is not pending does nothing.
    close(ids[0]);
    EXPECT_EQ(results->heard().size(), 4u);
}

TEST_F(MsgBusMsgBox, ABoxClosedBeforeTheScreenNeverOpensAndNewBoxesWaitWhileItIsPending)
{
    std::vector<std::pair<std::int32_t, std::string>> boxes;
    for (int i = 0; i < 9; ++i) {
        boxes.emplace_back(1, "box " + std::to_string(i));
    }
    const std::vector<std::uint32_t> ids = show(boxes);
    ASSERT_EQ(depth(), 8u) << "the ninth box waits for a place";
    close(ids[8]);
    EXPECT_EQ(books(), std::make_pair(1, std::size_t{9}));
    EXPECT_TRUE(results->heard().empty()) << "a box not on screen is not answered when closed";

    // While the closed box is pending, a new one goes through the statechart and then waits
    // behind it.
    const std::uint32_t late = show({{3, "late"}})[0];
    EXPECT_EQ(depth(), 8u);
    EXPECT_EQ(books(), std::make_pair(1, std::size_t{10}));
    // A place frees: the closed box gives it up without a window, the new one takes it.
    answer(IUIWinMsgBox::kResultConfirmed);
    EXPECT_EQ(depth(), 8u);
    EXPECT_EQ(shown().back(), std::make_pair(2, std::string("late")));
    EXPECT_EQ(books(), std::make_pair(0, std::size_t{8}));
    for (int i = 0; i < 8; ++i) {
        answer(IUIWinMsgBox::kResultCancelled);
    }
    EXPECT_EQ(depth(), 0u);
    std::vector<std::string> expected = {mbbAnswer(ids[7], 1), mbbAnswer(late, 0)};
    for (int i = 6; i >= 0; --i) {
        expected.push_back(mbbAnswer(ids[static_cast<std::size_t>(i)], 0));
    }
    EXPECT_EQ(results->heard(), expected) << "nothing for the box closed before the screen";
    EXPECT_EQ(shown().size(), 9u);
    EXPECT_EQ(books(), std::make_pair(0, std::size_t{0}));
}

TEST_F(MsgBusMsgBox, AtMostEightBoxesAreOnScreenAndTheRestOpenInTheirOrderAsOthersClose)
{
    std::vector<std::pair<std::int32_t, std::string>> boxes;
    for (int i = 0; i < 11; ++i) {
        boxes.emplace_back(1, "box " + std::to_string(i));
    }
    const std::vector<std::uint32_t> ids = show(boxes);
    EXPECT_EQ(depth(), 8u);
    EXPECT_EQ(shown().size(), 8u);
    EXPECT_EQ(books(), std::make_pair(0, std::size_t{11}));
    std::vector<std::string> expected;
    for (int i = 0; i < 11; ++i) {
        answer(i % 2 == 0 ? IUIWinMsgBox::kResultConfirmed : IUIWinMsgBox::kResultCancelled);
    }
    EXPECT_EQ(depth(), 0u);
    // The top box answered first each time: boxes 7, 8, 9, 10 (each opening as one closes), then 6 down to 0.
    const int answeredBox[] = {7, 8, 9, 10, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 11; ++i) {
        expected.push_back(mbbAnswer(ids[static_cast<std::size_t>(answeredBox[i])], i % 2 == 0 ? 1 : 0));
    }
    EXPECT_EQ(results->heard(), expected);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(factory->deepest, 8u); }));
    std::vector<std::string> opened;
    for (const auto& box : shown()) {
        opened.push_back(box.second);
    }
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(opened[static_cast<std::size_t>(i)], "box " + std::to_string(i)) << "boxes open in their order";
    }
    EXPECT_EQ(books(), std::make_pair(0, std::size_t{0}));
}

TEST_F(MsgBusMsgBox, BusBoxesShowTheirHelpPageOrTextAndAnswerOnTheBusWithTheirOwnMapping)
{
    struct Case {
        std::int32_t kind;
        const char* text;
        const char* page;
        std::int32_t window;
        const char* shows;
        std::int32_t answer;
        std::int32_t result;
    };
    const Case cases[] = {
        {0, "low memory", "w4742", 0, "htm://w4742.htm", IUIWinMsgBox::kResultConfirmed, 0},
        {1, "continue?", "", 2, "continue?", IUIWinMsgBox::kResultCancelled, 1},
    };
    for (const Case& c : cases) {
        std::int32_t boxId = 0;
        bus.sendMsg(new MSBI::CMsgUIMessageBox(c.kind, c.text, &boxId, c.page));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return depth() == 1u; })) << c.shows;
        EXPECT_EQ(shown().back(), std::make_pair(c.window, std::string(c.shows)));
        answer(c.answer);
        bool answered = false;
        for (const MSBI::IMsg* message : recorder.kept()) {
            if (const auto* result = dynamic_cast<const MSBI::CMsgUIMessageBoxResult*>(message)) {
                if (result->getBoxId() == boxId) {
                    EXPECT_EQ(result->getResult(), c.result) << c.shows;
                    answered = true;
                }
            }
        }
        EXPECT_TRUE(answered) << c.shows;
    }
    EXPECT_TRUE(results->heard().empty()) << "bus boxes are not answered by typed messages";
}

} // namespace

namespace {

class MsgBusMsgBoxDeathTest : public uicutiltest::ModelFixture {};

TEST_F(MsgBusMsgBoxDeathTest, ABusBoxOfAnotherTypeGoesToTheAssertionHandler)
{
    std::unique_ptr<UICUtil::CUIMsgBusMsgBox> service;
    ASSERT_TRUE(onUi([&] { service = std::make_unique<UICUtil::CUIMsgBusMsgBox>(nullptr); }));
    const MSBI::CMsgUIMessageBox message(2, "x", nullptr, "");
    EXPECT_DEATH(service->onMsgUIMessageBox(message), "CUIMsgBusMsgBox\\.cpp:152");
    ASSERT_TRUE(onUi([&] { service.reset(); }));
}

} // namespace
