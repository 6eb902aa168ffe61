/*
 * Checks how archive creators are registered and looked up by index, using a fake archive that
 * records which creator built it. The registry is one object for the whole process, so
 * registrations outlive the test that makes them. The death test registers in a child process and
 * leaves the parent's registry unchanged.
 */
#include "messaging/MSGI/CArchiveCreatorRegistry.h"

#include "persistence/FSAI/IArchiveAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

// An archive that remembers the name it was made with and which creator made it.
class CNamedArchive : public FSAI::IArchiveAccess {
public:
    CNamedArchive(std::string creator, std::string name) : creator(std::move(creator)), name(std::move(name)) {}
    bool deleteAllOfClass(std::uint16_t) override { return true; }
    bool getFirst(std::uint16_t&, std::uint16_t&) override { return false; }
    bool getNext(std::uint16_t&, std::uint16_t&) override { return false; }
    bool deleteObject(std::uint16_t, std::uint16_t) override { return false; }
    bool readObjectData(std::uint16_t, std::uint16_t, std::string&) override { return false; }
    bool writeObjectData(std::uint16_t, std::uint16_t, const std::string&) override { return false; }

    std::string creator;
    std::string name;
};

std::unique_ptr<FSAI::IArchiveAccess> createFlash(const std::string& name)
{
    return std::make_unique<CNamedArchive>("flash", name);
}

// Ignores the requested name, unlike createFlash, so the two creators differ in both recorded
// fields.
std::unique_ptr<FSAI::IArchiveAccess> createEeprom(const std::string&)
{
    return std::make_unique<CNamedArchive>("eeprom", "Eeprom");
}

// Needs a non-null archive, hence the ASSERT_NE before each use; the reference cast throws
// std::bad_cast for another type instead of yielding null.
const CNamedArchive& asNamed(const std::unique_ptr<FSAI::IArchiveAccess>& archive)
{
    return dynamic_cast<const CNamedArchive&>(*archive);
}

TEST(CArchiveCreatorRegistry, CreatesByIndexWithTheLatestCreator)
{
    MSGI::CArchiveCreatorRegistry& registry = MSGI::CArchiveCreatorRegistry::getInstance();
    EXPECT_EQ(&registry, &MSGI::CArchiveCreatorRegistry::getInstance());
    // Holds only while nothing earlier in the process has registered index 1.
    EXPECT_EQ(registry.createArchive(1, "Objects"), nullptr) << "nothing registered yet";

    registry.registerCreator(1, createEeprom);
    registry.registerCreator(1, createFlash);
    registry.registerCreator(2, createEeprom);
    // Registering the same creator again for an index is accepted and leaves it in place.
    registry.registerCreator(2, createEeprom);

    auto flash = registry.createArchive(1, "Objects");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(asNamed(flash).creator, "flash") << "the later registration wins";
    EXPECT_EQ(asNamed(flash).name, "Objects");
    auto eeprom = registry.createArchive(2, "anything");
    ASSERT_NE(eeprom, nullptr);
    EXPECT_EQ(asNamed(eeprom).creator, "eeprom");

    // Index 0 is never registered; indices outside the table address no entry.
    for (std::int32_t index : {0, -1, 3}) {
        // Adds the index to a failure message, since the three passes share one expectation.
        SCOPED_TRACE(index);
        EXPECT_EQ(registry.createArchive(index, "Objects"), nullptr);
    }
}

TEST(CArchiveCreatorRegistryDeathTest, RegisteringOutsideTheTableStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The first 3 is the index just past the entries 1 and 2, the second the exit code of a failed
    // assertion. The pattern also demands the registry's source file, so an assertion raised
    // elsewhere does not pass. In the threadsafe style the child runs the test binary afresh up to
    // this statement.
    EXPECT_EXIT(MSGI::CArchiveCreatorRegistry::getInstance().registerCreator(3, createFlash),
                ::testing::ExitedWithCode(3), "Assertion failed! \\(.*CArchiveCreatorRegistry\\.cpp");
}

} // namespace
