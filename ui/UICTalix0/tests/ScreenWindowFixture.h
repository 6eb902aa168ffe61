#pragma once
// For the tests of generated windows that open by themselves or are built into the screen: the UI
// thread of the models' fixture with the headless screen test kit made on it (manual tick, exact
// reference pictures), the pictures and looks of the factory archives, a screen library over the
// factory screen files, and the bus messages the windows send, recorded. Work on the kit and the
// windows runs on the UI thread (onUi); announce delivers a parameter there as its owner does.
// Thread: the test thread drives.
#include "ui/UICTalix0/CScreenLibrary.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/tests/UiciTestSupport.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace UIF {
class CUIFWidget;
}

namespace screentest {

// Notes the change requests of the ids it registered for, "<id>=<value>" (a long as its number, a
// text in quotes), and the requests to save the parameter settings, "save", in their order.
class ParameterRequests : public partest::ChangeRequests,
                          public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    explicit ParameterRequests(std::initializer_list<std::uint16_t> ids);
    void onRequest(const PARI::ParameterConstPtr& parameter) override;
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings* message) override;
    std::vector<std::string> heard();
    // What was heard since the last call (since the start at the first).
    std::vector<std::string> since();

private:
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
    std::size_t m_taken = 0;
};

// What a loaded window's screens name: the pictures its looks name (not those of models), its help
// pages and the entries of its name table that some file uses.
struct ScreenResources {
    std::set<std::string> pictures;
    std::set<std::string> helpPages;
    std::set<std::int32_t> namesUsed;
};
ScreenResources screenResources(const UICTalix0::CScreenLibrary::CWindow& loaded);
// The members of the factory archive of that name (work/<archive>).
std::set<std::string> factoryArchive(const char* archive);
// The widget that the window's tree under `root` built from row `key` of the screen file `file`
// (its `nth` use, for component rows), or null (UI thread). The built widgets are paired with the
// tree's nodes: the root with the root, a deck's cards in their order, other children by their kind
// and rectangle, the first added first (the kit keeps the newest child first, and its stacking
// groups reorder them).
UIF::CUIFWidget* builtWidget(const UICTalix0::CScreenLibrary::CWindow& screens, UIF::CUIFWidget* root,
                             const std::string& file, const std::string& key, int nth = 0);

class ScreenWindowFixture : public uicutiltest::ModelFixture {
protected:
    ScreenWindowFixture();
    ~ScreenWindowFixture() override;
    void SetUp() override;
    void TearDown() override;

    // On the UI thread: the parameter-changed message, as the parameters' owner sends it; then
    // the deliveries and the kit's loop.
    void announce(const PARI::ParameterConstPtr& parameter);
    // On the UI thread: kit timer ticks, each followed by the loop; a touch at a screen point.
    void ticks(int count);
    void touch(std::int16_t x, std::int16_t y);
    // The deliveries on the UI thread, the kit's loop, then the deliveries that sent.
    bool settleWithKit();
    // The whole screen drawn afresh.
    gktest::Picture picture();
    // The bus messages sent so far, as "<id>".
    std::vector<std::string> busMessages() { return m_bus.heard(); }
    // The test's machine root, whose folders are the machine's drives (test thread).
    fsatest::MachineFilesRoot& machineRoot() const { return m_resources.root(); }
    // The picture factory of the UI thread (its languages, pages and texts), between set-up and tear-down.
    UICUtil::CUIBitmapStreamFactory& pictures() const { return m_resources.pictures(); }

    std::unique_ptr<ScreenKit> kit;
    std::unique_ptr<UICTalix0::CScreenLibrary> library;

private:
    FactoryScreenResources m_resources;
    uicutiltest::BusRecorder m_bus;
};

} // namespace screentest
