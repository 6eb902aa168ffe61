// The violated-condition list: reports that list and remove conditions, the thread conditions of
// the bus's thread reports, the OK and cancel answers and the feed-dog monitor switched off by a
// cancel until the next new combination.
#include "ui/UICUtil/CUIModelViolatedConditions.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSBI/CMsgException.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using CCVI::CMsgCCVConditionItemStateChanged;
using CCVI::CMsgCCVConditionItemViolated;
using CCVI::EConditionItem;
using UICUtil::CUIModelViolatedConditions;

// Notes the user's answers the model sends, as "confirmed <item>" and "cancelled <item>".
class VcoAnswers : public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver,
                   public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    void onMsgCCVConditionItemUserConfirmed(CCVI::CMsgCCVConditionItemUserConfirmed* message) override
    {
        note("confirmed " + std::to_string(message->getItem()));
    }
    void onMsgCCVConditionItemUserCancelled(CCVI::CMsgCCVConditionItemUserCancelled* message) override
    {
        note("cancelled " + std::to_string(message->getItem()));
    }
    std::vector<std::string> answers()
    {
        std::lock_guard lock(m_mutex);
        return m_answers;
    }

private:
    void note(const std::string& answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(answer);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_answers;
};

class VcoModel : public uicutiltest::ModelFixture {
protected:
    static constexpr EConditionItem kItems[] = {CCVI::eValidEbyStitchPos, CCVI::eFeedDogRaised,
                                                static_cast<EConditionItem>(22), CCVI::eUpperThreadInserted,
                                                CCVI::eLowerThreadInserted};
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        // The last states are process-wide: every item the tests use starts fulfilled.
        for (EConditionItem item : kItems) state(item, true, false);
        ASSERT_TRUE(onUi([this] {
            model = new CUIModelViolatedConditions(nullptr);
            model->addObserver(&observer);
            answers = std::make_unique<VcoAnswers>();
            requests = std::make_unique<uicutiltest::ChangeRequests>(
                std::initializer_list<std::uint16_t>{CUIModelViolatedConditions::kFeedDogMonitorOn});
        }));
        ASSERT_TRUE(bringUp(*model));
        ASSERT_TRUE(onUi([this] { model->getNeedsUserConfirmationModel()->addObserver(&needsObserver); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            model->getNeedsUserConfirmationModel()->removeObserver(&needsObserver);
            model->removeObserver(&observer);
        }));
        ASSERT_TRUE(bringDown(*model));
        ASSERT_TRUE(onUi([this] {
            delete model;
            answers.reset();
            requests.reset();
        }));
        for (EConditionItem item : kItems) state(item, true, false);
        uicutiltest::ModelFixture::TearDown();
    }

    void state(EConditionItem item, bool fulfilled, bool needsConfirmation)
    {
        ASSERT_TRUE(onUi([&] {
            CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(item, fulfilled,
                                                                                            needsConfirmation);
        }));
        ASSERT_TRUE(settle());
    }
    void violated(EConditionItem item)
    {
        ASSERT_TRUE(onUi([&] { CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender().send(item); }));
        ASSERT_TRUE(settle());
    }
    // A not-fulfilled state, then the violated report, as the condition checks send them.
    void violate(EConditionItem item, bool needsConfirmation = false)
    {
        state(item, false, needsConfirmation);
        violated(item);
    }
    void busMessage(const MSBI::IMsg* message)
    {
        bus.sendMsg(message);
        ASSERT_TRUE(settle());
    }
    // The listed items as their names, read by position as the window does.
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        EXPECT_TRUE(onUi([&] {
            for (int position = 1; position <= static_cast<int>(model->getMaximum()); ++position) {
                auto* entry = static_cast<UIF::CUIFValueModel*>(model->entryForValue(static_cast<float>(position)));
                EXPECT_EQ(CCVI::getConditionItemName(static_cast<int>(entry->getValue())),
                          std::string(entry->getTextProvider()->getText()));
                names.push_back(entry->getTextProvider()->getText());
            }
        }));
        return names;
    }
    float needsConfirmation()
    {
        float value = -1.0f;
        EXPECT_TRUE(onUi([&] {
            value = model->getNeedsUserConfirmationModel()->getValue();
            EXPECT_EQ(model->getNeedsUserConfirmationModel()->isEnabled(), value == 1.0f);
        }));
        return value;
    }
    void run(UICI::IUIAction* action)
    {
        ASSERT_TRUE(onUi([action] { action->run(nullptr); }));
        ASSERT_TRUE(settle());
    }

    CUIModelViolatedConditions* model = nullptr;
    uicutiltest::CountingObserver observer;
    uicutiltest::CountingObserver needsObserver;
    std::unique_ptr<VcoAnswers> answers;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
};

TEST_F(VcoModel, ViolatedItemsAreListedOnceAndLeaveWhenFulfilled)
{
    EXPECT_EQ(needsConfirmation(), 0.0f) << "nothing waits on an empty list";
    const auto item22 = static_cast<EConditionItem>(22);
    violate(item22);
    violate(CCVI::eUpperThreadInserted);
    const std::string name22 = CCVI::getConditionItemName(22);
    EXPECT_EQ(listed(), (std::vector<std::string>{name22, "UpperThreadInserted"}));
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(needsObserver.count, 2);

    violated(item22);
    EXPECT_EQ(listed().size(), 2u) << "listed at most once";
    state(item22, true, false);
    EXPECT_EQ(listed(), std::vector<std::string>{"UpperThreadInserted"});
    EXPECT_EQ(model->getMinimum(), 1.0f);
    ASSERT_TRUE(onUi([this] { EXPECT_EQ(model->entryForValue(2.0f), nullptr); }));
}

TEST_F(VcoModel, AViolatedReportOfAFulfilledItemIsIgnored)
{
    violated(CCVI::eFeedDogRaised); // its last state says fulfilled
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(observer.count, 0);
}

TEST_F(VcoModel, AnItemWaitingForTheUserReplacesTheStitchPositionRequest)
{
    violate(CCVI::eValidEbyStitchPos);
    violate(CCVI::eFeedDogRaised, true);
    EXPECT_EQ(listed(), std::vector<std::string>{"FeedDogRaised"});
    EXPECT_EQ(needsConfirmation(), 1.0f);
}

TEST_F(VcoModel, AThreadBreakListsTheLowerThreadOnlyWhileItsMonitorIsOn)
{
    state(CCVI::eUpperThreadInserted, false, false);
    state(CCVI::eLowerThreadInserted, false, false);
    ASSERT_TRUE(onUi([] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            uicutiltest::tempParameter(CUIModelViolatedConditions::kLowerThreadMonitorOn, false));
    }));
    busMessage(new MSBI::CMsgException(1, 19, "thread break"));
    EXPECT_EQ(listed(), std::vector<std::string>{"UpperThreadInserted"});

    run(model->getConfirmCancelAction());
    ASSERT_TRUE(onUi([] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            uicutiltest::tempParameter(CUIModelViolatedConditions::kLowerThreadMonitorOn, true));
    }));
    busMessage(new MSBI::CMsgException(1, 19, "thread break"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"UpperThreadInserted", "LowerThreadInserted"}));
}

TEST_F(VcoModel, OkConfirmsTheWaitingItemsAndKeepsTheList)
{
    violate(static_cast<EConditionItem>(22));
    violate(CCVI::eUpperThreadInserted, true);
    violate(CCVI::eLowerThreadInserted);
    run(model->getConfirmOKAction());
    EXPECT_EQ(answers->answers(), std::vector<std::string>{"confirmed 33"});
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(VcoModel, CancellingTheFeedDogSwitchesItsMonitorOffUntilTheNextCombination)
{
    violate(CCVI::eUpperThreadInserted);
    violate(CCVI::eFeedDogRaised);
    const int notified = observer.count;
    run(model->getConfirmCancelAction());
    EXPECT_EQ(answers->answers(), (std::vector<std::string>{"cancelled 33", "cancelled 19"}));
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"91=0"});
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(observer.count, notified + 1);

    busMessage(new MSBI::CMsgSewLoadNewCombination(MMU::CRcPtr<SDDI::CDeviceCatalogReader>()));
    busMessage(new MSBI::CMsgSewLoadNewCombination(MMU::CRcPtr<SDDI::CDeviceCatalogReader>()));
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"91=0", "91=1"}));
}

} // namespace
