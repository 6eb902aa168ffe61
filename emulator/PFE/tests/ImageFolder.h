#pragma once
// For the tests of the EEPROM image file: a fresh machine root in the temporary folder with its
// working folder, removed with everything in it after the test, and the image file "work/EEPROM" in
// it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace emutest {

class ImageFolder : public ::testing::Test {
protected:
    ImageFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-eeprom-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            std::filesystem::create_directories(m_folder / "work");
        }
    }
    ~ImageFolder() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    const std::filesystem::path& folder() const { return m_folder; }
    std::string imagePath() const { return (m_folder / "work" / "EEPROM").string(); }
    static void putFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    void putImage(const std::string& bytes) const { putFile(imagePath(), bytes); }
    std::string imageText() const
    {
        std::ifstream file(imagePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_folder;
};

} // namespace emutest
