#pragma once
// What the tests of the factory screens bring up around a window: the factory data set as the
// data folder, a machine root over it (whose working folder the pictures' archives are sought in,
// beside those of the data set) with the archives' handler, and on the UI thread the pictures and
// looks as the main application makes them, the program's fonts when a test draws texts with the
// UI's font files. A fixture holds one, opens it in its set-up and closes it in its tear-down, in
// the reverse order.
// Thread: openFiles and closeFiles on the test thread, start and stop on the UI thread.
#include "ui/UICI/tests/UiciTestSupport.h"

#include <memory>

class FwThread;
namespace fsatest {
class MachineFilesRoot;
}
namespace PLA {
class CZIPFileHandler;
}
namespace UICUtil {
class CUIBitmapStreamFactory;
class CUIVisualStyleFactory;
} // namespace UICUtil
namespace UIF {
class IUIFFontProvider;
}

namespace screentest {

class FactoryScreenResources {
public:
    FactoryScreenResources();
    ~FactoryScreenResources();
    FactoryScreenResources(const FactoryScreenResources&) = delete;
    FactoryScreenResources& operator=(const FactoryScreenResources&) = delete;

    // Test thread: the factory data set as the data folder and a new machine root, its folder
    // named after the prefix.
    void openFiles(const char* rootPrefix);
    // UI thread: the picture factory created, started on the thread and initialised, the visual
    // styles, and with fonts the program's fonts (the looks' font indices then draw with the UI's
    // font files). Fails the test when the picture factory does not start.
    void start(FwThread* ui, bool fonts);
    // Whether the picture factory confirmed its initialisation (once the UI thread handled it).
    bool started() const { return m_initialized.done.load() == 1; }
    // UI thread: what start made, ended in the reverse order, the loaded pictures unloaded.
    void stop();
    // Test thread: the machine root removed and the data folder unset.
    void closeFiles();

    fsatest::MachineFilesRoot& root() const { return *m_root; }
    // The picture factory, between start and stop.
    UICUtil::CUIBitmapStreamFactory& pictures() const { return *m_pictures; }

private:
    std::unique_ptr<fsatest::MachineFilesRoot> m_root;
    std::unique_ptr<PLA::CZIPFileHandler> m_zips;
    uicitest::ConfirmProbe m_initialized;
    UICUtil::CUIBitmapStreamFactory* m_pictures = nullptr;
    UICUtil::CUIVisualStyleFactory* m_styles = nullptr;
    UIF::IUIFFontProvider* m_fonts = nullptr;
};

} // namespace screentest
