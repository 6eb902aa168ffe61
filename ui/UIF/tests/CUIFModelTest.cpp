// Models and presentation models: one registration per observer in the order of registration,
// a default model that notifies only on a change, and the combined model's answers, its
// forwarding of changes and its release of both models.
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFMultipleSelectedPresentationModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using UIF::CUIFDefaultPresentationModel;
using UIF::CUIFModel;
using UIF::CUIFModelCB;
using UIF::CUIFMultipleSelectedPresentationModel;
using UIF::CUIFPresentationModel;

// Writes its name into a shared log on each notification.
class UifLoggingObserver : public CUIFModelCB {
public:
    UifLoggingObserver(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void modelChanged() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A counted model held for one test, released at its end.
template <typename Model>
class UifHeld {
public:
    template <typename... Args>
    explicit UifHeld(Args&&... args) : m_model(new Model(std::forward<Args>(args)...))
    {
        m_model->addRef();
    }
    ~UifHeld() { m_model->release(); }
    UifHeld(const UifHeld&) = delete;
    UifHeld& operator=(const UifHeld&) = delete;
    Model* operator->() const { return m_model; }
    Model* get() const { return m_model; }

private:
    Model* m_model;
};

TEST(CUIFModelTest, ObserversAreNotifiedOnceEachInTheOrderOfRegistration)
{
    UifHeld<CUIFModel> model;
    std::vector<std::string> log;
    UifLoggingObserver a(log, "a");
    UifLoggingObserver b(log, "b");
    UifLoggingObserver c(log, "c");
    model->addObserver(&b);
    model->addObserver(&a);
    model->addObserver(&b);
    model->addObserver(&c);
    model->notifyObservers();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));

    // One removal removes the observer that was added twice; an unknown one changes nothing.
    log.clear();
    UifLoggingObserver stranger(log, "stranger");
    model->removeObserver(&b);
    model->removeObserver(&stranger);
    model->notifyObservers();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

    // Added again, it comes last.
    log.clear();
    model->addObserver(&b);
    model->notifyObservers();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));

    // The base model has no providers.
    EXPECT_EQ(model->getBitmapProvider(), nullptr);
    EXPECT_EQ(model->getCaptionProvider(), nullptr);
    EXPECT_EQ(model->getNumericValueProvider(), nullptr);
    EXPECT_EQ(model->getTextProvider(), nullptr);
}

// What a window opened or closed from a notification does to the model's registrations: the
// opening window's widgets register (enough of them to move the list), the closing one's leave.
class UifWindowLikeObserver : public CUIFModelCB {
public:
    UifWindowLikeObserver(CUIFModel& model, std::vector<std::string>& log) : m_model(model), m_log(log) {}
    void modelChanged() override
    {
        m_log.push_back("window");
        for (UifLoggingObserver& widget : m_widgets) {
            m_model.addObserver(&widget);
        }
        if (m_leaving != nullptr) {
            m_model.removeObserver(m_leaving);
        }
        m_model.removeObserver(this);
    }
    std::vector<UifLoggingObserver> m_widgets;
    CUIFModelCB* m_leaving = nullptr;

private:
    CUIFModel& m_model;
    std::vector<std::string>& m_log;
};

TEST(CUIFModelTest, ObserversThatComeOrGoDuringARoundAreNotifiedFromTheNextRoundOrNotAtAll)
{
    UifHeld<CUIFModel> model;
    std::vector<std::string> log;
    UifLoggingObserver first(log, "first");
    UifLoggingObserver last(log, "last");
    UifWindowLikeObserver window(*model.get(), log);
    for (int i = 0; i < 40; ++i) {
        window.m_widgets.emplace_back(log, "w" + std::to_string(i));
    }
    window.m_leaving = &last;
    model->addObserver(&first);
    model->addObserver(&window);
    model->addObserver(&last);

    model->notifyObservers();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "window"}));

    log.clear();
    model->notifyObservers();
    ASSERT_EQ(log.size(), 41u);
    EXPECT_EQ(log.front(), "first");
    EXPECT_EQ(log[1], "w0");
    EXPECT_EQ(log.back(), "w39");

    // The gaps are gone after the round: a removal outside a round and a new registration count
    // as usual.
    log.clear();
    for (UifLoggingObserver& widget : window.m_widgets) {
        model->removeObserver(&widget);
    }
    model->addObserver(&last);
    model->addObserver(&last);
    model->notifyObservers();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
}

TEST(CUIFModelTest, ThePresentationModelBaseAnswersTheDefaultsAndIgnoresSetters)
{
    UifHeld<CUIFPresentationModel> model;
    std::vector<std::string> log;
    UifLoggingObserver observer(log, "o");
    model->addObserver(&observer);
    model->setActive(true);
    model->setEnabled(false);
    model->setSelected(true);
    model->setVisible(false);
    model->prepareWidget(nullptr);
    EXPECT_FALSE(model->isActive());
    EXPECT_TRUE(model->isEnabled());
    EXPECT_FALSE(model->isSelected());
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(model->getHelpPage(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(CUIFModelTest, TheDefaultModelNotifiesOnlyWhenAFlagChanges)
{
    struct Flag {
        const char* name;
        void (CUIFPresentationModel::*set)(bool);
        bool (CUIFPresentationModel::*is)();
        bool initial;
    };
    const Flag flags[] = {
        {"active", &CUIFPresentationModel::setActive, &CUIFPresentationModel::isActive, false},
        {"enabled", &CUIFPresentationModel::setEnabled, &CUIFPresentationModel::isEnabled, true},
        {"selected", &CUIFPresentationModel::setSelected, &CUIFPresentationModel::isSelected, false},
        {"visible", &CUIFPresentationModel::setVisible, &CUIFPresentationModel::isVisible, true},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.name);
        UifHeld<CUIFDefaultPresentationModel> held;
        CUIFPresentationModel* model = held.get();
        std::vector<std::string> log;
        UifLoggingObserver observer(log, "o");
        model->addObserver(&observer);
        EXPECT_EQ((model->*flag.is)(), flag.initial);

        (model->*flag.set)(flag.initial);
        EXPECT_TRUE(log.empty());
        (model->*flag.set)(!flag.initial);
        EXPECT_EQ((model->*flag.is)(), !flag.initial);
        EXPECT_EQ(log.size(), 1u);
        (model->*flag.set)(!flag.initial);
        EXPECT_EQ(log.size(), 1u);
        (model->*flag.set)(flag.initial);
        EXPECT_EQ((model->*flag.is)(), flag.initial);
        EXPECT_EQ(log.size(), 2u);

        // The other flags kept their first values.
        for (const Flag& other : flags) {
            EXPECT_EQ((model->*other.is)(), other.initial) << other.name;
        }
    }
}

TEST(CUIFModelTest, TheCombinedModelAnswersFromTheFirstModelThenTheSecond)
{
    struct Case {
        int first; // -1: none, 0: the flag false, 1: the flag true
        int second;
        bool expected;
    };
    const Case cases[] = {
        {-1, -1, false}, {1, -1, true}, {0, -1, false}, {-1, 1, true}, {-1, 0, false},
        {1, 0, true},    {0, 1, true},  {0, 0, false},  {1, 1, true},
    };
    using Setter = void (CUIFPresentationModel::*)(bool);
    using Query = bool (CUIFPresentationModel::*)();
    struct Flag {
        const char* name;
        Setter set;
        Query is;
    };
    const Flag flags[] = {{"enabled", &CUIFPresentationModel::setEnabled, &CUIFPresentationModel::isEnabled},
                          {"selected", &CUIFPresentationModel::setSelected, &CUIFPresentationModel::isSelected},
                          {"visible", &CUIFPresentationModel::setVisible, &CUIFPresentationModel::isVisible}};
    for (const Flag& flag : flags) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(flag.name) + " first " + std::to_string(c.first) + " second " +
                         std::to_string(c.second));
            UifHeld<CUIFDefaultPresentationModel> first;
            UifHeld<CUIFDefaultPresentationModel> second;
            ((first.get())->*flag.set)(c.first == 1);
            ((second.get())->*flag.set)(c.second == 1);
            UifHeld<CUIFMultipleSelectedPresentationModel> combined(c.first < 0 ? nullptr : first.get(),
                                                                    c.second < 0 ? nullptr : second.get());
            CUIFPresentationModel* model = combined.get();
            EXPECT_EQ((model->*flag.is)(), c.expected);
            EXPECT_FALSE(model->isActive());
            EXPECT_EQ(model->getHelpPage(), nullptr);
        }
    }
}

TEST(CUIFModelTest, TheCombinedModelPassesChangesOnAndLetsGoOfBothModels)
{
    UifHeld<CUIFDefaultPresentationModel> first;
    UifHeld<CUIFDefaultPresentationModel> second;
    std::vector<std::string> log;
    UifLoggingObserver firstObserver(log, "first's");
    first->addObserver(&firstObserver);
    {
        UifHeld<CUIFMultipleSelectedPresentationModel> combined(first.get(), second.get());
        EXPECT_EQ(first->getCount(), 2);
        EXPECT_EQ(second->getCount(), 2);
        UifLoggingObserver observer(log, "combined's");
        combined->addObserver(&observer);

        // The change travels through the combined model before the setter returns, after the
        // first model's earlier observer.
        first->setVisible(false);
        EXPECT_EQ(log, (std::vector<std::string>{"first's", "combined's"}));
        EXPECT_TRUE(combined->isVisible());
        second->setVisible(false);
        EXPECT_EQ(log, (std::vector<std::string>{"first's", "combined's", "combined's"}));
        EXPECT_FALSE(combined->isVisible());
        combined->removeObserver(&observer);
    }
    // Released and no longer observing: a change reaches only the first model's own observer
    // (AddressSanitizer would report a call into the ended model).
    EXPECT_EQ(first->getCount(), 1);
    EXPECT_EQ(second->getCount(), 1);
    log.clear();
    first->setVisible(true);
    second->setVisible(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first's"}));
    first->removeObserver(&firstObserver);
}

} // namespace
