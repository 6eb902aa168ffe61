#pragma once
// An intrusive reference count for the widget framework's shared objects (models, providers,
// callbacks). An object starts with a count of 0; whoever keeps a pointer to it calls addRef when
// taking it and release when dropping it, and the last release destroys it (destroySelf, which a
// class may override). Releasing an object whose count is 0, or destroying one still counted, is
// a programming error and goes to the assertion handler.
// Thread: the UI thread only; the count is plain.
#include "ui/UIF/CUIFSmallObject.h"

#include <cstdint>

namespace UIF {

class CUIFPresentationModel;
class IUIFActionCB;
class IUIFActionPosCB;

class IUIFReferenceCounted : public CUIFSmallObject {
public:
    ~IUIFReferenceCounted() override;

    virtual void addRef();
    virtual void release();
    virtual void destroySelf();
    // The object as a presentation model, or null: the builders of screens ask it of every
    // object a name answers, where a cast through the type information would cost more.
    virtual CUIFPresentationModel* asPresentationModel() { return nullptr; }
    // The object as a click or a positional callback, or null (asked as asPresentationModel is).
    virtual IUIFActionCB* asActionCB() { return nullptr; }
    virtual IUIFActionPosCB* asActionPosCB() { return nullptr; }

    std::int32_t getCount() const { return m_count; }

protected:
    IUIFReferenceCounted() = default;
    // A copy is a new object: it starts uncounted.
    IUIFReferenceCounted(const IUIFReferenceCounted&) : CUIFSmallObject() {}
    IUIFReferenceCounted& operator=(const IUIFReferenceCounted&) { return *this; }

private:
    std::int32_t m_count = 0;
};

} // namespace UIF
