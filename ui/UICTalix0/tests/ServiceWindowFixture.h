#pragma once
// The service sub-application with its window over the factory screen files, on the real UI thread
// with the sub-application fixture's keys and bus recorder: the machine's side of a service test
// (the run mode announced, the sub-mode entered, the test's response), the window's decks and rows,
// touches on them, and the service requests the window sends on the bus.
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MSBI {
class IMsg;
}
namespace UIF {
class CUIFCardDeck;
class CUIFWidget;
} // namespace UIF
namespace UICTalix0 {
class CUISubAppService;
class CUIWinService;
} // namespace UICTalix0

namespace servicewindowtest {

class ServiceWindowFixture : public subappkeytest::SubAppFixture {
protected:
    // The machine in Service with the sub-mode, as its mode change announces it (the confirmations ask
    // for it), and the service sub-application brought up in it with its window built. The requests of
    // the bring-up are let go unless kept.
    void enterService(std::int32_t subMode, bool keepRequests = false);
    void announceRunMode(std::int32_t runMode, std::int32_t subMode);
    // The machine entered the sub-mode: the sub-application's model follows.
    void machineIn(std::int32_t subMode);
    // The running test's state as the machine's service side answers it.
    void response(std::int32_t state);

    UICTalix0::CUIWinService* window();
    // The frame's decks (asked on the UI thread): the top deck holds the menu deck and the test panel,
    // whose deck has a page per sub-mode.
    UIF::CUIFCardDeck* topDeck();
    UIF::CUIFCardDeck* menuDeck();
    UIF::CUIFCardDeck* testDeck();
    // The widgets of a menu card, or of the sub-mode's page, in creation order from the second row on.
    std::vector<UIF::CUIFWidget*> menuRows(std::size_t card);
    std::vector<UIF::CUIFWidget*> pageRows(std::int32_t subMode);
    void showMenu(std::size_t card);
    // "menu <card>", "page <sub-mode>" or "empty test panel" (a sub-mode without a page), asked on the
    // UI thread.
    virtual std::string screen();

    // A touch of the widget that the lookup gives on the UI thread.
    template <class Find>
    void touch(Find find)
    {
        bool done = false;
        ASSERT_TRUE(onUi([&] { done = click(find()); }));
        ASSERT_TRUE(done) << "not a clickable widget";
        ASSERT_TRUE(settle());
    }

    // The bus messages since the last call, each as request() writes it; those it leaves empty are
    // left out.
    std::vector<std::string> requests();
    // A service command as "command <n>", a sub-mode request as "sub-mode <n>", others empty.
    virtual std::string request(const MSBI::IMsg& message) const;

    UICTalix0::CUISubAppService* service = nullptr;

private:
    static bool click(UIF::CUIFWidget* widget);
    std::size_t m_keptBefore = 0;
};

} // namespace servicewindowtest
