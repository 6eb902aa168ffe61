#include "drives/UMSI/CCmdUMSStartMoveToWindow.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/CUMSCmdContext.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace UMSI {

namespace {

// The speed slider's position (0 to 100) as last announced; 0 when it never was.
std::uint32_t sliderPosition()
{
    const PARI::ParameterConstPtr slider =
        PARI::CMsgPARParameterChanged::getParameter(CCmdUMSStartMoveToWindow::kSliderParameter);
    if (slider.isNull()) {
        return 0;
    }
    const PARI::VariantConstPtr value = slider->getValue(2, true);
    return value.isNull() ? 0 : static_cast<std::uint32_t>(value->getLong());
}

} // namespace

void CCmdUMSStartMoveToWindow::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSStartMoveToWindow>);
}

CCmdUMSStartMoveToWindow::CCmdUMSStartMoveToWindow() = default;

CCmdUMSStartMoveToWindow::~CCmdUMSStartMoveToWindow() = default;

void CCmdUMSStartMoveToWindow::serialize(SERI::ISerContext& context)
{
    m_order.serialize(context);
}

void CCmdUMSStartMoveToWindow::doExecute()
{
    std::string windowName = m_order.windowName;
    std::uint32_t speed = m_order.speed;
    if (windowName == kSliderWindow) {
        windowName.clear();
        // Unsigned, as the slider's speeds are computed: see NOTE 1.
        speed = 100u + (m_order.speed - 100u) * sliderPosition() / 100u;
    } else if (!m_order.isKnownTarget()) {
        notifyFailed();
        return;
    }
    CUMSCmdContext& context = getSession()->getContext<CUMSCmdContext>();
    context.sendMoveToWindow(windowName, m_order.softStop, m_order.direction, m_order.rotations, speed);
    context.setCallback(this);
    if (const std::int32_t timeoutMs = m_order.takeTimeout(); timeoutMs > 0) {
        startTimeout(timeoutMs);
    }
}

void CCmdUMSStartMoveToWindow::onMoveResult(std::int32_t state, std::int32_t)
{
    if (!isRunning()) {
        return;
    }
    if (state == 0 || state == 1) {
        notifySuccessful();
    } else if (state == -1) {
        notifyFailed();
    }
}

void CCmdUMSStartMoveToWindow::onTimeout()
{
    notifyFailed();
}

} // namespace UMSI

// NOTE 1: a "Speed" below 100 makes the unsigned difference wrap, as the slider's speed was always
// computed; such a script asks for a speed the drive limits anyway.
