#include "ui/UICTalix0/tests/MsgBoxTestKit.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkThing.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CKX2Fonts.h"
#include "ui/UICTalix0/CUIWinMsgBox.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace msgboxtest {

namespace {

// A kit message type of its own, for the steps.
constexpr std::uint16_t kStepMessage = 0x4B01;

} // namespace

// Runs the steps one per kit message, so that each runs inside the box's modal run after what the
// one before it queued.
class MsgBoxKit::StepRunner : public GkThing {
public:
    StepRunner(MsgBoxKit& fixture, std::vector<Step> steps)
        : GkThing(0, 0), m_fixture(fixture), m_steps(std::move(steps))
    {
    }
    void next() { GetMessageQueue()->Push(GkMessage(this, kStepMessage)); }
    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type != kStepMessage) {
            return GkThing::Message(message);
        }
        UICUtil::IUIWinMsgBox* box = m_fixture.m_box;
        if (box == nullptr || !box->isOpen()) {
            return 0;
        }
        if (m_next < m_steps.size()) {
            m_steps[m_next++]();
            if (box->isOpen()) {
                next();
            }
            return 0;
        }
        m_fixture.m_leftOpen = true;
        box->close();
        return 0;
    }
    std::size_t left() const { return m_steps.size() - m_next; }

private:
    MsgBoxKit& m_fixture;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

MsgBoxKit::MsgBoxKit() = default;

MsgBoxKit::~MsgBoxKit() = default;

void MsgBoxKit::SetUp()
{
    uicutiltest::ModelFixture::SetUp();
    m_resources.openFiles("msgbox");
    // The UI's font files, which a new machine root gets from the factory data set.
    for (const char* font : {UICTalix0::CKX2Fonts::kSmallFile, UICTalix0::CKX2Fonts::kMediumFile,
                             UICTalix0::CKX2Fonts::kDefaultFile, UICTalix0::CKX2Fonts::kBoldFile}) {
        std::ifstream in(std::filesystem::path(kvdtest::factoryDataDir()) / "work" / font, std::ios::binary);
        ASSERT_TRUE(in) << font;
        m_resources.root().put(std::string("work/") + font,
                               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // The actions by name, as the main application registers them, and the message that the
    // setup card's pages send when they are left, by class name.
    UICUtil::registerUIActions();
    PARI::CMsgPARSaveParameterSettings::registerClass();
    ASSERT_TRUE(onUi([this] {
        kit = std::make_unique<screentest::ScreenKit>();
        // The pictures and looks, and the program's fonts, as the main application installs them:
        // the looks' font indices draw with the UI's font files.
        m_resources.start(ui, true);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        UICUtil::IUIWinMsgBox::setFactory(new UICTalix0::CUIWinMsgBox::CFactory);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(m_resources.started());
}

void MsgBoxKit::TearDown()
{
    EXPECT_TRUE(onUi([this] {
        UICUtil::IUIWinMsgBox::deleteFactory();
        if (kit != nullptr) {
            kit->run();
        }
        kit.reset();
        m_resources.stop();
    }));
    UICI::CUIActionFactory::clear();
    uicutiltest::ModelFixture::TearDown();
    m_resources.closeFiles();
}

std::int32_t MsgBoxKit::show(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                             std::vector<Step> steps)
{
    std::int32_t result = -1;
    std::size_t left = 0;
    m_leftOpen = false;
    EXPECT_TRUE(onUi([&] {
        StepRunner runner(*this, std::move(steps));
        runner.next();
        result = UICUtil::IUIWinMsgBox::show(type, text, parameter, &m_box);
        m_box = nullptr;
        left = runner.left();
        kit->session().Queue().Purge(&runner);
        kit->run();
    }));
    EXPECT_EQ(left, 0U) << "the box closed with steps left";
    return result;
}

void MsgBoxKit::touch(std::int16_t x, std::int16_t y)
{
    kit->touch(x, y);
}

void MsgBoxKit::ticks(int count)
{
    kit->ticks(count);
}

gktest::Picture MsgBoxKit::picture()
{
    return kit->picture();
}

UIF::CUIFCardDeck* MsgBoxKit::mainDeck() const
{
    UIF::CUIFWidget* root = m_box != nullptr ? m_box->getContent() : nullptr;
    return root != nullptr ? dynamic_cast<UIF::CUIFCardDeck*>(root->FirstChild()) : nullptr;
}

int MsgBoxKit::shownCard() const
{
    UIF::CUIFCardDeck* deck = mainDeck();
    UIF::CUIFWidget* card = deck != nullptr ? deck->currentWidget() : nullptr;
    return card != nullptr ? static_cast<int>(card->getCardValue()) : -1;
}

int MsgBoxKit::shownIndex(const UIF::CUIFCardDeck& deck)
{
    for (std::size_t index = 0; index < deck.cardCount(); ++index) {
        if (deck.cardWidget(index) == deck.currentWidget()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace msgboxtest
