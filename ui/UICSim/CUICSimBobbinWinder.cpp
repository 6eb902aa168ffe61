/*
 * Closes a loop over two item models: modelChanged starts or stops the cyclic timer, a timeout
 * asks for a higher fill level, and the emulator's report of it comes back through modelChanged.
 * The level is read anew from the model at each step, as no copy is kept here.
 */
#include "ui/UICSim/CUICSimBobbinWinder.h"

#include "ui/UICSim/CUICSimModelPFEItem.h"

namespace UICSim {

namespace {
constexpr std::uint32_t kWindingStepMs = 1000;
constexpr float kWindingStep = 0.2f;
} // namespace

CUICSimBobbinWinder::CUICSimBobbinWinder()
    : m_fillLevel(new CUICSimModelPFEItem("BobbinWinderFillLevel", 0)),
      m_motor(new CUICSimModelPFEItem("BobbinWinderMotor", 0))
{
    m_fillLevel->addRef();
    m_fillLevel->addObserver(this);
    m_motor->addRef();
    m_motor->addObserver(this);
}

CUICSimBobbinWinder::~CUICSimBobbinWinder()
{
    // Observers leave before the release, since another holder could keep the model alive and
    // still notifying.
    m_fillLevel->removeObserver(this);
    m_fillLevel->release();
    m_motor->removeObserver(this);
    m_motor->release();
    stopTimer();
}

void CUICSimBobbinWinder::modelChanged()
{
    if (!(m_fillLevel->getValue() > 0.0f)) {
        stopTimer();
        m_running = false;
        return;
    }
    if (m_motor->getValue() > m_motor->getMinimum()) {
        // Reported fill steps arrive here too, so the flag keeps a running timer from being
        // started again.
        if (!m_running) {
            startCyclicTimer(kWindingStepMs);
            m_running = true;
        }
        return;
    }
    stopTimer();
    m_running = false;
}

void CUICSimBobbinWinder::onTimeout(MSGI::CMsgTimer*)
{
    float level = m_fillLevel->getValue() + kWindingStep;
    if (level > 1.0f) {
        level = 1.0f;
    }
    m_fillLevel->setValue(level);
}

} // namespace UICSim
