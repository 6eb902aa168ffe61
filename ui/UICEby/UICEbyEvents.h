#pragma once
// The events of the embroidery controller's statechart, ids 11201 to 11252. Each event keeps what
// it carries (counted references are shared, texts copied) and lets it go when it is deleted, also
// when it was never handled. Events come from the framework's memory manager, except
// evUICEbyDesignChanged, which has a pool of 8 blocks of its own: its count of blocks in use tells
// the controller whether a design-changed event is still queued.
#include "framework/statecharts/FwEvent.h"
#include "framework/MMU/PooledClass.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/SddiFwd.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"

#include <cstdint>
#include <string>
#include <utility>

namespace MSBI {
class IMsg;
} // namespace MSBI

namespace UICEby {

// An event without arguments.
template <std::int32_t Id>
class CUICEbyPlainEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICEbyPlainEvent() : FwEvent(kId) {}
};

// An event that carries the confirmation token of a life-cycle step; deleting it drops the token.
template <std::int32_t Id>
class CUICEbyStepEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICEbyStepEvent() : FwEvent(kId) {}
    explicit CUICEbyStepEvent(UICI::CUIConfirmationTokenHandle handle) : FwEvent(kId), m_handle(handle) {}
    const UICI::CUIConfirmationTokenHandle& getHandle() const { return m_handle; }

private:
    UICI::CUIConfirmationTokenHandle m_handle;
};

// An event that carries one flag.
template <std::int32_t Id>
class CUICEbyFlagEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CUICEbyFlagEvent() : FwEvent(kId) {}
    explicit CUICEbyFlagEvent(bool flag) : FwEvent(kId), m_flag(flag) {}
    bool getFlag() const { return m_flag; }

private:
    bool m_flag = false;
};

using evUICEbyInitialize = CUICEbyStepEvent<11201>;
using evUICEbyDeInitialize = CUICEbyStepEvent<11202>;
using evUICEbyTerminate = CUICEbyPlainEvent<11203>;

// A bus message to hand to the statechart.
class evUICEbyDispatchMsg : public FwEvent {
public:
    static constexpr std::int32_t kId = 11204;
    evUICEbyDispatchMsg() : FwEvent(kId) {}
    // Takes over one reference on the message, which the poster took.
    explicit evUICEbyDispatchMsg(const MSBI::IMsg* message) : FwEvent(kId), m_message(message) {}
    // Releases the message unless it was taken.
    ~evUICEbyDispatchMsg() override;
    const MSBI::IMsg* getMessage() const { return m_message; }
    // The message with its reference, which the caller now holds; null once taken.
    const MSBI::IMsg* takeMessage();

private:
    const MSBI::IMsg* m_message = nullptr;
};

using evUICEbyStart = CUICEbyPlainEvent<11205>;

// The reader of a design file and its catalog entry.
class evUICEbyLoadDesign : public FwEvent {
public:
    static constexpr std::int32_t kId = 11206;
    evUICEbyLoadDesign();
    evUICEbyLoadDesign(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogNodePtr& entry);
    ~evUICEbyLoadDesign() override;
    const SDDI::DeviceCatalogReaderPtr& getReader() const { return m_reader; }
    const PCC::CatalogNodePtr& getEntry() const { return m_entry; }

private:
    SDDI::DeviceCatalogReaderPtr m_reader;
    PCC::CatalogNodePtr m_entry;
};

// A catalog entry the user chose.
class evUICEbySelectCatalogEntry : public FwEvent {
public:
    static constexpr std::int32_t kId = 11207;
    evUICEbySelectCatalogEntry();
    explicit evUICEbySelectCatalogEntry(const PCC::CatalogNodePtr& entry);
    ~evUICEbySelectCatalogEntry() override;
    const PCC::CatalogNodePtr& getEntry() const { return m_entry; }

private:
    PCC::CatalogNodePtr m_entry;
};

using evUICEbyNewDesign = CUICEbyPlainEvent<11208>;
using evUICEbyStitchOut = CUICEbyPlainEvent<11209>;
using evUICEbyEditDesign = CUICEbyPlainEvent<11210>;
using evUICEbyAddDesign = CUICEbyPlainEvent<11211>;
using evUICEbyStitchingStarted = CUICEbyPlainEvent<11212>;
using evUICEbyStitchingStoppedByUser = CUICEbyPlainEvent<11213>;
using evUICEbyHoopAttached = CUICEbyPlainEvent<11214>;
using evUICEbyNoHoopAttached = CUICEbyPlainEvent<11215>;

// The design changed. From a pool of its own: the controller posts one only while none is queued.
class evUICEbyDesignChanged : public FwEvent {
    MMU_POOLED_CLASS
public:
    static constexpr std::int32_t kId = 11216;
    static constexpr std::uint32_t kPoolSize = 8;
    evUICEbyDesignChanged() : FwEvent(kId) {}
};

using evUICEbyCheckDesignOutline = CUICEbyPlainEvent<11217>;
using evUICEbyCheckDesignTopLeft = CUICEbyPlainEvent<11218>;
using evUICEbyCheckDesignTopRight = CUICEbyPlainEvent<11219>;
using evUICEbyCheckDesignBottomLeft = CUICEbyPlainEvent<11220>;
using evUICEbyCheckDesignBottomRight = CUICEbyPlainEvent<11221>;
using evUICEbyHoopMovingNotAllowed = CUICEbyPlainEvent<11222>;
using evUICEbyStitchingStoppedLayerFinished = CUICEbyPlainEvent<11223>;
using evUICEbyStitchingStoppedBeginSecured = CUICEbyPlainEvent<11224>;
using evUICEbyStitchingStoppedDesignFinished = CUICEbyPlainEvent<11225>;
using evUICEbyEscape = CUICEbyPlainEvent<11226>;
using evUICEbySelectTestDesign = CUICEbyPlainEvent<11227>;
using evUICEbySelectDesignByNumber = CUICEbyPlainEvent<11228>;

// Skip that many stitches (negative: backwards).
class evUICEbySkipStitches : public FwEvent {
public:
    static constexpr std::int32_t kId = 11229;
    evUICEbySkipStitches() : FwEvent(kId) {}
    explicit evUICEbySkipStitches(std::int32_t count) : FwEvent(kId), m_count(count) {}
    std::int32_t getCount() const { return m_count; }

private:
    std::int32_t m_count = 0;
};

using evUICEbyUndoSkipStitches = CUICEbyPlainEvent<11230>;
using evUICEbyOK = CUICEbyPlainEvent<11231>;
using evUICEbyMoveHoopToThreadingPosition = CUICEbyPlainEvent<11232>;
using evUICEbyAdjustThreadTension = CUICEbyPlainEvent<11233>;
using evUICEbySaveDesign = CUICEbyPlainEvent<11234>;

// The writer of a new or overwritten entry and the entry.
class evUICEbyWriteDesign : public FwEvent {
public:
    static constexpr std::int32_t kId = 11235;
    evUICEbyWriteDesign();
    evUICEbyWriteDesign(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogNodePtr& entry);
    ~evUICEbyWriteDesign() override;
    const SDDI::DeviceCatalogWriterPtr& getWriter() const { return m_writer; }
    const PCC::CatalogNodePtr& getEntry() const { return m_entry; }

private:
    SDDI::DeviceCatalogWriterPtr m_writer;
    PCC::CatalogNodePtr m_entry;
};

using evUICEbyDeleteDesign = CUICEbyPlainEvent<11236>;
using evUICEbyError = CUICEbyPlainEvent<11237>;

// A unique entry name that a catalog made.
class evUICEbyUniqueEntryName : public FwEvent {
public:
    static constexpr std::int32_t kId = 11238;
    evUICEbyUniqueEntryName() : FwEvent(kId) {}
    explicit evUICEbyUniqueEntryName(std::string name) : FwEvent(kId), m_name(std::move(name)) {}
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
};

using evUICEbyThreadBreakage = CUICEbyPlainEvent<11239>;
using evUICEbyChangeThreadBrand = CUICEbyPlainEvent<11240>;
using evUICEbyStitchingStoppedNextStitchOutOfHoop = CUICEbyPlainEvent<11241>;
using evUICEbyHoopPosChanged = CUICEbyPlainEvent<11242>;

// The module's stitching status.
class evUICEbyStitchingStatus : public FwEvent {
public:
    static constexpr std::int32_t kId = 11243;
    evUICEbyStitchingStatus() : FwEvent(kId) {}
    evUICEbyStitchingStatus(std::int32_t stitchIndex, std::int32_t layerIndex, std::int32_t third, std::int32_t fourth,
                            std::int32_t layerTime, std::int32_t totalTime)
        : FwEvent(kId), m_stitchIndex(stitchIndex), m_layerIndex(layerIndex), m_third(third), m_fourth(fourth),
          m_layerTime(layerTime), m_totalTime(totalTime)
    {
    }
    std::int32_t getStitchIndex() const { return m_stitchIndex; }
    std::int32_t getLayerIndex() const { return m_layerIndex; }
    std::int32_t getThird() const { return m_third; }
    std::int32_t getFourth() const { return m_fourth; }
    std::int32_t getLayerTime() const { return m_layerTime; }
    std::int32_t getTotalTime() const { return m_totalTime; }

private:
    std::int32_t m_stitchIndex = 0;
    std::int32_t m_layerIndex = 0;
    std::int32_t m_third = 0;
    std::int32_t m_fourth = 0;
    std::int32_t m_layerTime = 0;
    std::int32_t m_totalTime = 0;
};

// The current stop layer changed.
class evUICEbyStopLayerSelected : public FwEvent {
public:
    static constexpr std::int32_t kId = 11244;
    evUICEbyStopLayerSelected() : FwEvent(kId) {}
    evUICEbyStopLayerSelected(std::int32_t previous, std::int32_t current)
        : FwEvent(kId), m_previous(previous), m_current(current)
    {
    }
    std::int32_t getPrevious() const { return m_previous; }
    std::int32_t getCurrent() const { return m_current; }

private:
    std::int32_t m_previous = 0;
    std::int32_t m_current = 0;
};

using evUICEbyChangeStitchSettings = CUICEbyPlainEvent<11245>;

// A stitch near a touched point became the current stitch.
class evUICEbyNearestStitchSelected : public FwEvent {
public:
    static constexpr std::int32_t kId = 11246;
    evUICEbyNearestStitchSelected() : FwEvent(kId) {}
    evUICEbyNearestStitchSelected(std::int32_t previous, std::int32_t selected, std::int32_t delta)
        : FwEvent(kId), m_previous(previous), m_selected(selected), m_delta(delta)
    {
    }
    std::int32_t getPrevious() const { return m_previous; }
    std::int32_t getSelected() const { return m_selected; }
    // The signed number of needle points from the previous current stitch to the selected one.
    std::int32_t getDelta() const { return m_delta; }

private:
    std::int32_t m_previous = 0;
    std::int32_t m_selected = 0;
    std::int32_t m_delta = 0;
};

// The flag: follow the hoop's outline.
using evUICEbyAddBastingStitches = CUICEbyFlagEvent<11247>;
using evUICEbyRemoveBastingStitches = CUICEbyPlainEvent<11248>;
using evUICEbyEndlessEbyFillHoop = CUICEbyPlainEvent<11249>;
using evUICEbyResequenceColorLayers = CUICEbyFlagEvent<11250>;
using evUICEbyCheckDesignCenter = CUICEbyPlainEvent<11251>;

// A mode the screens asked for.
class evUICEbyMode : public FwEvent {
public:
    static constexpr std::int32_t kId = 11252;
    evUICEbyMode() : FwEvent(kId) {}
    explicit evUICEbyMode(std::int32_t mode) : FwEvent(kId), m_mode(mode) {}
    std::int32_t getMode() const { return m_mode; }

private:
    std::int32_t m_mode = 0;
};

} // namespace UICEby
