#pragma once
// For tests: a fresh machine root in a temporary folder that holds the factory class catalog and the
// factory files a test names, with the host file access installed on it, as the program finds a
// root on its first start. The data-error sink is silenced while the root lives.
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/PLATrace.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace platest {

class FactoryRoot {
public:
    // Makes the root in the temporary folder, named by the pattern (mkdtemp's form, "kvd-x-XXXXXX"),
    // with the catalog and the files, each named by its path under the factory data set
    // ("V/Import/ParameterSet40.xml").
    void create(const std::string& name, std::initializer_list<const char*> factoryFiles)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / name).string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* folder : {"V/Import", "PC_CARD", "EBY_PC_CARD", "work"}) {
            std::filesystem::create_directories(root / folder);
        }
        platform::setMachineRoot(root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        PLA::CFlashFileArchive::registerCreator();
        PLA::setDataErrorSink([](std::int32_t, std::int32_t, const std::string&) {});
        const std::filesystem::path factory(kvdtest::factoryDataDir());
        const std::string catalog = std::string("V/") + PLA::CClassCatalog::versionedImportFileName();
        std::filesystem::copy_file(factory / catalog, root / catalog);
        for (const char* file : factoryFiles) {
            std::filesystem::create_directories((root / file).parent_path());
            std::filesystem::copy_file(factory / file, root / file);
        }
    }
    // Takes the file access away and deletes the folder.
    void remove()
    {
        PLA::setDataErrorSink(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::filesystem::path root;
};

} // namespace platest
