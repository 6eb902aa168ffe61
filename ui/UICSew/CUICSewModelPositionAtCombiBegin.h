#pragma once
// Whether sewing stands at the beginning of the combination (combination mode) or of the pattern
// (single mode), from the element indexes the sewing side reports. While the upper-shaft security
// circuit is active (the drive may run) it is never selected and passes on no changes.
// Thread: UI thread (a child thing of the sewing sub-application; the circuit's messages arrive
// on the thread that made it). Counted: create holds a reference on the model itself, terminate
// lets it go.
#include "drives/USSI/CMsgUSSSet.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UICSew {

class CUICSewModelPositionAtCombiBegin : public UICI::IUIThing,
                                         public UIF::CUIFPresentationModel,
                                         public UIF::CUIFModelCB,
                                         public USSI::CMsgUSSSet::CMsgUSSSetReceiver {
public:
    static constexpr std::uint16_t kPatternIndex = 69;  // SEW_ELEMENT_PATTERN_INDEX
    static constexpr std::uint16_t kSegmentIndex = 70;  // SEW_ELEMENT_SEGMENT_INDEX
    static constexpr std::uint16_t kActionIndex = 71;   // SEW_ELEMENT_ACTION_INDEX
    static constexpr std::uint16_t kScaleX = 215;       // SEW_SCALE_X
    static constexpr std::uint16_t kIsCombination = 81; // SEW_MODE_IS_COMBINATION

    // A null parameter service is a programming error (assertion).
    explicit CUICSewModelPositionAtCombiBegin(UICI::CUIParameters* parameters);
    ~CUICSewModelPositionAtCombiBegin() override;

    bool create() override;
    void terminate() override;

    bool isSelected() override;
    void modelChanged() override;
    void onMsgUSSSet(USSI::CMsgUSSSet* message) override;

private:
    void dropAdapters();

    bool m_securityActive = false;
    UICI::CUIParamAdapter* m_actionIndex = nullptr;
    UICI::CUIParamAdapter* m_isCombination = nullptr;
    UICI::CUIParamAdapter* m_patternIndex = nullptr;
    UICI::CUIParamAdapter* m_scaleX = nullptr;
    UICI::CUIParamAdapter* m_segmentIndex = nullptr;
    UICI::CUIParameters* m_parameters;
};

} // namespace UICSew
