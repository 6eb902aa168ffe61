#pragma once
// The product's embroidery sub-application, serving the run mode "Embroidery" and the sub-modes
// "UserEbyTestPattern" and "UserEmbroidery": the embroidery package's sub-application with this
// product's embroidery window, its hoop selection (made on first use), its presentation settings
// and its key bindings. The keys do nothing while it is suspended by the setup run mode.
// Thread: the UI thread (made there: its parameter service receives there). Owned by the main
// application; the windows are deleted by terminateThings.
#include "framework/SYMI/RunModes.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "ui/UICEby/CUICEbyApp.h"

#include <cstdint>

namespace UICTalix0 {

class CUIWinEmbroidery;
class CUIWinEmbroiderySelectHoop;

class CUISubAppEmbroidery : public UICEby::CUICEbyApp {
public:
    static constexpr std::int32_t kSewingRunMode = SYMI::eSewing;
    static constexpr std::int32_t kEmbroideryRunMode = SYMI::eEmbroidery;
    static constexpr std::int32_t kSetupRunMode = SYMI::eSetup;
    // The setup's sub-modes that the keys ask for: the setup pages and home.
    static constexpr std::int32_t kSubModeIdle = SYMI::eIdle;
    static constexpr std::int32_t kSubModeHome = SYMI::eHome;
    // The sub-modes in which the key "previous" leaves the embroidery.
    static constexpr std::int32_t kSubModeTestPattern = SYMI::eUserEbyTestPattern;
    static constexpr std::int32_t kSubModeUserEmbroidery = SYMI::eUserEmbroidery;
    // The machine keys it binds: previous mode, setup, first card, sewing, stitch out, home.
    static constexpr int kKeyPrevious = VFM::eFunctionClear;
    static constexpr int kKeySetup = VFM::eFunctionSetup;
    static constexpr int kKeyFirstCard = VFM::eFunctionTutorial;
    static constexpr int kKeySewing = VFM::eFunctionSewing;
    static constexpr int kKeyStitchOut = VFM::eFunctionStartStopPressed;
    static constexpr int kKeyHome = VFM::eFunctionHome;
    // The list option that the embroidery screens do without.
    static constexpr int kListOption = 1;
    // The catalog property by which the design catalog keeps its selection: KVD_CATALOG_NODE_INDEX.
    static constexpr std::uint16_t kCatalogNodeIndex = 195;
    static constexpr std::int32_t kThumbnailSize = 80;

    // Bound to the thread (null: the UI thread given to startOnThread later).
    explicit CUISubAppEmbroidery(FwThread* thread);
    // Deletes the windows that terminateThings did not.
    ~CUISubAppEmbroidery() override;

    // The base's objects and the embroidery window; then the things' create.
    bool create() override;
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void terminateThings() override;
    // The keys stop while suspended by setup and work again after it.
    void onEnterSetup() override;
    void onExitSetup() override;
    // The base's start, then the embroidery window.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;
    // Makes the hoop selection on first use and shows it.
    void showSelectHoop() override;
    // The hoop selection, when open, closes.
    void closeRunModeWindows() override;

    CUIWinEmbroidery* getWindow() const { return m_window; }
    CUIWinEmbroiderySelectHoop* getHoopSelection() const { return m_hoopSelection; }

private:
    void deleteWindows();

    CUIWinEmbroidery* m_window = nullptr;
    CUIWinEmbroiderySelectHoop* m_hoopSelection = nullptr;
};

} // namespace UICTalix0
