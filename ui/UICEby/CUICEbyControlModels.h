#pragma once
// The presentation models of the embroidery controller and the callback of its design-number text
// model (nested in CUICEbyControl). The controller makes each with itself as owner (one reference
// each, let go in terminate) and calls refresh when the value a model shows changes. Every model
// reads the controller's state on each question and keeps a plain pointer to it; a model without
// a controller is a fatal error. A model that shows a number keeps the text in a buffer of its own
// that its one text provider reads, so a rebuilt text shows without a new provider.
// The progress model is the callback of the stitch recalculation and holds its job; it expects its
// reports on the UI thread (the recalculation of the emulator answers there).
// The calibration switch (CModelCalibrateAllowed) is process-wide: the framework's end puts its
// flag back to false.
// Thread: the UI thread; the parameter models' receivers are bound to the thread that makes them.
#include "machine/UEPI/IUepProgressCB.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UEPI {
class IUepStopWorkCB;
} // namespace UEPI

namespace UIF {
class CUIFSimpleTextProvider;
} // namespace UIF

namespace UICEby {

// The skipped-stitch count as "%d"; setting a value asks to skip that many stitches (truncated).
// Selected while the count is not 0.
class CUICEbyControl::CModelSkipStitches : public UIF::CUIFValueModel {
public:
    explicit CModelSkipStitches(CUICEbyControl* control);
    ~CModelSkipStitches() override;

    float getValue() override;
    void setValue(float value) override;
    bool isSelected() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    void refresh();

private:
    CUICEbyControl* m_control;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    char m_text[20] = {};
};

// "%d min." of the remaining time of the whole design; "<1 min." for 0 or less.
class CUICEbyControl::CModelTotalRemainingStitchingTime : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelTotalRemainingStitchingTime(CUICEbyControl* control);
    void refresh();

private:
    CUICEbyControl* m_control;
    char m_text[20] = {};
};

// "%d min." of the remaining time of the current layer; "<1 min." for 0 or less.
class CUICEbyControl::CModelLayerRemainingStitchingTime : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CModelLayerRemainingStitchingTime(CUICEbyControl* control);
    void refresh();

private:
    CUICEbyControl* m_control;
    char m_text[20] = {};
};

// The current stitch of the whole combination: value the current stitch, maximum the stitch count,
// text "stitch / count" (on a stone layer in needle points).
class CUICEbyControl::CModelTotalRemainingStitches : public UIF::CUIFValueModel {
public:
    explicit CModelTotalRemainingStitches(CUICEbyControl* control);
    ~CModelTotalRemainingStitches() override;

    float getValue() override;
    float getMaximum() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    // Rebuilds the text, then notifies.
    void refresh();

private:
    void buildText();

    CUICEbyControl* m_control;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    char m_text[32] = {};
};

// The current stitch inside its stop layer: value its 0-based position, maximum the layer's stitch
// count, text "position + 1 / count" (on a stone layer in needle points). A widget showing it takes
// the current stop layer's colour as background, with white or black text on it.
class CUICEbyControl::CModelLayerRemainingStitches : public UIF::CUIFValueModel {
public:
    explicit CModelLayerRemainingStitches(CUICEbyControl* control);
    ~CModelLayerRemainingStitches() override;

    float getValue() override;
    float getMaximum() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    void prepareWidget(UIF::CUIFWidget* widget) override;
    // Rebuilds the text, then notifies.
    void refresh();

private:
    void buildText();

    CUICEbyControl* m_control;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    char m_text[32] = {};
};

// The tutorial switch: 1 while the tutorial runs. Setting a value above 0 toggles it, 0 or less
// ends it.
class CUICEbyControl::CModelTutorialIsActive : public UIF::CUIFValueModel {
public:
    explicit CModelTutorialIsActive(CUICEbyControl* control);

    float getValue() override;
    void setValue(float value) override;
    float getMaximum() override { return 1.0F; }
    void refresh();

private:
    CUICEbyControl* m_control;
};

// The progress in percent of the running stitch recalculation, its callback and its job. The end
// of the recalculation sets 0 and asks the controller for ok (success) or escape.
class CUICEbyControl::CModelRecalculateStitchesProgress : public UIF::CUIFValueModel, public UEPI::IUepProgressCB {
public:
    explicit CModelRecalculateStitchesProgress(CUICEbyControl* control);

    float getValue() override { return static_cast<float>(m_percent); }
    float getMaximum() override { return 100.0F; }
    void onProgress(int percent) override;
    void onFinished(bool success) override;
    void refresh();
    // The job of the running recalculation (null: none runs).
    void setJob(UEPI::IUepStopWorkCB* job);
    UEPI::IUepStopWorkCB* getJob() const { return m_job; }
    // Tells the job, if there is one, to stop.
    void stop();

private:
    CUICEbyControl* m_control;
    UEPI::IUepStopWorkCB* m_job = nullptr;
    int m_percent = 0;
};

// Whether basting stitches are added (parameter 366 EBY_INSERT_BASTING_STITCHES: 0 none, 1 around
// the designs, 2 along the hoop). Setting writes the parameter and asks for the settings to be
// saved; each announcement of the parameter asks the controller to add (1, 2) or remove them.
class CUICEbyControl::CModelAddBastingStitches
    : public UIF::CUIFValueModel,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr std::uint16_t kParameter = 366; // EBY_INSERT_BASTING_STITCHES

    // Subscribes to the parameter.
    explicit CModelAddBastingStitches(CUICEbyControl* control);

    float getValue() override;
    void setValue(float value) override;
    float getMaximum() override { return 2.0F; }
    bool isSelected() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void refresh();

private:
    CUICEbyControl* m_control;
};

// Whether the colour layers are resequenced (parameter 498 EBY_RESEQUENCE_COLOR_LAYERS). Setting
// writes the parameter and asks for the settings to be saved, only when that changes it; each
// announcement asks the controller to resequence (or undo it). Visible while the combination can
// be resequenced, which refresh reads again.
class CUICEbyControl::CModelResequenceColorLayers
    : public UIF::CUIFValueModel,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr std::uint16_t kParameter = 498; // EBY_RESEQUENCE_COLOR_LAYERS

    // Subscribes to the parameter.
    explicit CModelResequenceColorLayers(CUICEbyControl* control);

    float getValue() override;
    void setValue(float value) override;
    float getMaximum() override { return 1.0F; }
    bool isSelected() override;
    bool isVisible() override { return m_possible; }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    // Reads whether the combination can be resequenced, then notifies.
    void refresh();

private:
    CUICEbyControl* m_control;
    bool m_possible = true;
};

// Selects the entry of the typed number while it is typed, and chooses it when finished.
class CUICEbyControl::CSelectDesignByNumberCB : public UICUtil::CUIModelText::ITextCB {
public:
    explicit CSelectDesignByNumberCB(CUICEbyControl* control);

    void onValueChanged(float value) override;
    void onValueFinished(float value) override;

private:
    CUICEbyControl* m_control;
};

} // namespace UICEby
