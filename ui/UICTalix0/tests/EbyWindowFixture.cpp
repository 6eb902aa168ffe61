/*
 * Brings up an embroidery sub-application with its window on the UI thread and takes both down
 * again. SetUp installs the device manager, the exception store and the stitch-processor manager
 * before the application that runs over them, and creates the window last; TearDown goes the other
 * way. The helpers carry their work to the UI thread with onUi and bring results back in captured
 * locals, while loaded, widget, deck and shownCard expect to be called there already. Helpers that
 * change something run the kit afterwards, and most then settle so that queued work is done before
 * the test looks.
 */
#include "ui/UICTalix0/tests/EbyWindowFixture.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICStp/tests/UicStpTestSupport.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <vector>

namespace ebywintest {

void EmbroideryWindowFixture::SetUp()
{
    screentest::ScreenWindowFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function only, so its failure has to
    // be asked for here before anything is built on it.
    if (HasFatalFailure()) {
        return;
    }
    devices = new uicstptest::StpDevices;
    SDDI::IDeviceMGR::setInstance(devices);
    THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
    SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
    ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    bool ok = false;
    ASSERT_TRUE(onUi([&] {
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
        app = new ebyapptest::LeastEbyApp(nullptr);
        app->setRunMode(1);
        app->setSubMode(0);
        // Each step runs only if the one before succeeded. The result is carried out in a flag
        // because a fatal assertion inside the lambda would leave just the lambda and let SetUp go
        // on.
        ok = app->create() && app->resolveRelations() && app->startOnThread(ui);
    }));
    ASSERT_TRUE(ok);
    // The probe lives on this stack while the token holds its address, so the confirmation is
    // awaited by settling before the count is checked. Exactly one confirmation is expected; a
    // second would fail too.
    uicitest::ConfirmProbe step;
    app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    ASSERT_TRUE(settle());
    ASSERT_EQ(step.done.load(), 1);
    app->start();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { app->onStartRunMode(1, 0); }));
    ASSERT_TRUE(settle());
    // Empties the record of requested devices, so that a test's own take() does not return
    // requests from the start-up.
    devices->take();
    // The window is only constructed here. Tests call build() when they want its widgets, which
    // leaves them room to prepare something first.
    ASSERT_TRUE(onUi([&] { window = std::make_unique<UICTalix0::CUIWinEmbroidery>(app, library.get()); }));
}

// Uses EXPECT throughout so that one failed step does not skip the remaining cleanup. The null
// checks cover a SetUp that stopped before the window, the application or the devices existed.
void EmbroideryWindowFixture::TearDown()
{
    EXPECT_TRUE(onUi([this] {
        if (window != nullptr) {
            window->close();
        }
        // The window was constructed with the application's pointer, so it is destroyed first, and
        // on the UI thread where it was made.
        window.reset();
        kit->run();
    }));
    if (app != nullptr) {
        uicitest::ConfirmProbe step;
        // Deinitialising is confirmed asynchronously, so the thread is settled before terminate
        // and again before the delete; otherwise queued work could still reach the application.
        // The probe must outlive that wait as well.
        app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([this] { app->terminate(); }));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([this] {
            delete app;
            UEPI::IUepMGR::destroyInstance();
        }));
        EXPECT_TRUE(settle());
        app = nullptr;
    }
    SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
    THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
    if (devices != nullptr) {
        SDDI::IDeviceMGR::deleteInstance();
        devices = nullptr;
    }
    screentest::ScreenWindowFixture::TearDown();
}

void EmbroideryWindowFixture::build()
{
    ASSERT_TRUE(onUi([this] {
        window->build(GkThing::GetPresentationManager());
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
}

void EmbroideryWindowFixture::close()
{
    ASSERT_TRUE(onUi([this] {
        window->close();
        kit->run();
    }));
}

const UICTalix0::CScreenLibrary::CWindow* EmbroideryWindowFixture::loaded()
{
    return library->load(UICTalix0::CUIWinEmbroidery::kScreenClass, window->screenNames());
}

UIF::CUIFWidget* EmbroideryWindowFixture::widget(const std::string& file, const std::string& key)
{
    const UICTalix0::CScreenLibrary::CWindow* screens = loaded();
    return screens == nullptr ? nullptr : screentest::builtWidget(*screens, window->getRoot(), file, key);
}

// The cast gives null both for a row without a widget and for a widget that is no deck, so callers
// cannot tell the two apart.
UIF::CUIFCardDeck* EmbroideryWindowFixture::deck(const std::string& file, const std::string& key)
{
    return dynamic_cast<UIF::CUIFCardDeck*>(widget(file, key));
}

// Compares by widget pointer and returns the position in the deck, not the card value that
// shownScreen reports. A null deck ends the loop at once and gives -1.
int EmbroideryWindowFixture::shownCard(UIF::CUIFCardDeck* deck)
{
    for (std::size_t i = 0; deck != nullptr && i < deck->cardCount(); ++i) {
        if (deck->cardWidget(i) == deck->currentWidget()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int EmbroideryWindowFixture::shownScreen()
{
    // Starts at -2 so that a call that never ran on the UI thread differs from -1, which means no
    // main deck or no current card.
    int shown = -2;
    EXPECT_TRUE(onUi([&] {
        UIF::CUIFCardDeck* main = deck("CUIWinEmbroidery", "0.1.1.1.1.1");
        UIF::CUIFWidget* card = main != nullptr ? main->currentWidget() : nullptr;
        shown = card != nullptr ? static_cast<int>(card->getCardValue()) : -1;
    }));
    return shown;
}

// Draws but does not settle, so a caller that depends on work queued by the change must wait for
// it, as show does.
void EmbroideryWindowFixture::setScreen(float number)
{
    ASSERT_TRUE(onUi([&] {
        app->getControl()->setValue(number);
        kit->run();
    }));
}

bool EmbroideryWindowFixture::visible(const std::string& file, const std::string& key)
{
    return shownWithParents(file, key, false);
}

bool EmbroideryWindowFixture::drawn(const std::string& file, const std::string& key)
{
    return shownWithParents(file, key, true);
}

// Walks from the widget up to, but not including, the presentation manager. The result starts as
// "found" and can only turn false, so a missing row counts as not shown. With modelsVisible,
// parents that are not UIF widgets are judged by their status flag alone.
bool EmbroideryWindowFixture::shownWithParents(const std::string& file, const std::string& key, bool modelsVisible)
{
    bool shown = false;
    EXPECT_TRUE(onUi([&] {
        GkThing* thing = widget(file, key);
        shown = thing != nullptr;
        for (; thing != nullptr && thing != GkThing::GetPresentationManager(); thing = thing->Parent()) {
            auto* own = modelsVisible ? dynamic_cast<UIF::CUIFWidget*>(thing) : nullptr;
            shown = shown && thing->HasStatus(GkThing::kVisible) && (own == nullptr || own->isVisible());
        }
    }));
    return shown;
}

void EmbroideryWindowFixture::loadDesign(bool replace, std::int32_t w, std::int32_t h, int layers)
{
    ASSERT_TRUE(onUi([&] {
        PCC::CatalogNodePtr entry(new PCC::CCatalogEntry("design.exp"));
        // A null result is a failure, but the fatal check leaves only the lambda: the kit does not
        // run for this load, and the settling below still happens.
        ASSERT_NE(app->getCombinedDesign()->loadDesign(replace,
                                                       SDDI::DeviceCatalogReaderPtr(new ebyedittest::ExpReader(
                                                           ebyedittest::expRectangles(w, h, layers))),
                                                       entry, 0),
                  nullptr);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
}

void EmbroideryWindowFixture::press(std::int16_t x, std::int16_t y)
{
    touch(x, y);
    ASSERT_TRUE(settleWithKit());
}

// Checks the card that is really shown, not just the number that was set, so a number without a
// matching card fails here.
void EmbroideryWindowFixture::show(int screen)
{
    setScreen(static_cast<float>(screen));
    ASSERT_TRUE(settleWithKit());
    ASSERT_EQ(shownScreen(), screen);
}

// No reference is taken or released, so the caller must see to it that the action lives through
// the call.
void EmbroideryWindowFixture::runAction(UICI::IUIAction* action)
{
    ASSERT_TRUE(onUi([&] {
        action->execute(0.0F);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
}

bool EmbroideryWindowFixture::enabled(const std::string& file, const std::string& key)
{
    return widgetIs(file, key, &UIF::CUIFWidget::isEnabled);
}

bool EmbroideryWindowFixture::selected(const std::string& file, const std::string& key)
{
    return widgetIs(file, key, &UIF::CUIFWidget::isSelected);
}

// The member pointer lets enabled and selected share one lookup. A missing widget marks the test
// as failed and returns false, so a caller expecting false still cannot pass by a wrong key.
bool EmbroideryWindowFixture::widgetIs(const std::string& file, const std::string& key,
                                       bool (UIF::CUIFWidget::*state)())
{
    bool result = false;
    EXPECT_TRUE(onUi([&] {
        UIF::CUIFWidget* found = widget(file, key);
        ASSERT_NE(found, nullptr) << file << " " << key;
        result = (found->*state)();
    }));
    return result;
}

int EmbroideryWindowFixture::shownCardOf(const std::string& file, const std::string& key)
{
    int card = -2;
    EXPECT_TRUE(onUi([&] { card = shownCard(deck(file, key)); }));
    return card;
}

int EmbroideryWindowFixture::firstShown(const std::string& file, const std::string& key)
{
    // The -1 is no reliable sign of a missing list, since a list may start at index -1, as the
    // position check's does with its entry for all designs. The failed assertion tells the cases
    // apart.
    int first = -1;
    EXPECT_TRUE(onUi([&] {
        auto* list = dynamic_cast<UIF::CUIFList*>(widget(file, key));
        ASSERT_NE(list, nullptr) << file << " " << key;
        first = list->firstIndex();
    }));
    return first;
}

float EmbroideryWindowFixture::modelValue(const std::string& file, const std::string& key)
{
    // The preset value comes back when the widget or a value model is missing; the assertions
    // report which row it was.
    float value = -1000.0F;
    EXPECT_TRUE(onUi([&] {
        UIF::CUIFWidget* found = widget(file, key);
        ASSERT_NE(found, nullptr) << file << " " << key;
        auto* model = dynamic_cast<UIF::CUIFValueModel*>(found->getPresentationModel());
        ASSERT_NE(model, nullptr) << file << " " << key;
        value = model->getValue();
    }));
    return value;
}

void EmbroideryWindowFixture::setModelValue(const std::string& file, const std::string& key, float value)
{
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* found = widget(file, key);
        ASSERT_NE(found, nullptr) << file << " " << key;
        auto* model = dynamic_cast<UIF::CUIFValueModel*>(found->getPresentationModel());
        ASSERT_NE(model, nullptr) << file << " " << key;
        model->setValue(value);
        kit->run();
    }));
    ASSERT_TRUE(settleWithKit());
}

// The text is copied while still on the UI thread, so the provider's pointer is not used after the
// call. A missing model, provider or text each give an empty string without failing; only a
// missing widget fails.
std::string EmbroideryWindowFixture::textOf(const std::string& file, const std::string& key)
{
    std::string text;
    EXPECT_TRUE(onUi([&] {
        UIF::CUIFWidget* found = widget(file, key);
        ASSERT_NE(found, nullptr) << file << " " << key;
        UIF::CUIFPresentationModel* model = found->getPresentationModel();
        UIF::IUIFTextProvider* provider = model != nullptr ? model->getTextProvider() : nullptr;
        const char* shown = provider != nullptr ? provider->getText() : nullptr;
        text = shown != nullptr ? shown : "";
    }));
    return text;
}

float EmbroideryWindowFixture::designValue(std::int32_t kind)
{
    float value = -1000.0F;
    EXPECT_TRUE(onUi([&] {
        auto* model = app->getCombinedDesign()->createModelDesignTransformation(kind, true);
        // The model is made just for this reading: taking a reference and releasing it afterwards
        // lets it go again once the value is read.
        model->addRef();
        value = model->getValue();
        model->release();
    }));
    return value;
}

// Reads the controller's number, which can differ from the shown card that shownScreen reads. The
// cast cuts off any fraction.
int EmbroideryWindowFixture::screenNumber()
{
    float number = -2.0F;
    EXPECT_TRUE(onUi([&] { number = app->getControl()->getValue(); }));
    return static_cast<int>(number);
}

bool EmbroideryWindowFixture::inState(UICEby::CUICEbyControl::EState state)
{
    bool in = false;
    EXPECT_TRUE(onUi([&] { in = app->getControl()->isInState(state); }));
    return in;
}

} // namespace ebywintest
