#pragma once
// Support for the control window's tests on real threads: the framework with its Windows UI
// thread and an emulator thread that announces items and reports values, a receiver of the change
// requests, and a registry store in a fresh temporary folder.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace pfgtest {

// Logs each change request of the ids it subscribes to, the value in thousandths.
class ChangeLog : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver, public msgitest::Log {
public:
    void onChangeItemValue(const std::string& itemId, double value) override
    {
        add(itemId, static_cast<std::int64_t>(std::llround(value * 1000.0)));
    }
};

class GuiFramework : public msgitest::Framework {
protected:
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-pfg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store = std::make_unique<platform::RegistryStore>(folder + "/registry.txt");
        ui = THMI::IWinThread::getInstance()->getThread();
        // As the thread manager does when the first owner asks for the Windows UI thread.
        manager->registerThread(ui, "WinThread");
        emulator = makeThread("PFE", msgitest::kNormal);
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    void TearDown() override
    {
        msgitest::Framework::TearDown();
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // An output item and, when input is set, an input item of the id, announced as the emulator
    // does.
    void announce(const std::string& itemId, std::uint32_t type, double value, double factor, double rangeMin,
                  double rangeMax, bool input)
    {
        ASSERT_TRUE(runOn(emulator, [=] {
            PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender sender;
            sender.send(itemId, type, true, "the " + itemId, value, factor, rangeMin, rangeMax, "mm");
            if (input) {
                sender.send(itemId, type, false, "", 0.0, 0.0, 0.0, 0.0, "");
            }
        }));
    }
    // A report once the environment has subscribed to the id (it does so on its announcement); one
    // sent before would go to nobody.
    void report(const std::string& itemId, double value)
    {
        ASSERT_TRUE(kvdtest::waitUntil([&] { return PFEI::CMsgPFEItemValueChanged::getReceiverCount(itemId) == 1; }));
        ASSERT_TRUE(runOn(emulator,
                          [=] { PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send(itemId, value); }));
    }

    std::string folder;
    std::unique_ptr<platform::RegistryStore> store;
    FwThread* ui = nullptr;
    FwThread* emulator = nullptr;
};

} // namespace pfgtest
