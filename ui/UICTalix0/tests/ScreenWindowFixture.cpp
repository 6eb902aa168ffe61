#include "ui/UICTalix0/tests/ScreenWindowFixture.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"

#include <filesystem>

namespace screentest {

ScreenResources screenResources(const UICTalix0::CScreenLibrary::CWindow& loaded)
{
    ScreenResources found;
    for (const UICTalix0::CScreenLibrary::CPart& part : loaded.parts()) {
        for (const UICTalix0::CScreenLook& look : part.layout->looks()) {
            for (const UICTalix0::CScreenLookStep& step : look.steps) {
                for (const UICTalix0::CScreenLookItem& item : step.items) {
                    const bool picture = item.kind == UICTalix0::ScreenLookItemKind::picture1 ||
                                         item.kind == UICTalix0::ScreenLookItemKind::picture2;
                    if (picture && !item.fromModel && !item.name.empty()) {
                        found.pictures.insert(item.name);
                    }
                }
            }
        }
        for (const UICTalix0::CScreenNode& node : part.layout->nodes()) {
            if (!node.help.empty()) {
                found.helpPages.insert(node.help);
            }
        }
        found.namesUsed.insert(part.callNames.begin(), part.callNames.end());
    }
    return found;
}

ParameterRequests::ParameterRequests(std::initializer_list<std::uint16_t> ids)
{
    for (std::uint16_t id : ids) {
        registerParameter(id, true);
    }
}

void ParameterRequests::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    std::string shown = "?";
    if (!value.isNull() && value->isString()) {
        shown = "\"" + value->getString() + "\"";
    } else if (!value.isNull() && value->isScalar()) {
        shown = std::to_string(value->getLong());
    }
    std::lock_guard lock(m_mutex);
    m_heard.push_back(std::to_string(parameter->getId()) + "=" + shown);
}

void ParameterRequests::onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*)
{
    std::lock_guard lock(m_mutex);
    m_heard.emplace_back("save");
}

std::vector<std::string> ParameterRequests::heard()
{
    std::lock_guard lock(m_mutex);
    return m_heard;
}

std::set<std::string> factoryArchive(const char* archive)
{
    return zipMemberNames((std::filesystem::path(kvdtest::factoryDataDir()) / "work" / archive).string());
}

ScreenWindowFixture::ScreenWindowFixture() = default;

ScreenWindowFixture::~ScreenWindowFixture() = default;

void ScreenWindowFixture::SetUp()
{
    uicutiltest::ModelFixture::SetUp();
    bus.subscribeMsgHandler(&m_bus, 0);
    // The actions the screens make by name, as the UI application registers them.
    UICUtil::registerUIActions();
    // The messages the screens send by class name.
    PARI::CMsgPARSaveParameterSettings::registerClass();
    m_resources.openFiles("screenwindow");
    ASSERT_TRUE(onUi([this] {
        kit = std::make_unique<ScreenKit>();
        m_resources.start(ui, false);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        library = std::make_unique<UICTalix0::CScreenLibrary>(
            (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_resources.started());
}

void ScreenWindowFixture::TearDown()
{
    EXPECT_TRUE(onUi([this] {
        if (kit != nullptr) {
            kit->run();
        }
        kit.reset();
        library.reset();
        m_resources.stop();
    }));
    bus.unsubscribeMsgHandler(&m_bus);
    uicutiltest::ModelFixture::TearDown();
    m_resources.closeFiles();
}

void ScreenWindowFixture::announce(const PARI::ParameterConstPtr& parameter)
{
    ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
    ASSERT_TRUE(settleWithKit());
}

void ScreenWindowFixture::ticks(int count)
{
    ASSERT_TRUE(onUi([&] { kit->ticks(count); }));
    ASSERT_TRUE(settleWithKit());
}

void ScreenWindowFixture::touch(std::int16_t x, std::int16_t y)
{
    ASSERT_TRUE(onUi([&] { kit->touch(x, y); }));
    ASSERT_TRUE(settleWithKit());
}

bool ScreenWindowFixture::settleWithKit()
{
    // What the deliveries queued for the kit (a window closed, destroyed later), then what the
    // kit's handling sent in turn (a hidden root's messages).
    return settle() && onUi([this] { kit->run(); }) && settle();
}

gktest::Picture ScreenWindowFixture::picture()
{
    gktest::Picture shown;
    EXPECT_TRUE(onUi([&] { shown = kit->picture(); }));
    return shown;
}

} // namespace screentest
