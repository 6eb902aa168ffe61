// The file-container list: members of an archive that match a pattern, their texts and pictures,
// the selection and its companion models, and script mode, where a touch runs a member as a
// command script on the UI thread, shows its last output line and a second touch aborts it.
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/testsupport/GkPng.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIModelFileContainer;

std::string fcScript(const std::string& elements)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + elements + "</Commands></CCmdComposite></root>";
}
std::string fcOutput(const std::string& text)
{
    return "<Element TYPE=\"CCmdTrace\"><Level>\"Info\"</Level><Text>\"" + text + "\"</Text></Element>";
}
// Longer than any test runs: only an abort ends it.
std::string fcWaitLong()
{
    return "<Element TYPE=\"CCmdWait\"><TimeoutMs>600000</TimeoutMs></Element>";
}

std::string fcText(UIF::CUIFPresentationModel* model)
{
    UIF::IUIFTextProvider* text = model != nullptr ? model->getTextProvider() : nullptr;
    return text != nullptr && text->getText() != nullptr ? text->getText() : "<none>";
}

// A small PNG picture's bytes.
std::string fcPng(const fsatest::MachineFilesRoot& root)
{
    const std::uint32_t pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    const std::string path = (root.path() / "picture.png").string();
    EXPECT_TRUE(gktest::writePng(path, pixels, 3, 2, 3));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileContainerModel : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        root = std::make_unique<fsatest::MachineFilesRoot>("ufc");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdTrace::registerClass();
        CMDI::CCmdWait::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        // The archive lists its members by their lower-cased names, sorted.
        root->put("V/charts.zip", platest::makeZip({{"rainbow.tch", "chart"},
                                                    {"notes.xml", fcScript("")},
                                                    {"Thread.TCH", "chart", true},
                                                    {"sky.pch", "chart"},
                                                    {"readme.txt", "text"}}));
        root->put("V/testscripts.zip",
                  platest::makeZip(
                      {{"one.xml", fcScript(fcOutput("Step 1") + fcOutput("Step 3") + fcWaitLong()), true},
                       {"two.xml", fcScript(fcOutput("Two") + fcWaitLong())},
                       {"two.png", fcPng(*root)},
                       {"quick.xml", fcScript(fcOutput("Done"))},
                       {"broken.xml", "<root><CCmdComposite>"},
                       {std::string(59, 'n') + ".xml", fcScript(fcOutput(std::string(60, 'o')) + fcWaitLong())}}));
    }
    void TearDown() override
    {
        zips.reset();
        root.reset();
        uicutiltest::ModelFixture::TearDown();
    }
    CUIModelFileContainer* make(const std::string& container, const std::string& pattern)
    {
        CUIModelFileContainer* model = nullptr;
        EXPECT_TRUE(onUi([&] {
            model = new CUIModelFileContainer(container, pattern);
            model->addRef();
        }));
        return model;
    }
    // Runs the work on the UI thread and lets the script events that follow run out.
    void onUiDrained(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(drain(ui, 12));
    }
    void drop(CUIModelFileContainer* model)
    {
        ASSERT_TRUE(onUi([&] { model->release(); }));
        ASSERT_TRUE(settle());
    }
    std::vector<std::string> texts(CUIModelFileContainer* model)
    {
        std::vector<std::string> shown;
        EXPECT_TRUE(onUi([&] {
            for (std::size_t i = 0; i < model->getFileCount(); ++i) {
                shown.push_back(fcText(model->entryForValue(static_cast<float>(i))));
            }
        }));
        return shown;
    }
    // The file at the index.
    static CUIModelFileContainer::CFile* file(CUIModelFileContainer* model, int index)
    {
        return static_cast<CUIModelFileContainer::CFile*>(model->entryForValue(static_cast<float>(index)));
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
};

TEST_F(FileContainerModel, AMissingContainerGivesAnEmptyListAndNothingToStart)
{
    CUIModelFileContainer* model = make("nosuch.zip", "*.xml");
    EXPECT_EQ(model->getMaximum(), -1.0F);
    EXPECT_EQ(model->entryForValue(0.0F), nullptr);
    CUIModelFileContainer::CModelStartStopScript* startStop = model->getStartStopScriptModel();
    onUiDrained([&] {
        model->setScriptMode();
        model->setValue(0.0F);
        startStop->setValue(1.0F);
    });
    EXPECT_EQ(startStop->getValue(), 0.0F);
    EXPECT_FALSE(startStop->isEnabled());
    EXPECT_FALSE(model->getSelectedModel(true)->isVisible());
    EXPECT_EQ(model->getSelectedModel(false), nullptr);
    EXPECT_EQ(model->getSelectedFileName(), "");
    drop(model);
}

TEST_F(FileContainerModel, TheMatchingMembersAreListedInTheContainersOrderWithTheirTexts)
{
    CUIModelFileContainer* model = make("charts.zip", "*.tch");
    EXPECT_EQ(texts(model), (std::vector<std::string>{"rainbow", "thread"}));
    uicutiltest::CountingObserver observer;
    uicutiltest::CountingObserver selectedObserver;
    model->addObserver(&observer);
    model->getSelectedModel(true)->addObserver(&selectedObserver);

    // By name without regard to case, directly or through the action; an unknown name changes nothing.
    model->selectFile("THREAD.TCH");
    EXPECT_EQ(model->getValue(), 1.0F);
    EXPECT_EQ(model->getSelectedFileName(), "thread.tch");
    EXPECT_EQ(model->getSelectedFilePath(), "charts.zip|thread.tch");
    EXPECT_EQ(fcText(model->getSelectedModel(true)), "thread");
    EXPECT_EQ(model->getSelectedModel(false), file(model, 1));
    model->selectFile("blue.tch");
    EXPECT_EQ(model->getValue(), 1.0F);
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(selectedObserver.count, 1);
    CUIModelFileContainer::CActionSelectFile* select = model->createActionSelectFile("RAINBOW.TCH");
    select->addRef();
    onUiDrained([&] { select->run(nullptr); });
    select->release();
    EXPECT_EQ(model->getValue(), 0.0F);
    EXPECT_EQ(observer.count, 2);

    // Outside script mode any number is stored; it selects no file.
    model->setValue(5.7F);
    EXPECT_EQ(model->getValue(), 5.0F);
    EXPECT_EQ(model->getSelectedFile(), nullptr);
    EXPECT_FALSE(model->getSelectedModel(true)->isVisible());
    EXPECT_EQ(fcText(model->getSelectedModel(true)), "<none>");
    model->setValue(1.0F);

    // The same pattern keeps list and selection; another reloads without a selection and
    // without telling the observers.
    onUiDrained([&] { model->setPattern("*.tch"); });
    EXPECT_EQ(model->getValue(), 1.0F);
    const int heard = observer.count;
    onUiDrained([&] { model->setPattern("*.?ch"); });
    EXPECT_EQ(model->getValue(), -1.0F);
    EXPECT_EQ(model->getPattern(), "*.?ch");
    EXPECT_EQ(texts(model), (std::vector<std::string>{"rainbow", "sky", "thread"}));
    EXPECT_EQ(observer.count, heard);

    onUiDrained([&] { model->setPattern("*.xml"); });
    EXPECT_EQ(texts(model), std::vector<std::string>{"notes.xml"});

    model->getSelectedModel(true)->removeObserver(&selectedObserver);
    model->removeObserver(&observer);
    drop(model);
}

TEST_F(FileContainerModel, InScriptModeATouchRunsTheScriptShowsItsLastLineAndAbortsOnTheNext)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CUIModelFileContainer* model = make("testscripts.zip", "*.xml");
    const std::string longName = std::string(59, 'n') + ".xml";
    EXPECT_EQ(texts(model), (std::vector<std::string>{"broken.xml", longName, "one.xml", "quick.xml", "two.xml"}));
    constexpr int kBroken = 0;
    constexpr int kLong = 1;
    constexpr int kOne = 2;
    constexpr int kQuick = 3;
    constexpr int kTwo = 4;
    CUIModelFileContainer::CModelStartStopScript* startStop = model->getStartStopScriptModel();
    uicutiltest::CountingObserver startStopObserver;
    startStop->addObserver(&startStopObserver);
    onUiDrained([&] { model->setScriptMode(); });

    onUiDrained([&] { model->setValue(kOne); });
    EXPECT_TRUE(file(model, kOne)->isActive());
    EXPECT_EQ(texts(model)[kOne], "one.xml: Step 3") << capture.text();
    EXPECT_EQ(startStop->getValue(), 1.0F);
    EXPECT_TRUE(startStop->isSelected());
    EXPECT_GT(startStopObserver.count, 0);

    // Another entry cannot start meanwhile.
    onUiDrained([&] { model->setValue(kTwo); });
    EXPECT_EQ(model->getValue(), kOne);
    EXPECT_FALSE(file(model, kTwo)->isActive());

    // The running entry's touch aborts it: the entry shows its name again.
    onUiDrained([&] { model->setValue(kOne); });
    EXPECT_FALSE(file(model, kOne)->isActive());
    EXPECT_EQ(texts(model)[kOne], "one.xml");
    EXPECT_EQ(startStop->getValue(), 0.0F);

    // Now the other one starts; it has a picture, so its entry shows only the output beside it.
    onUiDrained([&] { model->setValue(kTwo); });
    EXPECT_TRUE(file(model, kTwo)->isActive());
    UIF::IUIFBitmapProvider* picture = nullptr;
    ASSERT_TRUE(onUi([&] { picture = file(model, kTwo)->getBitmapProvider(); }));
    ASSERT_NE(picture, nullptr);
    const GkBitmap* bitmap = nullptr;
    ASSERT_TRUE(onUi([&] { bitmap = picture->getBitmap(); }));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 3);
    EXPECT_EQ(texts(model)[kTwo], "Two");
    // The start/stop button stops it as well.
    onUiDrained([&] { startStop->setValue(0.0F); });
    EXPECT_FALSE(file(model, kTwo)->isActive());
    EXPECT_EQ(texts(model)[kTwo], "");
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(file(model, kOne)->getBitmapProvider(), nullptr) << "no one.png"; }));
    EXPECT_EQ(texts(model)[kOne], "one.xml");

    // A script that ends by itself leaves the entry idle; one that does not load says so.
    onUiDrained([&] { model->setValue(kQuick); });
    EXPECT_FALSE(file(model, kQuick)->isActive());
    EXPECT_EQ(texts(model)[kQuick], "quick.xml");
    onUiDrained([&] { model->setValue(kBroken); });
    EXPECT_FALSE(file(model, kBroken)->isActive());
    EXPECT_EQ(texts(model)[kBroken], "broken.xml: Failed to Load: testscripts.zip|broken.xml");

    // A name and output line longer than the entry's room are cut to 99 characters.
    onUiDrained([&] { model->setValue(kLong); });
    EXPECT_EQ(texts(model)[kLong], (longName + ": " + std::string(60, 'o')).substr(0, 99));
    onUiDrained([&] { model->setValue(kLong); });
    EXPECT_FALSE(file(model, kLong)->isActive());

    // Selected and idle, the start/stop button starts it; the value it has changes nothing.
    onUiDrained([&] { model->selectFile("ONE.XML"); });
    onUiDrained([&] { startStop->setValue(1.0F); });
    EXPECT_TRUE(file(model, kOne)->isActive());
    onUiDrained([&] { startStop->setValue(1.0F); });
    EXPECT_TRUE(file(model, kOne)->isActive());
    onUiDrained([&] { startStop->setValue(0.0F); });
    EXPECT_FALSE(file(model, kOne)->isActive());

    startStop->removeObserver(&startStopObserver);
    drop(model);
}

TEST_F(FileContainerModel, AFileWhoseScriptRunsOutlivesAReloadUntilItsScriptEnds)
{
    CUIModelFileContainer* model = make("testscripts.zip", "one.xml");
    onUiDrained([&] {
        model->setScriptMode();
        model->setValue(0.0F);
    });
    CUIModelFileContainer::CFile* running = file(model, 0);
    ASSERT_TRUE(running->isActive());
    running->addRef();
    onUiDrained([&] { model->setPattern("*.xml"); });
    EXPECT_EQ(model->getFileCount(), 5U);
    EXPECT_EQ(running->getCount(), 2) << "the test's and the run's";
    onUiDrained([&] { running->toggleScript(); });
    EXPECT_FALSE(running->isActive());
    EXPECT_EQ(running->getCount(), 1);
    ASSERT_TRUE(onUi([&] { running->release(); }));
    drop(model);
}

} // namespace
