#pragma once
// For the tests of the commands that work on storage devices: the framework with an installed
// storage-device manager and in-memory devices, a command made from its body as the factory
// makes it, run until it is done, and its reply turned into readable text.
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/IAdxDoneCallback.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace adxdevtest {

using Items = std::vector<std::pair<std::string, std::string>>;

// The done callback of one command: how often and with what it was told.
class CDoneRecorder : public ADX::IAdxDoneCallback {
public:
    void onCommandDone(bool success) override
    {
        std::lock_guard lock(m_mutex);
        ++m_calls;
        m_success = success;
    }
    int calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    bool success() const
    {
        std::lock_guard lock(m_mutex);
        return m_success;
    }

private:
    mutable std::mutex m_mutex;
    int m_calls = 0;
    bool m_success = false;
};

// The items of a message body: tag and value, in order.
inline Items parseItems(const std::string& body)
{
    Items items;
    std::size_t at = 0;
    while (at + 8 <= body.size()) {
        const std::uint32_t tagLength =
            ADX::CMessage::readLongLE(reinterpret_cast<const std::uint8_t*>(body.data() + at));
        at += 4;
        if (at + tagLength + 4 > body.size()) {
            ADD_FAILURE() << "item cut short";
            break;
        }
        std::string tag = body.substr(at, tagLength);
        at += tagLength;
        const std::uint32_t valueLength =
            ADX::CMessage::readLongLE(reinterpret_cast<const std::uint8_t*>(body.data() + at));
        at += 4;
        if (at + valueLength > body.size()) {
            ADD_FAILURE() << "value cut short";
            break;
        }
        items.emplace_back(std::move(tag), body.substr(at, valueLength));
        at += valueLength;
    }
    EXPECT_EQ(at, body.size()) << "bytes after the last item";
    return items;
}

// A reply as text: "Name(Tag=value, ...)"; the items "Device", "Directory" and "File" nest
// items of their own ("Tag(...)"), "Message" is a 32-bit number. The lengths must add up.
inline std::string describe(const std::string& reply)
{
    if (reply.size() < 8) {
        return "short reply";
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.data());
    const std::uint32_t nameLength = ADX::CMessage::readLongLE(bytes);
    if (reply.size() < 8 + nameLength) {
        return "short reply";
    }
    const std::string name = reply.substr(4, nameLength);
    const std::uint32_t bodyLength = ADX::CMessage::readLongLE(bytes + 4 + nameLength);
    const std::string body = reply.substr(8 + nameLength);
    EXPECT_EQ(bodyLength, body.size()) << name;
    std::string text = name + "(";
    const char* separator = "";
    for (const auto& [tag, value] : parseItems(body)) {
        text += separator + tag;
        separator = ", ";
        if (tag == "Device" || tag == "Directory" || tag == "File") {
            text += "(";
            const char* inner = "";
            for (const auto& nested : parseItems(value)) {
                text += inner + nested.first + "=" + nested.second;
                inner = ", ";
            }
            text += ")";
        } else if (tag == "Message" && value.size() == 4) {
            text +=
                "=" + std::to_string(ADX::CMessage::readLongLE(reinterpret_cast<const std::uint8_t*>(value.data())));
        } else {
            text += "=" + value;
        }
    }
    return text + ")";
}

// What a command did: whether execute accepted it, whether done came (and told success), and
// the reply the service would send then.
struct Outcome {
    bool executed = false;
    int doneCalls = 0;
    bool success = false;
    std::string reply;
};

// Storage devices on in-memory catalogs behind an installed device manager.
class DeviceCommands : public sddtest::InstalledDeviceManagerFixture {
protected:
    // A registered device whose catalog root is returned; free and total space from freeBytes
    // (total twice that).
    PCC::CatalogFolderPtr addDevice(const std::string& name, float freeBytes = 1000.0F, bool available = true)
    {
        sddtest::FakeProviderPtr provider(new sddtest::CFakeProvider(name, available, freeBytes));
        manager->registerDevice(provider.get());
        m_providers.push_back(provider);
        settle();
        return provider->root();
    }

    // The command made from the items as the factory makes it from a frame.
    template <typename Command, typename... Extra>
    std::unique_ptr<Command> make(const Items& items, Extra... extra)
    {
        std::string body;
        for (const auto& [tag, value] : items) {
            body += adxtest::item(tag, value);
        }
        m_bodies.push_back(std::make_unique<std::string>(body));
        m_readers.push_back(std::make_unique<SERI::CStringBufferReader>(m_bodies.back()->data(),
                                                                        static_cast<std::int32_t>(body.size())));
        return std::make_unique<Command>(*m_readers.back(), static_cast<std::uint32_t>(body.size()), extra...);
    }

    // Runs the command as the host service does: execute, then, when it was accepted, waits
    // until done and lets the device manager finish what the command asked for.
    Outcome run(ADX::CCmdBase& command)
    {
        CDoneRecorder recorder;
        command.setDoneCallback(&recorder);
        Outcome outcome;
        outcome.executed = command.execute();
        if (outcome.executed) {
            EXPECT_TRUE(kvdtest::waitUntil([&] { return recorder.calls() > 0; })) << command.getName();
            settle();
        }
        outcome.doneCalls = recorder.calls();
        outcome.success = recorder.success();
        outcome.reply = describe(command.getReply());
        return outcome;
    }

    // Names of the folder's children in stored order, folders with a trailing "/".
    static std::vector<std::string> namesIn(const PCC::CatalogFolderPtr& folder)
    {
        std::vector<std::string> names;
        PCC::CCatalogFolder::NodeList children;
        folder->getChildren(PCC::kAllProperties, true, children);
        for (const PCC::CatalogNodePtr& child : children) {
            names.push_back(child->getNodeName() + (child->isEntry() ? "" : "/"));
        }
        return names;
    }

private:
    std::vector<sddtest::FakeProviderPtr> m_providers;
    std::vector<std::unique_ptr<std::string>> m_bodies;
    std::vector<std::unique_ptr<SERI::CStringBufferReader>> m_readers;
};

} // namespace adxdevtest
