#pragma once
// For the end-to-end tests: the real program on a machine root, listening on a port of the host's
// choice, with a PC connected; the checks that it still runs well and that it ends in order; the
// answer to the initial setup that a new machine root shows at its first start; and the script
// form that the PC sends on port 2.
#include "app/tests/EmulatorProcess.h"
#include "gui_kit/testsupport/GkPng.h"
#include "gui_kit/testsupport/GkReference.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

inline constexpr const char* kEnteringSewing = "******** Entering Sewing *********";
// Generous: the program starts under sanitizers on a machine shared with other builds.
inline constexpr std::chrono::seconds kStartBound{90};
// The bound of a script's response, as generous.
inline constexpr std::chrono::seconds kScriptBound{120};
// The message gateway's port for messages the PC sends.
inline constexpr std::uint8_t kGatewaySendPort = 6;
// The message gateway's port on which it forwards the machine's messages to the PC.
inline constexpr std::uint8_t kGatewayForwardPort = 5;

// An operator's change of an item of the emulator's control window, as the window sends it; the PC
// sends it on kGatewaySendPort.
inline std::string controlWindowChange(const std::string& item, int value)
{
    return "<Message TYPE=\"CMsgPFEChangeItemValue\">\r\n<itemId>\"" + item + "\"</itemId>\r\n<value>" +
           std::to_string(value) + " </value>\r\n</Message>\r\n";
}

// A script command element of the type, with its attributes' elements.
inline std::string element(const std::string& type, const std::string& attributes)
{
    return "<Element TYPE=\"" + type + "\">" + attributes + "</Element>";
}

// The whole content of a file; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A click of the desktop window (the simulation window) at the point, as the pointing device gives
// it.
inline std::string windowClick(std::int32_t x, std::int32_t y)
{
    return element("CCmdPDCClick", "<Button>1 </Button><PositionX>" + std::to_string(x) + " </PositionX><PositionY>" +
                                       std::to_string(y) + " </PositionY>");
}

// Where the machine screen lies in the simulation window.
inline constexpr std::int32_t kMachineScreenLeft = 283;
inline constexpr std::int32_t kMachineScreenTop = 45;

// A touch of the machine screen at the point of the screen.
inline std::string click(std::int32_t x, std::int32_t y)
{
    return windowClick(kMachineScreenLeft + x, kMachineScreenTop + y);
}

// The initial setup's two pages as the UI's screen tests draw them (pictures below the checkout):
// the language page, which a new machine root shows once when it first reaches Sewing, and the
// theme page.
inline constexpr const char* kSetupLanguagesPage = "ui/UICTalix0/tests/reference/msgbox-setup-languages.png";
inline constexpr const char* kSetupThemesPage = "ui/UICTalix0/tests/reference/msgbox-setup-themes.png";
// The button that leaves either page, at the same place on both: next page, then OK.
inline constexpr std::int32_t kSetupLeaveX = 445;
inline constexpr std::int32_t kSetupLeaveY = 237;

// A script of the commands, as the PC sends it.
inline std::string script(const std::string& commands)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

inline std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The output shows, after the position, the entry of the run mode and the end of that mode change:
// the machine refuses a further change while one is in progress, so a test that changes the mode
// again waits for this, not only for the entry's first line.
inline bool enteredRunMode(const std::string& output, const std::string& runMode, std::size_t from = 0)
{
    const std::size_t entry = output.find("******** Entering " + runMode, from);
    return entry != std::string::npos && output.find("Master> EnteringRunMode elapsed", entry) != std::string::npos;
}

// The value of the session variable in a script's response; none when it is not there.
inline std::optional<double> variableOf(const std::string& response, const std::string& name)
{
    const std::size_t key = response.find("<Key>\"" + name + "\"</Key>");
    const std::string tag = "<VariableValue>";
    const std::size_t value = key == std::string::npos ? key : response.find(tag, key);
    if (value == std::string::npos) {
        return std::nullopt;
    }
    return std::stod(response.substr(value + tag.size(), 32));
}

// The program on a machine root, listening on a port of the host's choice, with a PC connected.
class RunningProgram {
public:
    // More arguments, such as further trace levels, follow the usual ones.
    // `environment` changes the program's environment as EmulatorProcess's does.
    explicit RunningProgram(const std::string& root, const std::vector<std::string>& more = {},
                            const std::vector<std::string>& environment = {})
        : m_root(root), m_process(arguments(root, more), environment)
    {
    }

    // Waits for Sewing and, when asked, connects the PC; then answers the initial setup that the
    // machine shows while no language is chosen (answerInitialSetup: the sewing UI starts its run
    // mode once the setup has ended), unless the PC is not connected or answerSetup is false.
    // False (with the reason added) when a step fails.
    ::testing::AssertionResult start(bool connectPc = true, bool answerSetup = true)
    {
        if (!m_process.started()) {
            return ::testing::AssertionFailure() << "the program did not start";
        }
        if (!m_process.waitForText(kEnteringSewing, kStartBound)) {
            return ::testing::AssertionFailure() << "no Sewing; the program " << m_process.describeState() << "\n"
                                                 << m_process.output();
        }
        kvdtest::waitUntil([&] { return readPortFile(); });
        if (m_port == 0 || (connectPc && !pc.connect(m_port))) {
            return ::testing::AssertionFailure() << "no PC link\n" << m_process.output();
        }
        if (connectPc && answerSetup) {
            return answerInitialSetup();
        }
        return ::testing::AssertionSuccess();
    }

    // Connects the PC as soon as the program listens, before its subsystems start, and says hello:
    // the answer lists the ports open at that moment (`portsOpenAtHello`); the PC is on the link
    // from then on. Then waits for Sewing and takes the notices of the ports opened meanwhile
    // (they come before the answer to an echo), so that port 0 holds nothing old. For what the
    // machine tells a PC that is there from the start; false (with the reason added) on failure.
    ::testing::AssertionResult startWithPcFirst(std::vector<std::uint8_t>& portsOpenAtHello)
    {
        if (!m_process.started()) {
            return ::testing::AssertionFailure() << "the program did not start";
        }
        m_port = 0;
        kvdtest::waitUntil([&] { return readPortFile(); }, kStartBound);
        if (m_port == 0 || !pc.connect(m_port)) {
            return ::testing::AssertionFailure() << "no PC link\n" << m_process.output();
        }
        const std::optional<std::vector<pclink::PortNotice>> atHello = pc.helloNotices(kStartBound);
        if (!atHello.has_value()) {
            return ::testing::AssertionFailure() << "no answer to the hello\n" << m_process.output();
        }
        portsOpenAtHello.clear();
        for (const pclink::PortNotice& notice : *atHello) {
            portsOpenAtHello.push_back(notice.type);
        }
        if (!m_process.waitForText(kEnteringSewing, kStartBound)) {
            return ::testing::AssertionFailure() << "no Sewing; the program " << m_process.describeState() << "\n"
                                                 << m_process.output();
        }
        if (!pc.sendEcho()) {
            return ::testing::AssertionFailure() << "the echo was not sent";
        }
        for (;;) {
            const std::optional<std::string> message = pc.receive(pclink::kControlType);
            if (message == pclink::encodeValues({pclink::kControlEcho})) {
                return ::testing::AssertionSuccess();
            }
            if (!message.has_value() || !pclink::decodePortNotice(*message).has_value()) {
                return ::testing::AssertionFailure() << "no answer to the echo after the port notices\n"
                                                     << m_process.output();
            }
        }
    }

    // The screen copied into work/<fileName> until the copy equals the picture at `reference`
    // (below the checkout), or differs from it when `equal` is false, or the bound passes; false
    // (with the reason added) when it never did.
    ::testing::AssertionResult waitForScreen(const std::string& reference, const std::string& fileName,
                                             bool equal = true, std::chrono::seconds bound = std::chrono::seconds(60))
    {
        gktest::Picture wanted;
        std::string error;
        if (!gktest::readPng((std::filesystem::path(kvdtest::checkoutDir()) / reference).string(), wanted, &error)) {
            return ::testing::AssertionFailure() << reference << ": " << error;
        }
        const std::string copy = (std::filesystem::path(m_root) / "work" / fileName).string();
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            gktest::Picture shown;
            if (!scriptSucceeds(element("CCmdUUICopyScreen", "<FileName>\"" + fileName + "\"</FileName>")) ||
                !gktest::readPng(copy, shown, &error)) {
                return ::testing::AssertionFailure() << "the screen was not copied " << error << "\n" << output();
            }
            const bool same =
                shown.width == wanted.width && shown.height == wanted.height && shown.pixels == wanted.pixels;
            if (same == equal) {
                return ::testing::AssertionSuccess();
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                // The last copy stays where the developer looks after a failure.
                const std::string kept = gktest::KeepActual(shown, equal ? &wanted : nullptr,
                                                            std::filesystem::path(fileName).stem().string());
                return ::testing::AssertionFailure()
                       << "the screen (" << kept << ")" << (equal ? " never equalled " : " still equals ") << reference
                       << "\n"
                       << output();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    // Answers the initial setup as a user does: waits until its language page shows, touches the
    // next-page button, which keeps the language, waits for the theme page and touches OK, which
    // keeps the theme; then the setup has gone. The language stays unchosen, so the next start on
    // the same root shows the setup again. False (with the reason added) when a page does not show.
    ::testing::AssertionResult answerInitialSetup()
    {
        if (::testing::AssertionResult shown = waitForScreen(kSetupLanguagesPage, "setup-languages.png"); !shown) {
            return shown;
        }
        if (!scriptSucceeds(click(kSetupLeaveX, kSetupLeaveY))) {
            return ::testing::AssertionFailure() << "the next-page button was not touched\n" << output();
        }
        if (::testing::AssertionResult shown = waitForScreen(kSetupThemesPage, "setup-themes.png"); !shown) {
            return shown;
        }
        if (!scriptSucceeds(click(kSetupLeaveX, kSetupLeaveY))) {
            return ::testing::AssertionFailure() << "OK was not touched\n" << output();
        }
        return waitForScreen(kSetupThemesPage, "setup-gone.png", false);
    }

    // The port the program listens on for the PC, once started.
    std::uint16_t port() const { return m_port; }

    // Waits until the program's output shows the text: a trace line goes out on the program's own
    // thread and can come after the answer to the PC that caused it.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds bound = std::chrono::seconds(20))
    {
        return m_process.waitForText(text, bound);
    }

    // Waits until the output shows the text after the first appearance of the mark, such as a
    // subsystem's start after the entry of a run mode.
    bool waitForOutputAfter(const std::string& mark, const std::string& text,
                            std::chrono::milliseconds bound = std::chrono::seconds(20))
    {
        return m_process.waitForTextAfter(mark, text, bound);
    }

    // The program is still in Sewing and well: the echo is answered, no fatal error was traced
    // and the run mode never changed.
    void expectStillInSewing()
    {
        ASSERT_TRUE(pc.sendEcho());
        EXPECT_EQ(pc.receive(pclink::kControlType), pclink::encodeValues({4})) << m_process.output();
        const std::string output = m_process.output();
        EXPECT_EQ(output.find("/FatalError/"), std::string::npos) << output;
        EXPECT_EQ(output.find("Fatal Error"), std::string::npos) << output;
        EXPECT_EQ(occurrences(output, "******** Entering "), 1u) << output;
        EXPECT_EQ(output.find("Preparing Mode Change"), std::string::npos) << output;
    }

    // The script interpreter serves port 2: an empty script runs.
    void expectNextScriptRuns()
    {
        ASSERT_TRUE(pc.sendCsiScript(script("")));
        std::optional<std::string> response = pc.receiveCsiResponse();
        ASSERT_TRUE(response.has_value()) << m_process.output();
        EXPECT_NE(response->find("onCmdExecuterSuccessful"), std::string::npos) << *response;
    }

    // SIGTERM ends the program in order with 0.
    void expectOrderlyEnd()
    {
        pc.disconnect();
        m_process.signal(SIGTERM);
        EXPECT_EQ(m_process.waitForExit(std::chrono::seconds(60)), 0) << m_process.output();
        EXPECT_EQ(m_process.output().find("Assertion failed"), std::string::npos) << m_process.output();
    }

    // SIGTERM, with the PC gone first: the exit status, as EmulatorProcess::waitForExit gives it.
    int endWithSigterm()
    {
        pc.disconnect();
        m_process.signal(SIGTERM);
        return m_process.waitForExit(std::chrono::seconds(60));
    }

    // Sends the script of the commands from the PC and waits for its response; empty, with a
    // failure of the test, when none comes within the bound.
    std::string runScript(const std::string& commands, std::chrono::seconds bound = std::chrono::seconds(120))
    {
        EXPECT_TRUE(pc.sendCsiScript(script(commands)));
        std::optional<std::string> response = pc.receiveCsiResponse(bound);
        if (!response.has_value()) {
            ADD_FAILURE() << "no response\n" << m_process.output();
            return {};
        }
        return *response;
    }

    // Runs the script of the commands as runScript does and tells whether it ran successfully.
    bool scriptSucceeds(const std::string& commands)
    {
        return runScript(commands).find("onCmdExecuterSuccessful") != std::string::npos;
    }

    // Runs the script again until its success is the expected one or the bound passes: for the
    // answers of parts that take the news on their own threads.
    bool scriptAnswersWithin(const std::string& commands, bool expected, std::chrono::seconds bound)
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (scriptSucceeds(commands) == expected) {
                return true;
            }
        }
        return false;
    }

    // Has the message gateway send the message (its XMLENV body) inside the machine, and waits for
    // the gateway's answer.
    ::testing::AssertionResult sendByGateway(const std::string& message)
    {
        if (!pc.sendText(kGatewaySendPort, message)) {
            return ::testing::AssertionFailure() << "the message was not sent to the gateway";
        }
        if (!pc.receiveText(kGatewaySendPort).has_value()) {
            return ::testing::AssertionFailure() << "no answer of the gateway\n" << m_process.output();
        }
        return ::testing::AssertionSuccess();
    }

    std::string output() const { return m_process.output(); }
    pid_t pid() const { return m_process.pid(); }
    // The exit status of a program that ends by itself, as EmulatorProcess::waitForExit gives it.
    int waitForExit(std::chrono::milliseconds bound) { return m_process.waitForExit(bound); }

    pclink::PcLinkClient pc;

private:
    static std::vector<std::string> arguments(const std::string& root, const std::vector<std::string>& more)
    {
        std::vector<std::string> all{"--root", root, "--pc-port", "0", "--trace", "SYM=Info"};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    // Takes the port from the file the program writes once it listens; false while there is none.
    bool readPortFile()
    {
        std::ifstream in(std::filesystem::path(m_root) / "work" / "pc-link.port");
        unsigned value = 0;
        if (in >> value && value > 0 && value <= 65535) {
            m_port = static_cast<std::uint16_t>(value);
        }
        return m_port != 0;
    }

    std::string m_root;
    EmulatorProcess m_process;
    std::uint16_t m_port = 0;
};

} // namespace apptest
