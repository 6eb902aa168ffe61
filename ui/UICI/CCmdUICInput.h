#pragma once
// Script command: checks a text that the user typed in (CMsgUICInput) against "Text", exactly (same
// length, same bytes, letter case included). With "WaitForInput" false it compares the input that
// arrived last before the run (none: the empty text) and ends at once; with "WaitForInput" true it
// waits, without a time limit, for the next input after it started and compares that one. Inputs
// that come while the command does not wait only become the last input.
// Thread: as every command. The command hears the inputs on the thread it belongs to: the framework
// thread that makes it (a script session loads and runs its script on one thread), or, made on
// another thread (a tool, a test's main thread), the session's thread from its first run on; see
// NOTE 1 in the .cpp. Owned by the script that holds it; destroyed on that thread.
#include "commands/CMDI/core/ICmd.h"

#include <memory>
#include <string>

namespace UICI {

class CMsgUICInput;

class CCmdUICInput : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUICInput";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUICInput();
    // Expects the text; compares the last input (WaitForInput false).
    explicit CCmdUICInput(std::string text);
    ~CCmdUICInput() override;

    const char* getName() const override { return kClassName; }
    // "Text": string; "WaitForInput": bool.
    void serialize(SERI::ISerContext& context) override;

    // An input arrived (from the receiver, on the command's thread).
    void onMsgUICInput(CMsgUICInput* message);

protected:
    void doExecute() override;

private:
    class CReceiver;

    std::string m_lastInput;
    std::string m_text;
    bool m_waitForInput = false;
    std::unique_ptr<CReceiver> m_receiver;
};

} // namespace UICI
