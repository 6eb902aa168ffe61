#pragma once
// The presser-foot warning of the sewing screen: level 2 (active) when the upper feed is switched
// on with a foot that is not made for it, level 1 (selected) when the foot is not recognised
// while warnings are wanted, else 0. The level is worked out at create and at every change of
// the four parameters.
// Thread: UI thread (a child thing of the sewing sub-application). Counted: create holds a
// reference on the model itself, terminate lets it go.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UICSew {

class CUICSewModelPresserFootWarning : public UICI::IUIThing, public UIF::CUIFModelCB, public UIF::CUIFValueModel {
public:
    static constexpr std::uint16_t kFootRecognized = 369;     // KVD_PRESSER_FOOT_RECOGNIZED
    static constexpr std::uint16_t kWarningLevel = 178;       // KVD_PRESSER_FOOT_WARNING_LEVEL
    static constexpr std::uint16_t kFootUpperFeed = 357;      // KVD_PRESSER_FOOT_UPPER_FEED
    static constexpr std::uint16_t kUpperFeedActivated = 325; // KVD_UPPER_FEED_IS_ACTIVATED

    // A null parameter service is a programming error (assertion).
    explicit CUICSewModelPresserFootWarning(UICI::CUIParameters* parameters);
    ~CUICSewModelPresserFootWarning() override;

    bool create() override;
    void terminate() override;

    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 2.0F; }
    // The warning level.
    float getValue() override;
    bool isActive() override { return m_level >= 2; }
    bool isSelected() override { return m_level == 1; }
    void modelChanged() override;

private:
    void evaluate();
    void dropAdapters();

    std::int32_t m_level = 0;
    UICI::CUIParamAdapter* m_footRecognized = nullptr;
    UICI::CUIParamAdapter* m_footUpperFeed = nullptr;
    UICI::CUIParamAdapter* m_warningLevel = nullptr;
    UICI::CUIParamAdapter* m_upperFeedActivated = nullptr;
    UICI::CUIParameters* m_parameters;
};

} // namespace UICSew
