#pragma once
// The sewing history: the stitch patterns selected last, newest first, each with the stitch
// settings that were in force, as a list value model whose entries are the buttons of the list.
// Picking an entry selects its pattern again through the sewing UI controller; once the pattern
// is loaded the controller has the recorded settings requested again. The list survives restarts
// in "sewhistory.bin" in the working folder: rewritten after every addition, read back the first
// time the list is needed while it is empty.
// Thread: the UI thread only (file reads and writes are synchronous). Owned by the sewing UI
// controller, which makes it with itself and holds its reference; the history holds one
// reference to each entry.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PCC/PccFwd.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PARI {
class CParamIdKeySet;
}

namespace UIF {
class CUIFStreamedBitmapProvider;
}

namespace UICSew {

class CUICSewControl;

class CUICSewModelHistory : public UIF::CUIFValueModel,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CHistoryItem;

    static constexpr const char* kFileName = "sewhistory.bin";
    static constexpr std::int32_t kFileVersion = 1;
    // The parameters that an entry keeps of a pattern's catalogue node.
    static constexpr std::uint16_t kCombinationNumber = 43;     // SEW_COMBINATION_NUMBER: the button's text
    static constexpr std::uint16_t kThumbnail = 44;             // KVD_THUMBNAIL: the button's picture
    static constexpr std::uint16_t kPersistentObjectId = 45;    // KVD_PERSISTENT_OBJECT_ID: the entry's identity
    static constexpr std::uint16_t kAllowedInCombination = 116; // SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE
    static constexpr std::uint16_t kHasSidewayMotion = 120;     // SEW_PATTERN_HAS_SIDEWAY_MOTION
    // Recorded for every entry, also when the user did not change it.
    static constexpr std::uint16_t kPatternFamilyIndex = 203; // SEW_PATTERN_FAMILY_INDEX
    // The longest button text, in characters.
    static constexpr std::size_t kMaxTextLength = 99;

    // A missing controller is a programming error (assertion).
    explicit CUICSewModelHistory(CUICSewControl* controller);
    // Releases every entry.
    ~CUICSewModelHistory() override;

    // The list: entries 0 (the newest) to getMaximum. getMaximum reads the file first when the
    // list is empty; an empty list answers -1.
    float getMaximum() override;
    float getMinimum() override;
    // The entry at the index (int) value, or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // The selected index, -1 for none.
    float getValue() override;
    // Selects the entry at the index (int) value: its pattern is selected again through the
    // controller and its settings wait for applySelectedEntry. An index without an entry is only
    // stored. An entry whose id now finds a pattern of another number selects nothing, and no
    // entry is selected then.
    void setValue(float value) override;

    // The most entries the history keeps; nothing is read, recorded or written while it is 0 (a
    // negative capacity counts as 0).
    void setCapacity(std::int32_t capacity);
    // Records the node's pattern as the newest entry with the settings now in force; a pattern
    // that is listed already moves to the front. A node without a persistent object id is not
    // recorded. Rewrites the file.
    void addEntry(const PCC::CatalogNodeConstPtr& node);
    // Marks as selected the entry with the node's persistent object id (none: -1).
    void selectEntryOfNode(const PCC::CatalogNodeConstPtr& node);
    // Sends the selected entry's recorded settings as change requests, once per selection.
    void applySelectedEntry();
    // Changes the filter by the parameter (see the .cpp) and marks every entry enabled or not by
    // whether its pattern matches the filter.
    void setFilterParameter(const PARI::ParameterConstPtr& parameter);

    // Writes the list to the file, newest entry first (addEntry does after every addition); a
    // write that fails is traced and leaves the list as it is.
    void save() const;

    // Whether the id is one of the settings that the entries record.
    static bool isTrackedParameter(std::int32_t id);
    // The ids of the recorded settings.
    static const PARI::CParamIdKeySet& getTrackedParameterIds();

private:
    CHistoryItem* entryAt(std::int32_t index) const;
    // Reads the file when the list is empty and the capacity is above 0.
    void load();
    bool matchesFilter(const PARI::IParameterSet& entryValues) const;
    // Whether the pattern that the entry's id finds now carries another pattern number than the
    // one the entry recorded (or none): the id names another pattern than when it was recorded.
    bool isAnotherPatternNow(const CHistoryItem& entry, const PARI::ParameterConstPtr& id) const;
    void releaseEntries();

    PARI::CReadParamSet m_filter;
    std::string m_fileName = kFileName;
    // False while the selected entry's settings are still to be applied.
    bool m_applied = true;
    std::int32_t m_capacity = 0;
    std::int32_t m_selectedIndex = -1;
    // Newest first; one reference each.
    std::vector<CHistoryItem*> m_entries;
    CUICSewControl* m_controller;
};

// One entry of the history as a button of the list: the pattern's number as its text, its
// thumbnail as its picture, enabled while the controller allows a selection and the pattern
// matches the history's filter.
class CUICSewModelHistory::CHistoryItem : public UIF::CUIFDefaultPresentationModel {
public:
    // Keeps only the entry parameters of entryValues (kCombinationNumber and the others) and only
    // the recorded settings of historyValues.
    CHistoryItem(const PARI::IParameterSet& entryValues, const PARI::IParameterSet& historyValues,
                 CUICSewControl* controller);
    // Releases the text and bitmap providers.
    ~CHistoryItem() override;

    // The pattern's number: a float with two decimals, a long, or a string of at most
    // kMaxTextLength characters; a provider of no text when there is none. Made on the first call.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The decoded thumbnail, made on the first call; null when the entry has no thumbnail.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // See NOTE 1 in the .cpp.
    bool isEnabled() override;

    // Replaces the recorded settings with those in force now.
    void refresh();

    const PARI::CRwParamSet& getEntryValues() const { return m_entryValues; }
    const PARI::CRwParamSet& getHistoryValues() const { return m_historyValues; }
    // The entry's persistent object id, 0 when it has none.
    std::int32_t getObjectId() const { return m_objectId; }

    // Whether the id is one that an entry keeps of a pattern's node.
    static bool isEntryParameter(std::int32_t id);

private:
    std::string makeText() const;

    PARI::CRwParamSet m_historyValues;
    std::int32_t m_objectId = 0;
    PARI::CRwParamSet m_entryValues;
    CUICSewControl* m_controller;
    UIF::IUIFTextProvider* m_textProvider = nullptr;
    UIF::CUIFStreamedBitmapProvider* m_bitmapProvider = nullptr;
    bool m_bitmapMade = false;
};

} // namespace UICSew
