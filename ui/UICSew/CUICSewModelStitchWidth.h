#pragma once
// The stitch width of the selected pattern: a value model (millimetres, at most the stitch-width
// class of the machine and the fitted presser foot) and a text ("4.5"). The nested CModelScaleX
// works out the class (5.5, 9.0 or 11.0 mm) from the machine's sideways range and the foot's
// width range. The sewing sub-application makes one as a child thing; the last one made is kept
// in s_instance for the thumbnail renderer.
// Thread: UI thread. Counted: create holds a reference on the model itself, terminate lets it go.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSew {

class CUICSewModelStitchWidth : public UICI::IUIThing, public UIF::CUIFModelCB, public UIF::CUIFValueModel {
public:
    class CModelScaleX;

    static constexpr std::uint16_t kScaleX = 215;                // SEW_SCALE_X
    static constexpr std::uint16_t kMachineRangeX = 196;         // SEW_MACHINE_RANGE_X
    static constexpr std::uint16_t kPresserFootWidthRange = 359; // KVD_PRESSER_FOOT_WIDTH_RANGE

    // A null parameter owner is a programming error (assertion).
    explicit CUICSewModelStitchWidth(UICI::CUIParameters* parameters);
    ~CUICSewModelStitchWidth() override;

    bool create() override;
    void terminate() override;
    // Over the text buffer, made on first use.
    UIF::IUIFTextProvider* getTextProvider() override;
    bool isActive() override;
    bool isSelected() override;
    bool isVisible() override;
    // The default factor times the machine range.
    float getDefaultValue() override;
    // The width class.
    float getMaximum() override;
    float getMinimum() override;
    // The factor times the machine range, at most the class.
    float getValue() override;
    void modelChanged() override;
    const char* getText() const { return m_text; }
    CModelScaleX* getScaleModel() const { return m_scaleX; }

    static CUICSewModelStitchWidth* s_instance;

private:
    void computeText();
    float machineRange() const;

    char m_text[20] = {};
    CModelScaleX* m_scaleX = nullptr;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    UICI::CUIParamAdapter* m_adapter = nullptr;
    UICI::CUIParameters* m_parameters;
};

// The usable stitch width: the smaller of the machine's sideways range and the presser foot's
// width range, as one of the standard classes 5.5, 9.0 and 11.0 mm. Holds one reference on each
// of its two adapters and observes them.
class CUICSewModelStitchWidth::CModelScaleX : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    explicit CModelScaleX(UICI::CUIParameters* parameters);
    ~CModelScaleX() override;
    // The machine range.
    float getMaximum() override { return m_machineRange; }
    float getMinimum() override { return 0.0F; }
    // The width class.
    float getValue() override;
    // Recomputes the machine range and tells the observers.
    void modelChanged() override;
    float getMachineRange() const { return m_machineRange; }

private:
    float m_machineRange = 5.5F;
    UICI::CUIParamAdapter* m_machineRangeAdapter;
    UICI::CUIParamAdapter* m_footRangeAdapter;
};

} // namespace UICSew
