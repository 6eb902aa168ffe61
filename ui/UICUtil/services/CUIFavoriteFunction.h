#pragma once
// The favourite key: the user chooses a function number (KVD_FAVORITE_FUNCTION, 60, in the set
// "UIIFavoriteFunctions"; 5 without it), the screens register the widget that performs each
// number they offer while the widget is shown, and the invoke action clicks the first widget
// registered under the chosen number. The service does not watch widgets: a widget destroyed
// without being hidden stays registered.
// One service in the process; the class-wide operations do nothing (or answer none) without one.
// Thread: the UI thread.
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>
#include <list>
#include <memory>
#include <utility>

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class CUIFavoriteFunction : public UICI::IUIThing {
public:
    static constexpr const char* kFavoritesSet = "UIIFavoriteFunctions";
    static constexpr std::uint16_t kFavoriteFunction = 60;
    static constexpr std::int32_t kDefaultFunction = 5;

    // The actions are made while a service lives, but they act through the class-wide operations,
    // not through the service they were made by: one left in a widget that outlives the service (a
    // window deleted at the program's end runs its hide actions) then does nothing.
    class CActionInvokeFavoriteFunction : public UICI::IUIAction {
    public:
        // A null service stops the program.
        explicit CActionInvokeFavoriteFunction(CUIFavoriteFunction* service);
        void execute(float argument) override;
    };

    class CActionRegisterWidget : public UICI::IUIAction {
    public:
        // A null service or widget stops the program.
        CActionRegisterWidget(std::int32_t number, UIF::CUIFWidget* widget, CUIFavoriteFunction* service);
        void execute(float argument) override;

    private:
        std::int32_t m_number;
        UIF::CUIFWidget* m_widget;
    };

    class CActionUnregisterWidget : public UICI::IUIAction {
    public:
        // A null service or widget stops the program.
        CActionUnregisterWidget(UIF::CUIFWidget* widget, CUIFavoriteFunction* service);
        void execute(float argument) override;

    private:
        UIF::CUIFWidget* m_widget;
    };

    // A second service stops the program.
    CUIFavoriteFunction();
    // Only the service itself may go (else the program stops).
    ~CUIFavoriteFunction() override;

    static CUIFavoriteFunction* getInstance() { return s_instance; }
    // The invoke action (no reference taken for the caller); null without a service or before create.
    static UICI::IUIAction* getInvokeAction();
    // New actions (no reference taken for the caller); null without a service.
    static UICI::IUIAction* createActionRegisterWidget(std::int32_t number, UIF::CUIFWidget* widget);
    static UICI::IUIAction* createActionUnregisterWidget(UIF::CUIFWidget* widget);
    // The chosen number: parameter 60's value (TEMP with fall-through) when numeric, else 5.
    static std::int32_t getFavoriteFunction();
    static void registerWidget(std::int32_t number, UIF::CUIFWidget* widget);
    // Removes every registration of the widget.
    static void unregisterWidget(UIF::CUIFWidget* widget);
    // Clicks the first widget registered under the number; nothing when there is none.
    static void invoke(std::int32_t number);
    static void invokeFavoriteFunction();

    // The invoke action, one reference held.
    bool create() override;
    // Loads "UIIFavoriteFunctions".
    bool readConfiguration() override;
    // Lets the invoke action go, then as a thing.
    void terminate() override;

    PARI::CPublicParamSetPacker& getFavorites() const { return *m_favorites; }
    std::size_t getEntryCount() const { return m_entries.size(); }

private:
    static CUIFavoriteFunction* s_instance;

    CActionInvokeFavoriteFunction* m_invokeAction = nullptr;
    std::list<std::pair<std::int32_t, UIF::CUIFWidget*>> m_entries;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_favorites;
};

} // namespace UICUtil
