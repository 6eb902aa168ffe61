#pragma once
// The welcome screen: the generated screen of data/screens/CUIWinWelcome, a full-screen deck on
// the base's application status whose cards are the welcome card (start picture, welcome text,
// needle type and size) and the debug confirmation. It is built once into a parent (in-place form)
// and kept until it is closed; a second build while it exists does nothing.
// Thread: the UI thread.
#include "ui/UICTalix0/CScreenName.h"
#include "ui/UICUtil/IUIWinWelcome.h"

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CScreenLibrary;

class CUIWinWelcome : public UICUtil::IUIWinWelcome {
public:
    static constexpr const char* kScreenClass = "CUIWinWelcome";
    // KVD_NEEDLE_TYPES and KVD_NEEDLE_TYPE_CURRENT: the needle types and the one in use.
    static constexpr std::int32_t kNeedleTypes = 212;
    static constexpr std::int32_t kNeedleTypeCurrent = 378;

    // Its screens come from the library given (tests), else from the process's library.
    explicit CUIWinWelcome(CScreenLibrary* library = nullptr) : m_library(library) {}
    // Closes the screen.
    ~CUIWinWelcome() override;

    // The names its screen file binds, bound to this window.
    CScreenNames screenNames();

    // Builds the tree, centres it on the parent and adds it there; nothing when it exists already
    // or the parent is null.
    void build(GkThing* parent);
    // Destroys the tree and has the screen redrawn; nothing when there is none.
    void close() override;

    bool isShown() const { return m_root != nullptr; }
    UIF::CUIFWidget* getRoot() const { return m_root; }

private:
    CScreenLibrary* m_library;
    UIF::CUIFWidget* m_root = nullptr;
};

} // namespace UICTalix0
