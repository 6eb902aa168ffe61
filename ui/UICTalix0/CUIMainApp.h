#pragma once
// The UI's main application: the root of the UI thing tree. It makes the services that every
// screen shares (fonts, visual styles, clock, sound, favourite functions, pictures, the
// virtual-function keys, the message-box service, the knobs and their map action), the models of
// the pop-ups with their windows, the welcome and system-mode windows, and the container of the
// run-mode sub-applications (each shows its window when its run mode starts).
// It also makes the developer test sub-application, its first thing, which no run mode chooses.
// It turns the system's initialised message into the welcome screen or the initial mode, follows
// the welcome text (the developer word turns the help key into the system-mode page) and the
// display contrast, keeps the public set "UIISettings" (language, GUI style, clock), and asks for the initial user setup when no language was chosen.
// Life: made by the UI manager in its create phase; the terminate step releases the windows and
// services and terminates the things; the owner deletes the application once its thread has
// handled the things' termination, and the application then deletes the things left.
// Thread: the UI thread; every receiver is made in create, which runs there.
#include "io/VFM/VirtualFunctionCodes.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace PARI {
class CPublicParamSetPacker;
}

namespace UICUtil {
class CUIAudioOutputDevice;
class CUIBitmapStreamFactory;
class CUIClock;
class CUIFavoriteFunction;
class CUIModelBobbinWinderSpeed;
class CUIModelExceptions;
class CUIModelMaintenance;
class CUIModelViolatedConditions;
class CUIMsgBusMsgBox;
class CUIVFMActionDelegator;
class CUIVisualStyleFactory;
} // namespace UICUtil

namespace UICTalix0 {

class CKX2Fonts;
class CUISubAppTest;
class CUIWinBobbinWinderSpeed;
class CUIWinClock;
class CUIWinExceptions;
class CUIWinMaintenance;
class CUIWinSystemMode;
class CUIWinViolatedConditions;
class CUIWinWelcome;

class CUIMainApp : public UICI::IUIMainApp, public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // KVD_WELCOME_TEXT and KVD_DISPLAY_CONTRAST.
    static constexpr std::uint16_t kWelcomeText = 259;
    static constexpr std::uint16_t kDisplayContrast = 74;
    // The virtual functions of the favourite key and the help key.
    static constexpr int kFavoriteFunctionKey = VFM::eFunctionFavourites;
    static constexpr int kHelpKey = VFM::eFunctionHelp;
    // The message-box type and text of the initial user setup.
    static constexpr std::int32_t kInitialUserSetupBox = 10;
    static constexpr const char* kInitialUserSetupText = "Initial User Setup";
    static constexpr int kScreenWidth = 480;
    static constexpr int kScreenHeight = 272;
    // The public set of the UI's own settings: language, GUI style and clock.
    static constexpr const char* kSettingsSet = "UIISettings";

    // The run-mode sub-applications, and none.
    enum ESubApp {
        kSubAppSewing,
        kSubAppZRL,
        kSubAppSetup,
        kSubAppService,
        kSubAppEmbroidery,
        kSubAppCount,
        kNoSubApp
    };

    // Bound to the thread (null: the UI thread given to startOnThread later).
    explicit CUIMainApp(FwThread* thread);
    // Deletes the things that the terminate step left to their owner.
    ~CUIMainApp() override;

    // ---- the thing tree ----
    bool create() override;
    // The things, then the UI's settings set, then the sub-applications; each only when the one
    // before succeeded.
    bool readConfiguration() override;
    bool resolveRelations() override;
    bool startOnThread(FwThread* thread) override;

    // ---- the statechart's steps ----
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override;
    void terminateThings() override;

    // ---- the main application ----
    UICI::IMIEMapAction* getMapAction() override;
    UICI::IUISubApp* getSubApp(std::int32_t runMode, std::int32_t subMode) override;
    void onInitialUserSetup() override;
    // Builds the sewing window once and takes it down again (see the .cpp).
    void onCalibrating() override;
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, UICI::CUIConfirmationTokenHandle handle) override;

    void onMsgSystemInitialized(const MSBI::CMsgSystemInitialized& message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Which sub-application serves the run mode and sub-mode, the current one being of the kind
    // given (kNoSubApp: none).
    static ESubApp chooseSubApp(std::int32_t runMode, std::int32_t subMode, ESubApp current);
    // Whether the bobbin-winder speed and the maintenance pop-ups may show in the run mode.
    static bool isBobbinWinderSpeedAllowed(std::int32_t runMode, std::int32_t subMode);
    static bool isMaintenanceAllowed(std::int32_t runMode);
    // The display contrast in percent of the factory value: temp x 100 / default, truncated; none
    // for a factory value of 0.
    static std::optional<std::int32_t> contrastPercent(std::int32_t tempValue, std::int32_t defaultValue);

    // ---- for tests ----
    CKX2Fonts* getFonts() const { return m_fonts; }
    CUIWinWelcome* getWelcome() const { return m_welcome; }
    CUIWinSystemMode* getSystemModeWindow() const { return m_winSystemMode; }
    UICUtil::CUIVFMActionDelegator* getActionDelegator() const { return m_actionDelegator; }
    UICUtil::CUIModelBobbinWinderSpeed* getBobbinWinderSpeedModel() const { return m_bobbinWinderSpeed; }
    UICUtil::CUIModelMaintenance* getMaintenanceModel() const { return m_maintenance; }
    UICI::CUIThingContainer& getSubAppContainer() { return m_subApps; }
    CUISubAppTest* getSubAppTest() const { return m_subAppTest; }
    // The run-mode sub-application of the kind (null when none is made).
    UICI::IUISubApp* getSubAppOfKind(ESubApp kind) const
    {
        return kind < kSubAppCount ? m_subAppsByKind[kind] : nullptr;
    }
    // The action bound to the help key last (the delegator's binding holds it).
    UICI::IUIAction* getHelpAction() const { return m_helpAction; }

private:
    // Deletes the pop-up windows that are still there (each at most once).
    void deleteWindows();
    // Binds the help key to the system-mode page (developer word) or the context help.
    void bindHelpKey(bool developer);
    void onWelcomeTextChanged(const PARI::CParameter& parameter);
    void onContrastChanged(const PARI::CParameter& parameter);

    UICI::CUIThingContainer m_subApps;
    // Made in create, on the UI thread: it answers the change requests of its ids there.
    std::unique_ptr<PARI::CPublicParamSetPacker> m_settings;
    UICUtil::CUIManualIncrementEncoder::CMIEMapAction* m_mapAction = nullptr;
    CKX2Fonts* m_fonts = nullptr;
    UICUtil::CUIAudioOutputDevice* m_audio = nullptr;
    UICUtil::CUIBitmapStreamFactory* m_bitmapFactory = nullptr;
    UICUtil::CUIClock* m_clock = nullptr;
    UICUtil::CUIFavoriteFunction* m_favorites = nullptr;
    UICUtil::CUIManualIncrementEncoder* m_knob1 = nullptr;
    UICUtil::CUIManualIncrementEncoder* m_knob2 = nullptr;
    UICUtil::CUIModelBobbinWinderSpeed* m_bobbinWinderSpeed = nullptr;
    UICUtil::CUIModelExceptions* m_exceptions = nullptr;
    UICUtil::CUIModelMaintenance* m_maintenance = nullptr;
    UICUtil::CUIModelViolatedConditions* m_violatedConditions = nullptr;
    UICUtil::CUIMsgBusMsgBox* m_msgBox = nullptr;
    UICUtil::CUIVFMActionDelegator* m_actionDelegator = nullptr;
    UICUtil::CUIVisualStyleFactory* m_styleFactory = nullptr;
    CUIWinBobbinWinderSpeed* m_winBobbinWinderSpeed = nullptr;
    bool m_thingsTerminated = false;
    CUIWinClock* m_winClock = nullptr;
    CUIWinExceptions* m_winExceptions = nullptr;
    CUIWinMaintenance* m_winMaintenance = nullptr;
    CUIWinSystemMode* m_winSystemMode = nullptr;
    CUIWinViolatedConditions* m_winViolatedConditions = nullptr;
    CUIWinWelcome* m_welcome = nullptr;
    UICI::IUIAction* m_helpAction = nullptr;
    // The developer test sub-application: a thing, never chosen for a run mode.
    CUISubAppTest* m_subAppTest = nullptr;
    // The run-mode sub-applications by kind (null: not made); deleted with the application.
    UICI::IUISubApp* m_subAppsByKind[kSubAppCount] = {};
};

} // namespace UICTalix0
