#pragma once
// Support for the expression network's tests: namespace documents written in the file's own
// XMLENV form from small builders, and a fixture that runs the framework with the thread manager,
// gives the network an emulator thread (the nodes' receivers bind to the thread that reads the
// file), keeps the value store in a registry file of a fresh folder of its own and installs an
// IO-point registry. The namespace is deleted on the emulator thread at the end.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CInputExpression.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFE/CRegistry.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "platform/RegistryStore.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace pfetest {

// One "Attributes" entry.
inline std::string attr(const std::string& name, const std::string& type, const std::string& value)
{
    return "<e><Key>" + name + "</Key>\r\n<Value v=\"Attribute\">\r\n<Type>" + type + "</Type>\r\n<Value>" + value +
           "</Value>\r\n</Value>\r\n</e>\r\n";
}
inline std::string floatAttr(const std::string& name, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return attr(name, "Float", text);
}
inline std::string unsignedAttr(const std::string& name, std::uint64_t value)
{
    return attr(name, "UnsignedInteger", std::to_string(value));
}
inline std::string stringAttr(const std::string& name, const std::string& value)
{
    return attr(name, "String", value);
}

// One map entry: a node of the type under the key, with its attributes and sub-expressions.
inline std::string node(const std::string& key, const std::string& type, const std::string& attributes = "",
                        const std::string& expressions = "")
{
    return "<e><Key>" + key + "</Key>\r\n<Value v=\"" + type + "\" ID=\"1\">\r\n<Attributes>\r\n" + attributes +
           "</Attributes>\r\n<Expressions>\r\n" + expressions + "</Expressions>\r\n</Value>\r\n</e>\r\n";
}

inline std::string constant(const std::string& key, double value)
{
    return node(key, "ConstantExpression", floatAttr("Value", value));
}
inline std::string reference(const std::string& key, const std::string& target)
{
    return node(key, "ExpressionReference", stringAttr("ReferencedExpression", target));
}
// A floating input item: a node whose value a test sets with setInputValue.
inline std::string inputItem(const std::string& key, double initial, const std::string& itemId = "")
{
    return node(key, "FloatingInputItem",
                stringAttr("ItemId", itemId.empty() ? key : itemId) + floatAttr("InitialValue", initial));
}
// A point's attributes: its name, a description and the range.
inline std::string pointAttrs(const std::string& pointId, std::uint32_t rangeMin = 0, std::uint32_t rangeMax = 1)
{
    return stringAttr("PointId", pointId) + stringAttr("Description", pointId) + unsignedAttr("RangeMin", rangeMin) +
           unsignedAttr("RangeMax", rangeMax);
}
// A digital input point whose "Value" is a reference to the target.
inline std::string digitalInput(const std::string& key, const std::string& pointId, const std::string& target)
{
    return node(key, "DigitalInputPoint", pointAttrs(pointId), reference("Value", target));
}

// The document of a namespace with these top-level entries.
inline std::string document(const std::string& entries)
{
    return "<root>\r\n<ExpressionNamespace ID=\"1\">\r\n<Expressions>\r\n" + entries +
           "</Expressions>\r\n</ExpressionNamespace>\r\n</root>\r\n";
}

// Counts the confirmation of the initialise phase.
using Confirmations = kvdtest::StepRecorder;

// Counts interrupts and records reached positions; any thread.
class Interrupts : public IOPI::IInterruptCB {
public:
    void onInterrupt() override
    {
        std::lock_guard lock(m_mutex);
        ++m_count;
    }
    void onPositionReached(std::int32_t position, bool forward) override
    {
        std::lock_guard lock(m_mutex);
        m_positions.push_back({position, forward});
    }
    int count() const
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }
    std::vector<std::pair<std::int32_t, bool>> positions() const
    {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }

private:
    mutable std::mutex m_mutex;
    int m_count = 0;
    std::vector<std::pair<std::int32_t, bool>> m_positions;
};

// The folder that holds the registry folders of this program's network tests: made on first use
// and removed, with all in it, at the program's orderly end. The child of a death test in the
// "threadsafe" style is a fresh run of the program that ends at once, without TearDown and without
// destructors; it finds its parent's folder in the environment and makes its own folders in there,
// so that its parent's end removes them too.
inline const std::filesystem::path& registryFolders()
{
    static const struct Folders {
        std::filesystem::path path;
        bool owned = false;
        Folders()
        {
            constexpr const char* kVariable = "KVD_PFE_TEST_FOLDERS";
            std::error_code error;
            const char* inherited = std::getenv(kVariable);
            if (inherited != nullptr && std::filesystem::is_directory(inherited, error)) {
                path = inherited;
                return;
            }
            std::string pattern = (std::filesystem::temp_directory_path(error) / "kvd-pfe-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) {
                path = pattern;
                owned = true;
                ::setenv(kVariable, pattern.c_str(), 1);
            }
        }
        ~Folders()
        {
            if (owned) {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        }
    } folders;
    return folders.path;
}

class Network : public msgitest::Framework {
protected:
    void SetUp() override
    {
        // Before any framework thread runs: the first call may set an environment variable.
        const std::filesystem::path& parent = registryFolders();
        msgitest::Framework::SetUp();
        ASSERT_FALSE(parent.empty()) << "no temporary folder for the registry files";
        std::string pattern = (parent / "network-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_store = std::make_unique<platform::RegistryStore>(m_folder + "/registry.txt");
        PFE::CRegistry::setStore(m_store.get());
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        emulator = makeThread("PFE", msgitest::kNormal);
    }
    void TearDown() override
    {
        dropNamespace();
        IOPI::IIOPointMGR::deleteInstance();
        PFE::CRegistry::setStore(nullptr);
        msgitest::Framework::TearDown();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Reads the document on the emulator thread; true when it was read. A namespace read before
    // is deleted first.
    bool read(const std::string& entries)
    {
        dropNamespace();
        bool loaded = false;
        text = document(entries);
        EXPECT_TRUE(runOn(emulator, [&] {
            expressions = std::make_unique<PFE::CExpressionNamespace>();
            PFE::CExpressionNamespace::ReaderPtr reader(
                new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
            loaded = expressions->load(reader, "test");
        }));
        return loaded;
    }
    // Reads and prepares the document; true when both succeeded.
    bool load(const std::string& entries)
    {
        if (!read(entries)) {
            return false;
        }
        bool prepared = false;
        EXPECT_TRUE(runOn(emulator, [&] { prepared = expressions->prepare(); }));
        return prepared;
    }
    // The node at the dotted path of keys ("N.Value").
    PFE::CExpression& at(const std::string& path)
    {
        const PFE::CExpression::ExpressionMap* map = &expressions->getExpressions();
        PFE::CExpression* found = nullptr;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = path.find('.', start);
            const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            found = map->at(key).get();
            if (dot == std::string::npos) {
                return *found;
            }
            map = &found->getSubExpressions();
            start = dot + 1;
        }
    }
    // Sets the value of an input node (updating the network) on the calling thread.
    void set(const std::string& path, double value)
    {
        auto* input = dynamic_cast<PFE::CInputExpression*>(&at(path));
        ASSERT_NE(input, nullptr) << path;
        input->setInputValue(value);
    }
    // One tick of the emulator, sent on its thread; the ticked nodes handle it synchronously.
    void tick()
    {
        ASSERT_TRUE(runOn(emulator, [] { PFE::CMsgPFETick::CMsgPFETickSender().send(); }));
    }
    void dropNamespace()
    {
        if (expressions != nullptr) {
            PFE::CExpressionNamespace* owned = expressions.release();
            EXPECT_TRUE(runOn(emulator, [owned] { delete owned; }));
        }
    }
    platform::RegistryStore& store() { return *m_store; }

    FwThread* emulator = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> expressions;
    std::string text;

private:
    std::string m_folder;
    std::unique_ptr<platform::RegistryStore> m_store;
};

} // namespace pfetest
