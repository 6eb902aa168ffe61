#pragma once
// The base of the welcome screen: it owns what the static layout binds: the application's status
// as a value model (0 constructed, 1 initialised, 3 de-initialising, 4 debug mode), the welcome
// text (at most 99 characters) as a text model, and the action that asks for the initial mode.
// The welcome text "DEBUG" switches the status to debug mode, which survives the application's own
// start and restart steps (statuses 0 and 1). Opening and closing belong to the generated window.
// Thread: the UI thread.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace UIF {
class CUIFSimpleTextPresentationModel;
}

namespace UICUtil {

class CUIActionEnterInitialMode;

class IUIWinWelcome : public UICI::IUIWinAdapter {
public:
    static constexpr std::int32_t kStatusConstructed = 0;
    static constexpr std::int32_t kStatusInitialised = 1;
    static constexpr std::int32_t kStatusDeInitialising = 3;
    static constexpr std::int32_t kStatusDebug = 4;
    static constexpr std::size_t kTextSize = 100;
    // The welcome text that switches to debug mode.
    static constexpr const char* kDebugText = "DEBUG";

    // The window's application status as a value (0 to 4).
    class CModelAppStatus : public UIF::CUIFValueModel {
    public:
        // A null window stops the program.
        explicit CModelAppStatus(IUIWinWelcome* window);
        float getMaximum() override { return 4.0f; }
        float getMinimum() override { return 0.0f; }
        float getValue() override;

    private:
        IUIWinWelcome* m_window;
    };

    IUIWinWelcome();
    // Lets the models go and terminates the action.
    ~IUIWinWelcome() override;

    UICI::IUIAction* getEnterInitialModeAction() const;
    std::int32_t getAppStatus() const { return m_appStatus; }
    UIF::CUIFValueModel* getAppStatusModel() const { return m_appStatusModel; }
    UIF::CUIFPresentationModel* getTextModel() const;
    const char* getText() const { return m_text; }

    // Stores the status and tells the status model's observers, unless it is the current one or
    // debug mode is on and the status is 0 or 1.
    void setAppStatus(std::int32_t status);
    // Null keeps the text. Takes at most 99 characters, less when the cut would split a character
    // reference "&#N;" (it goes as a whole); "DEBUG" switches to debug mode. Tells the text model's
    // observers in every case.
    void setText(const char* text);

    // "getEnterInitialModeAction", "getAppStatusModel", "getTextModel", then the window
    // adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

private:
    std::int32_t m_appStatus = kStatusConstructed;
    char m_text[kTextSize] = {};
    CModelAppStatus* m_appStatusModel;
    CUIActionEnterInitialMode* m_enterInitialMode;
    UIF::CUIFSimpleTextPresentationModel* m_textModel;
};

} // namespace UICUtil
