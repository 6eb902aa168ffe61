#pragma once
// For the tests of the embroidery window: a least embroidery sub-application with the package's real
// controller, combined design, drawer and catalog over the stitch-processor stand-ins, up and in
// its run mode, and the embroidery window over the factory screen files, built into the headless
// kit's screen. The widgets are found by the file and row key they were built from.
// Thread: the test thread drives; the window and the kit live on the UI thread (onUi).
#include "ui/UICEby/tests/EbyAppTestSupport.h"
#include "ui/UICTalix0/CUIWinEmbroidery.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include <memory>
#include <string>

namespace uicstptest {
class StpDevices;
}
namespace UIF {
class CUIFCardDeck;
class CUIFWidget;
} // namespace UIF

namespace ebywintest {

class EmbroideryWindowFixture : public screentest::ScreenWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window into the screen (UI thread inside) and lets the kit draw; close likewise.
    void build();
    void close();
    // The window's screens as loaded (UI thread).
    const UICTalix0::CScreenLibrary::CWindow* loaded();
    // The widget built from row `key` of the file ("CUIWinEmbroidery", "card30colourlayers" ...),
    // or null (UI thread).
    UIF::CUIFWidget* widget(const std::string& file, const std::string& key);
    UIF::CUIFCardDeck* deck(const std::string& file, const std::string& key);
    // The index of the deck's shown card, -1 for none (UI thread).
    static int shownCard(UIF::CUIFCardDeck* deck);
    // The card value of the main deck's shown card, -1 for none.
    int shownScreen();
    // Sets the controller's screen number, as the controller and the cards' buttons do, and lets
    // the kit draw.
    void setScreen(float number);
    // Whether the widget of that row is shown with all its parents.
    bool visible(const std::string& file, const std::string& key);

    ebyapptest::LeastEbyApp* app = nullptr;
    std::unique_ptr<UICTalix0::CUIWinEmbroidery> window;
    uicstptest::StpDevices* devices = nullptr;
    uicutiltest::CatalogExceptions exceptions;
};

} // namespace ebywintest
