#pragma once
// The push button of the screens: a button with a presentation model of its own (or a given one)
// to which the screens bind click actions.
// Thread: the UI thread only. From a paged pool of the class's own; holds one reference on its
// model and observes it.
#include "framework/MMU/PooledClass.h"
#include "ui/UIF/widgets/CUIFButton.h"

namespace UIF {

class CUIFPresentationModel;

class CUIFActionButton : public CUIFButton {
    MMU_PAGED_POOLED_CLASS
public:
    // With a new default presentation model of its own.
    CUIFActionButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                     std::uint16_t style);
    // With the given model; null gives a default model of its own.
    CUIFActionButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                     CUIFPresentationModel* model, std::uint16_t id, std::uint16_t style);
    ~CUIFActionButton() override;

    // The screen builder's create function (createWidget): id and style 0.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    CUIFPresentationModel* getPresentationModel() override;
    int getWidgetKind() override;

    // Nothing when it is the same (or null); otherwise the old model is let go, the new one held
    // and observed, and a shown button handles the change at once.
    void setModel(CUIFPresentationModel* model);

private:
    CUIFPresentationModel* m_model = nullptr;
};

} // namespace UIF
