#pragma once
// Script command: asks the UI to show a message box ("BoxType", "Text") and waits, without a time
// limit, for the box's answer (CMsgUICMessageBoxResult with the box's id): it succeeds when the
// answer's result is "RequestedResult" and fails otherwise. Answers for other boxes, and answers
// that come while the command does not run, are ignored.
// Thread: as every command; the answers are heard on the session's thread from the first run on
// (see NOTE 1 in the .cpp). Owned by the script that holds it; destroyed on that thread.
#include "commands/CMDI/core/ICmd.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UICI {

class CMsgUICMessageBoxResult;

class CCmdUICMessageBox : public CMDI::ICmd, public CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender {
public:
    static constexpr const char* kClassName = "CCmdUICMessageBox";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUICMessageBox();
    CCmdUICMessageBox(std::int32_t boxType, std::string text, std::int32_t requestedResult);
    ~CCmdUICMessageBox() override;

    const char* getName() const override { return kClassName; }
    // "BoxType": whole number; "Text": string; "RequestedResult": whole number.
    void serialize(SERI::ISerContext& context) override;

    // A box's answer arrived (from the receiver, on the session's thread).
    void onMsgUICMessageBoxResult(CMsgUICMessageBoxResult* message);
    // The id of the box the last run showed (the show message's serial number); 0 before a run.
    std::int32_t getBoxId() const { return m_boxId; }

protected:
    void doExecute() override;

private:
    class CReceiver;

    std::int32_t m_boxId = 0;
    std::int32_t m_boxType = 0;
    std::int32_t m_requestedResult = 0;
    std::string m_text;
    std::unique_ptr<CReceiver> m_receiver;
};

} // namespace UICI
