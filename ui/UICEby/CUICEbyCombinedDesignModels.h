#pragma once
// The presentation models and actions through which the embroidery screens show and edit the
// combined design: size and stitching time of the selected design, the design selector, the
// stop-layer selector with one colour entry per stop layer, the current stop layer's thread
// colour, code and brand, the two editing modes, and the enabling models and actions for deleting
// and cloning. The combined design makes each in its create step with one reference, hands them
// out through its accessors and calls their update hooks when its state changes.
// Every model keeps a plain pointer to its combined design, which owns it and outlives it; making
// one without a combined design is a fatal error. Text models own a fixed character buffer that
// their text provider reads directly, so a rebuilt text shows without a new provider.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UIF {
class CUIFColorBitmapProvider;
class CUIFSimpleTextProvider;
} // namespace UIF

namespace UICEby {

// ---- text models: the update hook rebuilds the text, then notifies ----

// "%d mm" of the selected design's width.
class CUICEbyCombinedDesign::CModelDesignWidth : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelDesignWidth(CUICEbyCombinedDesign* design);
    void update();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[20] = {};
};

// "%d mm" of the selected design's height.
class CUICEbyCombinedDesign::CModelDesignHeight : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelDesignHeight(CUICEbyCombinedDesign* design);
    void update();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[20] = {};
};

// "%dx%d mm" of the selected design's width and height.
class CUICEbyCombinedDesign::CModelDesignExtent : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelDesignExtent(CUICEbyCombinedDesign* design);
    void update();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[32] = {};
};

// "< 1 min." or "%d min." of the selected design's stitching time.
class CUICEbyCombinedDesign::CModelStitchingTime : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelStitchingTime(CUICEbyCombinedDesign* design);
    void update();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[20] = {};
};

// The thread code of the current stop layer (at most 49 characters); empty without one.
class CUICEbyCombinedDesign::CModelCurrentStopLayerThreadCode : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelCurrentStopLayerThreadCode(CUICEbyCombinedDesign* design);
    void update();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[52] = {};
};

// The thread brand of the current stop layer (at most 49 characters); empty without one. A
// non-empty brand also announces the cut step of the layer as EBY_USE_CUTTING_TOOL.
class CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand
    : public UIF::CUIFSimpleTextPresentationModel,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr std::uint16_t kUseCuttingToolParameter = 495; // EBY_USE_CUTTING_TOOL

    explicit CModelCurrentStopLayerThreadBrand(CUICEbyCombinedDesign* design);
    void update();

private:
    // Announces the cut step (0: none) as EBY_USE_CUTTING_TOOL; 0 only while the last announced
    // value is not already 0 or below.
    void announceCuttingTool(std::int32_t step);

    CUICEbyCombinedDesign* m_design;
    char m_text[52] = {};
};

// ---- flag models: their hook only notifies ----

// Enabled and visible while the selected design can be deleted.
class CUICEbyCombinedDesign::CModelCanDeleteSelectedDesign : public UIF::CUIFPresentationModel {
public:
    explicit CModelCanDeleteSelectedDesign(CUICEbyCombinedDesign* design);
    bool isEnabled() override;
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// Enabled and visible while the selected design can be cloned.
class CUICEbyCombinedDesign::CModelCanCloneSelectedDesign : public UIF::CUIFPresentationModel {
public:
    explicit CModelCanCloneSelectedDesign(CUICEbyCombinedDesign* design);
    bool isEnabled() override;
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// Enabled and visible with more than one stop layer.
class CUICEbyCombinedDesign::CModelHasMultipleStopLayers : public UIF::CUIFPresentationModel {
public:
    explicit CModelHasMultipleStopLayers(CUICEbyCombinedDesign* design);
    bool isEnabled() override;
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// Visible while the combination holds a design.
class CUICEbyCombinedDesign::CModelHasDesign : public UIF::CUIFPresentationModel {
public:
    explicit CModelHasDesign(CUICEbyCombinedDesign* design);
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// The colour swatch of the current stop layer's thread.
class CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor : public UIF::CUIFPresentationModel {
public:
    explicit CModelCurrentStopLayerThreadColor(CUICEbyCombinedDesign* design);
    // Releases the swatch provider.
    ~CModelCurrentStopLayerThreadColor() override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // Sets the swatch to the current stop layer's colour (kept without one), then notifies.
    void update();

private:
    // The swatch provider, made on first use.
    UIF::CUIFColorBitmapProvider* swatch();

    CUICEbyCombinedDesign* m_design;
    UIF::CUIFColorBitmapProvider* m_swatch = nullptr;
};

// ---- value models ----

// The selected design's index (-1 none), -1 .. design count - 1; its text "%d" of index + 1.
class CUICEbyCombinedDesign::CModelDesignSelector : public UIF::CUIFValueModel {
public:
    class CModelIsLetteringDesign;

    explicit CModelDesignSelector(CUICEbyCombinedDesign* design);
    // Releases the text provider and the is-lettering model.
    ~CModelDesignSelector() override;
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;
    void setValue(float value) override;
    bool isSelected() override;
    bool isVisible() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    // Rebuilds the text; notifies its observers and the is-lettering model's.
    void update();
    CModelIsLetteringDesign* getModelIsLetteringDesign() const { return m_isLettering; }

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[12] = {};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    CModelIsLetteringDesign* m_isLettering = nullptr;
};

// Visible when the selected design has lettering data.
class CUICEbyCombinedDesign::CModelDesignSelector::CModelIsLetteringDesign : public UIF::CUIFPresentationModel {
public:
    explicit CModelIsLetteringDesign(CUICEbyCombinedDesign* design);
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// The current stop layer's index, 0 .. stop-layer count - 1, with one colour entry per layer.
class CUICEbyCombinedDesign::CModelStopLayerSelector : public UIF::CUIFValueModel {
public:
    class CModelColor;
    class CModelStopLayerType;
    class CModelBrightColor;

    explicit CModelStopLayerSelector(CUICEbyCombinedDesign* design);
    // Releases the text provider and the two sub-models.
    ~CModelStopLayerSelector() override;
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;
    void setValue(float value) override;
    bool isSelected() override;
    bool isVisible() override;
    // A new colour entry for the layer of that index; the caller holds it.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // Builds the text when the buffer is empty.
    UIF::IUIFTextProvider* getTextProvider() override;
    // Empties the text and notifies the type, bright-colour and own observers.
    void onStopLayerChanged(bool contentChanged);
    // Made on the first request, then kept with one reference.
    CModelStopLayerType* getModelStopLayerType();
    CModelBrightColor* getModelBrightColor();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[24] = {};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    CModelStopLayerType* m_typeModel = nullptr;
    CModelBrightColor* m_brightModel = nullptr;
};

// The colour entry of one stop layer: its type as value, its swatch, label and text.
class CUICEbyCombinedDesign::CModelStopLayerSelector::CModelColor : public UIF::CUIFValueModel {
public:
    CModelColor(CUICEbyCombinedDesign* design, std::int32_t index);
    ~CModelColor() override;
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;
    bool isSelected() override;
    bool isVisible() override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    UIF::IUIFTextProvider* getCaptionProvider() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    void prepareWidget(UIF::CUIFWidget* widget) override;
    // Red + green + blue above 450.
    static bool isBright(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

private:
    CUICEbyCombinedDesign* m_design;
    std::int32_t m_index;
    char m_text[128] = {};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

// The current stop layer's type, 0..9.
class CUICEbyCombinedDesign::CModelStopLayerSelector::CModelStopLayerType : public UIF::CUIFValueModel {
public:
    explicit CModelStopLayerType(CUICEbyCombinedDesign* design);
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// 1 when the current stop layer's thread is bright, else 0.
class CUICEbyCombinedDesign::CModelStopLayerSelector::CModelBrightColor : public UIF::CUIFValueModel {
public:
    explicit CModelBrightColor(CUICEbyCombinedDesign* design);
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// Stop-layer mode as 0 or 1; its text "%d" of the stop-layer count.
class CUICEbyCombinedDesign::CModelStopLayerMode : public UIF::CUIFValueModel {
public:
    explicit CModelStopLayerMode(CUICEbyCombinedDesign* design);
    ~CModelStopLayerMode() override;
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;
    void setValue(float value) override;
    bool isSelected() override;
    bool isVisible() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    // Rebuilds the text, then notifies.
    void update();

private:
    CUICEbyCombinedDesign* m_design;
    char m_text[12] = {};
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

// Hoop-position mode as 0 or 1.
class CUICEbyCombinedDesign::CModelHoopPosMode : public UIF::CUIFValueModel {
public:
    explicit CModelHoopPosMode(CUICEbyCombinedDesign* design);
    float getValue() override;
    float getMinimum() override;
    float getMaximum() override;
    void setValue(float value) override;
    bool isSelected() override;
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* m_design;
};

// ---- actions (the argument is ignored) ----

class CUICEbyCombinedDesign::CActionDeleteSelectedDesign : public UICI::IUIAction {
public:
    explicit CActionDeleteSelectedDesign(CUICEbyCombinedDesign* design);
    void execute(float argument) override;

private:
    CUICEbyCombinedDesign* m_design;
};

class CUICEbyCombinedDesign::CActionCloneSelectedDesign : public UICI::IUIAction {
public:
    explicit CActionCloneSelectedDesign(CUICEbyCombinedDesign* design);
    void execute(float argument) override;

private:
    CUICEbyCombinedDesign* m_design;
};

} // namespace UICEby
