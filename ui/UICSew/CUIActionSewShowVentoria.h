#pragma once
// The sewing screens' advice key: opens the sewing-advice window over the catalogue through the
// factory that the sewing sub-application registered with IUICSewWinVentoria, or closes the window
// when it is shown already. Opening returns once the window's modal dialog has ended.
// Thread: the UI thread. Counted: create takes a reference on the action, terminate lets it go,
// so that it lives as long as the sub-application; widgets that bind it hold their own.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICSew {

class CUICSewVentoria;

class CUIActionSewShowVentoria : public UICI::IUIThing, public UICI::IUIAction {
public:
    // A null catalogue is a programming error (assertion). Not owned.
    explicit CUIActionSewShowVentoria(CUICSewVentoria* ventoria);
    ~CUIActionSewShowVentoria() override = default;

    // Takes the action's reference.
    bool create() override;
    // Lets go of the reference taken by create.
    void terminate() override;

    // IUICSewWinVentoria::create with the catalogue; the argument is not used.
    void execute(float argument) override;

    CUICSewVentoria* getVentoria() const { return m_ventoria; }

private:
    CUICSewVentoria* m_ventoria;
};

} // namespace UICSew
