#pragma once
// The observer of a model (CUIFModel): widgets and derived models embed it as a second base and
// hear of each change through modelChanged. An observer is neither owned nor counted by the
// models it observes; it removes itself before it ends.
// Thread: the UI thread only.

namespace UIF {

class CUIFModelCB {
public:
    virtual ~CUIFModelCB() = default;
    // A model that this observes has changed; the default does nothing.
    virtual void modelChanged() {}

protected:
    CUIFModelCB() = default;
    CUIFModelCB(const CUIFModelCB&) = default;
    CUIFModelCB& operator=(const CUIFModelCB&) = default;
};

} // namespace UIF
