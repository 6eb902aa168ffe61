#pragma once
// The UI's list of the machine's pending error reports: one entry per exception report that the
// exception manager forwards on the message bus (MsgException), oldest first, offered as a value
// model whose maximum is the number of entries and whose entry for a 1-based position is that
// report (its text). The exception window opens while the maximum is above 0; its OK button
// (getConfirmOKAction) clears the list. Reports of condition violations, thread breaks and
// run-outs and a blocked main drive are not listed (the condition list shows those); a low-memory
// report frees the decoded pictures and asks for the low-memory help box instead. At most
// kMaxEntries are kept: the PC link can provoke reports without end, so beyond that the oldest
// entry goes, with a Warning.
// Life: the create step holds a reference on its own value model, the terminate step lets it go;
// the last release ends the statechart (terminate), after which the owner deletes the model.
// Thread: the statechart's thread (the UI thread) for everything, bus messages included.
#include "ui/UICI/CMsgUICMessageBoxShow.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UICUtil/pictures/CUILanguageTextModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace UICUtil {

class CUIModelExceptions : public UICI::IUIReactiveAndMsgHandler,
                           public UIF::CUIFValueModel,
                           public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender {
public:
    static constexpr std::size_t kMaxEntries = 1000;
    static constexpr std::size_t kTextSize = 100;
    // The bus message the model takes.
    static constexpr std::int32_t kMsgException = 1;
    // The low-memory report, and the help box shown for it.
    static constexpr std::int32_t kLowMemoryCode = 31;
    static constexpr std::int32_t kHelpBoxType = 2;
    static constexpr const char* kLowMemoryBoxText = "htm://w4742.htm";

    // One report: its code, severity and info text (at most 99 characters), which it shows in
    // the current language at every draw.
    class CException : public CUILanguageTextModel {
    public:
        CException(std::int32_t code, std::int32_t severity, const char* text);
        std::int32_t getCode() const { return m_code; }
        std::int32_t getSeverity() const { return m_severity; }
        const char* getText() const { return m_text; }

    private:
        std::int32_t m_code;
        std::int32_t m_severity;
        char m_text[kTextSize];
    };

    // The OK button's action: clears the list.
    class CActionConfirmOK : public UICI::IUIAction {
    public:
        // A null model stops the program.
        explicit CActionConfirmOK(CUIModelExceptions* model);
        void execute(float argument) override;

    private:
        CUIModelExceptions* m_model;
    };

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // A null thread: the framework's main thread until startOnThread names the UI thread.
    explicit CUIModelExceptions(FwThread* thread);
    ~CUIModelExceptions() override;

    const char* getHandlerName() const override { return "CUIModelExceptions"; }

    // Holds its own value model and makes the OK action.
    bool create() override;
    // Terminates the children, then lets its own value model go.
    void terminate() override;
    // Takes MsgException from now on; the step completes at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override {}
    void terminateThings() override {}

    // The last reference went: ends the statechart.
    void destroySelf() override;
    float getMaximum() override;
    float getMinimum() override;
    // The entry at the 1-based position value (truncated), or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;

    void onMsgException(const MSBI::CMsgException& message) override;

    UICI::IUIAction* getConfirmOKAction() const { return m_okAction; }
    // Empties the list and tells the observers.
    void confirmAll();
    std::size_t getEntryCount() const { return m_entries.size(); }

private:
    CActionConfirmOK* m_okAction = nullptr;
    std::vector<CException*> m_entries;
};

} // namespace UICUtil
