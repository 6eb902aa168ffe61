#pragma once
// A model with the four display flags of a widget (active, enabled, selected, visible), the help
// page of a widget that has none of its own, and a hook that runs just before the widget draws.
// The base answers the defaults (not active, enabled, not selected, visible, no help page) and
// ignores the setters; derived models store or compute them.
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModel.h"

namespace UIF {

class CUIFWidget;
class CUIFValueModel;

class CUIFPresentationModel : public CUIFModel {
public:
    CUIFPresentationModel() = default;
    ~CUIFPresentationModel() override = default;

    CUIFPresentationModel* asPresentationModel() override { return this; }
    // The model as a value model, or null.
    virtual CUIFValueModel* asValueModel() { return nullptr; }

    virtual const char* getHelpPage();
    virtual bool isActive();
    virtual bool isEnabled();
    virtual bool isSelected();
    virtual bool isVisible();
    // Called by a widget just before it draws, so that the model can set its texts or pictures.
    virtual void prepareWidget(CUIFWidget* widget);
    virtual void setActive(bool active);
    virtual void setEnabled(bool enabled);
    virtual void setSelected(bool selected);
    virtual void setVisible(bool visible);
};

} // namespace UIF
