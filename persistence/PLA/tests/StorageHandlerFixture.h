#pragma once
// For the tests: a storage handler on a persistence thread of its own over a fresh machine root,
// with the file access and the object archives installed, restarted on what is stored as a
// machine restarts, and the data errors it reports collected instead of reaching an exception
// manager.
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLA/testsupport/CatalogDocuments.h"
#include "persistence/tests/FsaTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platest {

class StorageHandlerFixture : public fsatest::MachineRootFixture {
protected:
    void SetUp() override
    {
        MachineRootFixture::SetUp();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        PLA::CFlashFileArchive::registerCreator();
        {
            std::lock_guard lock(errorsMutex());
            errors().clear();
        }
        PLA::setDataErrorSink(&recordDataError);
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        thread = new FwThread;
        thread->start();
    }
    void TearDown() override
    {
        dropHandler();
        FWK::end();
        runners.clear();
        PLA::setDataErrorSink(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        MachineRootFixture::TearDown();
    }

    // A handler whose catalog is taken in from the entries (catalog records, see entry).
    void start(const std::string& entries)
    {
        putFile(std::string("V/") + PLA::CClassCatalog::versionedImportFileName(), catalogDocument(entries));
        restart();
    }
    // A new handler on the stored catalog, the old one gone first.
    virtual void restart()
    {
        dropHandler();
        handler = std::make_unique<PLA::CStorageHandler>(thread);
        ASSERT_TRUE(handler->startBehavior());
    }
    // The persistence thread may still be inside the dispatch whose answer a test waited for:
    // the handler goes once the thread has finished everything queued.
    void dropHandler()
    {
        if (handler != nullptr) {
            EXPECT_TRUE(runners.runOn(thread, [] {}));
            handler.reset();
        }
    }
    // The data errors reported so far, as "code/severity info".
    static std::vector<std::string> dataErrors()
    {
        std::lock_guard lock(errorsMutex());
        return errors();
    }

    FwThread* thread = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    fwtest::ThreadRunners runners;

private:
    static std::mutex& errorsMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& errors()
    {
        static std::vector<std::string> reported;
        return reported;
    }
    static void recordDataError(std::int32_t code, std::int32_t severity, const std::string& info)
    {
        std::lock_guard lock(errorsMutex());
        errors().push_back(std::to_string(code) + "/" + std::to_string(severity) + " " + info);
    }
};

} // namespace platest
