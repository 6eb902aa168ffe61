// Case-blind look-ups among a folder's entries, kept between look-ups: every answer is the one a
// fresh listing of the folder gives at that moment, through changes made by name, folders moved
// and replaced, lost notices and threads that change the folder while others look.
#include "platform/FolderNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <strings.h>

namespace {

namespace fs = std::filesystem;

// The answer of a fresh listing: the first entry that equals the name without regard to case, ""
// when there is none, nullopt when the folder cannot be listed.
std::optional<std::string> listedAnswer(const fs::path& folder, const std::string& name)
{
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::string found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != ".." && ::strcasecmp(entryName.c_str(), name.c_str()) == 0) {
            found = entryName;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

std::optional<std::string> keptAnswer(const fs::path& folder, const std::string& name)
{
    std::string found = "stale";
    if (!platform::findEntryIgnoringCase(folder.string(), name, found)) {
        return std::nullopt;
    }
    return found;
}

void touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

class FolderNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kvd-foldernames-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    // Every name asked in the folder gets the fresh listing's answer.
    void expectListingsAnswers(const fs::path& folder, const std::vector<std::string>& names, const std::string& step)
    {
        for (const std::string& name : names) {
            EXPECT_EQ(keptAnswer(folder, name), listedAnswer(folder, name)) << step << ", name " << name;
        }
    }

    fs::path m_folder;
};

TEST_F(FolderNamesTest, EveryAnswerIsAFreshListingsThroughChangesByName)
{
    const fs::path folder = m_folder / "Import";
    const fs::path beside = m_folder / "Other";
    fs::create_directories(folder);
    fs::create_directories(beside);
    touch(folder / "ParameterSet1.xml");
    touch(folder / "Design.EXP");
    const std::vector<std::string> names = {
        "parameterset1.xml", "PARAMETERSET2.XML", "design.exp", "moved.xml", "Sub", "Inner", "gone.txt", "design.dst"};
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"as made", [] {}},
        {"a file made", [&] { touch(folder / "ParameterSet2.xml"); }},
        {"a file removed", [&] { fs::remove(folder / "ParameterSet1.xml"); }},
        {"renamed in the folder", [&] { fs::rename(folder / "Design.EXP", folder / "design.dst"); }},
        {"moved in from beside",
         [&] {
             touch(beside / "Moved.xml");
             fs::rename(beside / "Moved.xml", folder / "Moved.xml");
         }},
        {"moved out", [&] { fs::rename(folder / "ParameterSet2.xml", beside / "ParameterSet2.xml"); }},
        {"a folder made", [&] { fs::create_directory(folder / "SUB"); }},
        {"a folder moved in",
         [&] {
             fs::create_directory(beside / "inner");
             fs::rename(beside / "inner", folder / "inner");
         }},
        {"a folder removed", [&] { fs::remove(folder / "SUB"); }},
        {"a file replaced by a rename over it",
         [&] {
             touch(beside / "x");
             fs::rename(beside / "x", folder / "Moved.xml");
         }},
        {"made and removed between two look-ups",
         [&] {
             touch(folder / "Gone.txt");
             fs::remove(folder / "Gone.txt");
         }},
    };
    for (const auto& step : steps) {
        step.change();
        expectListingsAnswers(folder, names, step.step);
    }
}

TEST_F(FolderNamesTest, SeveralNamesDifferingInCaseGetTheListingsFirst)
{
    touch(m_folder / "Stitch.xml");
    EXPECT_EQ(keptAnswer(m_folder, "STITCH.XML"), "Stitch.xml");
    touch(m_folder / "STITCH.xml");
    touch(m_folder / "stitch.XML");
    expectListingsAnswers(m_folder, {"stitch.xml", "STITCH.XML"}, "three in one name");
    fs::remove(m_folder / "Stitch.xml");
    fs::remove(m_folder / "STITCH.xml");
    EXPECT_EQ(keptAnswer(m_folder, "Stitch.Xml"), "stitch.XML");
}

TEST_F(FolderNamesTest, FolderPutInPlaceOfOneMovedOrRemovedIsReadAfresh)
{
    const fs::path parent = m_folder / "V";
    const fs::path folder = parent / "Import";
    fs::create_directories(folder);
    touch(folder / "old.xml");
    EXPECT_EQ(keptAnswer(folder, "OLD.XML"), "old.xml");

    // The folder itself moved away, another made at its path.
    fs::rename(folder, m_folder / "Import.moved");
    fs::create_directory(folder);
    touch(folder / "new.xml");
    expectListingsAnswers(folder, {"old.xml", "new.xml"}, "folder moved");

    // A folder above it moved away, which the folder's own notices do not report.
    fs::rename(parent, m_folder / "V.moved");
    fs::create_directories(folder);
    touch(folder / "newer.xml");
    expectListingsAnswers(folder, {"new.xml", "newer.xml"}, "folder above moved");

    // The folder removed: it cannot be listed; made again, it is read again.
    fs::remove_all(folder);
    EXPECT_EQ(keptAnswer(folder, "newer.xml"), std::nullopt);
    fs::create_directory(folder);
    EXPECT_EQ(keptAnswer(folder, "newer.xml"), "");
    touch(folder / "Newer.xml");
    EXPECT_EQ(keptAnswer(folder, "newer.xml"), "Newer.xml");

    // The folder removed and made again between two look-ups, maybe under the same inode number.
    fs::remove_all(folder);
    fs::create_directory(folder);
    touch(folder / "again.xml");
    expectListingsAnswers(folder, {"newer.xml", "again.xml"}, "folder made again");

    // A file where the folder was.
    fs::remove_all(folder);
    touch(folder);
    EXPECT_EQ(keptAnswer(folder, "newer.xml"), std::nullopt);
}

TEST_F(FolderNamesTest, ManyFoldersAndLostNoticesStillGetTheListingsAnswers)
{
    // More folders than are kept: the keeping starts over and answers on.
    std::vector<fs::path> folders;
    for (int i = 0; i < 80; ++i) {
        folders.push_back(m_folder / ("f" + std::to_string(i)));
        fs::create_directory(folders.back());
        EXPECT_EQ(keptAnswer(folders.back(), "A.XML"), "");
    }
    for (const fs::path& folder : folders) {
        touch(folder / "a.xml");
    }
    for (const fs::path& folder : folders) {
        EXPECT_EQ(keptAnswer(folder, "A.XML"), "a.xml") << folder;
    }

    // More changes than the kernel queues notices for: the lost notices make every kept folder be
    // read again.
    int queued = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
    if (queued <= 0 || queued > 40000) {
        GTEST_SKIP() << "the kernel's notice queue holds " << queued << " notices";
    }
    const fs::path crowded = m_folder / "crowded";
    fs::create_directory(crowded);
    EXPECT_EQ(keptAnswer(crowded, "last"), "");
    for (int i = 0; i <= queued; ++i) {
        std::FILE* file = std::fopen((crowded / std::to_string(i)).c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    touch(crowded / "Last");
    touch(folders.front() / "b.xml");
    EXPECT_EQ(keptAnswer(crowded, "last"), "Last");
    EXPECT_EQ(keptAnswer(crowded, std::to_string(queued)), std::to_string(queued));
    EXPECT_EQ(keptAnswer(folders.front(), "B.xml"), "b.xml");
}

TEST_F(FolderNamesTest, LookUpsOnThreadsSeeEveryChangeMadeBeforeThem)
{
    constexpr int kFiles = 300;
    std::atomic<int> made{-1};
    std::atomic<int> removing{-1};
    std::atomic<int> removed{-1};
    std::thread writer([&] {
        for (int i = 0; i < kFiles; ++i) {
            touch(m_folder / ("file" + std::to_string(i)));
            made.store(i);
            if (i > 0) {
                removing.store(i - 1);
                fs::remove(m_folder / ("file" + std::to_string(i - 1)));
                removed.store(i - 1);
            }
        }
    });
    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (made.load() < kFiles - 1) {
                const int gone = removed.load();
                const int there = made.load();
                if (gone >= 0 && keptAnswer(m_folder, "FILE" + std::to_string(gone)) != "") {
                    ++failures;
                }
                if (there >= 0) {
                    const std::optional<std::string> found = keptAnswer(m_folder, "File" + std::to_string(there));
                    // Made before the look-up; removed meanwhile at the most.
                    if (found != "file" + std::to_string(there) && !(found == "" && removing.load() >= there)) {
                        ++failures;
                    }
                }
            }
        });
    }
    writer.join();
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(keptAnswer(m_folder, "FILE" + std::to_string(kFiles - 1)), "file" + std::to_string(kFiles - 1));
}

} // namespace
