#pragma once
// The product's embroidery sub-application, serving the run mode "Embroidery" and the sub-modes
// "UserEbyTestPattern" and "UserEmbroidery": the embroidery package's sub-application with this
// product's embroidery window, its hoop selection (made on first use), its presentation settings
// and its key bindings. The keys do nothing while it is suspended by the setup run mode.
// Thread: the UI thread (made there: its parameter service receives there). Owned by the main
// application; the windows are deleted by terminateThings.
#include "ui/UICEby/CUICEbyApp.h"

#include <cstdint>

namespace UICTalix0 {

class CUIWinEmbroidery;
class CUIWinEmbroiderySelectHoop;

class CUISubAppEmbroidery : public UICEby::CUICEbyApp {
public:
    static constexpr std::int32_t kSewingRunMode = 0;
    static constexpr std::int32_t kEmbroideryRunMode = 1;
    static constexpr std::int32_t kSetupRunMode = 3;
    // The setup's sub-modes that the keys ask for: the setup pages and home.
    static constexpr std::int32_t kSubModeIdle = 1;
    static constexpr std::int32_t kSubModeHome = 153;
    // The sub-modes in which the key "previous" leaves the embroidery.
    static constexpr std::int32_t kSubModeTestPattern = 124;
    static constexpr std::int32_t kSubModeUserEmbroidery = 125;
    // The machine keys it binds: previous mode, setup, first card, sewing, stitch out, home.
    static constexpr int kKeyPrevious = 17;
    static constexpr int kKeySetup = 18;
    static constexpr int kKeyFirstCard = 19;
    static constexpr int kKeySewing = 21;
    static constexpr int kKeyStitchOut = 32;
    static constexpr int kKeyHome = 46;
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
