#pragma once
// An observable, counted model that widgets show. Observers are kept in the order of their
// registration, each once, and notified synchronously in that order. A derived model answers the
// providers a widget asks it for (pictures, caption, numeric value, text); the base has none.
// An observer may register or remove observers of the same model from inside its modelChanged:
// one registered then is first notified in the next round, one removed then is not notified
// any more.
// Thread: the UI thread only; nothing is locked.
#include "ui/UIF/CUIFPtrList.h"
#include "ui/UIF/IUIFReferenceCounted.h"

#include <vector>

namespace UIF {

class CUIFModelCB;
class IUIFBitmapProvider;
class IUIFNumericValueProvider;
class IUIFTextProvider;

class CUIFModel : public IUIFReferenceCounted {
public:
    CUIFModel() = default;
    ~CUIFModel() override = default;
    CUIFModel(const CUIFModel&) = delete;
    CUIFModel& operator=(const CUIFModel&) = delete;

    virtual IUIFBitmapProvider* getBitmapProvider();
    // The text a widget prefers for the first text of its look.
    virtual IUIFTextProvider* getCaptionProvider();
    virtual IUIFNumericValueProvider* getNumericValueProvider();
    virtual IUIFTextProvider* getTextProvider();

    // Calls modelChanged of every observer, in the order of registration.
    virtual void notifyObservers();
    // Appends the observer unless it is registered already.
    virtual void addObserver(CUIFModelCB* observer);
    // Removes the observer's registration, if any.
    virtual void removeObserver(CUIFModelCB* observer);

private:
    // Removed registrations are null while a round runs (m_rounds > 0 with m_gaps).
    CUIFPtrList<CUIFModelCB, 1> m_observers;
    int m_rounds = 0;
    bool m_gaps = false;
};

} // namespace UIF
