// The hoop selection on the real start-up, run in this process on a fresh machine root with a PC on
// its link: in Embroidery touches load the stick's first design into the editing card; the
// controller's endless action then shows the endless-embroidery card (no control of the editing card
// leads there, so the test runs the action on the UI thread as the fabric-move card's ESC does);
// a touch on that card's hoop button runs the select-hoop action and the hoop window shows over the
// card; a touch on the "Tiber" tile sets the embroidery UI's hoop model to the Tiber hoop (3) and
// closes the window, and the card's hoop button shows the Tiber hoop. Opened again, the window shows
// the Tiber tile selected; its two module buttons ask the embroidery module (the PC sees the
// messages forwarded) for the bobbin-change position and the park position and leave it open, and
// ESC closes it without a change. Each step's screen copy equals its reference picture beside the
// tests and is kept in build/test/app/hoop-selection/.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ForwardedMessages.h"
#include "app/tests/MachineScreen.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/ProgramInThisProcess.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICTalix0/CUISubAppEmbroidery.h"
#include "ui/UICTalix0/CUIWinEmbroiderySelectHoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace hoopselectione2e {

using namespace std::chrono_literals;
using Control = UICEby::CUICEbyControl;

constexpr const char* kOverviewReference = "app/tests/reference/embroidery-edit-overview.png";
constexpr const char* kEndlessReference = "app/tests/reference/embroidery-endless-prepare.png";
constexpr const char* kHoopWindowReference = "app/tests/reference/hoop-selection-open.png";
constexpr const char* kEndlessTiberReference = "app/tests/reference/embroidery-endless-tiber.png";
constexpr const char* kHoopWindowTiberReference = "app/tests/reference/hoop-selection-tiber.png";

// Screen points: the hoop button of the endless-embroidery card; the "Tiber" tile, the park and
// bobbin-change buttons and ESC of the hoop window (a dialog of the screen's size over it).
constexpr apptest::ScreenPoint kEndlessHoopButton{29, 40};
constexpr apptest::ScreenPoint kTiberTile{305, 97};
constexpr apptest::ScreenPoint kHoopWindowPark{46, 251};
constexpr apptest::ScreenPoint kHoopWindowBobbinChange{132, 251};
constexpr apptest::ScreenPoint kHoopWindowEsc{445, 251};
constexpr float kTiberHoop = 3.0F;

// The program in this process with the PC on its link: what the screen helpers need of a program.
class LinkedProgram {
public:
    LinkedProgram(apptest::ProgramInThisProcess& program, std::string root)
        : m_program(program), m_root(std::move(root))
    {
    }

    // Connects the PC at the port the program wrote into its working folder once it listened.
    bool connect()
    {
        std::uint16_t port = 0;
        kvdtest::waitUntil([&] {
            std::ifstream in(std::filesystem::path(m_root) / "work" / "pc-link.port");
            unsigned value = 0;
            if (in >> value && value > 0 && value <= 65535) {
                port = static_cast<std::uint16_t>(value);
            }
            return port != 0;
        });
        return port != 0 && pc.connect(port);
    }
    bool scriptSucceeds(const std::string& commands)
    {
        if (!pc.sendCsiScript(apptest::script(commands))) {
            return false;
        }
        const std::optional<std::string> response = pc.receiveCsiResponse(apptest::kScriptBound);
        return response.has_value() && response->find("onCmdExecuterSuccessful") != std::string::npos;
    }
    std::string output() const { return m_program.output(); }

    pclink::PcLinkClient pc;

private:
    apptest::ProgramInThisProcess& m_program;
    std::string m_root;
};

class HoopSelectionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
        program = std::make_unique<apptest::ProgramInThisProcess>(root);
        linked = std::make_unique<LinkedProgram>(*program, root);
    }
    void TearDown() override
    {
        if (linked != nullptr) {
            linked->pc.disconnect();
        }
        if (program != nullptr) {
            EXPECT_EQ(program->stop(), 0) << program->output();
        }
    }

    // The embroidery sub-application while it is the current one; null otherwise. On the UI thread.
    static UICTalix0::CUISubAppEmbroidery* embroidery()
    {
        UICI::IUIMainApp* main = UICI::IUIMainApp::getInstance();
        return main != nullptr ? dynamic_cast<UICTalix0::CUISubAppEmbroidery*>(main->getCurrentSubApp()) : nullptr;
    }
    bool inState(Control::EState state)
    {
        bool in = false;
        EXPECT_TRUE(
            program->onUi([&] { in = embroidery() != nullptr && embroidery()->getControl()->isInState(state); }));
        return in;
    }
    // The hoop model's value: the chosen hoop's index, -1 for none; -2 without the sub-application.
    float hoop()
    {
        float value = -2.0F;
        EXPECT_TRUE(program->onUi([&] {
            if (embroidery() != nullptr) {
                value = embroidery()->getModelHoop()->getValue();
            }
        }));
        return value;
    }
    // The hoop window has its widgets (built and not yet closed).
    bool hoopWindowOpen()
    {
        bool open = false;
        EXPECT_TRUE(program->onUi([&] {
            UICTalix0::CUIWinEmbroiderySelectHoop* window =
                embroidery() != nullptr ? embroidery()->getHoopSelection() : nullptr;
            open = window != nullptr && window->getContent() != nullptr;
        }));
        return open;
    }
    // The screen shows the reference; the copy is kept in the build tree under the step's name.
    ::testing::AssertionResult shows(const std::string& step, const std::string& referencePath,
                                     apptest::IgnoredArea ignored = {})
    {
        ::testing::AssertionResult shown = apptest::screenShows(*linked, root, step, referencePath, 60s, ignored);
        const std::filesystem::path kept = std::filesystem::path(kvdtest::programBuildDir()) / "hoop-selection";
        std::error_code ignoredError;
        std::filesystem::create_directories(kept, ignoredError);
        std::filesystem::copy_file(std::filesystem::path(root) / "work" / step, kept / step,
                                   std::filesystem::copy_options::overwrite_existing, ignoredError);
        return shown;
    }
    bool touch(apptest::ScreenPoint point) { return linked->scriptSucceeds(apptest::touch(point)); }

    apptest::TemporaryFolder folder{"kvd-hoop"};
    std::string root = folder / "machine";
    std::unique_ptr<apptest::ProgramInThisProcess> program;
    std::unique_ptr<LinkedProgram> linked;
};

TEST_F(HoopSelectionEndToEnd, TheEndlessCardsHoopButtonOpensTheWindowWhoseTileSetsTheHoopAndCloses)
{
    ASSERT_TRUE(program->reachedSewing()) << program->output();
    ASSERT_TRUE(linked->connect()) << program->output();
    apptest::ForwardedMessages module(linked->pc);
    ASSERT_TRUE(module.forward("CMsgEBYMoveToDefinedPosition"));
    ASSERT_TRUE(linked->scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program->output();
    ASSERT_TRUE(kvdtest::waitUntil(
        [&] { return program->output().find("******** Entering Embroidery") != std::string::npos; }, 60s))
        << program->output();

    // The stick's first design in the editing card's overview.
    ASSERT_TRUE(shows("selection.png", apptest::kEmbroideryScreenReference, apptest::kEmbroideryDeviceButton))
        << program->output();
    ASSERT_TRUE(touch(apptest::kSelectionStickButton)) << program->output();
    ASSERT_TRUE(apptest::screenLeaves(*linked, root, "stick.png", apptest::kEmbroideryScreenReference, 60s))
        << program->output();
    ASSERT_TRUE(touch(apptest::kSelectionFirstEntry)) << program->output();
    ASSERT_TRUE(shows("overview.png", kOverviewReference)) << program->output();
    ASSERT_TRUE(inState(Control::kEditDesign));

    // The endless action from the editing card: the endless-embroidery card with the design's hoop.
    ASSERT_TRUE(program->onUi([] { embroidery()->getActionEndlessFillHoop()->execute(0.0F); }));
    ASSERT_TRUE(shows("endless.png", kEndlessReference)) << program->output();
    ASSERT_TRUE(inState(Control::kEndlessPrepare));
    const float designsHoop = hoop();
    ASSERT_NE(designsHoop, kTiberHoop) << "the design's hoop is another than the one the test chooses";
    EXPECT_FALSE(hoopWindowOpen());

    // The hoop button opens the hoop window over the card; the Tiber tile chooses that hoop and
    // closes the window, and the card shows the Tiber hoop.
    ASSERT_TRUE(touch(kEndlessHoopButton)) << program->output();
    ASSERT_TRUE(shows("hoop-window.png", kHoopWindowReference)) << program->output();
    EXPECT_TRUE(hoopWindowOpen());
    EXPECT_EQ(hoop(), designsHoop) << "opening the window chooses nothing";
    ASSERT_TRUE(touch(kTiberTile)) << program->output();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return hoop() == kTiberHoop; }, 60s)) << "hoop " << hoop();
    EXPECT_TRUE(shows("endless-tiber.png", kEndlessTiberReference)) << program->output();
    EXPECT_FALSE(hoopWindowOpen());
    EXPECT_TRUE(inState(Control::kEndlessPrepare)) << "the card stays";

    // Opened again: the Tiber tile selected. The module buttons send the module to the
    // bobbin-change position (1) and to its park position (4) and keep the window open; ESC closes
    // it and keeps the hoop.
    ASSERT_TRUE(touch(kEndlessHoopButton)) << program->output();
    EXPECT_TRUE(shows("hoop-window-tiber.png", kHoopWindowTiberReference)) << program->output();
    ASSERT_TRUE(touch(kHoopWindowBobbinChange)) << program->output();
    EXPECT_TRUE(module.until({"\"CMsgEBYMoveToDefinedPosition\"", "<PositionId>1 "})) << module.all();
    ASSERT_TRUE(touch(kHoopWindowPark)) << program->output();
    EXPECT_TRUE(module.until({"\"CMsgEBYMoveToDefinedPosition\"", "<PositionId>4 "})) << module.all();
    EXPECT_TRUE(shows("hoop-window-moved.png", kHoopWindowTiberReference)) << program->output();
    EXPECT_TRUE(hoopWindowOpen());
    EXPECT_EQ(hoop(), kTiberHoop);
    ASSERT_TRUE(touch(kHoopWindowEsc)) << program->output();
    EXPECT_TRUE(shows("endless-after-esc.png", kEndlessTiberReference)) << program->output();
    EXPECT_FALSE(hoopWindowOpen());
    EXPECT_EQ(hoop(), kTiberHoop);
}

} // namespace hoopselectione2e
