/*
 * Checks how the container registry turns a path like "scripts.zip|autorun.xml" into a reader: the
 * extension selects a registered open function, the container must be usable, and the member is
 * then opened in it. Fake archives with texts in memory take the place of real files. The fakes
 * note their calls in static lists, which the fixture clears before each of its tests, so a test
 * can check both the result and the calls that led to it.
 */
#include "serialisation/SERI/IFileContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using SERI::IFileContainer;

class CStringReader : public FSAI::IReader {
public:
    explicit CStringReader(std::string text) : m_text(std::move(text)) {}
    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    // False once the text is used up, and from the start for an empty text.
    bool isOk() const override { return m_position < m_text.size(); }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        // The position never passes the end, so the subtraction cannot wrap; at the end the count
        // is 0.
        const std::size_t count = std::min<std::size_t>(length, m_text.size() - m_position);
        std::memcpy(buffer, m_text.data() + m_position, count);
        m_position += count;
        return static_cast<std::uint32_t>(count);
    }
    void seek(std::int32_t, std::int32_t) override {}

private:
    std::string m_text;
    std::size_t m_position = 0;
};

// An archive of named texts.
class CFakeArchive : public IFileContainer {
public:
    CFakeArchive(std::map<std::string, std::string> members, bool usable)
        : m_members(std::move(members)), m_usable(usable)
    {
    }

    void release() override {}
    bool hasMember(const std::string& member) override { return m_members.count(member) != 0; }
    void getMembers(std::vector<std::string>& members) override
    {
        for (const auto& entry : m_members) {
            members.push_back(entry.first);
        }
    }
    ReaderPtr openMember(const std::string& member) override
    {
        // Noted before the lookup, so a request for a missing member is listed too.
        openedMembers.push_back(member);
        const auto found = m_members.find(member);
        return found == m_members.end() ? ReaderPtr() : ReaderPtr(new CStringReader(found->second));
    }
    // Lets an archive open and still be refused, as "broken.zip" is.
    bool makeUsable() override { return m_usable; }

    // Static because the archives are created inside the open function and the tests hold no
    // pointer to them.
    static inline std::vector<std::string> openedMembers;

private:
    std::map<std::string, std::string> m_members;
    bool m_usable;
};

// The archives the fake open functions know, by container name, and the calls they saw.
struct Archives {
    static inline std::vector<std::string> opened;
    static inline std::vector<std::string> released;
    static inline std::vector<std::string> releasedOther;

    static void open(IFileContainer::ContainerPtr& result, const std::string& name)
    {
        opened.push_back(name);
        // The comparison is exact, so it also shows that the name arrives in the spelling of the
        // caller. For an unknown name the result is left untouched.
        if (name == "Scripts.ZIP" || name == "scripts.zip") {
            // The members "a|b" and "ab" have different texts, so the content tells whether a
            // second bar was kept or dropped.
            result = new CFakeArchive({{"autorun.xml", "<root/>"}, {"a|b", "never"}, {"ab", "joined"}}, true);
        } else if (name == "broken.zip") {
            result = new CFakeArchive({{"autorun.xml", "x"}}, false);
        }
    }
    static void release(const std::string& name) { released.push_back(name); }
    static void releaseOther(const std::string& name) { releasedOther.push_back(name); }
};

std::string contentOf(const IFileContainer::ReaderPtr& reader)
{
    char buffer[64] = {};
    // Reads at most 64 bytes, enough for the short texts here; the returned count sets the length,
    // so no terminator is needed.
    const std::uint32_t count = reader->read(buffer, sizeof buffer);
    return std::string(buffer, count);
}

// The registry is one per process: the types are registered once for all tests of this file.
class IFileContainerFactory : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both types share the open function but have their own release function, which shows
        // which type a release reached.
        IFileContainer::CFactory::instance().registerType("ZIP", &Archives::open, &Archives::release);
        IFileContainer::CFactory::instance().registerType("pak", &Archives::open, &Archives::releaseOther);
    }
    void SetUp() override
    {
        Archives::opened.clear();
        Archives::released.clear();
        Archives::releasedOther.clear();
        CFakeArchive::openedMembers.clear();
    }
    IFileContainer::CFactory& factory() { return IFileContainer::CFactory::instance(); }
};

TEST_F(IFileContainerFactory, OpensAMemberOfAContainerFoundByExtension)
{
    IFileContainer::ReaderPtr reader = factory().openFile("Scripts.ZIP|autorun.xml");
    ASSERT_NE(reader.get(), nullptr);
    EXPECT_EQ(contentOf(reader), "<root/>");
    EXPECT_EQ(Archives::opened, std::vector<std::string>{"Scripts.ZIP"});
    EXPECT_EQ(CFakeArchive::openedMembers, std::vector<std::string>{"autorun.xml"});
}

TEST_F(IFileContainerFactory, PathsThatNameNoMemberGiveNoReader)
{
    // In order: empty member, no bar, unregistered extension, empty container name, unusable
    // container, unknown member and empty path.
    const char* paths[] = {"scripts.zip|",
                           "scripts.zip",
                           "scripts.rar|a.xml",
                           "|autorun.xml",
                           "broken.zip|autorun.xml",
                           "scripts.zip|missing.xml",
                           ""};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(factory().openFile(path).get(), nullptr);
    }
    // "scripts.zip|" splits into one piece only: no container is opened for it.
    EXPECT_EQ(std::count(Archives::opened.begin(), Archives::opened.end(), "scripts.zip"), 1);
}

TEST_F(IFileContainerFactory, ASecondBarInTheMemberPartIsDropped)
{
    IFileContainer::ReaderPtr reader = factory().openFile("scripts.zip|a|b");
    ASSERT_NE(reader.get(), nullptr);
    EXPECT_EQ(contentOf(reader), "joined");
}

TEST_F(IFileContainerFactory, OpenContainerKeepsOnlyUsableContainers)
{
    EXPECT_NE(factory().openContainer("Scripts.ZIP").get(), nullptr);
    EXPECT_EQ(factory().openContainer("broken.zip").get(), nullptr);
    EXPECT_EQ(factory().openContainer("unknown.zip").get(), nullptr);
    EXPECT_EQ(factory().openContainer("scripts.tar").get(), nullptr);
    // A name without "." is its own key.
    EXPECT_EQ(factory().openContainer("ZIP").get(), nullptr);
    // "scripts.tar" is absent because no type is registered for it. "unknown.zip" did reach the
    // open function, which gave no container.
    EXPECT_EQ(Archives::opened, (std::vector<std::string>{"Scripts.ZIP", "broken.zip", "unknown.zip", "ZIP"}));
}

TEST_F(IFileContainerFactory, ReleaseGoesToTheTypeOrToEveryType)
{
    // "Zip" finds the type registered as "ZIP", so case does not matter, while the name is handed
    // over unchanged. No type knows "tar", so that call reaches no release function.
    factory().release("Data.Zip");
    factory().release("data.tar");
    EXPECT_EQ(Archives::released, std::vector<std::string>{"Data.Zip"});
    EXPECT_TRUE(Archives::releasedOther.empty());

    // An empty name is passed on to both registered types. The lists are not cleared in between,
    // so the first one still starts with "Data.Zip".
    factory().release("");
    EXPECT_EQ(Archives::released, (std::vector<std::string>{"Data.Zip", ""}));
    EXPECT_EQ(Archives::releasedOther, std::vector<std::string>{""});
}

TEST(IFileContainerFactoryDeathTest, RegisteringAnExtensionTwiceIsAProgrammingError)
{
    // The two extensions differ only in case and count as the same. The block runs in a child
    // process, so "dup" does not stay in the registry of the other tests. The pattern names the
    // exact place of the assertion and has to follow when that place moves.
    EXPECT_EXIT(
        {
            IFileContainer::CFactory::instance().registerType("dup", &Archives::open, &Archives::release);
            IFileContainer::CFactory::instance().registerType("DUP", &Archives::open, &Archives::release);
        },
        ::testing::ExitedWithCode(3), "IFileContainer.cpp:170");
}

} // namespace
