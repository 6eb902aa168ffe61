// The card deck on a headless kit driven tick by tick: the card each select mode picks, the next
// and previous buttons, auto-advance cycling and once, the glide of partnered children, the
// deletion of every card, and its row in the widget table.
#include "ui/UIF/widgets/CUIFCardDeck.h"

#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using UIF::CUIFCardDeck;
using UIF::CUIFDefaultValueModel;
using uiftest::Held;
using uiftest::TestWidget;

constexpr std::uint32_t kDeckCardFill = 0x00407080;

// Runs the deck without a real screen: a fresh kit session is made for each test, ticks come from
// deckTicks and the queue is emptied by serveDeck, so nothing depends on elapsed time. Decks are
// raw pointers that a test takes off the manager before deleting.
class CardDeck : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        uiftest::ServicesTest::SetUp();
        m_kit = std::make_unique<gktest::KitSession>();
    }
    void TearDown() override
    {
        // The session goes first, in the reverse order of SetUp, so that it is torn down while the
        // base fixture's services are still up. Left to the unique_ptr, it would outlive them
        // until the fixture itself is destroyed.
        m_kit.reset();
        uiftest::ServicesTest::TearDown();
    }

    // A card that draws something: a filled widget over the deck's whole area.
    static TestWidget* card(float cardValue = 0.0F)
    {
        // Positions of widgets are relative to their parent and given as x, y, width and height. A
        // deck takes over the card passed to addCard and deletes it with itself, so no test
        // deletes a card that it has added.
        auto* widget = new TestWidget(0, 0, 100, 60);
        widget->getVisualAspect(UIF::CUIFVisualAspect::kNormal)
            ->fillColor()
            .setRgbValue(kDeckCardFill)
            .setHasValue(true);
        widget->setCardValue(cardValue);
        return widget;
    }

    // A deck of `count` cards over the model, on the screen.
    CUIFCardDeck* shownDeck(CUIFDefaultValueModel* model, int count, int selectMode = 0)
    {
        auto* deck = new CUIFCardDeck(10, 10, 100, 60, model, 0, 0);
        deck->setSelectMode(selectMode);
        for (int i = 0; i < count; ++i) {
            // Card values start at 1 while positions start at 0, which keeps the select modes
            // apart: a value of 1 with minimum 0 picks position 1 by index but position 0 by card
            // value.
            deck->addCard(card(static_cast<float>(i + 1)));
        }
        m_kit->Manager().Add(deck, false);
        return deck;
    }

    // The position of the shown card, -1 for none; checks that it alone is the deck's child.
    static int shownCard(const CUIFCardDeck* deck)
    {
        int shown = -1;
        for (std::size_t i = 0; i < deck->cardCount(); ++i) {
            const bool child = deck->cardWidget(i)->Parent() == deck;
            // Being the deck's child and being its current widget must agree for each card. With
            // no card shown, both sides have to be false for all of them. The check is not fatal,
            // so the loop goes on and reports each card that disagrees.
            EXPECT_EQ(child, deck->cardWidget(i) == deck->currentWidget()) << "card " << i;
            if (child) {
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    // Delivers what the queue holds, as the UI thread would.
    void serveDeck()
    {
        GkMessageQueue& queue = m_kit->Queue();
        GkMessage message;
        // The count is read again on each pass, so messages pushed by a handler are delivered in
        // the same call. Messages without a target are taken off the queue and dropped.
        while (queue.PendingCount() != 0) {
            queue.Receive(message);
            if (message.target != nullptr) {
                message.target->Message(message);
            }
        }
    }

    // Kit ticks of 50 ms, each followed by delivery.
    void deckTicks(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Delivery follows each single tick, so the deck has handled one tick before the next
            // one comes. A period of 40 therefore ends exactly in the fortieth round.
            m_kit->Queue().TimerTick();
            serveDeck();
        }
    }

    std::unique_ptr<gktest::KitSession> m_kit;
};

TEST_F(CardDeck, eachSelectModePicksItsCardForTheValue)
{
    struct Case {
        const char* what;
        int mode;
        float minimum;
        float maximum;
        int cards; // card values 1, 2, 3, ...
        float value;
        int want; // -1: no card
    };
    // The mode numbers are 0 index, 1 card value, 2 card value or first, 3 proportional and 4 card
    // value or last. Some values lie outside the model's range on purpose: were -1 clamped to the
    // minimum 0, the third case would show position 0 instead of none.
    const Case cases[] = {
        {"index: the value's position above the minimum", 0, 0.0F, 2.0F, 3, 1.0F, 1},
        {"index: a value past the last card shows the last", 0, 0.0F, 2.0F, 3, 5.0F, 2},
        {"index: a value below the minimum shows none", 0, 0.0F, 2.0F, 3, -1.0F, -1},
        {"index: counted from a minimum of 10", 0, 10.0F, 12.0F, 3, 11.0F, 1},
        {"card value: the card that carries it", 1, 0.0F, 3.0F, 3, 2.0F, 1},
        {"card value: none carries 2.5", 1, 0.0F, 3.0F, 3, 2.5F, -1},
        {"card value or first: none carries 2.5", 2, 0.0F, 3.0F, 3, 2.5F, 0},
        {"card value or first: the card that carries 3", 2, 0.0F, 3.0F, 3, 3.0F, 2},
        {"card value or last: none carries 0", 4, 0.0F, 3.0F, 3, 0.0F, 2},
        {"card value or last: the card that carries 1", 4, 0.0F, 3.0F, 3, 1.0F, 0},
        {"proportional: the middle of 0..1 over five cards", 3, 0.0F, 1.0F, 5, 0.5F, 2},
        {"proportional: the maximum is the last card", 3, 0.0F, 1.0F, 5, 1.0F, 4},
        {"proportional: an empty range is the first card", 3, 1.0F, 1.0F, 5, 7.0F, 0},
        {"proportional: beyond the maximum has no card", 3, 0.0F, 1.0F, 5, 2.0F, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test keeps no count of its own on the model. The deck takes one and gives it back
        // when it is deleted, so the model must not be used after that.
        auto* model = new CUIFDefaultValueModel;
        model->setMinimum(c.minimum);
        model->setMaximum(c.maximum);
        model->setValue(c.value);
        CUIFCardDeck* deck = shownDeck(model, c.cards, c.mode);
        EXPECT_EQ(shownCard(deck), c.want);
        // A deck that finds no card for its value is itself not visible, rather than being an
        // empty visible area.
        EXPECT_EQ(deck->isVisible(), c.want >= 0);
        // Remove takes the deck off the manager without deleting it, hence the separate delete. It
        // also leaves the manager without this deck before the next case adds its own.
        m_kit->Manager().Remove(deck, false);
        delete deck;
    }
}

TEST_F(CardDeck, aValueWithoutACardTakesTheShownCardAway)
{
    auto* model = new CUIFDefaultValueModel;
    model->setMaximum(3.0F);
    model->setValue(2.0F);
    CUIFCardDeck* deck = shownDeck(model, 3, CUIFCardDeck::kSelectCardValue);
    ASSERT_EQ(shownCard(deck), 1);
    // No card carries 9, so the card at position 1 must lose its parent. No queue is served
    // between setValue and the check: the deck has to follow its model within the call.
    model->setValue(9.0F);
    EXPECT_EQ(shownCard(deck), -1);
    model->setValue(3.0F);
    EXPECT_EQ(shownCard(deck), 2);
    // A card that is attached again must also have its visible status, which the parent check in
    // shownCard does not cover.
    EXPECT_TRUE(deck->cardWidget(2)->HasStatus(GkThing::kVisible));
}

TEST_F(CardDeck, nextAndPreviousButtonsStepTheValueAndAreEnabledOnlyWhereTheyCan)
{
    auto* model = new CUIFDefaultValueModel;
    model->setMaximum(2.0F);
    CUIFCardDeck* deck = shownDeck(model, 3);
    auto* nextButton = new UIF::CUIFActionButton(0, 200, 40, 20, 0, 0);
    auto* previousButton = new UIF::CUIFActionButton(50, 200, 40, 20, 0, 0);
    m_kit->Manager().Add(nextButton, false);
    m_kit->Manager().Add(previousButton, false);
    // Connecting a button must set its enabled state at once, because the first step below checks
    // both buttons before any click or value change.
    deck->setNextButton(nextButton);
    deck->setPreviousButton(previousButton);

    struct Step {
        UIF::CUIFActionButton* click; // null: none, only the state
        float value;
        int card;
        bool previousEnabled;
        bool nextEnabled;
    };
    // Both ends are clicked once more than they can step: next at value 2, the last of three
    // cards, and previous at value 0. Value, card and button states must then stay as they were.
    const Step steps[] = {
        {nullptr, 0.0F, 0, false, true},        {nextButton, 1.0F, 1, true, true},
        {nextButton, 2.0F, 2, true, false},     {nextButton, 2.0F, 2, true, false},
        {previousButton, 1.0F, 1, true, true},  {previousButton, 0.0F, 0, false, true},
        {previousButton, 0.0F, 0, false, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.click != nullptr) {
            step.click->runActions();
        }
        EXPECT_EQ(model->getValue(), step.value);
        EXPECT_EQ(shownCard(deck), step.card);
        EXPECT_EQ(previousButton->getPresentationModel()->isEnabled(), step.previousEnabled);
        EXPECT_EQ(nextButton->getPresentationModel()->isEnabled(), step.nextEnabled);
    }

    // Other select modes cannot step: every update disables both, and clicks change nothing.
    deck->setSelectMode(CUIFCardDeck::kSelectCardValue);
    // The change from 0 to 1 is what triggers the update being checked. In index mode a value of 1
    // would enable both buttons, as the second step shows.
    model->setValue(1.0F);
    EXPECT_FALSE(previousButton->getPresentationModel()->isEnabled());
    EXPECT_FALSE(nextButton->getPresentationModel()->isEnabled());
    nextButton->runActions();
    EXPECT_EQ(model->getValue(), 1.0F);
}

TEST_F(CardDeck, autoAdvanceCyclesThroughTheCardsAndOnceStopsAtTheLast)
{
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once ? "once" : "cycling");
        auto* model = new CUIFDefaultValueModel;
        // Four cards over 0 to 3 give one index value per card. The card values all stay 0, since
        // index mode does not look at them.
        model->setMaximum(3.0F);
        model->setValue(2.0F);
        auto* deck = new CUIFCardDeck(10, 10, 100, 60, model, 0, 0);
        for (int i = 0; i < 4; ++i) {
            deck->addCard(card());
        }
        if (once) {
            deck->setAutoAdvanceOnce(40);
        } else {
            deck->setAutoAdvance(40);
        }
        m_kit->Manager().Add(deck, false);
        // Shown, a cycling deck starts over at its first card; a one-shot one goes on from its value.
        std::vector<int> seen{shownCard(deck)};
        for (int period = 0; period < 5; ++period) {
            // Splitting the period into 39 ticks and 1 pins the change to the exact tick: an
            // advance that came early fails the first check, and one that came late fails the
            // recorded sequence.
            deckTicks(39);
            EXPECT_EQ(shownCard(deck), seen.back()) << "before the period ends";
            deckTicks(1);
            seen.push_back(shownCard(deck));
        }
        if (once) {
            EXPECT_EQ(seen, (std::vector<int>{2, 3, 3, 3, 3, 3}));
            // The one-shot deck is still on the screen here, so it must have stopped the timer by
            // itself after reaching the last card.
            EXPECT_EQ(m_kit->Queue().TimerCount(), 0);
        } else {
            EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
            // Hidden, the deck stops its timer; shown again it restarts at the first card.
            m_kit->Manager().Remove(deck, false);
            EXPECT_EQ(m_kit->Queue().TimerCount(), 0);
            m_kit->Manager().Add(deck, false);
            EXPECT_EQ(shownCard(deck), 0);
            // A full 40 ticks are needed again after the restart.
            deckTicks(40);
            EXPECT_EQ(shownCard(deck), 1);
        }
        m_kit->Manager().Remove(deck, false);
        delete deck;
    }
}

TEST_F(CardDeck, aChildWithAPartnerOnTheNextCardGlidesThereOverTheInterval)
{
    auto* model = new CUIFDefaultValueModel;
    model->setMaximum(1.0F);
    auto* deck = new CUIFCardDeck(10, 10, 100, 60, model, 0, 0);
    // Card 0: a child with id 7 at (0, 0) and a child with id 0; card 1: the partner with id 7
    // at (40, 20) and a child with id 9 that has no partner on card 0.
    TestWidget* first = card();
    auto* mover = new TestWidget(0, 0, 10, 10);
    // Equal ids on neighbouring cards make two children partners. The child that keeps id 0 stays
    // where it is.
    mover->SetId(7);
    auto* still = new TestWidget(60, 40, 10, 10);
    first->Add(mover, false);
    first->Add(still, false);
    TestWidget* second = card();
    auto* partner = new TestWidget(40, 20, 10, 10);
    partner->SetId(7);
    auto* unpartnered = new TestWidget(0, 0, 10, 10);
    unpartnered->SetId(9);
    second->Add(partner, false);
    second->Add(unpartnered, false);
    deck->addCard(first);
    deck->addCard(second);
    deck->setAutoAdvance(4);
    m_kit->Manager().Add(deck, false);
    ASSERT_EQ(shownCard(deck), 0);
    // Rectangles are in screen coordinates with inclusive corners: the deck at (10, 10) plus the
    // child at (0, 0), 10 wide, spans 10 to 19.
    ASSERT_EQ(mover->RealRect(), GkRectangle(10, 10, 19, 19));
    const GkRectangle stillAt = still->RealRect();

    // One glide step a tick: a quarter of the way (40, 20) each, truncated.
    const GkRectangle path[] = {{20, 15, 29, 24}, {30, 20, 39, 29}, {40, 25, 49, 34}};
    for (const GkRectangle& want : path) {
        deckTicks(1);
        EXPECT_EQ(mover->RealRect(), want);
        EXPECT_EQ(still->RealRect(), stillAt);
    }
    // The fourth tick ends the period: the next card is shown, with its own children in place.
    deckTicks(1);
    ASSERT_EQ(shownCard(deck), 1);
    EXPECT_EQ(partner->RealRect(), GkRectangle(50, 30, 59, 39));
    EXPECT_EQ(unpartnered->RealRect(), GkRectangle(10, 10, 19, 19));
    ASSERT_EQ(deck->cardCount(), 2U);
    // A cycling deck's last card glides back towards the first, which comes after it.
    deckTicks(2);
    // Two of four ticks cover half the way back: from (50, 30) by (-20, -10) to (30, 20).
    EXPECT_EQ(partner->RealRect(), GkRectangle(30, 20, 39, 29));
    deckTicks(2);
    ASSERT_EQ(shownCard(deck), 0);
    // The mover had glided as far as (40, 25) when its card was replaced, so the deck must have
    // put it back at its origin.
    EXPECT_EQ(mover->RealRect(), GkRectangle(10, 10, 19, 19));

    // Shown again, every glide starts from its origin.
    m_kit->Manager().Remove(deck, false);
    m_kit->Manager().Add(deck, false);
    EXPECT_EQ(shownCard(deck), 0);
    EXPECT_EQ(mover->RealRect(), GkRectangle(10, 10, 19, 19));
    m_kit->Manager().Remove(deck, false);
    delete deck;
}

TEST_F(CardDeck, deletingTheDeckDeletesEveryCardWidgetAndLetsGoOfItsModelAndButtons)
{
    // Held keeps one count, so the model outlives the deck and its count can still be read
    // afterwards: 2 with the deck, 1 without.
    Held<CUIFDefaultValueModel> model;
    auto* deck = new CUIFCardDeck(10, 10, 100, 60, model.get(), 0, 0);
    bool destroyed[3] = {false, false, false};
    for (bool& flag : destroyed) {
        TestWidget* widget = card();
        widget->destroyed = &flag;
        deck->addCard(widget);
    }
    auto* button = new UIF::CUIFActionButton(0, 200, 40, 20, 0, 0);
    m_kit->Manager().Add(button, false);
    deck->setNextButton(button);
    m_kit->Manager().Add(deck, false);
    // With the first card shown, the other two are not children of the deck. Their flags show that
    // the deck deletes its cards itself and does not leave that to the child list.
    ASSERT_EQ(shownCard(deck), 0);
    EXPECT_EQ(model->getCount(), 2);

    m_kit->Manager().Remove(deck, false);
    // The button is still connected and on the manager at this point, so the deck is the one that
    // goes first.
    delete deck;
    EXPECT_TRUE(destroyed[0] && destroyed[1] && destroyed[2]);
    EXPECT_EQ(model->getCount(), 1);
}

TEST_F(CardDeck, theWidgetTableMakesDecksOverValueModelsWithTheirSettings)
{
    // Without a model passed in, the table has to supply a value model. A plain presentation model
    // is refused with a null result.
    std::unique_ptr<UIF::CUIFWidget> own(UIF::createWidget("CUIFCardDeck", 1, 2, 30, 40, nullptr));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getWidgetKind(), UIF::CUIFWidget::kKindCardDeck);
    EXPECT_TRUE(own->HasStatus(GkThing::kFrontLayer));
    EXPECT_NE(dynamic_cast<CUIFDefaultValueModel*>(own->getPresentationModel()), nullptr);
    Held<UIF::CUIFDefaultPresentationModel> plain;
    EXPECT_EQ(UIF::createWidget("CUIFCardDeck", 0, 0, 30, 40, plain.get()), nullptr);

    auto* deck = static_cast<CUIFCardDeck*>(own.get());
    EXPECT_TRUE(deck->setProperty("selectMode", UIF::CUIFPropertyValue(std::int32_t{2})));
    EXPECT_EQ(deck->getSelectMode(), 2);
    EXPECT_TRUE(deck->setProperty("autoAdvanceOnce", UIF::CUIFPropertyValue(std::int32_t{18})));
    EXPECT_TRUE(deck->isAutoAdvance());
    // Modes run from 0 to 4, so 5 is refused and the mode stays 2. An interval of 0 is refused as
    // well.
    EXPECT_FALSE(deck->setProperty("selectMode", UIF::CUIFPropertyValue(std::int32_t{5})));
    EXPECT_FALSE(deck->setProperty("autoAdvance", UIF::CUIFPropertyValue(std::int32_t{0})));
    EXPECT_EQ(deck->getSelectMode(), 2);
    // The property arrives as an integer and is read back as the float 3.0.
    EXPECT_TRUE(deck->setProperty("cardValue", UIF::CUIFPropertyValue(std::int32_t{3})));
    EXPECT_EQ(deck->getCardValue(), 3.0F);
}

} // namespace
