#pragma once
// The exception window: open while the exception list holds entries, closed when it is empty.
// It owns a trace log for its layout (the trace of the moment an exception was shown).
// The generated window supplies the layout through buildContent; the base decides when it opens
// (in a dialog over the screen's parent, with the opening sound) and closes. It observes its model
// and holds a reference on its value-model part from construction to destruction.
// Thread: the UI thread.
#include "ui/UICUtil/CUIModelExceptions.h"
#include "ui/UICUtil/ModelDrivenWindow.h"

#include <string_view>

namespace UICUtil {

class CUITraceLog;

class IUIWinExceptions : public ModelDrivenWindow {
public:
    // A null model stops the program.
    explicit IUIWinExceptions(CUIModelExceptions* model);
    // Closes the window, stops observing and lets the model go.
    ~IUIWinExceptions() override;

    // "getModel", "getTraceLog", then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    CUIModelExceptions* getModel() const { return m_model; }
    CUITraceLog* getTraceLog() const { return m_traceLog; }

private:
    bool isShowCondition() const override;

    CUIModelExceptions* m_model;
    CUITraceLog* m_traceLog;
};

} // namespace UICUtil
