#pragma once
// The sewing sub-application of this machine: the generic sewing sub-application with the sewing
// screen, the bindings of the machine's keys in Sewing (stitch categories, the run-mode keys, the
// advice, the rewind and clear keys, and the needle offset on the repeat keys) and the sewing
// presentation settings. On entering its run mode it opens the stitch category "Practical", which
// selects its first stitch unless one is selected already; a pattern number from a script selects
// through its sewing UI controller. Until the sewing controller announces that combination, the
// stitch is selected again now and then.
// Thread: the UI thread. Owned by the main application; the window goes with the terminate step,
// the offset actions with the things' terminate step.
#include "framework/SYMI/RunModes.h"
#include "ui/UICTalix0/CUISubAppSewingBase.h"

#include <cstdint>
#include <memory>

namespace UICTalix0 {

class CUIWinSewing;

class CUISubAppSewing : public CUISubAppSewingBase<CUIWinSewing> {
public:
    // SEW_MAX_HISTORY_STITCHES, the length of the sewing history.
    static constexpr std::uint16_t kMaxHistoryStitchesId = 345;
    // SEW_COMBINATION_ID, which the sewing controller announces once it has loaded a combination.
    static constexpr std::uint16_t kCombinationId = 17;
    // How often, and how many times, the stitch selected on entering Sewing is selected again
    // until the sewing controller announces its combination (see NOTE 1 in the source).
    static constexpr std::uint32_t kStartStitchRetryMs = 2000;
    static constexpr int kStartStitchRetries = 10;
    // The sub-mode "UserSewing", in which the clear key returns to the previous mode.
    static constexpr std::int32_t kSubModeUserSewing = SYMI::eUserSewing;

    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUISubAppSewing(FwThread* thread);
    // Ends the start-stitch watch, then the base ends the window and the things if the terminate
    // step has not.
    ~CUISubAppSewing() override;

    // Settings, the sewing screen, the key bindings and the advice window's factory; then the
    // things' initialise step.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // The advice window's factory goes, the things de-initialise, the sewing screen closes.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // The start-stitch watch goes, then the base's step.
    void terminateThings() override;
    // Opens "Practical" (its first stitch when none is selected), then the base's step.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    // Whether the sewing controller has announced the combination of the stitch the sewing UI shows.
    static bool isShownStitchLoaded(UICSew::CUICSewControl* control);

    // Selects the start stitch again until its combination is announced (in the source).
    class CStartStitchWatch;

protected:
    CUIWinSewing* makeWindow() override;

private:
    void bindKeys();

    // Made when the run mode first starts, on the UI thread, where its timeouts arrive.
    std::unique_ptr<CStartStitchWatch> m_startStitchWatch;
};

} // namespace UICTalix0
