/*
 * Builds, copies, merges and reference-counts the commands and keeps their X values within bounds.
 * Values enter through the constructor, which checks the feeds but stores X as given, or through
 * the setters, which round to 0.001 and hold X to the bounds. Both clone and incrementValues go
 * through these setters, so the bounds must be in place before X is set. Lifetime hangs on the
 * count: release deletes the command once the last reference is gone.
 */
#include "stitch_processor/USP/commands/CCommand.h"

#include "framework/BTI/TextUtilities.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cmath>

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CCommand, 35)

namespace {

constexpr double kCommandFeedLimit = 1000.0;
constexpr double kCommandStep = 0.001;

// The helper changes its argument in place, hence the by-value parameter: 1.2346 comes back as
// 1.235.
double roundedToCommandStep(double value)
{
    BTI::roundToStep(value, kCommandStep);
    return value;
}

// Rounded to the step, then the nearer bound when outside them (bounds in reverse order give the
// lower one, as the comparisons run).
double roundedAndHeld(double value, double lower, double upper)
{
    // Rounding comes before the comparison, so a bound that is no multiple of the step is still
    // returned exactly and never overshot.
    value = roundedToCommandStep(value);
    if (value < lower) {
        return lower;
    }
    return value > upper ? upper : value;
}

// A feed beyond the machine's reach (or not a number) is replaced by 0, with a Warning.
double checkedCommandFeed(double feed, const char* text)
{
    // The limits are inclusive: 1000.0 stays, 1000.5 becomes 0.
    if (!std::isnan(feed) && feed >= -kCommandFeedLimit && feed <= kCommandFeedLimit) {
        return feed;
    }
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryProcessing, text, feed, "   =======> wird auf 0.0 gesetzt.");
    }
    return 0.0;
}

struct CommandTypeName {
    std::int32_t type;
    const char* name;
};

constexpr CommandTypeName kCommandTypeNames[] = {
    {eCombinationOrigin, "eCombinationOrigin"},
    {ePatternOrigin, "ePatternOrigin"},
    {eSegmentOrigin, "eSegmentOrigin"},
    {eSew, "eSew"},
    {eMove, "eMove"},
    {eStartSkip, "eStartSkip"},
    {eStopSkip, "eStopSkip"},
    {eStopSkipMove, "eStopSkipMove"},
    {eSewOrigin, "eSewOrigin"},
    {10, "eSewDualLayered"},
    {11, "eMoveDualLayered"},
    {eAlsoInvalidCommandType, "eAlsoInvalidCommandType"},
};

} // namespace

CCommand::CCommand(std::int32_t type, double npx, double xDist, double ffy, double lowerBoundX, double upperBoundX,
                   double ffx)
    : myType(type), myNPX(npx),
      myFFX(checkedCommandFeed(ffx, "USP::CCommand::CCommand(...)    hier kommt ein falsches FFX daher: mxFFX = ")),
      myFFY(checkedCommandFeed(ffy, "USP::CCommand::CCommand(...)    hier kommt ein falsches FFY daher: mxFFY = ")),
      myLowerBoundX(lowerBoundX), myUpperBoundX(upperBoundX), myXDist(xDist)
{
    // Just 0 and negative types are caught; a positive number without an enumerator passes.
    if (type <= 0) {
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, " invalid CommandType = ", typeName(type));
        }
        TCSI::assertionFailed("CCommand", 88);
    }
}

// Defined here because the unique_ptr member needs the complete CRwParamSet, which the header
// merely forward-declares.
CCommand::~CCommand()
{
    if (myRefCount != 0) {
        TCSI::assertionFailed("CCommand", 133);
    }
}

void CCommand::create(RcCommandPtr& out, std::int32_t type, double npx, double xDist, double ffy, double lowerBoundX,
                      double upperBoundX, double ffx)
{
    out = new CCommand(type, npx, xDist, ffy, lowerBoundX, upperBoundX, ffx);
}

RcCommandPtr CCommand::clone(const CCommand* source)
{
    if (source == nullptr) {
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryMaster, "CCommand::clone()  this isNull  !!!");
        }
        TCSI::assertionFailed("CCommand", 205);
    }
    // The defaults of a new command first; the bounds before npx and xDist, whose setters
    // clamp to them.
    RcCommandPtr copy(new CCommand(source->myType, 0.0, 0.0, 0.0, source->myLowerBoundX, source->myUpperBoundX, 0.0));
    // The constructor stored X unchecked, so a source value outside its bounds comes out held in
    // the copy.
    copy->setMyNPX(source->myNPX);
    copy->setMyXDist(source->myXDist);
    copy->myThreadTension = source->myThreadTension;
    copy->setMyFFY(source->myFFY);
    copy->setMyFFX(source->myFFX);
    copy->myBalanceX = source->myBalanceX;
    copy->myBalanceY = source->myBalanceY;
    copy->myBreakAtEnd = source->myBreakAtEnd;
    copy->myIsTemporaryBreakAtEnd = source->myIsTemporaryBreakAtEnd;
    copy->myIsSecuringStitch = source->myIsSecuringStitch;
    copy->myRunCount = source->myRunCount;
    copy->myIsConcatenationStitch = source->myIsConcatenationStitch;
    copy->myIsConnectingStitch = source->myIsConnectingStitch;
    // The copy gets a set of its own, so a later addProperty on either command leaves the other's
    // set alone.
    if (source->myProperties) {
        copy->myProperties = std::make_unique<PARI::CRwParamSet>(*source->myProperties);
    }
    return copy;
}

void CCommand::addRef()
{
    ++myRefCount;
    // Catches the 16-bit wrap: one reference more than 65535 would bring the count back to 0.
    TCSI_ASSERT(myRefCount != 0);
}

void CCommand::release()
{
    if (myRefCount == 0) {
        TCSI::assertionFailed("CCommand", 422);
    }
    // The object is gone after this, so nothing may touch a member below.
    if (--myRefCount == 0) {
        delete this;
    }
}

void CCommand::incrementValues(const RcCommandPtr& other)
{
    if (other.isNull()) {
        return;
    }
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                       "CCommand::incrementValues( auf diesem Command (this) muss der andere Command (Other) "
                       "addiert werden )");
    }
    // The sum is held to the width of this command's bounds: with -4.5 to 4.5, 6.0 plus 5.0 gives
    // 9.0, not 11.0.
    setMyXDist(myXDist + other->myXDist);
    setMyNPX(other->myNPX);
    setMyFFX(myFFX + other->myFFX);
    setMyFFY(myFFY + other->myFFY);
    myBalanceX += other->myBalanceX;
    myBalanceY += other->myBalanceY;
    // A break value of this command's own wins. Without one the other's is adopted and the
    // temporary mark is cleared.
    if (myBreakAtEnd == 0) {
        myBreakAtEnd = other->myBreakAtEnd;
        myIsTemporaryBreakAtEnd = false;
    } else {
        myIsTemporaryBreakAtEnd = myIsTemporaryBreakAtEnd || other->myIsTemporaryBreakAtEnd;
    }
    myType = other->myType;
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing, "CCommand::incrementValues()accu RelX = ", myXDist,
                       "accu AbsX = ", myNPX, "   ", typeName(myType));
    }
}

// Searches the table linearly; any type not listed, including 0, yields "eInvalidCommandType", so
// trace calls may pass 0 for "no command".
const char* CCommand::typeName(std::int32_t type)
{
    for (const CommandTypeName& entry : kCommandTypeNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    return "eInvalidCommandType";
}

void CCommand::getTypeName(std::string& out) const
{
    out = typeName(myType);
}

PARI::ParameterPtr CCommand::getProperty(std::uint16_t id) const
{
    return myProperties ? myProperties->getParameter(id) : PARI::ParameterPtr();
}

bool CCommand::hasProperty(std::uint16_t id) const
{
    return myProperties && myProperties->contains(id);
}

bool CCommand::addProperty(const PARI::ParameterPtr& parameter)
{
    if (parameter.isNull()) {
        return false;
    }
    // The set is created with the first parameter, so commands without properties carry just a
    // null pointer.
    if (!myProperties) {
        myProperties = std::make_unique<PARI::CRwParamSet>();
    }
    myProperties->insertParameter(parameter);
    return true;
}

void CCommand::setMyNPX(double npx)
{
    myNPX = roundedAndHeld(npx, myLowerBoundX, myUpperBoundX);
}

// No distance can exceed the full width between the bounds: -10000 to 10000 allows 20000 either
// way.
void CCommand::setMyXDist(double xDist)
{
    const double width = myUpperBoundX - myLowerBoundX;
    myXDist = roundedAndHeld(xDist, -width, width);
}

// Feeds are rounded but not checked against the constructor's limit, so a sum or a scaled feed may
// pass 1000.
void CCommand::setMyFFX(double ffx)
{
    myFFX = roundedToCommandStep(ffx);
}

void CCommand::setMyFFY(double ffy)
{
    myFFY = roundedToCommandStep(ffy);
}

} // namespace USP
