#pragma once
// A presentation model with a number: a value, a default value, a minimum and a maximum, an
// optional list of entries (each value selects an entry presentation model) and a numeric value
// provider for widgets that only read the number. The base answers 0 and no entry and ignores the
// setters; stored and derived value models override them.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/IUIFNumericValueProvider.h"

namespace UIF {

class CUIFValueModel : public CUIFPresentationModel {
public:
    class CUIFNumericValueProvider;
    class CUIFSelectedModel;

    CUIFValueModel() = default;
    // Releases the numeric value provider, if one was made.
    ~CUIFValueModel() override;

    CUIFValueModel* asValueModel() override { return this; }

    // The provider of the shown number (getDisplayValue), made on the first call and kept until
    // this model ends.
    IUIFNumericValueProvider* getNumericValueProvider() override;

    virtual float getDefaultValue();
    virtual float getMaximum();
    virtual float getMinimum();
    // The entry presentation model for a value; none in the base.
    virtual CUIFPresentationModel* entryForValue(float value);
    // The number shown to the user: the value, unless a model scales or offsets it.
    virtual float getDisplayValue();
    // The entry of the current value.
    virtual CUIFPresentationModel* getSelectedEntry();
    virtual float getValue();
    virtual void setValue(float value);
    virtual void setDefaultValue(float value);
    virtual void setMaximum(float value);
    virtual void setMinimum(float value);

private:
    CUIFNumericValueProvider* m_numericValueProvider = nullptr;
};

// Answers the shown number of a value model. The value model owns it: not counted.
class CUIFValueModel::CUIFNumericValueProvider : public IUIFNumericValueProvider {
public:
    // valueModel must be given.
    explicit CUIFNumericValueProvider(CUIFValueModel* valueModel);
    CUIFNumericValueProvider(const CUIFNumericValueProvider&) = delete;
    CUIFNumericValueProvider& operator=(const CUIFNumericValueProvider&) = delete;

    float getValue() override;

private:
    CUIFValueModel* m_valueModel;
};

// Presents the value model's currently selected entry: its providers, help page, active and
// visible flags (none, or false, while no entry is selected). Counts and observes the value
// model and passes each change on.
class CUIFValueModel::CUIFSelectedModel : public CUIFPresentationModel, public CUIFModelCB {
public:
    // valueModel must be given.
    explicit CUIFSelectedModel(CUIFValueModel* valueModel);
    ~CUIFSelectedModel() override;

    IUIFBitmapProvider* getBitmapProvider() override;
    IUIFNumericValueProvider* getNumericValueProvider() override;
    IUIFTextProvider* getTextProvider() override;
    const char* getHelpPage() override;
    bool isActive() override;
    bool isVisible() override;
    void modelChanged() override;

private:
    CUIFValueModel* m_valueModel;
};

} // namespace UIF
