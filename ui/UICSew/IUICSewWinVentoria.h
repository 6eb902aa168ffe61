#pragma once
// The sewing-advice window's adapter: the generated advice window derives from it and builds its
// widget tree in createWindow over the catalogue's models. show opens the window as a modal
// dialog over the machine screen, or closes it when it is open already (the advice key toggles).
// Only one advice window is open at a time: the open flag and its root widget are process-wide.
// The sewing sub-application registers the generated window's factory at start and destroys it
// when it goes; the advice action asks that factory for a window.
// Thread: the UI thread only. The catalogue is borrowed.
#include "ui/UICI/IUIWinAdapter.h"

namespace UIF {
class CUIFWidget;
}

namespace UICSew {

class CUICSewVentoria;

class IUICSewWinVentoria : public UICI::IUIWinAdapter {
public:
    // Makes an adapter over the catalogue and shows its window; the generated factory keeps the
    // adapter on its stack and destroys it once show returns.
    class IFactory {
    public:
        IFactory() = default;
        virtual ~IFactory() = default;
        IFactory(const IFactory&) = delete;
        IFactory& operator=(const IFactory&) = delete;

        virtual void create(CUICSewVentoria* ventoria) = 0;
    };

    // A null catalogue is a programming error (assertion).
    explicit IUICSewWinVentoria(CUICSewVentoria* ventoria);
    ~IUICSewWinVentoria() override = default;

    // When the window is open: marks it closed and has its root widget destroy itself, which ends
    // the modal dialog. Otherwise nothing.
    void close() override;
    // Builds the window's widget tree and returns its root.
    virtual UIF::CUIFWidget* createWindow() = 0;

    // The toggle: closes an open window; otherwise opens one (createWindow), has the catalogue
    // ask for single-pattern mode again at its next query and runs the window as a modal dialog
    // in the window manager's screen parent, returning when the dialog has ended.
    void show();
    CUICSewVentoria* getVentoria() const { return m_ventoria; }

    // Registers the factory and takes it over; a second registration is a programming error
    // (assertion).
    static void setFactory(IFactory* factory);
    // Deletes the registered factory; none registered is a programming error (assertion).
    static void destroyFactory();
    // The same as destroyFactory, under the name the sub-applications use.
    static void deleteFactory() { destroyFactory(); }
    // Has the registered factory make and show the window over the catalogue; no factory is a
    // programming error (assertion).
    static void create(CUICSewVentoria* ventoria);
    // Whether an advice window is open.
    static bool isWindowOpen();
    // What close does, for whichever adapter opened the window: a run-mode change closes it.
    static void closeOpenWindow();

private:
    CUICSewVentoria* m_ventoria;
};

} // namespace UICSew
