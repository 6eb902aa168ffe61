#pragma once
// The stitch manager (see IUspStitchManager and IStitchManager). This form has no combination
// suppliers yet: the combination is empty, nothing loads or is selected, and every edit does
// nothing. One instance per process, made on first use with the callback holder. Thread: the
// sewing controller's.
#include "stitch_processor/USP/IStitchManager.h"
#include "stitch_processor/USP/IUspStitchManager.h"

namespace USP {

class CUniversalSewingProcessorCB;

class CDov2003StitchManager : public IUspStitchManager, public IStitchManager {
public:
    // Makes the manager on the first call (a null holder is a programming error, assertion); later
    // calls return it whatever the holder.
    static CDov2003StitchManager* getInstance(CUniversalSewingProcessorCB* callbackHolder);
    // The manager when there is one, without making it.
    static CDov2003StitchManager* existingInstance();
    static void destroyInstance();

    bool applyConnectingStitches(PARI::ParameterConstPtr) override { return false; }
    void clearParameterLayer(std::int32_t, std::int32_t) override {}
    void clearParameterSingleSetting(std::int32_t, std::int32_t) override {}
    void enterCombiMode() override { m_singleMode = false; }
    void enterSingleMode() override { m_singleMode = true; }
    bool isSingleMode() override { return m_singleMode; }
    std::uint16_t getCombinationId() override { return 0; }
    bool isCombinationEmpty() override { return true; }
    void loadAndInsertPattern(std::int32_t, std::int32_t) override {}
    void insertCombinationElement(std::int32_t, std::int32_t) override {}
    bool loadStitchData(const USPI::CatalogReaderPtr&) override { return false; }
    void loadSecuringStitchData() override {}
    void overrideSecuringStitchDataForFunctionChain() override {}
    void loadSecuringStitch() override {}
    bool reapplyElongation() override { return false; }
    void resetCombination() override {}
    void removePatternFromCombination(std::int32_t) override {}
    void restoreSettings(std::int32_t) override {}
    void saveCombination() override {}
    void saveCombinationAs(const USPI::CatalogWriterPtr&) override {}
    void saveExpFile(bool) override {}
    void savePatternSettings() override {}
    void saveSettings() override {}
    void storeCombination() override {}

    // The user callback's combinationChanged, when one is registered.
    void notifyCombinationChanged() override;
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() override;
    // Nothing is loaded yet: null.
    ElementPtr getSecuringData() override;
    ElementPtr getPreparedConnectingStitch() override;
    void loadNewCombination(ElementPtr combination, USPI::IUniversalSewingProcessorUserCB* callback,
                            std::int32_t patternIndex) override;
    bool selectCombination(ElementPtr combination) override;

    CUniversalSewingProcessorCB* getItsCUniversalSewingProcessorCB() const { return m_callbackHolder; }

private:
    explicit CDov2003StitchManager(CUniversalSewingProcessorCB* callbackHolder);

    CUniversalSewingProcessorCB* m_callbackHolder;
    bool m_singleMode = false;
};

} // namespace USP
