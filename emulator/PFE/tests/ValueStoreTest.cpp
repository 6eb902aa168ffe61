// The value store: node values kept in the registry store as 8-byte binary values under
// "Software\Tolvane\Kvd\PFE\Expressions\<full name>", restored when the network is resolved and
// written when the save message arrives; values of another form are ignored with a Warning, and
// names of any length are kept.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::reference;

class ValueStore : public pfetest::Network {
protected:
    // Sends the save message from the emulator thread and waits until every node has handled it.
    void saveAll()
    {
        ASSERT_TRUE(runOn(emulator, [] {
            MSGI::IMsgChannel::releaseHeldMessages();
            PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesSender().send();
        }));
        ASSERT_TRUE(runOn(emulator, [] {})); // the saves queued on it ran before this
    }

    std::vector<std::uint8_t> stored(const std::string& fullName, std::uint32_t* type)
    {
        platform::RegistryKey key;
        std::vector<std::uint8_t> bytes(16);
        std::uint32_t length = static_cast<std::uint32_t>(bytes.size());
        if (!key.open(store(), "Software\\Tolvane\\Kvd\\PFE\\Expressions\\" + fullName) ||
            key.queryValue("Value", type, bytes.data(), &length) != platform::RegStatus::ok) {
            return {};
        }
        bytes.resize(length);
        return bytes;
    }
    void put(const std::string& fullName, std::uint32_t type, const std::vector<std::uint8_t>& bytes)
    {
        platform::RegistryKey key;
        ASSERT_TRUE(key.create(store(), "Software\\Tolvane\\Kvd\\PFE\\Expressions\\" + fullName));
        ASSERT_EQ(key.setValue("Value", type, bytes.data(), static_cast<std::uint32_t>(bytes.size())),
                  platform::RegStatus::ok);
    }
};

TEST_F(ValueStore, SavedValuesAreEightLittleEndianBytesAndReplaceTheInitialValueNextTime)
{
    const std::string longName(600, 'n'); // beyond the machine's 512-character key buffer
    const std::string entries = inputItem("Speed", 0.25) + inputItem(longName, 1.0) +
                                node("Spin", "Rotor", floatAttr("InitialValue", 0.1), inputItem("Input", 0.0));
    ASSERT_TRUE(load(entries));
    set("Speed", 0.5);
    set(longName, -3.0);
    saveAll();
    std::uint32_t type = 0;
    EXPECT_EQ(stored("Speed", &type), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}));
    EXPECT_EQ(type, platform::kRegBinary);
    EXPECT_EQ(stored("Spin.Input", &type).size(), 8u) << "sub-expressions keep their values under dotted names";

    ASSERT_TRUE(load(entries));
    EXPECT_EQ(at("Speed").getValue(), 0.5);
    EXPECT_EQ(at(longName).getValue(), -3.0);
    EXPECT_EQ(at("Spin").getValue(), 0.1);
}

TEST_F(ValueStore, AValueOfAnotherFormIsIgnoredWithAWarningAndTheInitialValueKept)
{
    put("Dword", platform::kRegDword, {1, 0, 0, 0});
    put("Short", platform::kRegBinary, {0, 0, 0, 0});
    put("Long", platform::kRegBinary, std::vector<std::uint8_t>(12, 0));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(
        load(inputItem("Dword", 2.0) + inputItem("Short", 3.0) + inputItem("Long", 4.0) + inputItem("Missing", 5.0)));
    EXPECT_EQ(at("Dword").getValue(), 2.0);
    EXPECT_EQ(at("Short").getValue(), 3.0);
    EXPECT_EQ(at("Long").getValue(), 4.0);
    EXPECT_EQ(at("Missing").getValue(), 5.0);
    for (const char* name : {"Dword", "Short", "Long"}) {
        EXPECT_NE(capture.text().find("PFE\\Expressions\\" + std::string(name) + "' is not an 8-byte binary value"),
                  std::string::npos)
            << name;
    }
    EXPECT_EQ(capture.text().find("Missing"), std::string::npos) << "nothing stored is no fault";
}

} // namespace
