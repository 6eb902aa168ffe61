// The drive manager's steps: every component reads its configuration even when one cannot, and
// the step then fails.
#include "drives/UMS/CUpperMainShaftMGR.h"
#include "drives/UMS/tests/PositionTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "persistence/PLA/IClassClass.h"
#include "persistence/testsupport/TestPersistence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Loads each object from the text kept under its class name and notes every class asked for.
class ConfigurationStore : public platest::PersistenceStub {
public:
    explicit ConfigurationStore(std::map<std::string, std::string> texts) : m_texts(std::move(texts)) {}
    // Published as the persistence manager by the test: nothing may find it once it is gone.
    ~ConfigurationStore() override
    {
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(this);
        THM::CThreadMGR::instance()->unregisterThreadOwner(this);
    }
    bool hasClass(const char* name) override { return m_texts.count(name) != 0; }
    using PersistenceStub::loadObject;
    bool loadObject(SERI::IComplexType& object) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_asked.push_back(object.getName());
        }
        auto found = m_texts.find(object.getName());
        if (found == m_texts.end()) {
            return false;
        }
        return platest::readXmlenv(object, found->second);
    }

    std::vector<std::string> asked()
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    std::map<std::string, std::string> m_texts;
    std::mutex m_mutex;
    std::vector<std::string> m_asked;
};

std::string currentObserverConfiguration()
{
    return "<root><UMS_CCurrentObserverConfig><OverCurrentFastMA>5200 </OverCurrentFastMA>"
           "<OverCurrentSlowMA>3500 </OverCurrentSlowMA><WarmUpTimeMs>3000 </WarmUpTimeMs><FactorM>-3746 </FactorM>"
           "<OffsetFastMA>8802 </OffsetFastMA><OffsetSlowMA>8802 </OffsetSlowMA>"
           "<ReferenceVoltageMV>3300 </ReferenceVoltageMV><CoolDownTimeMs>6000 </CoolDownTimeMs>"
           "<PowerEvaluator v=\"UMS_CPowerEvaluator\"><IdleCurrent>0.53 </IdleCurrent>"
           "<ConstantTorque>39.2 </ConstantTorque><GearRatio>8.33 </GearRatio></PowerEvaluator>"
           "</UMS_CCurrentObserverConfig></root>";
}

class UpperMainShaftMGR : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        thread = makeThread();
        SYM::CSystemMGR::createInstance();
        // An empty class catalog: the public set "UMS" finds no factory values either.
        PLA::IClassClass::setClassList(&m_classes);
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] {
            manager->doTerminate();
            manager.reset();
        }));
        PLA::IClassClass::clearClassList();
        Framework::TearDown();
    }
    // Publishes the store as the persistence manager, with a thread as every subsystem has.
    void publish(ConfigurationStore& store)
    {
        THM::CThreadMGR::instance()->registerThreadOwner(&store);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&store);
        ASSERT_TRUE(drain(mainThread()));
    }

    FwThread* thread = nullptr;
    std::unique_ptr<UMS::CUpperMainShaftMGR> manager;

private:
    PLA::IClassClass::ClassList m_classes;
};

TEST_F(UpperMainShaftMGR, WithoutTheDrivesConfigurationTheReadStepFailsAfterReadingTheOthers)
{
    ConfigurationStore store({
        {"UMS_WindowEncoderManager", windowtest::windowConfiguration(144, positiontest::testWindows())},
        {"UMS_CCurrentObserverConfig", currentObserverConfiguration()},
        {"UMS_CPositionController", positiontest::controllerConfiguration()},
        {"UMS_CMinTimeManager", "<root><UMS_CMinTimeManager><MinSpeed>70 </MinSpeed><TimeoutMs>5000 </TimeoutMs>"
                                "</UMS_CMinTimeManager></root>"},
    });
    publish(store);
    bool read = true;
    ASSERT_TRUE(runOn(thread, [&] {
        manager = std::make_unique<UMS::CUpperMainShaftMGR>();
        manager->doCreateSubSystem();
        ASSERT_TRUE(manager->doResolveRelations());
        read = manager->doReadConfiguration();
    }));
    EXPECT_FALSE(read);
    const std::vector<std::string> asked = store.asked();
    for (const char* name : {"UMS_CDrive", "UMS_WindowEncoderManager", "UMS_CCurrentObserverConfig",
                             "UMS_CPositionController", "UMS_CMinTimeManager"}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), name), asked.end()) << name;
    }
    EXPECT_EQ(asked.front(), "UMS_CDrive") << "the drive is read first";
}

} // namespace
