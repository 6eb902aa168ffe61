#pragma once
// For the tests of stored user settings: a persistence that keeps every stored object as its
// binary form by class name and object id, with a storage handler that deletes and updates all
// objects of a class, answering each request at once; and a framework fixture that installs it as
// the persistence manager beside the stitch-pattern package and the stitch manager. Also the last
// known value of a parameter, as a delivered changed message leaves it.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "persistence/PLAI/IInstanceUpdateOperator.h"
#include "persistence/testsupport/TestPersistence.h"
#include "persistence/PLAI/IReceiveDataCB.h"
#include "persistence/PLAI/IStorageHandler.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <cctype>
#include <map>
#include <string>
#include <utility>

namespace stmtest {

class MemoryStorage : public PLAI::IStorageHandler {
public:
    using Key = std::pair<std::string, std::uint16_t>;

    void deleteAllOfClass(const std::string& className, PLAI::IReceiveDataCB* callback) override
    {
        ++deleteAllRequests;
        for (auto at = objects.begin(); at != objects.end();) {
            at = at->first.first == folded(className) ? objects.erase(at) : std::next(at);
        }
        answer(callback, true);
    }
    void deleteObject(const std::string& className, std::uint16_t id, PLAI::IReceiveDataCB* callback) override
    {
        objects.erase({folded(className), id});
        answer(callback, true);
    }
    bool hasClass(const char*) override { return true; }
    bool loadObject(SERI::IComplexType& object, const char* className) override
    {
        const auto found = objects.find({folded(className), object.getObjectId()});
        return found != objects.end() && usptest::readBytes(found->second, object) == SERI::kStreamGood;
    }
    bool loadObject(SERI::IComplexType& object) override { return loadObject(object, object.getName()); }
    void patchObjectIds(const std::string&, const ObjectIdRecords&, PLAI::IReceiveDataCB* callback) override
    {
        answer(callback, false);
    }
    void registerCreator(const std::string&, SERI::IComplexTypeFactory*) override {}
    void selectObject(const std::string&, std::uint16_t, SERI::IComplexType&, PLAI::IReceiveDataCB* callback) override
    {
        answer(callback, false);
    }
    void shutDown() override {}
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className) override
    {
        if (refuseStores) {
            answer(callback, false);
            return;
        }
        objects[{folded(className != nullptr ? className : object.getName()), object.getObjectId()}] =
            usptest::writeBytes(object);
        answer(callback, true);
    }
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override
    {
        storeObject(object, callback, nullptr);
    }
    void updateAllOfClass(const char* className, MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater,
                          PLAI::IReceiveDataCB* callback) override
    {
        for (auto& [key, bytes] : objects) {
            if (key.first != folded(className)) {
                continue;
            }
            SERI::IComplexType* target = updater->getInstanceToLoad();
            target->setObjectId(key.second);
            if (usptest::readBytes(bytes, *target) == SERI::kStreamGood && updater->updateInstance()) {
                bytes = usptest::writeBytes(*updater->getInstanceToStore());
            }
        }
        answer(callback, true);
    }
    void xchangeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char* className) override
    {
        storeObject(object, callback, className);
    }

    // Whether an object of the class and id is stored.
    bool holds(const std::string& className, std::uint16_t id) const
    {
        return objects.count({folded(className), id}) != 0;
    }

    std::map<Key, std::string> objects;
    int deleteAllRequests = 0;
    bool refuseStores = false;

private:
    static std::string folded(std::string name)
    {
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name;
    }
    static void answer(PLAI::IReceiveDataCB* callback, bool success)
    {
        if (callback != nullptr) {
            callback->receiveStatus(success ? PLAI::IReceiveDataCB::kStatusSuccess
                                            : PLAI::IReceiveDataCB::kStatusFailure);
        }
    }
};

class MemoryPersistence : public platest::PersistenceStub {
public:
    void deleteObject(const std::string& className, std::uint16_t id, PLAI::IReceiveDataCB* callback) override
    {
        storage.deleteObject(className, id, callback);
    }
    PLAI::IStorageHandler* getStorageHandler() override { return &storage; }
    bool hasClass(const char* className) override { return storage.hasClass(className); }
    bool loadObject(SERI::IComplexType& object, const char* className) override
    {
        return storage.loadObject(object, className);
    }
    bool loadObject(SERI::IComplexType& object) override { return storage.loadObject(object); }
    void selectObject(const std::string& className, std::uint16_t id, SERI::IComplexType& target,
                      PLAI::IReceiveDataCB* callback) override
    {
        storage.selectObject(className, id, target, callback);
    }
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override
    {
        storage.storeObject(object, callback);
    }

    MemoryStorage storage;
};

// Makes the parameter the last known value of its id, as a delivered changed message does.
inline void makeLastKnown(const PARI::ParameterConstPtr& parameter)
{
    MSGI::IMsgReceiverList nobody;
    auto* message = new PARI::CMsgPARParameterChanged(parameter);
    message->addRef();
    message->deliver(nobody, 0);
    message->release();
}

// The framework with the memory persistence as the persistence manager, the stitch-pattern
// package and the stitch manager with a registered user callback.
class SettingsStoreFramework : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
        ASSERT_TRUE(drain(mainThread()));
        USP::CUspManager::instance();
        manager = USP::CDov2003StitchManager::getInstance(&holder);
        holder.setItsIUniversalSewingProcessorUserCB(&user);
    }
    void TearDown() override
    {
        USP::CDov2003StitchManager::destroyInstance();
        USP::CUspManager::destroyInstance();
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        cmditest::Framework::TearDown();
    }

    MemoryPersistence persistence;
    USP::CUniversalSewingProcessorCB holder;
    RecordingUserCallback user;
    USP::CDov2003StitchManager* manager = nullptr;
};

} // namespace stmtest
