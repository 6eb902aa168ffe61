#pragma once
// A persistence for the presser-foot tests: each class name holds an XMLENV text. A packed
// parameter set reads its text as one "ParameterSet" object (the form of the factory import
// files); any other object reads its own text. Stores are counted, not kept. The fixture
// installs it as the persistence manager.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PLAI/IReceiveDataCB.h"
#include "persistence/testsupport/TestPersistence.h"

#include <atomic>
#include <map>
#include <string>

namespace pfrtest {

class TextPersistence : public platest::PersistenceStub {
public:
    bool hasClass(const char* className) override { return m_texts.count(className) != 0; }
    bool loadObject(SERI::IComplexType& object, const char* className) override
    {
        const auto found = m_texts.find(className);
        if (found == m_texts.end()) {
            return false;
        }
        if (auto* packer = dynamic_cast<PARI::CParamSetPacker*>(&object)) {
            return platest::readXmlenv(packer->getParameterSet(), found->second);
        }
        return platest::readXmlenv(object, found->second);
    }
    bool loadObject(SERI::IComplexType& object) override { return loadObject(object, object.getName()); }
    void storeObject(SERI::IComplexType&, PLAI::IReceiveDataCB* callback) override
    {
        ++stores;
        if (callback != nullptr) {
            callback->receiveData(refuseStores.load() ? 0 : 1);
        }
    }

    void put(const std::string& className, std::string text) { m_texts[className] = std::move(text); }
    // A set's text from its parameters' elements, "<Element v=\"Parameter\">...</Element>...".
    void putSet(const std::string& setName, const std::string& elements)
    {
        put(setName, "<root><ParameterSet ID=\"1\"><Content>" + elements + "</Content></ParameterSet></root>");
    }

    std::atomic<int> stores{0};
    // Stores are answered as failed.
    std::atomic<bool> refuseStores{false};

private:
    std::map<std::string, std::string> m_texts;
};

// The framework with the text persistence as the registered persistence manager: a subsystem
// with a thread of its own, known to the system manager.
class PersistenceFramework : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&store);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&store);
        ASSERT_TRUE(drain(mainThread()));
    }
    void TearDown() override
    {
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&store);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&store);
        cmditest::Framework::TearDown();
    }

    TextPersistence store;
};

} // namespace pfrtest
