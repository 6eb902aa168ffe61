/*
 * Plays the machine and the user towards the service sub-application, and reads back what it shows
 * and sends. A test calls enterService first, since that sets the service pointer which the window
 * and deck lookups go through. Those lookups chain down from the window's content to the top deck
 * and on to the menu and test decks. Actions wait for settle before they return, so a following
 * read sees their result. Sent messages are read from the recorder's list through a mark that
 * requests moves forward.
 */
#include "ui/UICTalix0/tests/ServiceWindowFixture.h"

#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace servicewindowtest {

using popupscreentest::rowsBelow;
using UICTalix0::CUISubAppService;

void ServiceWindowFixture::enterService(std::int32_t subMode, bool keepRequests)
{
    announceRunMode(2, subMode);
    service = bringUp<CUISubAppService>(2, subMode);
    ASSERT_NE(service, nullptr);
    // Called for its effect alone: it moves the mark past the bring-up messages, so the next call
    // returns just what came later.
    if (!keepRequests) {
        requests();
    }
}

void ServiceWindowFixture::announceRunMode(std::int32_t runMode, std::int32_t subMode)
{
    ASSERT_TRUE(onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); }));
    ASSERT_TRUE(settle());
}

void ServiceWindowFixture::machineIn(std::int32_t subMode)
{
    ASSERT_TRUE(onUi([&] { service->getModelSubMode()->setSubMode(subMode); }));
    ASSERT_TRUE(settle());
}

void ServiceWindowFixture::response(std::int32_t state)
{
    bus.sendMsg(new MSBI::CMsgSrcResponse(state));
    ASSERT_TRUE(settle());
}

UICTalix0::CUIWinService* ServiceWindowFixture::window()
{
    return service->getServiceWindow();
}

UIF::CUIFCardDeck* ServiceWindowFixture::topDeck()
{
    return dynamic_cast<UIF::CUIFCardDeck*>(rowsBelow(window()->getContent()).at(0));
}

UIF::CUIFCardDeck* ServiceWindowFixture::menuDeck()
{
    return dynamic_cast<UIF::CUIFCardDeck*>(topDeck()->cardWidget(0));
}

UIF::CUIFCardDeck* ServiceWindowFixture::testDeck()
{
    return dynamic_cast<UIF::CUIFCardDeck*>(rowsBelow(topDeck()->cardWidget(1)).at(0));
}

std::vector<UIF::CUIFWidget*> ServiceWindowFixture::menuRows(std::size_t card)
{
    return rowsBelow(menuDeck()->cardWidget(card));
}

std::vector<UIF::CUIFWidget*> ServiceWindowFixture::pageRows(std::int32_t subMode)
{
    for (std::size_t index = 0; index < testDeck()->cardCount(); ++index) {
        // Pages are found by card value and not by position, so their order in the deck doesn't
        // matter; small whole numbers are exact in a float, so comparing with == works.
        if (testDeck()->cardWidget(index)->getCardValue() == static_cast<float>(subMode)) {
            return rowsBelow(testDeck()->cardWidget(index));
        }
    }
    return {};
}

void ServiceWindowFixture::showMenu(std::size_t card)
{
    ASSERT_TRUE(onUi([&] { menuDeck()->getValueModel()->setValue(static_cast<float>(card)); }));
    ASSERT_TRUE(settle());
}

std::string ServiceWindowFixture::screen()
{
    std::string shown;
    // A fatal assertion can't be used in a function that returns a value, so a failed run on the
    // UI thread is recorded and the function goes on to return.
    EXPECT_TRUE(onUi([&] {
        if (window()->getContent() == nullptr) {
            shown = "no tree";
        } else if (popupscreentest::shownIndex(topDeck()) == 0) {
            // The chapters still empty show no card: the menu deck's value names the card.
            UIF::CUIFValueModel* menu = menuDeck()->getValueModel();
            // Counted from the model's minimum: with a minimum of 1, a value of 3 would read as
            // "menu 2".
            shown = "menu " + std::to_string(static_cast<int>(menu->getValue() - menu->getMinimum()));
        } else {
            UIF::CUIFWidget* page = testDeck()->currentWidget();
            shown =
                page == nullptr ? "empty test panel" : "page " + std::to_string(static_cast<int>(page->getCardValue()));
        }
    }));
    return shown;
}

std::vector<std::string> ServiceWindowFixture::requests()
{
    std::vector<std::string> fresh;
    const std::vector<const MSBI::IMsg*> kept = recorder.kept();
    // With 3 messages read before and 5 kept now, this looks at indexes 3 and 4.
    for (std::size_t index = m_keptBefore; index < kept.size(); ++index) {
        std::string text = request(*kept[index]);
        if (!text.empty()) {
            fresh.push_back(std::move(text));
        }
    }
    // The mark also passes the messages left out above, so they aren't looked at again.
    m_keptBefore = kept.size();
    return fresh;
}

std::string ServiceWindowFixture::request(const MSBI::IMsg& message) const
{
    if (const auto* command = dynamic_cast<const MSBI::CMsgSrcCommand*>(&message)) {
        return "command " + std::to_string(command->getCommand());
    }
    if (const auto* mode = dynamic_cast<const MSBI::CMsgEnterServiceMode*>(&message)) {
        return "sub-mode " + std::to_string(mode->getSubMode());
    }
    return {};
}

bool ServiceWindowFixture::click(UIF::CUIFWidget* widget)
{
    // Casting a null widget gives null too, so a lookup that found nothing returns false just like
    // a widget that can't be clicked.
    auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
    if (clickable == nullptr) {
        return false;
    }
    clickable->click();
    return true;
}

} // namespace servicewindowtest
