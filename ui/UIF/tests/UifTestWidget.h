#pragma once
// For the widget framework's tests: a counted object held by the test, and the least widget, which
// holds and observes its own model and counts what it draws and receives.
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace uiftest {

// A counted object held by the test for its whole length, so that counts can be read after the
// widget let go.
template <typename T>
class Held {
public:
    template <typename... Args>
    explicit Held(Args&&... args) : m_object(new T(std::forward<Args>(args)...))
    {
        m_object->addRef();
    }
    ~Held() { m_object->release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }

private:
    T* m_object;
};

// The least widget: it holds and observes its model, counts its bodies drawn and the messages
// that reach the kit's handling.
class TestWidget : public UIF::CUIFWidget {
public:
    TestWidget(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
               UIF::CUIFPresentationModel* model = new UIF::CUIFDefaultPresentationModel)
        : UIF::CUIFWidget(x, y, width, height, 0, 0), m_model(model)
    {
        if (m_model != nullptr) {
            m_model->addRef();
            m_model->addObserver(this);
        }
    }
    ~TestWidget() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
        if (m_model != nullptr) {
            m_model->removeObserver(this);
            m_model->release();
        }
    }
    UIF::CUIFPresentationModel* getPresentationModel() override { return m_model; }
    int getWidgetKind() override { return kind; }
    void drawBody() override { ++bodies; }
    // Everything that goes on past the widget's own handling lands in its parent, so a parent
    // widget counts what its children pass on.
    std::int16_t Message(const GkMessage& message) override
    {
        received.push_back(message.type);
        return UIF::CUIFWidget::Message(message);
    }

    UIF::CUIFDefaultPresentationModel* model() { return static_cast<UIF::CUIFDefaultPresentationModel*>(m_model); }

    int kind = 0;
    int bodies = 0;
    bool* destroyed = nullptr;
    std::vector<std::uint16_t> received;

private:
    UIF::CUIFPresentationModel* m_model;
};

} // namespace uiftest
