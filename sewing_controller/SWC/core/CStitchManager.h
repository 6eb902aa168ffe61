#pragma once
// The statechart that separates sewing from editing of the current combination. While the user or
// the PC changes the combination it is in editing; just before the main drive starts it returns to
// sewing, puts the processor on the right element and confirms the start. It serialises
// post-processing and the release of tie-up stitches through its own events and forwards the
// combination operations of the bus messages to the processor.
// Thread: the sewing-controller manager's; every operation is called there. Owned by the
// manager; the sewing controller is borrowed.
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace SWC {

class ISewingController;
class CStitchManagerStates;

class CStitchManager : public TCSI::CObservableReactive {
public:
    // Local events, run synchronously as triggers.
    static constexpr std::int32_t kToSwcQuitEditing = 31000;
    static constexpr std::int32_t kToSwcStartSewing = 31002;

    explicit CStitchManager(FwThread* aThread);
    ~CStitchManager() override;

    // Rewinds the processor to the element (through the helper).
    virtual void rewind(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    virtual ISewingController* getItsISewingController() const { return itsISewingController; }

    // Enters working > sewing; a failure is traced as a Warning.
    bool startBehavior() override;
    // Not owned; set once by the mode changer.
    void setItsISewingController(ISewingController* aController) { itsISewingController = aController; }

    void changeParameter(const PARI::ParameterConstPtr& aParameter);
    void loadAndInsertPattern(const USPI::CatalogReaderPtr& aCombination, std::int32_t aPatternIdx,
                              ISewingController* aController);
    void loadCombinationAndReplacePattern(const USPI::CatalogReaderPtr& aCombination, std::int32_t aPatternIdx,
                                          ISewingController* aController);
    bool loadNewCombination(const USPI::CatalogReaderPtr& aCombination);
    void removePatternFromCombination(std::int32_t aPatternIdx, ISewingController* aController);
    void resetStitchSettings(std::int32_t aLayer, std::int32_t aValue);
    void rewindToStart();
    void saveCombination(const USPI::CatalogWriterPtr& aData);
    void commitStitchSettings();
    void saveStitchSettings();
    // 1 from initCombination, 0 when sewing is left for embroidery.
    void exportCombination(bool aFlag);
    void notifySewingAfterEmbroidery();
    // Back from editing to sewing, at once.
    void quitEditing();
    // Confirms the start with the value: at once, or one event later when the configuration asks
    // for events ("UseEventsForNotifyImmediatelyBeforeStart").
    void startSewing(std::int32_t aValue);
    void selectionValidated();
    // Queues a post-processing unless one is queued or the machine runs.
    void triggerPostProcessing();
    // Queues the way into editing unless it is queued already.
    void enterEditing();
    bool isDeselected() const { return deselected; }
    bool isEditing() const { return editing; }
    bool isStartInhibited();
    std::uint16_t getCombinationId();
    void getCombinationName(std::string& aText);
    // Applies the controller's single-pattern mode to itself again.
    void updateSewingControllerState();

    // "sewing", "selected", "deselected" or "" (not started); for the monitor and tests.
    const char* getStateName() const;

private:
    friend class CStitchManagerStates;
    friend class CStitchManager_working;
    friend class CStitchManager_sewing;
    friend class CStitchManager_editing;
    friend class CStitchManager_selected;
    friend class CStitchManager_deselected;

    std::int32_t onWorking(std::int32_t aEventId);
    std::int32_t onSewing(std::int32_t aEventId);
    std::int32_t onEditing(std::int32_t aEventId);
    std::int32_t onSelected(std::int32_t aEventId);
    std::int32_t onDeselected(std::int32_t aEventId);
    void sewingEnter();
    void sewingExit();
    void editingEnter() { editing = true; }
    void editingExit() { editing = false; }
    void deselectedEnter();
    void deselectedExit();

    USPI::IUniversalSewingProcessor* processor() const;
    bool isMachineRunning() const;
    bool isImplicitRewind();
    void rewindForLengthControl();
    void invalidateSelection();
    void releaseTieUpStitches();
    void confirmStart(std::int32_t aValue);
    void positionAtSelection();
    void positionAtCurrentPattern();
    void postProcessing();
    // The start from editing: positions the processor, tells the controller that the machine
    // starts, confirms (trigger) or queues the confirmation (event) and enters sewing.
    void startFromEditing(std::int32_t aEventId, void (CStitchManager::*aPosition)());
    // The value of the start event being handled.
    std::int32_t startValue() const;

    bool deselected = false;
    bool editing = false;
    ISewingController* itsISewingController = nullptr;
    std::unique_ptr<CStitchManagerStates> myStates;
};

} // namespace SWC
