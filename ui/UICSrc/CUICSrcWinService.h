#pragma once
// The base of the generated service windows (the service screens and the production test): it
// gives their layouts the service sub-application's objects; this least form offers the
// sub-mode model. The generated window derives from it, builds its widgets and closes itself.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICI/IUIWinAdapter.h"

namespace UICUtil {
class CUIModelSYMSubMode;
} // namespace UICUtil

namespace UICSrc {

class CUICSrcApp;

class CUICSrcWinService : public UICI::IUIWinAdapter {
public:
    // The sub-application must be given (assertion).
    explicit CUICSrcWinService(CUICSrcApp* app);

    UICUtil::CUIModelSYMSubMode* getModelSubMode() const;
    CUICSrcApp* getApp() const { return m_app; }

private:
    CUICSrcApp* m_app;
};

} // namespace UICSrc
