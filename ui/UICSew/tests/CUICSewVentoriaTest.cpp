// The sewing advice over catalogue files in a fresh machine root: its fabrics and techniques in
// file order, the page state and the parameter models that follow the selection, a missing or
// broken file and its retry, and the apply: the pattern selected at once, then 600 ms of machine
// time later the reset of the stitch settings and the recommended settings as change requests.
#include "ui/UICSew/CUICSewVentoria.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICSew/CUICSewVentoriaModels.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Advice = UICSew::CUICSewVentoria;
using Lines = std::vector<std::string>;

// The advice with the controller's pattern search noted instead of run.
class NotingAdvice : public Advice {
public:
    using Advice::Advice;
    // Overrides the search, so an apply leaves its pattern number here and no stitch lookup runs.
    // The numbers stay in call order with repeats kept: two applies of pattern 7 give {7, 7}.
    void selectPatternByNumber(std::int32_t number) override { selected.push_back(number); }
    std::vector<std::int32_t> selected;
};

// Notes every change request of its ids as "<id>=<value>" (strings as they are).
class AdviceRequests : public partest::ChangeRequests {
public:
    explicit AdviceRequests(const std::vector<std::uint16_t>& ids) : partest::ChangeRequests(ids) {}
    Lines take()
    {
        // Turns one noted request into one line. The value is read from the default layer, and one
        // that is null or neither string nor scalar still gives a line, such as "55=?", so a bad
        // request shows up in a comparison and does not vanish.
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, true);
            std::string shown = "?";
            if (!value.isNull() && value->isString()) {
                shown = value->getString();
            } else if (!value.isNull() && value->isScalar()) {
                std::ostringstream text;
                // Default stream formatting drops the exponent and trailing zeros: the catalogue's
                // 5.000000e-001 becomes "0.5" and 1 becomes "1". The expected lines in the tests
                // rely on this form.
                text << value->getFloat();
                shown = text.str();
            }
            return std::to_string(parameter->getId()) + "=" + shown;
        });
    }
};

// A bitmap-stream factory that has the pictures of the names it is given and nothing else.
class AdvicePictures : public UIF::IUIFBitmapStreamFactory {
public:
    explicit AdvicePictures(std::vector<std::string> names) : m_names(std::move(names)) {}
    UIF::CUIFValueModel* createLanguageModel() override { return nullptr; }
    UIF::CUIFValueModel* createThemeModel() override { return nullptr; }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        // The null return goes with a size of zero, so a caller that looks at either one sees that
        // there is no replacement picture.
        size = 0;
        return nullptr;
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string&) override { return nullptr; }
    bool bitmapExists(const std::string& name) override
    {
        return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
    }
    void setLanguage(const std::string&) override {}

private:
    std::vector<std::string> m_names;
};

// One technique's XMLENV element; parameters as "<ID>..</ID><Def>..</Def>" pairs.
std::string adviceTechnic(const std::string& label, const std::string& image,
                          const std::vector<std::pair<int, std::string>>& parameters)
{
    // Label and image get their quotes here, but a parameter's value goes in exactly as given. The
    // caller therefore writes strings with their own quotes and numbers with the trailing blank:
    // {43, "7 "} becomes <ID>43 </ID> and <Def>7 </Def>.
    std::string text = "<Element v=\"CTechnic\">\n<Label>\"" + label + "\"</Label>\n<Image>\"" + image +
                       "\"</Image>\n<Help>\"help_" + label +
                       ".htm\"</Help>\n<Parameters v=\"ParameterSet\">\n<Content>\n";
    for (const auto& [id, value] : parameters) {
        text +=
            "<Element v=\"Parameter\">\n<ID>" + std::to_string(id) + " </ID>\n<Def>" + value + "</Def>\n</Element>\n";
    }
    return text + "</Content>\n</Parameters>\n</Element>\n";
}

// Help is pasted in as it stands, quotes included. A null pointer leaves the whole element out,
// which is how a test builds a fabric that the reader refuses, while an empty techniques string
// still gives a well-formed, empty list.
std::string adviceFabric(const std::string& label, const std::string& image, const std::string& techniques,
                         const char* help = "\"help_fabric.htm\"")
{
    std::string text = "<Element v=\"Fabric\">\n<Label>\"" + label + "\"</Label>\n<Image>\"" + image + "\"</Image>\n";
    if (help != nullptr) {
        text += std::string("<Help>") + help + "</Help>\n";
    }
    return text + "<Technics>\n" + techniques + "</Technics>\n</Element>\n";
}

std::string adviceCatalogue(const std::string& fabrics)
{
    return "<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n" + fabrics + "</Fabrics>\n</SewVentoria>\n</root>\n";
}

// Two fabrics: "Linen" (a picture, two techniques: "Seam" with pattern 7 and settings, "Quilt"
// without a pattern number) and "Felt" (no picture, no techniques).
std::string twoFabrics()
{
    // The ids stand out of order here (543, 43, 55, 530, 542, 14), so a test that expects
    // ascending ids after an apply cannot pass on file order alone.
    const std::string seam = adviceTechnic(
        "Seam", "advice_seam",
        {{543, "\"Light\""}, {43, "7 "}, {55, "1 "}, {530, "\"Polyester 100\""}, {542, "4 "}, {14, "5.000000e-001 "}});
    // Has neither 43 nor 530: an apply of it finds no pattern to select, and the thread's model
    // has nothing to show while it is selected. The empty image name makes it a technique that
    // falls back to its label.
    const std::string quilt = adviceTechnic("Quilt", "", {{531, "\"1C\""}, {55, "0 "}});
    return adviceCatalogue(adviceFabric("Linen", "advice_linen", seam + quilt) + adviceFabric("Felt", "", ""));
}

// Holds one advice with its controller, observers and apply action for each test. The objects are
// made, used and destroyed through onUi, and the test thread drives time with the manual ticks and
// then compares what was recorded.
class SewAdvice : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        // One manual tick steps the framework's timeouts and the message timers.
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        // The timer factory and the file root are set up before the base fixture starts, and the
        // root is removed only after the base fixture has been torn down.
        root = std::make_unique<fsatest::MachineFilesRoot>("sewadvice");
        uicutiltest::ModelFixture::SetUp();
        // Subscribed before the advice exists, so a message sent while it is being created would
        // be recorded as well.
        bus.subscribeMsgHandler(&busHeard, 0);
        ASSERT_TRUE(onUi([this] {
            controller = new UICSew::CUICSewControl(ui);
            advice = new NotingAdvice(controller);
            EXPECT_TRUE(advice->create());
            advice->getTechnicListModel()->addObserver(&technicsSeen);
            advice->addObserver(&fabricsSeen);
            // Only the ids listed here are noted. 43 is among them although no test expects it in
            // the output, so a pattern number sent as an ordinary setting would show up as an
            // extra line. A new id in the test catalogue has to be added here to be seen.
            requests = new AdviceRequests({14, 43, 55, 81, 530, 531, 542, 543});
            action = advice->createApplyAction();
            // The fixture holds its own reference to the action until TearDown releases it, so the
            // tests can run it repeatedly.
            action->addRef();
        }));
    }
    void TearDown() override
    {
        // The order matters: the action is released and the observers are removed while the advice
        // still exists, then the advice is ended, and the controller it was constructed with is
        // deleted last.
        ASSERT_TRUE(onUi([this] {
            action->release();
            delete requests;
            advice->getTechnicListModel()->removeObserver(&technicsSeen);
            advice->removeObserver(&fabricsSeen);
            // The self reference is the last: terminate deletes the advice with its fabrics.
            advice->terminate();
            delete controller;
        }));
        bus.unsubscribeMsgHandler(&busHeard);
        // The factory instance is shared by the whole process, so it is cleared here and a picture
        // factory set by one test does not carry over into the next.
        UIF::IUIFBitmapStreamFactory::setInstance(nullptr);
        uicutiltest::ModelFixture::TearDown();
        root.reset();
    }
    // Only writes the file; nothing is read until a query on the advice. Tests that check the
    // loading itself use this and make the first query themselves.
    void putCatalogue(const std::string& text) { root->put("V/SewVentoria1.xml", text); }
    // The window's first look at the fabric list, which loads the catalogue; selections refer to
    // what it loaded.
    void putAndLoad(const std::string& text)
    {
        putCatalogue(text);
        ASSERT_TRUE(onUi([this] { advice->getMaximum(); }));
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        // The tick length is a divisor below and in elapseIntoTimeout, so zero has to stop the
        // test here.
        ASSERT_GT(ticks.getTickMs(), 0U);
        // Whole ticks only: a remainder is dropped, and a time shorter than one tick passes no
        // time at all. Settling after each tick lets the UI thread finish what that tick set off
        // before the next one comes.
        for (std::uint32_t t = 0; t < ms / ticks.getTickMs(); ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    // The tick at which a technique's timer runs out: its timeout pauses the UI thread on the
    // ticks, which the test then gives.
    void elapseIntoTimeout()
    {
        // No settle after this tick, unlike in elapse: the timeout's handler is now asleep on the
        // UI thread and wakes only by further ticks, so waiting for the thread to go idle here
        // would never succeed.
        ticks.tick();
        // Waits until the handler really sleeps. Ticks given earlier would not count towards its
        // pause, and it would then wait for ticks that nobody gives. The ten seconds are real time
        // and only limit how long a failing test hangs.
        ASSERT_TRUE(ticks.waitForSleepers(1, std::chrono::seconds(10))) << "the timeout did not come";
        ticks.tick(Advice::kResetPauseMs / ticks.getTickMs());
        ASSERT_TRUE(settle());
    }
    // The bus messages and change requests since the last call, the bus's first.
    Lines heard()
    {
        // The recorder hands back its whole list, so the part already reported is cut off: with 3
        // lines seen and 5 recorded, the last 2 remain and busSeen becomes 5. The minimum keeps
        // the cut inside the list.
        Lines lines = busHeard.heard();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(busSeen, lines.size())));
        busSeen += lines.size();
        // The requests are appended after the bus lines whatever the real sequence was, so a
        // result shows the order within each kind but not between a bus message and a change
        // request.
        const Lines changes = requests->take();
        lines.insert(lines.end(), changes.begin(), changes.end());
        return lines;
    }
    template <class Answer>
    Answer ask(const std::function<Answer()>& question)
    {
        // Starts as the type's default value, which is what the caller gets if the question could
        // not be run. The check is an EXPECT because a fatal ASSERT cannot be used in a function
        // that returns a value.
        Answer answer{};
        EXPECT_TRUE(onUi([&] { answer = question(); }));
        return answer;
    }
    // The label shown by a model's text provider ("" for no text).
    static std::string shownText(UIF::CUIFModel* model)
    {
        // A missing model, provider or text all end as "", so a test that needs to know that there
        // is no provider at all has to check getTextProvider itself.
        UIF::IUIFTextProvider* provider = model != nullptr ? model->getTextProvider() : nullptr;
        const char* text = provider != nullptr ? provider->getText() : nullptr;
        return text != nullptr ? text : "";
    }
    // The string or number the parameter model shows ("" without a parameter).
    std::string parameterShown(std::uint16_t id)
    {
        // Goes to the UI thread by itself through ask, so the tests call it from the test thread,
        // outside their own onUi blocks.
        return ask<std::string>([&] {
            auto* model = dynamic_cast<UICI::CUIParamAdapter*>(advice->getParameterModel(id));
            const PARI::ParameterConstPtr parameter = model->getParameter();
            if (parameter.isNull()) {
                return std::string();
            }
            // Reads the temporary layer, while AdviceRequests reads the default layer of the
            // parameters it is handed.
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            if (value->isString()) {
                return value->getString();
            }
            std::ostringstream text;
            text << value->getFloat();
            return text.str();
        });
    }

    // Declared first and therefore destroyed last of these members.
    FwManualTickTimerFactory ticks;
    std::unique_ptr<fsatest::MachineFilesRoot> root;
    uicutiltest::BusRecorder busHeard;
    // Number of bus lines that heard() has already handed out.
    std::size_t busSeen = 0;
    // This pointer and the three after it are set in SetUp and no longer valid once TearDown has
    // run its UI block.
    UICSew::CUICSewControl* controller = nullptr;
    NotingAdvice* advice = nullptr;
    AdviceRequests* requests = nullptr;
    UICI::IUIAction* action = nullptr;
    uicutiltest::CountingObserver technicsSeen;
    uicutiltest::CountingObserver fabricsSeen;
};

TEST_F(SewAdvice, listsTheFabricsAndTheirTechniquesInFileOrder)
{
    putCatalogue(twoFabrics());
    // With no factory installed Linen still has a bitmap provider, but the technique "Seam" has
    // none although it names an image: the technique's picture depends on the factory and the
    // fabric's does not.
    UIF::IUIFBitmapStreamFactory::setInstance(nullptr);
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(advice->getMinimum(), 0.0F);
        // The maximum is the last index, so two fabrics give 1 and an empty list gives -1. The
        // value -1 means that nothing is selected.
        EXPECT_EQ(advice->getMaximum(), 1.0F);
        EXPECT_EQ(advice->getValue(), -1.0F);
        auto* linen = dynamic_cast<Advice::CFabric*>(advice->entryForValue(0.0F));
        auto* felt = dynamic_cast<Advice::CFabric*>(advice->entryForValue(1.0F));
        // A failed ASSERT inside the block leaves only the lambda. That is enough here, since the
        // pointers are not used outside it.
        ASSERT_NE(linen, nullptr);
        ASSERT_NE(felt, nullptr);
        EXPECT_EQ(advice->entryForValue(2.0F), nullptr);
        EXPECT_EQ(advice->entryForValue(-1.0F), nullptr);
        // A fabric with a picture shows no label; one without shows its label.
        EXPECT_NE(linen->getBitmapProvider(), nullptr);
        EXPECT_EQ(shownText(linen), "");
        EXPECT_EQ(felt->getBitmapProvider(), nullptr);
        EXPECT_EQ(shownText(felt), "Felt");
        EXPECT_STREQ(linen->getHelpPage(), "help_fabric.htm");
        EXPECT_EQ(linen->getMaximum(), 1.0F);
        EXPECT_EQ(felt->getMaximum(), -1.0F);
        auto* seam = dynamic_cast<Advice::CFabric::CTechnic*>(linen->entryForValue(0.0F));
        ASSERT_NE(seam, nullptr);
        EXPECT_EQ(seam->getLabel(), "Seam");
        EXPECT_STREQ(seam->getHelpPage(), "help_Seam.htm");
        // Without a bitmap-stream factory the technique's picture is not found: its label shows.
        EXPECT_EQ(seam->getBitmapProvider(), nullptr);
        EXPECT_EQ(shownText(seam), "Seam");
        EXPECT_EQ(linen->entryForValue(2.0F), nullptr);
    }));
}

TEST_F(SewAdvice, aTechniqueShowsItsPictureOnlyWhenTheFactoryHasIt)
{
    putCatalogue(twoFabrics());
    // Knows the picture of "Seam" but not that of Linen, and "Quilt" names no picture, so the two
    // techniques take the two different ways to a face: picture or label.
    AdvicePictures pictures({"advice_seam"});
    UIF::IUIFBitmapStreamFactory::setInstance(&pictures);
    ASSERT_TRUE(onUi([this] {
        auto* linen = dynamic_cast<Advice::CFabric*>(advice->entryForValue(0.0F));
        ASSERT_NE(linen, nullptr);
        UIF::CUIFPresentationModel* seam = linen->entryForValue(0.0F);
        UIF::CUIFPresentationModel* quilt = linen->entryForValue(1.0F);
        EXPECT_NE(seam->getBitmapProvider(), nullptr);
        EXPECT_EQ(seam->getTextProvider(), nullptr) << "no label beside the picture";
        EXPECT_EQ(quilt->getBitmapProvider(), nullptr) << "no image named";
        EXPECT_EQ(shownText(quilt), "Quilt");
    }));
}

TEST_F(SewAdvice, theFirstQueryAfterEachOpeningAsksOnceForSinglePatternMode)
{
    putCatalogue(twoFabrics());
    // Three different queries, one request: whichever comes first sends it, and the others find it
    // already sent.
    ASSERT_TRUE(onUi([this] {
        advice->getMaximum();
        advice->getValue();
        advice->entryForValue(0.0F);
    }));
    // Lets outstanding work on the UI thread finish before the recorded lines are compared.
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard(), (Lines{"81=0"}));
    ASSERT_TRUE(onUi([this] { advice->rearmSingleModeRequest(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard(), Lines{}) << "only a query sends it";
    ASSERT_TRUE(onUi([this] {
        // Asked twice so that a request sent on every query would show as two lines.
        advice->getMinimum();
        advice->getMinimum();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard(), (Lines{"81=0"}));
}

TEST_F(SewAdvice, aMissingFileLeavesAnEmptyListAndIsReadAtTheNextQuery)
{
    // Started before the first query, because that query makes the load attempt whose failure
    // trace is checked below.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(advice->getMinimum(), 0.0F);
        EXPECT_EQ(advice->getMaximum(), -1.0F);
        EXPECT_EQ(advice->getValue(), -1.0F);
        EXPECT_EQ(advice->entryForValue(0.0F), nullptr);
    }));
    EXPECT_NE(capture.text().find("Failed to load: SewVentoria1.xml"), std::string::npos) << capture.text();
    putCatalogue(twoFabrics());
    // The failed attempt was not remembered as a load: this query reads the file that has appeared
    // since, and two fabrics give a maximum of 1.
    EXPECT_EQ(ask<float>([this] { return advice->getMaximum(); }), 1.0F);
    // Loaded once, it is not read again.
    std::filesystem::remove(root->path() / "V" / "SewVentoria1.xml");
    // Both places are emptied so that a second read could not find the file anywhere. Removing a
    // file that does not exist is no error, so the line also holds if there is no working copy.
    std::filesystem::remove(root->path() / "work" / "SewVentoria1.xml");
    EXPECT_EQ(ask<float>([this] { return advice->getMaximum(); }), 1.0F);
}

TEST_F(SewAdvice, aRetryAfterAHalfReadFileHoldsOnlyTheFabricsOfTheNewRead)
{
    // The second fabric lacks its mandatory help: the read fails after the first was made.
    putCatalogue(adviceCatalogue(adviceFabric("Linen", "", "") + adviceFabric("Broken", "", "", nullptr)));
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(ask<float>([this] { return advice->getMaximum(); }), 0.0F) << "the fabric read before the fault";
        EXPECT_NE(capture.text().find("Failed to load: SewVentoria1.xml"), std::string::npos) << capture.text();
    }
    // The copy in the working folder is found before nothing else is: both go.
    std::filesystem::remove(root->path() / "work" / "SewVentoria1.xml");
    putCatalogue(twoFabrics());
    ASSERT_TRUE(onUi([this] {
        // If the Linen of the failed read had been kept, there would be three fabrics: the maximum
        // would be 2, and index 1 would be the new Linen and not Felt.
        EXPECT_EQ(advice->getMaximum(), 1.0F);
        EXPECT_EQ(shownText(advice->entryForValue(1.0F)), "Felt");
    }));
}

TEST_F(SewAdvice, theSelectionMovesThroughThePagesAndBindsTheParameterModels)
{
    putAndLoad(twoFabrics());
    // One selection and everything that must be true after it. The steps run in sequence on the
    // same advice, so each starts from what the one before left behind, and inserting or moving a
    // step can change what later ones should expect.
    struct Step {
        const char* what;
        std::function<void(Advice&)> act;
        // 0 while the selected index has no fabric behind it, 1 with a fabric but no technique, 2
        // once a technique index is set. The index is not checked against the list for this: "one
        // past the last" gives page 2 with technique 2.
        float page;
        std::int32_t fabric;
        std::int32_t technic;
        // 1 for Linen's two techniques, -1 for Felt, which has none, and 0 when there is no fabric
        // to ask. An empty fabric and a missing one can thus be told apart.
        float technicMaximum; // of the technique list
        // Empty both without a technique and with one that lacks parameter 530, such as "Quilt".
        const char* thread;   // VT_THREAD shown
    };
    const std::vector<Step> steps = {
        {"fabric 0", [](Advice& a) { a.setValue(0.0F); }, 1.0F, 0, -1, 1.0F, ""},
        {"technique 0", [](Advice& a) { a.getTechnicListModel()->setValue(0.0F); }, 2.0F, 0, 0, 1.0F, "Polyester 100"},
        {"technique 1", [](Advice& a) { a.selectTechnic(1); }, 2.0F, 0, 1, 1.0F, ""},
        {"technique 0 again", [](Advice& a) { a.selectTechnic(0); }, 2.0F, 0, 0, 1.0F, "Polyester 100"},
        {"no technique", [](Advice& a) { a.selectTechnic(-1); }, 1.0F, 0, -1, 1.0F, ""},
        {"one past the last", [](Advice& a) { a.selectTechnic(2); }, 2.0F, 0, 2, 1.0F, ""},
        {"technique 0, then fabric 0",
         [](Advice& a) {
             // Selecting the fabric that is already selected still drops the technique and goes
             // back from page 2 to page 1.
             a.selectTechnic(0);
             a.selectFabric(0);
         },
         1.0F, 0, -1, 1.0F, ""},
        {"fabric 1", [](Advice& a) { a.selectFabric(1); }, 1.0F, 1, -1, -1.0F, ""},
        {"past the end", [](Advice& a) { a.selectFabric(2); }, 0.0F, 2, -1, 0.0F, ""},
        {"no fabric", [](Advice& a) { a.selectFabric(-1); }, 0.0F, -1, -1, 0.0F, ""},
        {"no technique without a fabric", [](Advice& a) { a.selectTechnic(-1); }, 0.0F, -1, -1, 0.0F, ""},
    };
    // The thread's model exists before the first selection and follows every one.
    EXPECT_EQ(parameterShown(530), "");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(onUi([&] {
            step.act(*advice);
            EXPECT_EQ(advice->getStateModel()->getValue(), step.page);
            EXPECT_EQ(advice->getSelectedFabricIndex(), step.fabric);
            EXPECT_EQ(advice->getValue(), static_cast<float>(step.fabric));
            EXPECT_EQ(advice->getSelectedTechnicIndex(), step.technic);
            EXPECT_EQ(advice->getTechnicListModel()->getMaximum(), step.technicMaximum);
        }));
        // Checked outside the block above, since parameterShown makes its own trip to the UI
        // thread.
        EXPECT_EQ(parameterShown(530), step.thread);
    }
    // Without a fabric the technique list has no entries.
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(advice->getTechnicListModel()->getMinimum(), 0.0F);
        EXPECT_EQ(advice->getTechnicListModel()->entryForValue(0.0F), nullptr);
    }));
}

TEST_F(SewAdvice, theTechniqueListFollowsTheSelectedFabricAndPassesItsChangesOn)
{
    putAndLoad(twoFabrics());
    ASSERT_TRUE(onUi([this] {
        advice->selectFabric(0);
        auto* linen = dynamic_cast<Advice::CFabric*>(advice->entryForValue(0.0F));
        EXPECT_TRUE(linen->isSelected());
        EXPECT_FALSE(dynamic_cast<Advice::CFabric*>(advice->entryForValue(1.0F))->isSelected());
        EXPECT_EQ(advice->getTechnicListModel()->entryForValue(1.0F), linen->entryForValue(1.0F));
        // The counts are compared with a starting value, because the selections made so far have
        // already notified the observers.
        const int before = technicsSeen.count;
        // A choice on the list reaches the fabric, whose change the list passes on.
        advice->getTechnicListModel()->setValue(1.0F);
        EXPECT_EQ(advice->getSelectedTechnicIndex(), 1);
        EXPECT_EQ(linen->getValue(), 1.0F);
        EXPECT_EQ(technicsSeen.count, before + 1);
        const int fabricsBefore = fabricsSeen.count;
        advice->selectFabric(1);
        EXPECT_EQ(fabricsSeen.count, fabricsBefore + 1) << "the fabric list shows the new selection";
        // The list no longer follows the first fabric.
        linen->notifyObservers();
        EXPECT_EQ(technicsSeen.count, before + 2) << "one for the selection of fabric 1 only";
    }));
}

TEST_F(SewAdvice, anApplySelectsThePatternAndSendsTheSettings600MillisecondsLater)
{
    putAndLoad(twoFabrics());
    ASSERT_TRUE(onUi([this] {
        advice->selectFabric(0);
        advice->selectTechnic(0);
    }));
    ASSERT_TRUE(settle());
    // Throws away what loading and selecting have sent, such as the 81=0 of the first query, so
    // that later comparisons hold only what the apply causes.
    heard();
    ASSERT_TRUE(onUi([this] { action->run(nullptr); }));
    // Checked before any tick has been given, so the pattern selection does not wait for the
    // delay.
    EXPECT_EQ(advice->selected, (std::vector<std::int32_t>{7}));
    // Stops one tick short of the delay, where nothing may have been sent yet. The next tick,
    // given by elapseIntoTimeout, is the one that ends it.
    elapse(Advice::kApplyDelayMs - ticks.getTickMs());
    EXPECT_EQ(heard(), Lines{});
    elapseIntoTimeout();
    // The reset of the user layer, then every other parameter in ascending id order.
    EXPECT_EQ(heard(), (Lines{"32:1,1", "14=0.5", "55=1", "530=Polyester 100", "542=4", "543=Light"}));
    // Once for each apply.
    elapse(2 * Advice::kApplyDelayMs);
    EXPECT_EQ(heard(), Lines{});
}

TEST_F(SewAdvice, aSecondApplyWithinTheDelayStartsItAgain)
{
    putAndLoad(twoFabrics());
    ASSERT_TRUE(onUi([this] {
        advice->selectFabric(0);
        advice->selectTechnic(0);
        advice->applySelectedTechnic();
    }));
    // The second apply comes at 300 ms, so the delay now ends at 900 ms. The next elapse runs to
    // one tick before that, well past the 600 ms at which the first apply would have fired.
    elapse(Advice::kApplyDelayMs / 2);
    ASSERT_TRUE(onUi([this] { advice->applySelectedTechnic(); }));
    EXPECT_EQ(advice->selected, (std::vector<std::int32_t>{7, 7}));
    heard();
    elapse(Advice::kApplyDelayMs - ticks.getTickMs());
    EXPECT_EQ(heard(), Lines{}) << "the first apply's time has passed without a reset";
    elapseIntoTimeout();
    const Lines lines = heard();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "32:1,1"), 1);
    // One reset and the five settings of "Seam". Settings sent once per apply would make the list
    // longer.
    EXPECT_EQ(lines.size(), 6U);
}

TEST_F(SewAdvice, aTechniqueWithoutPatternNumberStillSendsItsSettingsAndNoSelectionAppliesNothing)
{
    putAndLoad(twoFabrics());
    // No technique, no fabric, a technique index past the end: nothing at all.
    ASSERT_TRUE(onUi([this] {
        // Runs with nothing selected. The three further attempts cover a fabric without a
        // technique, a technique index beyond Linen's two, and a fabric index beyond the
        // catalogue.
        action->execute(0.0F);
        advice->selectFabric(0);
        action->execute(0.0F);
        advice->selectTechnic(2);
        action->execute(0.0F);
        advice->selectFabric(5);
        advice->applySelectedTechnic();
    }));
    heard();
    // Twice the delay, so a timer started by one of these attempts would have run out by now.
    elapse(2 * Advice::kApplyDelayMs);
    EXPECT_EQ(heard(), Lines{});
    EXPECT_TRUE(advice->selected.empty());

    ASSERT_TRUE(onUi([this] {
        advice->selectFabric(0);
        advice->selectTechnic(1);
        action->execute(0.0F);
    }));
    // "Quilt" has no parameter 43, so no pattern is selected, yet the delay still starts and the
    // reset and both settings follow.
    EXPECT_TRUE(advice->selected.empty());
    elapse(Advice::kApplyDelayMs - ticks.getTickMs());
    elapseIntoTimeout();
    EXPECT_EQ(heard(), (Lines{"32:1,1", "55=0", "531=1C"}));
}

TEST_F(SewAdvice, aDamagedCatalogueOfTheMachineRootIsKeptAsideAndTheFactoryCopyRead)
{
    platform::setFactoryDataFolder(kvdtest::factoryDataDir());
    platform::forgetMendedFactoryFiles();
    // Breaks off inside a label, so the text has neither a complete fabric nor its closing
    // elements.
    putCatalogue("<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n<Element v=\"Fabric\">\n<Label>\"Cut");
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const float maximum = ask<float>([this] { return advice->getMaximum(); });
    // Put back before the checks, because TearDown does not do it and the setting would otherwise
    // stay for later tests.
    platform::setFactoryDataFolder("");
    // The maximum is the last index, so five fabrics give 4.
    EXPECT_EQ(maximum, 4.0F) << "the five factory fabrics";
    const std::string traces = capture.text();
    EXPECT_NE(traces.find("Failed to load: SewVentoria1.xml"), std::string::npos) << traces;
    EXPECT_NE(traces.find("its factory copy is used"), std::string::npos) << traces;
    EXPECT_TRUE(std::filesystem::exists(root->path() / "V" / "SewVentoria1.xml.damaged"));
}

// The factory catalogue as the machine finds it on its internal drive.
TEST_F(SewAdvice, theFactoryCatalogueHoldsFiveFabricsWhoseTechniquesSelectFactoryStitches)
{
    // Opened as binary so that the bytes reach the machine root unchanged, line ends included.
    std::ifstream factory(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "SewVentoria1.xml",
                          std::ios::binary);
    // Without this stop an unreadable file would be copied as an empty catalogue and fail later
    // with a misleading message.
    ASSERT_TRUE(factory.good());
    putCatalogue(std::string(std::istreambuf_iterator<char>(factory), std::istreambuf_iterator<char>()));
    const std::vector<std::pair<std::string, Lines>> expected = {
        {"Cotton", {"Seam", "Hem", "Buttonhole"}},
        {"Jersey", {"Seam", "Hem"}},
        {"Denim", {"Seam", "Buttonhole"}},
        {"Linen", {"Seam", "Hem", "Topstitch", "Gather", "Quilt", "Darn", "Overcast", "Tack", "Piping"}},
        {"Felt", {"Seam"}}};
    ASSERT_TRUE(onUi([&] {
        // Has to be fatal, as the loop below indexes the fabrics by the expected list. The size
        // check on the techniques guards the inner loop in the same way.
        ASSERT_EQ(advice->getMaximum(), 4.0F);
        for (std::size_t f = 0; f < expected.size(); ++f) {
            Advice::CFabric* fabric = advice->getFabrics()[f];
            EXPECT_EQ(fabric->getLabel(), expected[f].first);
            ASSERT_EQ(fabric->getTechnics().size(), expected[f].second.size());
            for (std::size_t t = 0; t < expected[f].second.size(); ++t) {
                Advice::CFabric::CTechnic* technique = fabric->getTechnics()[t];
                // Technique names repeat between fabrics ("Seam" is in all five), so a failure is
                // labelled with both, as in "Linen Hem".
                SCOPED_TRACE(fabric->getLabel() + " " + technique->getLabel());
                EXPECT_EQ(technique->getLabel(), expected[f].second[t]);
                EXPECT_NE(technique->getHelpPage(), nullptr);
                // Each factory technique must name its pattern, unlike "Quilt" in the small test
                // catalogue, which may go without.
                const PARI::ParameterConstPtr number = technique->getParameter(Advice::kCombinationNumber);
                ASSERT_FALSE(number.isNull());
                const std::int32_t pattern = number->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
                EXPECT_TRUE(pattern == 1 || pattern == 2 || pattern == 51) << pattern;
                // The recommended needle, foot, pressure and thread, each with its help, and the feed dog.
                for (std::uint16_t id : {55, 528, 529, 530, 531, 538, 539, 540, 541, 542, 543, 544, 545}) {
                    // The parameter has to exist and also hold a value in the temporary layer; an
                    // entry with an empty value fails too, and the id is printed.
                    const PARI::ParameterConstPtr parameter = technique->getParameter(id);
                    EXPECT_TRUE(!parameter.isNull() && !parameter->isNull(PARI::CParameter::eTemporaryLayer, true))
                        << id;
                }
            }
        }
    }));
}

} // namespace
