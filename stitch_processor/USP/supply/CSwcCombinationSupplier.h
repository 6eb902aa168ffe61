#pragma once
// The combination supplier: owns the combination of one sewing mode for the stitch manager, loads
// the patterns of stored combinations into it, removes them and edits its properties, every edit
// through the element-tree editor's named commands on the editor's combination. The single-mode
// and combi-mode suppliers derive from it. Thread: the sewing controller's. The stitch manager
// creates both suppliers and owns them; the stitch manager is borrowed.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/UspForward.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class CPropertyStream;
class IElementTreePacker;
class IProcessor;
class IStitchManager;

class CSwcCombinationSupplier {
public:
    using ParameterList = std::vector<PARI::ParameterConstPtr>;
    using UserCallback = USPI::IUniversalSewingProcessorUserCB;

    // A null stitch manager is a programming error (assertion). Fills both combinations with the
    // empty combination (see getEmptyCombination).
    explicit CSwcCombinationSupplier(IStitchManager* stitchManager);
    virtual ~CSwcCombinationSupplier();
    CSwcCombinationSupplier(const CSwcCombinationSupplier&) = delete;
    CSwcCombinationSupplier& operator=(const CSwcCombinationSupplier&) = delete;

    // Gives the element at the numbers (-1: level not addressed) the parameter as property.
    virtual void addProperty(const PARI::ParameterPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action);
    // Clears the layer (1 USER, 2 TEMP) of the combination; the scope's meaning is the mode's.
    virtual void clearParameterLayer(std::int32_t layer, std::int32_t scope) = 0;
    // Not supported by either mode: reported, answers null.
    virtual ElementPtr clearParameterSingleSetting(std::int32_t setting, std::int32_t scope) = 0;
    // Reads the stored combination of the catalogue entry; null when it cannot be read.
    virtual ElementPtr loadCombination(const USPI::CatalogReaderPtr& entry, bool select) = 0;
    virtual ElementPtr getCombination() = 0;
    // The combination edits go to.
    virtual ElementPtr getWorkingCombination() = 0;
    // Empties the element-tree editor's combination (resetToEmpty) and answers it.
    virtual ElementPtr getEmptyCombination();
    virtual void getCombinationTitle(std::string& title);
    // A deep copy of the combination's child at the index; false when there is none. A null
    // combination is a programming error.
    virtual bool copyPattern(const ElementPtr& combination, ElementPtr& out, std::int32_t index);
    // A copy of the packer's pattern at the index; false when there is none.
    virtual bool extractPattern(IElementTreePacker* packer, ElementPtr& out, std::int32_t index);
    // Inserts the pattern at the position of the editor's combination, then brings the
    // combination's own properties in line (updateCombinationProperties).
    virtual void addElement(ElementPtr element, std::int32_t position);
    virtual bool isEmpty() = 0;
    // Inserts every pattern of the stored combination that may stand in a combination behind the
    // pattern at the index (from 0 into an empty combination) and has the stitch manager load the
    // result. Without a user callback the stored combination is only read. The parameters of the
    // list that have a value replace the new patterns' own ones.
    virtual void loadAndInsertPattern(const USPI::CatalogReaderPtr& entry, std::int32_t patternIndex,
                                      UserCallback* callback, const ParameterList* parameters);
    virtual void replacePattern(const USPI::CatalogReaderPtr& entry, std::int32_t patternIndex,
                                UserCallback* callback) = 0;
    // Removes the pattern at the index; false when the combination is empty.
    virtual bool removePatternFromCombination(std::int32_t patternIndex);
    // Removes the pattern at the index (every pattern for -1) from the processor's combination,
    // then, unless keepSelection, has the stitch manager load the result. False when the
    // combination is empty, the processor publishes no pattern range or the index is beyond it.
    virtual bool removePatternFromCombination(std::int32_t patternIndex, UserCallback* callback, bool keepSelection);
    virtual void removeProperty(const PARI::ParameterPtr& parameter, std::int32_t pattern, std::int32_t segment,
                                std::int32_t action);
    // Forgets kept settings; the base keeps none.
    virtual void restoreSettings(std::int32_t kind);
    // Tells the user callback that the combination changed, in the mode's words.
    virtual void notifyUser() = 0;
    // Writes the combination through the writer; nothing without one.
    virtual void saveCombination(const USPI::CatalogWriterPtr& writer) = 0;
    virtual void saveSettings() = 0;
    virtual void removeElement(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    virtual void selectIndexedElement(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    // Removes the patterns lastIndex down to 0.
    virtual void removePatterns(std::int32_t lastIndex);
    // Leaves the editor's combination without patterns, holding the three combination
    // properties (repeat count, horizontal mirror, orientation angle) at their defaults.
    virtual void resetToEmpty();

    // The object id of getCombination; 0 without one.
    std::uint16_t getCombinationId();
    // Lets the processor save the TEMP values of its combination as USER values and republish
    // whether it holds user settings.
    void storeCombination();
    // After patterns were added or removed: the processor's repeat count 0 when none is left,
    // and the orientation angle only for combinations without connecting stitches and sideway
    // motion.
    void updateCombinationProperties();
    // Inserts the element at the position of the editor's combination ("add element"), nothing
    // more; the combination editors insert connection patterns with it.
    void insertPattern(const ElementPtr& pattern, std::int32_t position);

    // Reports the text to the exception manager as data not found (traced when there is none).
    static void reportDataNotFound(const char* text);
    // The pattern number of the processor's sewing position; -1 without one.
    static std::int32_t currentPatternIndex();

protected:
    static IProcessor* processor();
    static IElementTreePacker* packer();
    // The stream of the object id from the persistence manager; false when there is no manager
    // or no such stream.
    static bool loadStoredStream(CPropertyStream& stream);
    // Stores the stream through the persistence manager and waits for the answer; false when
    // there is no manager or the store failed.
    static bool storeStream(CPropertyStream& stream);
    // Writes the packer through the writer (which must exist); a refusal is reported
    // ("Combination save failed").
    static bool writePacked(const USPI::CatalogWriterPtr& writer, IElementTreePacker& treePacker);

    IStitchManager* stitchManager() const { return m_stitchManager; }
    UserCallback* userCallback() const;

    ElementPtr m_firstCombination;
    ElementPtr m_secondCombination;

private:
    // Selects the element at the numbers and applies the property command with the parameter.
    void applyPropertyCommand(const char* name, const PARI::ParameterPtr& parameter, std::int32_t pattern,
                              std::int32_t segment, std::int32_t action);
    // Steps a to h of loadAndInsertPattern for one pattern copy: false when it may not stand in
    // a combination.
    bool preparePatternForInsertion(const ElementPtr& pattern, const PARI::ParameterPtr& combinationMaxSpeed,
                                    bool mirrored, const ParameterList* parameters);

    IStitchManager* m_stitchManager;
};

} // namespace USP
