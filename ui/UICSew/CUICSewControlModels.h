#pragma once
// The sewing UI controller's nested models and actions that the screens bind: value models of
// its state (selection type, stitch category, modified flag, file action, personal-programme
// flag, tutorial flag), the presentation model of the selected stitch, the actions that select a
// category, a utility pattern or run a file action, the callback that turns a typed pattern
// number into a selection, and the helper that restores the size variant of a family pattern.
// Each holds a plain pointer to the controller and lives as long as the controller keeps its
// reference (the actions: as long as the widgets that bind them).
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "persistence/PCC/PccFwd.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstdint>
#include <string>

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFStreamedBitmapProvider;
} // namespace UIF

namespace UICSew {

// The stored pattern-selection type (0 to 8); a set value goes to setPatternSelectionType.
class CUICSewControl::CModelPatternSelectionType : public UIF::CUIFValueModel {
public:
    explicit CModelPatternSelectionType(CUICSewControl* control);
    float getMaximum() override { return 8.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override;
    void setValue(float value) override;
    // Enables its buttons while patterns may be selected (any type but kSelectionNotAllowed).
    bool isEnabled() override;

private:
    CUICSewControl* m_control;
};

// The stitch category (0 to 15), 8 while the saved combinations are shown; a set value opens a
// category (14 twice returns to the panel and category before).
class CUICSewControl::CModelStitchCategory : public UIF::CUIFValueModel {
public:
    explicit CModelStitchCategory(CUICSewControl* control);
    float getMaximum() override { return 15.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override;
    void setValue(float value) override;
    // The category a second press of 14 returns to (one for the whole process).
    static std::int32_t getRememberedCategory();

private:
    CUICSewControl* m_control;
};

// 1 while the combination differs from what was loaded or saved.
class CUICSewControl::CModelIsCombiModified : public UIF::CUIFValueModel {
public:
    explicit CModelIsCombiModified(CUICSewControl* control);
    float getMaximum() override { return 1.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override;

private:
    CUICSewControl* m_control;
};

// A value of its own, 0 to 2; other values are refused.
class CUICSewControl::CModelFileAction : public UIF::CUIFValueModel {
public:
    CModelFileAction() = default;
    float getMaximum() override { return 2.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override { return static_cast<float>(m_value); }
    void setValue(float value) override { set(static_cast<std::int32_t>(value)); }
    // Stores a value of 0 to 2 and notifies when it changed.
    void set(std::int32_t value);

private:
    std::int32_t m_value = 0;
};

// 1 while the selected stitch is in the personal programme; enabled exactly then.
class CUICSewControl::CModelIsPersonalStitchSelected : public UIF::CUIFValueModel {
public:
    explicit CModelIsPersonalStitchSelected(CUICSewControl* control);
    float getMaximum() override { return 1.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override;
    bool isEnabled() override;

private:
    CUICSewControl* m_control;
};

// A flag that the screens toggle: a positive value toggles it, zero or less clears it.
class CUICSewControl::CModelTutorialIsActive : public UIF::CUIFValueModel {
public:
    CModelTutorialIsActive() = default;
    float getDefaultValue() override { return 0.0f; }
    float getMaximum() override { return 1.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override { return m_active ? 1.0f : 0.0f; }
    void setValue(float value) override;

private:
    bool m_active = false;
};

// The picture and the number of the selected stitch.
class CUICSewControl::CModelSelectedStitch : public UIF::CUIFDefaultPresentationModel {
public:
    CModelSelectedStitch() = default;
    ~CModelSelectedStitch() override;
    // Keeps the node, drops both providers and notifies.
    void setNode(const PCC::CatalogNodePtr& node);
    const PCC::CatalogNodePtr& getNode() const { return m_node; }
    // From the node's KVD_THUMBNAIL byte array; none without one.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // The node's SEW_COMBINATION_NUMBER as text.
    UIF::IUIFTextProvider* getTextProvider() override;

private:
    void releaseProviders();

    PCC::CatalogNodePtr m_node;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    UIF::CUIFStreamedBitmapProvider* m_bitmapProvider = nullptr;
};

// Opens a stitch category (8: the saved combinations).
class CUICSewControl::CActionSelectStitchCategory : public UICI::IUIAction {
public:
    // A null controller is a programming error.
    CActionSelectStitchCategory(CUICSewControl* control, std::int32_t category);
    void execute(float argument) override;

private:
    CUICSewControl* m_control;
    std::int32_t m_category;
};

// Inserts the utility pattern of a SEW_PATTERN_TYPE.
class CUICSewControl::CActionSelectUtilityPattern : public UICI::IUIAction {
public:
    // A null controller is a programming error.
    CActionSelectUtilityPattern(CUICSewControl* control, std::int32_t patternType);
    void execute(float argument) override;

private:
    CUICSewControl* m_control;
    std::int32_t m_patternType;
};

// Runs a file action of the controller.
class CUICSewControl::CAction : public UIF::IUIFActionCB {
public:
    CAction(CUICSewControl* control, std::int32_t type) : m_control(control), m_type(type) {}
    void run(UIF::CUIFWidget* sender) override;

private:
    CUICSewControl* m_control;
    std::int32_t m_type;
};

// A finished pattern-number entry selects the pattern of that number.
class CUICSewControl::CSelectPatternByNumberCB : public UICUtil::CUIModelText::ITextCB {
public:
    // A null controller is a programming error.
    explicit CSelectPatternByNumberCB(CUICSewControl* control);
    void onValueFinished(float value) override;

private:
    CUICSewControl* m_control;
};

// Restores the size variant when the same family entry is picked again: the pick arms it, and
// the next delivered SEW_PATTERN_SIBLING_INDEX is answered with a change request of the index
// recorded before.
class CUICSewControl::CPatternSizeHelper : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    CPatternSizeHelper() = default;
    void noteEntryName(const std::string& name);
    void onSiblingIndexChanged(std::int32_t value);
    bool isArmed() const { return m_armed; }
    std::int32_t getRecordedIndex() const { return m_recordedIndex; }

private:
    std::string m_lastEntryName;
    std::int32_t m_recordedIndex = 0;
    bool m_armed = false;
};

} // namespace UICSew
