#pragma once
// The supplier of the combi mode: the user builds a combination of several patterns, sewn in a
// row, in the element-tree editor; the editor's combination is the one edited and the one sewn.
// Thread: the sewing controller's; owned by the stitch manager.
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"

#include <cstdint>
#include <string>

namespace USP {

class CSwcCombinationSupplierCombiMode : public CSwcCombinationSupplier {
public:
    explicit CSwcCombinationSupplierCombiMode(IStitchManager* stitchManager);
    ~CSwcCombinationSupplierCombiMode() override;

    // Scope 0: the layer of every pattern of the processor's combination; any other scope: of the
    // pattern being sewn.
    void clearParameterLayer(std::int32_t layer, std::int32_t scope) override;
    ElementPtr clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) override;
    // Empties the processor and the editor and gives the editor the stored combination, or the
    // empty one when the entry cannot be read (not reported). The flag is not used.
    ElementPtr loadCombination(const USPI::CatalogReaderPtr& entry, bool select) override;
    ElementPtr getCombination() override { return getWorkingCombination(); }
    // The element-tree editor's combination.
    ElementPtr getWorkingCombination() override;
    void getCombinationTitle(std::string& title) override { title = m_title; }
    bool isEmpty() override;
    // The patterns of the stored combination take the place of the pattern at the index and its
    // offset settings.
    void replacePattern(const USPI::CatalogReaderPtr& entry, std::int32_t patternIndex,
                        UserCallback* callback) override;
    void notifyUser() override;
    void saveCombination(const USPI::CatalogWriterPtr& writer) override;
    // The combi mode keeps no user settings of its own: traced at Error and ignored.
    void saveSettings() override;

    // addElement without bringing the combination's properties in line.
    virtual void insertElement(ElementPtr element, std::int32_t position);
    virtual void setEditorCombination(ElementPtr combination);

private:
    std::string m_title = "Combination-Mode";
    ElementPtr m_loadedCombination;
};

} // namespace USP
