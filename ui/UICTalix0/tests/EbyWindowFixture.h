#pragma once
// For the tests of the embroidery window: a least embroidery sub-application with the package's real
// controller, combined design, drawer and catalog over the stitch-processor stand-ins, up and in
// its run mode, and the embroidery window over the factory screen files, built into the headless
// kit's screen. The widgets are found by the file and row key they were built from.
// Thread: the test thread drives; the window and the kit live on the UI thread (onUi).
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/tests/EbyAppTestSupport.h"
#include "ui/UICTalix0/CUIWinEmbroidery.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace uicstptest {
class StpDevices;
}
namespace UICI {
class IUIAction;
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
    // Whether the widget of that row is drawn: it and its parents shown and their models visible.
    bool drawn(const std::string& file, const std::string& key);

    // The queries and moves of the cards' tests, each run on the UI thread; the moves then let the
    // kit draw. A row that builds no widget (or none of the kind asked for) fails the test.
    // The combined design replaced by (or added) one of w x h tenths of a millimetre in that many
    // layers.
    void loadDesign(bool replace, std::int32_t w, std::int32_t h, int layers);
    // A touch at the screen point.
    void press(std::int16_t x, std::int16_t y);
    // The main deck's card of the screen number shown.
    void show(int screen);
    // Runs the action as a widget of the window does.
    void runAction(UICI::IUIAction* action);
    bool enabled(const std::string& file, const std::string& key);
    bool selected(const std::string& file, const std::string& key);
    // The index of the deck's shown card, -1 for none.
    int shownCardOf(const std::string& file, const std::string& key);
    // The first entry the list shows.
    int firstShown(const std::string& file, const std::string& key);
    // The value of the widget's model, and setting it.
    float modelValue(const std::string& file, const std::string& key);
    void setModelValue(const std::string& file, const std::string& key, float value);
    // What the widget shows as its model's text ("" when none).
    std::string textOf(const std::string& file, const std::string& key);
    // The designs' own value of a transformation kind (an applying model reads it).
    float designValue(std::int32_t kind);
    // The controller's screen number, and whether it is in the state.
    int screenNumber();
    bool inState(UICEby::CUICEbyControl::EState state);

    ebyapptest::LeastEbyApp* app = nullptr;
    std::unique_ptr<UICTalix0::CUIWinEmbroidery> window;
    uicstptest::StpDevices* devices = nullptr;
    uicutiltest::CatalogExceptions exceptions;

private:
    // Whether the widget and all its parents are shown (and, with `modelsVisible`, the widgets
    // among them visible by their models).
    bool shownWithParents(const std::string& file, const std::string& key, bool modelsVisible);
    // The widget's state that the member function gives.
    bool widgetIs(const std::string& file, const std::string& key, bool (UIF::CUIFWidget::*state)());
};

} // namespace ebywintest
