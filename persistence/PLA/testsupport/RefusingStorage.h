/*
 * Passes each request's callback to fail, which answers before the request returns; the blocking
 * loads and hasClass return false, and registerCreator and shutDown do nothing. Since the answer
 * arrives inside the call, the callback must be ready before the request is made, and a later wait
 * on the same thread finds it already answered.
 */
#pragma once
// For the tests: a storage handler that refuses every request at once, on the caller's thread
// (status 2, no object, no class). A test derives from it and answers the requests it needs.
#include "persistence/PLAI/IReceiveDataCB.h"
#include "persistence/PLAI/IStorageHandler.h"

#include <cstdint>
#include <string>

namespace platest {

class RefusingStorage : public PLAI::IStorageHandler {
public:
    void deleteAllOfClass(const std::string&, PLAI::IReceiveDataCB* callback) override { fail(callback); }
    void deleteObject(const std::string&, std::uint16_t, PLAI::IReceiveDataCB* callback) override { fail(callback); }
    bool hasClass(const char*) override { return false; }
    // A derived class that overrides one loadObject hides the other for calls through its own
    // type; calls through IStorageHandler still reach both.
    bool loadObject(SERI::IComplexType&, const char*) override { return false; }
    bool loadObject(SERI::IComplexType&) override { return false; }
    void patchObjectIds(const std::string&, const ObjectIdRecords&, PLAI::IReceiveDataCB* callback) override
    {
        fail(callback);
    }
    void registerCreator(const std::string&, SERI::IComplexTypeFactory*) override {}
    void selectObject(const std::string&, std::uint16_t, SERI::IComplexType&, PLAI::IReceiveDataCB* callback) override
    {
        fail(callback);
    }
    void shutDown() override {}
    void storeObject(SERI::IComplexType&, PLAI::IReceiveDataCB* callback, const char*) override { fail(callback); }
    void storeObject(SERI::IComplexType&, PLAI::IReceiveDataCB* callback) override { fail(callback); }
    // The operator is never run, and the reference passed in ends with the call.
    void updateAllOfClass(const char*, MMU::CRcPtr<PLAI::IInstanceUpdateOperator>,
                          PLAI::IReceiveDataCB* callback) override
    {
        fail(callback);
    }
    void xchangeObject(SERI::IComplexType&, PLAI::IReceiveDataCB* callback, const char*) override { fail(callback); }

protected:
    // A request made without a callback is refused silently.
    static void fail(PLAI::IReceiveDataCB* callback)
    {
        if (callback != nullptr) {
            callback->receiveStatus(PLAI::IReceiveDataCB::kStatusFailure);
        }
    }
};

} // namespace platest
