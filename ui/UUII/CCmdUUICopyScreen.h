#pragma once
// A script's copy of the machine screen: the window manager's screen parent written as a PNG to
// the machine root's work folder, under "FileName" (default "screen.png"), by the window adapter
// on the UI thread; with "Window" true the whole desktop window (the simulation window's front
// panel around the machine screen) instead. The name must be a plain file name: one with a path separator or ".." is
// refused with an Error trace. The command fails when no window loop runs or the file cannot be
// written.
// Thread: as every command; the copy runs on the UI thread, whose answer comes back as an event on
// the session's thread.
#include "commands/CMDI/core/ICmd.h"
#include "framework/statecharts/FwEvent.h"

#include <memory>
#include <mutex>
#include <string>

class FwReactive;

namespace UUII {

constexpr std::int32_t kEvUUICopyScreen = 28406;

// One copy request on its way to the UI thread. It answers exactly once: with the handler's result,
// or as failed when it is dropped unhandled (its handler went away first).
class evUUICopyScreen : public FwEvent {
public:
    // Where the answer goes while the command waits; shared by the command and its request.
    struct Link;

    evUUICopyScreen(std::string fileName, std::shared_ptr<Link> link, bool wholeWindow = false);
    ~evUUICopyScreen() override;

    const std::string& getFileName() const { return m_fileName; }
    bool isWholeWindow() const { return m_wholeWindow; }
    void answer(bool copied);

private:
    std::string m_fileName;
    std::shared_ptr<Link> m_link;
    bool m_wholeWindow;
    bool m_answered = false;
};

class CCmdUUICopyScreen : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUUICopyScreen";
    static constexpr const char* kDefaultFileName = "screen.png";
    static void registerClass();

    // The UI thread's reactive object that takes the copy requests (the window adapter's while its
    // window loop exists), or null. Any thread.
    static void setHandler(FwReactive* handler);

    CCmdUUICopyScreen();
    explicit CCmdUUICopyScreen(std::string fileName);
    ~CCmdUUICopyScreen() override;

    const char* getName() const override { return kClassName; }
    // "FileName": string, optional; "Window": bool, optional (false).
    void serialize(SERI::ISerContext& context) override;

    // A plain file name: not empty, without "/", "\" or "..".
    static bool isPlainFileName(const std::string& name);

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    class CReply;
    // The answer of the UI thread, on the session's thread.
    void onCopied(bool copied);
    // Stops waiting: a later answer reaches nobody.
    void detach();

    std::string m_fileName = kDefaultFileName;
    bool m_wholeWindow = false;
    std::shared_ptr<evUUICopyScreen::Link> m_link;
    std::unique_ptr<CReply> m_reply;
};

} // namespace UUII
