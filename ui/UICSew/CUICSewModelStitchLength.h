#pragma once
// The stitch length of the selected pattern as a text in millimetres ("2.50"), from its length
// factor and the maximum of its length measure, rounded to 0.05 mm. The sewing sub-application
// makes one as a child thing; its text follows the two parameters between create and terminate.
// The last one made is kept in s_instance for the thumbnail renderer.
// Thread: UI thread (the parameter adapters deliver there). Counted: create holds a reference on
// the model itself, terminate lets it go; widgets that bind it hold their own.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UICSew {

class CUICSewModelStitchLength : public UICI::IUIThing,
                                 public UIF::CUIFSimpleTextPresentationModel,
                                 public UIF::CUIFModelCB {
public:
    static constexpr std::uint16_t kScaleY = 216;        // SEW_SCALE_Y
    static constexpr std::uint16_t kScaleMeasureY = 227; // SEW_SCALE_MEASURE_Y

    // A null parameter owner is a programming error (assertion).
    explicit CUICSewModelStitchLength(UICI::CUIParameters* parameters);
    ~CUICSewModelStitchLength() override;

    // Takes the self reference and the adapters, observes them and computes the text.
    bool create() override;
    // Lets the adapters go, then the self reference.
    void terminate() override;
    bool isActive() override;
    bool isSelected() override;
    void modelChanged() override;
    const char* getText() const { return m_text; }

    static CUICSewModelStitchLength* s_instance;

private:
    void computeText();
    void releaseAdapters();

    char m_text[20] = {};
    UICI::CUIParamAdapter* m_measureAdapter = nullptr;
    UICI::CUIParamAdapter* m_scaleAdapter = nullptr;
    UICI::CUIParameters* m_parameters;
};

} // namespace UICSew
