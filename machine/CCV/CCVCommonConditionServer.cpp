/*
 * Turns parameter changes, drive messages and user answers into states of condition items. Most
 * handlers take a message just as a trigger: they read the last published values again and
 * evaluate the whole item from those, so the order in which foot, plate and needle change does not
 * matter. In the other direction, a violated item or a user's confirmation leads to change
 * requests for parameters. Such a request does not touch the item's state itself; that follows
 * when the changed parameter is published.
 */
#include "machine/CCV/CCVCommonConditionServer.h"

#include "machine/CCV/CcvParameters.h"
#include "machine/CCVI/PresserFootNames.h"

namespace CCV {

const char* const g_needleTopWindow = "CCV_NeedleTop";
// The extern declarations in the header give these const pointers external linkage; without them
// they would be local to this file.
const char* const g_needleBottomWindow = "CCV_NeedleBottom";
const char* const CCVCommonConditionServer::CCutToolsServer::kCutWorkFoot = CCVI::kCutWorkPresserFootName;

namespace {

constexpr std::uint32_t kPresserFootLoweredDelayMs = 600;

bool isCuttingPlate(const std::string& name)
{
    // The comparison is exact, including case: "STEP_CUT" counts, "cut" does not.
    return name == "CUT" || name == "STEP_CUT";
}

} // namespace

// ---- CParamServer

CCVCommonConditionServer::CParamServer::CParamServer(CCVI::EConditionItem item, std::uint16_t parameterId,
                                                     bool expected, std::uint32_t delayMs)
    : m_item(item), m_delayMs(delayMs), m_parameterId(parameterId), m_expected(expected)
{
    registerParameter(parameterId, true);
    sendState(m_item, isFulfilled(), false);
}

bool CCVCommonConditionServer::CParamServer::isFulfilled() const
{
    bool value = false;
    // Without a known value the result is false whatever is expected, so two items that expect
    // opposite values of one parameter, such as feed dog raised and lowered, are then both
    // unfulfilled.
    return ccvparam::lastBool(m_parameterId, value) && value == m_expected;
}

void CCVCommonConditionServer::CParamServer::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // Fulfilment is reported at once, even while a delay runs, and the delay is not stopped. It
    // counts from the first violation: with 600 ms, a violation at 0, a return at 200 and a new
    // violation at 500 start one timer, and its timeout reports the item as violated.
    if (isFulfilled()) {
        sendState(m_item, true, false);
    } else if (m_delayMs == 0) {
        sendState(m_item, false, false);
    } else if (!m_delayRunning) {
        startTimeout(m_delayMs);
        m_delayRunning = true;
    }
}

void CCVCommonConditionServer::CParamServer::onTimeout(MSGI::CMsgTimer*)
{
    // Cleared before the test, so that the next violation can start a new delay whatever the
    // outcome here.
    m_delayRunning = false;
    // The parameter may have returned to the expected value during the delay, so it is read again
    // and a recovered item sends nothing.
    if (!isFulfilled()) {
        sendState(m_item, false, false);
    }
}

void CCVCommonConditionServer::CParamServer::onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message)
{
    // Violation messages for other items are filtered out here. The receiver count is taken for
    // this parameter id, so no request goes out when nobody handles it.
    if (message->getItem() == m_item && PARI::CMsgPARChangeParameter::getReceiverCount(m_parameterId) > 0) {
        CMsgPARChangeParameterSender::send(m_parameterId, m_expected);
    }
}

// ---- CNeedleZServer

CCVCommonConditionServer::CNeedleZServer::CNeedleZServer(bool top) : m_top(top)
{
    registerWindow(windowName(), 0);
}

void CCVCommonConditionServer::CNeedleZServer::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    if (message->getState() == UMSI::eUMSDrive_AtRest) {
        registerWindow(windowName(), 0);
    } else {
        // No state is sent when the drive starts to move: the flag and the item keep their last
        // value until a window message arrives again.
        unregisterWindow(windowName());
    }
}

void CCVCommonConditionServer::CNeedleZServer::onMsgUMSPositionWindowReached(
    UMSI::CMsgUMSPositionWindowReached* message)
{
    m_inWindow = message->isInWindow();
    if (m_top) {
        sendState(CCVI::eNeedleZPositionTop, m_inWindow, false);
    }
}

// ---- CPunchToolsServer

CCVCommonConditionServer::CPunchToolsServer::CPunchToolsServer()
{
    registerParameter(ccvparam::kPresserFootName, true);
    registerParameter(ccvparam::kStitchPlateName, true);
    registerParameter(ccvparam::kNeedleName, true);
}

void CCVCommonConditionServer::CPunchToolsServer::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // Either of two foot names counts as a punch foot, while plate and needle have one name each.
    const bool foot = ccvparam::lastStringIs(ccvparam::kPresserFootName, CCVI::kPunchToolName) ||
                      ccvparam::lastStringIs(ccvparam::kPresserFootName, CCVI::kPunchPresserFootName);
    const bool plate = ccvparam::lastStringIs(ccvparam::kStitchPlateName, CCVI::kPunchToolName);
    const bool needle = ccvparam::lastStringIs(ccvparam::kNeedleName, CCVI::kPunchToolName);
    // A mixture violates the item: a punch foot and punch plate with an ordinary needle give true,
    // true, false, and neither bracket holds.
    const bool fulFilled = (foot && plate && needle) || (!foot && !plate && !needle);
    sendState(CCVI::ePunchToolsClearance, fulFilled, false);
}

// ---- CCutToolsServer and CCrystalToolsServer

CCVCommonConditionServer::CCutToolsServer::CCutToolsServer(CCVI::EConditionItem item, const char* footName)
    : m_item(item), m_footName(footName)
{
    registerParameter(ccvparam::kPresserFootName, true);
    registerParameter(ccvparam::kStitchPlateName, true);
}

void CCVCommonConditionServer::CCutToolsServer::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    std::string plate;
    // The order matters: the plate's name is filled in by lastString and tested only after that
    // call has succeeded.
    const bool fulFilled = ccvparam::lastStringIs(ccvparam::kPresserFootName, m_footName) &&
                           ccvparam::lastString(ccvparam::kStitchPlateName, plate) && isCuttingPlate(plate);
    // Confirmation is asked for exactly while the item is unfulfilled, so the last argument is the
    // inverse of the state.
    sendState(m_item, fulFilled, !fulFilled);
}

void CCVCommonConditionServer::CCutToolsServer::onMsgCCVConditionItemUserConfirmed(
    CCVI::CMsgCCVConditionItemUserConfirmed* message)
{
    // The crystal-work server inherits this handler, so the item is what keeps a confirmation for
    // one kind of tools from requesting the other's foot.
    if (message->getItem() != m_item) {
        return;
    }
    // The plates offered: the last published list, whoever subscribed to it.
    PARI::VariantConstPtr available = ccvparam::lastValue(ccvparam::kStitchPlateAvailableNames);
    // Without a published list of strings no plate is requested, but the foot still is.
    if (available.get() != nullptr && available->isStringVector()) {
        for (const std::string& plate : available->getStringVector()) {
            if (isCuttingPlate(plate)) {
                CMsgPARChangeParameterSender::send(ccvparam::withValue(ccvparam::kStitchPlateName, plate));
            }
        }
    }
    CMsgPARChangeParameterSender::send(ccvparam::withValue(ccvparam::kPresserFootName, std::string(m_footName)));
}

CCVCommonConditionServer::CCrystalToolsServer::CCrystalToolsServer()
    : CCutToolsServer(CCVI::eCrystalToolsClearance, CCVI::kCrystalWorkPresserFootName)
{
}

// ---- CPaintToolsServer

CCVCommonConditionServer::CPaintToolsServer::CPaintToolsServer()
{
    registerParameter(ccvparam::kPresserFootName, true);
}

void CCVCommonConditionServer::CPaintToolsServer::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The foot alone decides here; plate and needle play no part.
    const bool fulFilled = ccvparam::lastStringIs(ccvparam::kPresserFootName, CCVI::kPaintWorkPresserFootName);
    sendState(CCVI::ePaintToolsClearance, fulFilled, !fulFilled);
}

void CCVCommonConditionServer::CPaintToolsServer::onMsgCCVConditionItemUserConfirmed(
    CCVI::CMsgCCVConditionItemUserConfirmed* message)
{
    if (message->getItem() == CCVI::ePaintToolsClearance) {
        CMsgPARChangeParameterSender::send(
            ccvparam::withValue(ccvparam::kPresserFootName, std::string(CCVI::kPaintWorkPresserFootName)));
    }
}

// ---- the servers

CCVCommonConditionServer::CCVCommonConditionServer()
{
    struct ParamRow {
        CCVI::EConditionItem item;
        std::uint16_t parameterId;
        bool expected;
        std::uint32_t delayMs;
    };
    // Rows that share a parameter expect opposite values, so a known value fulfils one of the two.
    // The lowered presser foot is the one row with a delay: a foot that is up for 400 ms and then
    // down again never gets reported as not lowered.
    static constexpr ParamRow kParamServers[] = {
        {CCVI::eFeedDogRaised, ccvparam::kFeedDogIsUp, true, 0},
        {CCVI::eFeedDogLowered, ccvparam::kFeedDogIsUp, false, 0},
        {CCVI::ePresserFootRaised, ccvparam::kPresserFootIsUp, true, 0},
        {CCVI::ePresserFootLowered, ccvparam::kPresserFootIsUp, false, kPresserFootLoweredDelayMs},
        {CCVI::eZrlFootAttached, ccvparam::kZrlPresserFootInstalled, true, 0},
        {CCVI::eUpperFeedActivated, ccvparam::kUpperFeedIsActivated, true, 0},
        {CCVI::eUpperFeedDeactivated, ccvparam::kUpperFeedIsActivated, false, 0},
        {CCVI::eThreadlessStitchingActivated, ccvparam::kThreadlessStitching, true, 0},
        {CCVI::eThreadlessStitchingDeactivated, ccvparam::kThreadlessStitching, false, 0},
    };
    // Each constructor sends its first state here, so anything that should hear these states must
    // be receiving before this object is built.
    for (const ParamRow& row : kParamServers) {
        m_servers.push_back(std::make_unique<CParamServer>(row.item, row.parameterId, row.expected, row.delayMs));
    }
    // Only the top position gets a server; the nine table rows and the five servers from here on
    // make up the fourteen.
    m_servers.push_back(std::make_unique<CNeedleZServer>(true));
    m_servers.push_back(std::make_unique<CPunchToolsServer>());
    m_servers.push_back(std::make_unique<CCutToolsServer>());
    m_servers.push_back(std::make_unique<CCrystalToolsServer>());
    m_servers.push_back(std::make_unique<CPaintToolsServer>());
}

CCVCommonConditionServer::~CCVCommonConditionServer() = default;

} // namespace CCV
