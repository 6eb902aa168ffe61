#pragma once
// The base of every window adapter: the object that builds a screen's or a pop-up's widget tree and
// binds its widgets to the application's models and actions. It gives the generated screen code an
// action that closes the window, one parameter adapter per parameter id (made by the adapter's own
// parameter service on first use), the main application's knob-map action, and the model that
// shows developer-only widgets. The builder
// reaches these accessors by name through lookup. Two process-wide slots hold the clock's action
// and time model for the clock service and window.
// Thread: the UI thread only (the parameter service and the developer model receive there).
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class RegistryStore;
}

namespace UIF {
class IUIFReferenceCounted;
}

namespace UICI {

class CUIParamAdapter;
class CUIParameters;
class IMIEMapAction;
class IUIAction;

class IUIWinAdapter {
public:
    class CUIActionClose;
    class CUIModelCheatVisible;

    // The parameter that holds the welcome text, which the developer model compares.
    static constexpr std::uint16_t kWelcomeTextId = 259;
    // Where the developer model's word is kept, and the word when none is kept.
    static constexpr const char* kDeveloperTextKey = "Software\\Tolvane\\Kvd\\UICTalix0";
    static constexpr const char* kDeveloperTextValue = "DeveloperText";
    static constexpr const char* kDefaultDeveloperText = "QUAYT";

    // Makes the close action and holds one reference on it; no parameter service yet.
    IUIWinAdapter();
    // Releases the close action (which then closes nothing) and deletes the parameter service if
    // one was made. The window itself belongs to the derived class.
    virtual ~IUIWinAdapter();
    IUIWinAdapter(const IUIWinAdapter&) = delete;
    IUIWinAdapter& operator=(const IUIWinAdapter&) = delete;

    // Closes the adapter's window.
    virtual void close() = 0;
    // The parameter's adapter from getParameters, made and subscribed on first use (no reference
    // taken for the caller). The id must be a parameter id (assertion of the service).
    virtual CUIParamAdapter* getParamAdapter(int parameterId);

    // The action that calls close (no reference taken for the caller; widgets take their own).
    UIF::IUIFActionCB* getCloseAction();
    // The adapter's parameter service, made on the first call.
    CUIParameters* getParameters();
    // The main application's knob-map action, through which screens bind the knobs; null while
    // there is no main application (windows are built once it exists).
    IMIEMapAction* getMapAction();
    // A new developer model (no reference taken) for the developer word of the registry store, or
    // for the given text.
    CUIModelCheatVisible* createModelCheatVisible();
    CUIModelCheatVisible* createModelCheatVisible(const std::string& text);

    // The object that the accessor of that name answers, for the builder of the generated
    // screens: "getCloseAction", "createModelCheatVisible" (a new model), "getClockAction",
    // "getClockModel", and "param:<id>" for getParamAdapter of a parameter id. Derived bases answer
    // their own names first from their tables (lookupIn) and pass the rest on. An unknown name, or
    // a "param:" without a parameter id (traced as an Error), gives null. No reference is taken.
    virtual UIF::IUIFReferenceCounted* lookup(std::string_view name);

    // The clock service's registration slots: plain store and load, null at start.
    static void setClockAction(IUIAction* action);
    static IUIAction* getClockAction();
    static void setClockModel(UIF::CUIFPresentationModel* model);
    static UIF::CUIFPresentationModel* getClockModel();

    // The developer word: the string value of kDeveloperTextValue under kDeveloperTextKey in the
    // machine's registry store, read once; kDefaultDeveloperText when there is none.
    static const std::string& getDeveloperText();
    // The same from the given store, read now; a value that is no string is traced and ignored.
    static std::string readDeveloperText(const platform::RegistryStore& store);

protected:
    // One accessor of a window base, answered by name.
    template <class Adapter>
    struct LookupEntry {
        // Its length known with it, so that a lookup compares lengths before letters.
        std::string_view name;
        UIF::IUIFReferenceCounted* (*get)(Adapter& adapter);
    };
    // The entry of the name in the table, asked of the adapter; null when the table has none.
    template <class Adapter, std::size_t N>
    static UIF::IUIFReferenceCounted* lookupIn(const LookupEntry<Adapter> (&table)[N], Adapter& adapter,
                                               std::string_view name)
    {
        for (const LookupEntry<Adapter>& entry : table) {
            if (name == entry.name) {
                return entry.get(adapter);
            }
        }
        return nullptr;
    }

private:
    CUIActionClose* m_closeAction;
    CUIParameters* m_parameters = nullptr;
};

// The action that closes its adapter's window; the generated screens attach it to close buttons.
class IUIWinAdapter::CUIActionClose : public UIF::IUIFActionCB {
public:
    // The adapter must be given (assertion).
    explicit CUIActionClose(IUIWinAdapter* adapter);
    // Calls close on the adapter; the sender is not used. Once the adapter has gone, nothing.
    void run(UIF::CUIFWidget* sender) override;
    // The adapter goes: later runs do nothing.
    void detach() { m_adapter = nullptr; }

private:
    IUIWinAdapter* m_adapter;
};

// Visible exactly when the welcome text (TEMP with fall-through) is the model's text, in the same
// letters and length; each change of the welcome text notifies the observers, so that bound widgets
// ask again. Receives on the thread that makes it (the UI thread).
class IUIWinAdapter::CUIModelCheatVisible : public UIF::CUIFPresentationModel,
                                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    explicit CUIModelCheatVisible(std::string text);
    ~CUIModelCheatVisible() override;

    bool isVisible() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    std::string m_text;
};

} // namespace UICI
