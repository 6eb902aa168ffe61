// The keyboard's text model: what the keys do to the text, what the callbacks hear and in which
// order, the typed values of a bound parameter, the shown value of a parameter, and the help page
// that a panel embeds from the text and the knob scrolls.
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/BTI/CByteArray.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/tests/HtmlPanelTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIModelText;
using uicutiltest::tempParameter;

// Notes what it hears, one line per report: "changed <typed value>", "value <n>", "cleared",
// "finished <typed value>", "valueFinished <n>".
class ModelTextRecorder : public CUIModelText::ITextCB {
public:
    void onTextChanged(const PARI::ParameterConstPtr& parameter) override
    {
        heard.push_back("changed " + shown(parameter));
    }
    void onTextCleared() override { heard.push_back("cleared"); }
    void onTextFinished(const PARI::ParameterConstPtr& parameter) override
    {
        heard.push_back("finished " + shown(parameter));
    }
    void onValueChanged(float value) override { heard.push_back("value " + number(value)); }
    void onValueFinished(float value) override { heard.push_back("valueFinished " + number(value)); }

    // The DEFAULT value of a typed parameter: "-" for none, else its type code and value.
    static std::string shown(const PARI::ParameterConstPtr& parameter)
    {
        // The model passes a null parameter when none is bound, and also when the bound type takes
        // no typed text, as the vector parameter 379 shows further down. Both are noted as "-".
        if (parameter.isNull()) {
            return "-";
        }
        // The typed value is looked for in the default layer, whereas the tests bind values to
        // show through the temporary layer. A typed value written to another layer would be noted
        // as "empty".
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
        if (value.isNull()) {
            return "empty";
        }
        switch (value->getType()) {
        case PARI::CVariant::eBool:
            return value->getBool() ? "bool:true" : "bool:false";
        case PARI::CVariant::eLong:
            return "long:" + std::to_string(value->getLong());
        case PARI::CVariant::eFloat:
            return "float:" + number(value->getFloat());
        case PARI::CVariant::eString:
            return "string:" + value->getString();
        default:
            return "type" + std::to_string(value->getType());
        }
    }
    static std::string number(float value)
    {
        // "%g" drops trailing zeros, so 125.0F is noted as "125" and 2.25F as "2.25". The expected
        // lines in the tests depend on this form.
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }

    // Filled on the UI thread while the model calls back and read by the test thread without a
    // lock, so a test should look at it only after ui() has returned.
    std::vector<std::string> heard;
};

class ModelText : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        // The model is made, created and given its callback in one piece of UI work, after the
        // base fixture is set up because that provides onUi().
        ASSERT_TRUE(onUi([this] {
            model = new CUIModelText();
            model->create();
            model->addTextCB(&recorder);
        }));
    }
    void TearDown() override
    {
        // terminate() pairs with create() and runs on the UI thread, so it has to come before the
        // base fixture is torn down. The fixture does not delete the model itself.
        ASSERT_TRUE(onUi([this] { model->terminate(); }));
        uicutiltest::ModelFixture::TearDown();
    }
    // Runs the work on the UI thread, where the model lives.
    void ui(const std::function<void()>& work) { ASSERT_TRUE(onUi(work)); }

    CUIModelText* model = nullptr;
    // The model keeps this address until terminate(). As a fixture member the recorder is
    // destroyed only after TearDown(), so a late report still finds it.
    ModelTextRecorder recorder;
};

TEST_F(ModelText, KeysAppendAndAProposedValueIsReplacedByTheFirstKey)
{
    ui([this] {
        model->setText("12");
        model->appendText("5");
    });
    EXPECT_STREQ(model->getText(), "125");
    // Each change reports the text first and its number second. The parameter is "-" because a
    // text set with setText() is bound to none.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"changed -", "value 12", "changed -", "value 125"}));

    recorder.heard.clear();
    ui([this] {
        model->setText("12");
        model->setReplaceOnInput();
        model->appendText("5");
    });
    EXPECT_STREQ(model->getText(), "5");
    EXPECT_FALSE(model->isReplaceOnInput());
    // Replacing is a clear followed by an append: "12" is reported, then the emptied text with
    // "cleared", then "5". The mark is used up by that key, so the next one appends again.
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"changed -", "value 12", "changed -", "cleared", "changed -", "value 5"}));

    // The key actions do the same through execute, whatever the argument.
    recorder.heard.clear();
    ui([this] {
        UICI::IUIAction* keys[] = {model->createActionAddText("7"), model->createActionBackSpace(),
                                   model->createActionAddText("&#8364;"), model->createActionFinished(),
                                   model->createActionClear()};
        for (UICI::IUIAction* key : keys) {
            // The reference keeps the action alive across execute() and release() gives it back.
            // The actions are not kept anywhere else in the test.
            key->addRef();
            key->execute(3.0F);
            key->release();
        }
    });
    // The text starts as "5" from the step before: "57", "5", then "5&#8364;", whose value is
    // still 5 because only the leading number counts. Finishing reports without changing the text,
    // and clearing reports "cleared" in place of a value.
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"changed -", "value 57", "changed -", "value 5", "changed -", "value 5",
                                        "finished -", "valueFinished 5", "changed -", "cleared"}));
    EXPECT_STREQ(model->getText(), "");
}

TEST_F(ModelText, BackspaceRemovesATrailingCharacterReferenceAsAWhole)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // A reference goes as a whole only if it runs from "&#" to a closing ";", even with no digits
    // between. "&#12" has no ";", "a&b#1;" has its "&" and "#" apart, and "#5;" has no "&", so
    // each of these loses just its last character.
    const Case cases[] = {
        {"AB&#8364;", "AB"}, {"x&#;", "x"},   {"12;", "12"},       {"a;", "a"},
        {"&#12", "&#1"},     {"&#8364;", ""}, {"a&b#1;", "a&b#1"}, {"#5;", "#5"},
    };
    for (const Case& c : cases) {
        ui([this, c] {
            model->setText(c.before);
            model->backSpace();
        });
        EXPECT_STREQ(model->getText(), c.after) << c.before;
    }
}

TEST_F(ModelText, BackspaceOnOneCharacterClearsAndOnNothingReportsNothing)
{
    ui([this] { model->setText("7"); });
    recorder.heard.clear();
    ui([this] { model->backSpace(); });
    EXPECT_STREQ(model->getText(), "");
    // Removing the last character takes the path of a clear: the recorder hears "cleared" and no
    // "value 0".
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"changed -", "cleared"}));

    recorder.heard.clear();
    // The observer lives on the test's stack, so it is added and removed within the same piece of
    // UI work and the model never keeps its address beyond the test.
    uicutiltest::CountingObserver observer;
    ui([&] {
        model->addObserver(&observer);
        model->backSpace();
        model->removeObserver(&observer);
    });
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(observer.count, 0);
}

TEST_F(ModelText, TypingStopsAt350CharactersAndASetTextAt349)
{
    const std::string long400(400, 'x');
    ui([&] { model->setText(long400.c_str()); });
    // setText() cuts at 349, one character below the limit for typing, so exactly one more
    // character can still be typed.
    EXPECT_EQ(std::string(model->getText()), std::string(349, 'x'));

    ui([&] {
        model->appendText("yyyy");
        model->appendText("z");
    });
    // An append that does not fit is cut, not refused: of "yyyy" one character brings 349 to 350,
    // and the "z" after it adds nothing.
    EXPECT_EQ(std::string(model->getText()), std::string(349, 'x') + "y");
    recorder.heard.clear();
    uicutiltest::CountingObserver observer;
    ui([&] {
        model->addObserver(&observer);
        model->appendText("z");
        model->removeObserver(&observer);
    });
    EXPECT_EQ(std::string(model->getText()).size(), 350U);
    // There is no "value" line because a text beginning with 'x' has no leading number.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"changed -"})) << "a full text still reports each key";
    EXPECT_EQ(observer.count, 1);

    // The text provider reads the live buffer.
    ui([&] { model->setText("live"); });
    EXPECT_STREQ(model->getTextProvider()->getText(), "live");
}

TEST_F(ModelText, ABoundParameterGetsTheTypedValueOfItsType)
{
    struct Case {
        std::uint16_t id;
        const char* text;
        const char* typed;
        bool number;
    };
    // 181 bool, 134 long, 16 float, 140 string, 379 a vector of long.
    const Case cases[] = {
        {181, "1", "bool:true", true},    {181, "0.5", "bool:true", true},     {181, "0", "bool:false", true},
        {181, "-1", "bool:false", true},  {181, "abc", "bool:false", false},   {134, "12.7", "long:12", true},
        {134, "-3.9", "long:-3", true},   {134, "42mm", "long:42", true},      {134, "", "long:0", false},
        {16, "2.25", "float:2.25", true}, {140, "V1.2", "string:V1.2", false}, {379, "5", "-", true},
    };
    for (const Case& c : cases) {
        ui([this, c] {
            model->setParameter(uicutiltest::nullParameter(c.id));
            // Cleared after the binding, so that whatever setParameter() reports does not shift
            // the positions checked below. Binding a parameter without a value also empties the
            // text left by the previous case.
            recorder.heard.clear();
            model->appendText(c.text);
            model->finish();
        });
        // Guards front() and the index below, which would otherwise read past a short list.
        ASSERT_GE(recorder.heard.size(), 2U);
        EXPECT_EQ(recorder.heard.front(), std::string("changed ") + c.typed) << c.id << " " << c.text;
        EXPECT_EQ(recorder.heard.size(), c.number ? 4U : 2U) << c.id << " " << c.text;
        // With a number the reports are changed, value, finished, valueFinished, so "finished" is
        // at index 2. Without one both value reports are left out and it moves to index 1.
        EXPECT_EQ(recorder.heard[c.number ? 2 : 1], std::string("finished ") + c.typed) << c.id << " " << c.text;
    }
    // A set text unbinds the parameter.
    recorder.heard.clear();
    ui([this] { model->setText("5"); });
    EXPECT_EQ(recorder.heard.front(), "changed -");
    EXPECT_TRUE(model->getParameter().isNull());
}

TEST_F(ModelText, ABoundParameterShowsItsTemporaryValue)
{
    struct Case {
        PARI::ParameterConstPtr parameter;
        const char* shown;
    };
    const Case cases[] = {
        {tempParameter(16, 2.5F), "2.50"},
        {tempParameter(181, true), "true"},
        {tempParameter(134, std::int32_t{-7}), "-7"},
        {tempParameter(140, "V2"), "V2"},
        {uicutiltest::nullParameter(134), ""},
    };
    for (const Case& c : cases) {
        ui([this, &c] {
            // The old text makes the last case meaningful: a parameter without a value must empty
            // the text, not leave "old" standing.
            model->setText("old");
            model->setParameter(c.parameter);
        });
        EXPECT_STREQ(model->getText(), c.shown) << c.parameter->getId();
    }
}

TEST_F(ModelText, TheThumbnailParameterShowsItsPictureMadeOnce)
{
    EXPECT_EQ(model->getBitmapProvider(), nullptr) << "no parameter, no picture";
    ui([this] { model->setParameter(uicutiltest::nullParameter(CUIModelText::kThumbnailId)); });
    EXPECT_EQ(model->getBitmapProvider(), nullptr) << "no value yet: asked again next time";

    auto bytes = std::make_unique<BTI::CByteArray>(8);
    std::memcpy(bytes->getData(), "png\x89PNG", 7);
    PARI::ParameterPtr thumbnail(new PARI::CParameter(CUIModelText::kThumbnailId));
    // The variant takes over the byte array, so `bytes` is empty from here on.
    thumbnail->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(bytes))));
    UIF::IUIFBitmapProvider* picture = nullptr;
    ui([&] {
        model->setParameter(PARI::ParameterConstPtr(thumbnail));
        picture = model->getBitmapProvider();
    });
    EXPECT_STREQ(model->getText(), "") << "the picture is shown, not a text";
    ASSERT_NE(dynamic_cast<UIF::CUIFStreamedBitmapProvider*>(picture), nullptr);
    ui([&] { model->setParameter(tempParameter(134, std::int32_t{3})); });
    // The same pointer is expected although the model is now bound to a long. A caller may
    // therefore hold on to the picture when the parameter changes.
    EXPECT_EQ(model->getBitmapProvider(), picture) << "kept whatever the parameter does later";
}

TEST_F(ModelText, ACallbackRegisteredTwiceHearsOnceAndARemovedOneNothing)
{
    ModelTextRecorder second;
    ui([&] {
        // SetUp() has already registered the recorder, so this is its second registration. One
        // report per change shows that duplicates are dropped, and a single removal is then
        // enough.
        model->addTextCB(&recorder);
        model->addTextCB(&second);
        model->appendText("a");
    });
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"changed -"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"changed -"}));
    ui([&] {
        model->removeTextCB(&recorder);
        model->appendText("b");
        // `second` is a local object and has to be removed before the test returns, as the model
        // still lives until TearDown().
        model->removeTextCB(&second);
    });
    EXPECT_EQ(recorder.heard.size(), 1U);
    EXPECT_EQ(second.heard.size(), 2U);
}

// A panel showing "htm://<page>" embeds the page once, empties the text, and the knob scrolls
// the page 200 units per turn within its range.
TEST_F(ModelText, APanelEmbedsTheNamedHelpPageWhichTheKnobScrolls)
{
    std::unique_ptr<gktest::KitSession> kit;
    std::unique_ptr<hptest::HpPages> pages;
    UIF::CUIFPanel* panel = nullptr;
    UIF::CUIFValueModel* scroll = nullptr;
    ui([&] {
        kit = std::make_unique<gktest::KitSession>();
        pages = std::make_unique<hptest::HpPages>();
        std::string page = "<body>";
        // Sixty paragraphs make the page much taller than the 200 units of the panel, which gives
        // the knob a range to scroll through.
        for (int i = 0; i < 60; ++i) {
            page += "<p>line " + std::to_string(i) + "</p>";
        }
        pages->page("w7.htm", page + "</body>");
        model->setText("htm://w7");
        panel = new UIF::CUIFPanel(10, 10, 300, 200, model, 0, 0);
        kit->Manager().Add(panel, false);
        kit->Screen().Invalidate(kit->Manager().RealRect());
        kit->Manager().Draw();
    });
    auto* help = dynamic_cast<UIF::CUIFHTMLPanel*>(panel->FirstChild());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getCurrentPage(), "w7.htm");
    EXPECT_EQ(panel->getCardValue(), 1.0F);
    EXPECT_STREQ(model->getText(), "");
    ui([&] {
        // Once per panel: a second draw with the prefix again embeds nothing more.
        model->setText("htm://w7");
        model->prepareWidget(panel);
        scroll = panel->getScrollModel();
    });
    EXPECT_EQ(panel->FirstChild()->NextSibling(), nullptr);
    ASSERT_NE(scroll, nullptr);
    const float maximum = scroll->getMaximum();
    // The steps below reach 166, so a smaller range would make the clamping hide the arithmetic.
    ASSERT_GT(maximum, 250.0F);

    auto turn = [&](std::int32_t code, std::int32_t delta, std::int32_t ticks) {
        ASSERT_TRUE(onUi(
            [&] { MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender().send(code, delta, ticks); }));
        // Waits until the message has been worked off, so that the scroll value read next already
        // includes this turn.
        ASSERT_TRUE(settle());
    };
    // The step is 200 * delta / ticks, here 200 * 12 / 24 = 100.
    turn(1, 12, 24);
    EXPECT_EQ(scroll->getValue(), 100.0F) << "half a turn";
    turn(2, 1, 3);
    EXPECT_EQ(scroll->getValue(), 166.0F) << "200/3 truncated";
    turn(3, 24, 24);
    EXPECT_EQ(scroll->getValue(), 166.0F) << "other knobs are not followed";
    // 200 * -48 / 24 = -400, far below the 166 reached so far, so the value stops at 0.
    turn(1, -48, 24);
    EXPECT_EQ(scroll->getValue(), 0.0F) << "never below 0";
    // 200 * 2400 / 24 = 20000 overshoots the page. The value stops at the whole part of the
    // maximum, as scroll positions are whole numbers.
    turn(1, 2400, 24);
    EXPECT_EQ(scroll->getValue(), static_cast<float>(static_cast<int>(maximum))) << "never beyond the maximum";

    ui([&] {
        // The kit deletes the panel, which lets the model go.
        kit.reset();
        // The pages go after the kit, so the help panel that shows one of them is gone first.
        pages.reset();
    });
}

} // namespace
