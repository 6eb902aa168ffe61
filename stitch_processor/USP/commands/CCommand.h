#pragma once
// One command of the stitch-pattern processor: a stitch, a move, or one of the markers (origins,
// skip openers and closers) from which the command iterator assembles what it hands on. The
// command creator makes them per element of the tree. Shared through RcCommandPtr; the count is
// a plain 16-bit field and the blocks come from a paged pool of the class's own, because commands
// are made for every stitch. Thread: the sewing controller's.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/PooledClass.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PARI {
class CRwParamSet;
}

namespace USP {

// Command types. The dual-layered kinds (10, 11) are the command suppliers' form and are
// enumerated with the dual-layered command.
enum ECommandType : std::int32_t {
    eCombinationOrigin = 1,
    ePatternOrigin = 2,
    eSegmentOrigin = 3,
    eSew = 4,
    eMove = 5,
    eStartSkip = 6,
    eStopSkip = 7,
    eStopSkipMove = 8,
    eSewOrigin = 9,
    eAlsoInvalidCommandType = 999,
};

class CCommand;
using RcCommandPtr = MMU::CRcPtr<CCommand>;

class CCommand {
public:
    // A feed outside -1000 to 1000 (or not a number) becomes 0 with a Warning; a type of 0 or
    // below is a programming error. npx and xDist are stored as given.
    CCommand(std::int32_t type, double npx, double xDist, double ffy, double lowerBoundX, double upperBoundX,
             double ffx);
    // Destroying a command that is still referenced is a programming error (assertion).
    virtual ~CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    MMU_PAGED_POOLED_CLASS

    // A new pooled command in out.
    static void create(RcCommandPtr& out, std::int32_t type, double npx, double xDist, double ffy, double lowerBoundX,
                       double upperBoundX, double ffx);
    // A new pooled copy of source without its orientation angle, with clones of its properties.
    // A null source is a programming error.
    static RcCommandPtr clone(const CCommand* source);

    void addRef();
    void release();
    std::uint16_t getRefCount() const { return myRefCount; }

    // Adds other into this command: distances and feeds summed, the absolute X and the type taken
    // over, the break value merged. Nothing for a null other.
    void incrementValues(const RcCommandPtr& other);
    void getTypeName(std::string& out) const;
    static const char* typeName(std::int32_t type);

    // Null without a property set or without that id.
    virtual PARI::ParameterPtr getProperty(std::uint16_t id) const;
    virtual bool hasProperty(std::uint16_t id) const;
    // False for a null parameter; else inserts or replaces it.
    bool addProperty(const PARI::ParameterPtr& parameter);

    std::int32_t getMyType() const { return myType; }
    void setMyType(std::int32_t type) { myType = type; }
    std::int32_t getMyRunCount() const { return myRunCount; }
    void setMyRunCount(std::int32_t count) { myRunCount = count; }
    double getMyNPX() const { return myNPX; }
    // Rounded to 0.001 (halves away from zero), then held to the X bounds.
    void setMyNPX(double npx);
    double getMyXDist() const { return myXDist; }
    // Rounded to 0.001, then held to +-(upper bound - lower bound).
    void setMyXDist(double xDist);
    double getMyFFX() const { return myFFX; }
    void setMyFFX(double ffx);
    double getMyFFY() const { return myFFY; }
    void setMyFFY(double ffy);
    double getMyOrientationAngle() const { return myOrientationAngle; }
    void setMyOrientationAngle(double angle) { myOrientationAngle = angle; }
    float getMyBalanceX() const { return myBalanceX; }
    void setMyBalanceX(float balance) { myBalanceX = balance; }
    float getMyBalanceY() const { return myBalanceY; }
    void setMyBalanceY(float balance) { myBalanceY = balance; }
    std::int32_t getMyBreakAtEnd() const { return myBreakAtEnd; }
    void setMyBreakAtEnd(std::int32_t value) { myBreakAtEnd = value; }
    bool getMyIsTemporaryBreakAtEnd() const { return myIsTemporaryBreakAtEnd; }
    void setMyIsTemporaryBreakAtEnd(bool value) { myIsTemporaryBreakAtEnd = value; }
    bool getMyIsConcatenationStitch() const { return myIsConcatenationStitch; }
    void setMyIsConcatenationStitch(bool value) { myIsConcatenationStitch = value; }
    bool getMyIsConnectingStitch() const { return myIsConnectingStitch; }
    void setMyIsConnectingStitch(bool value) { myIsConnectingStitch = value; }
    bool getMyIsSecuringStitch() const { return myIsSecuringStitch; }
    void setMyIsSecuringStitch(bool value) { myIsSecuringStitch = value; }
    double getMyLowerBoundX() const { return myLowerBoundX; }
    void setMyLowerBoundX(double bound) { myLowerBoundX = bound; }
    double getMyUpperBoundX() const { return myUpperBoundX; }
    void setMyUpperBoundX(double bound) { myUpperBoundX = bound; }
    float getMyThreadTension() const { return myThreadTension; }
    void setMyThreadTension(float tension) { myThreadTension = tension; }

private:
    std::unique_ptr<PARI::CRwParamSet> myProperties;
    std::int32_t myRunCount = 1;
    std::int32_t myType;
    double myNPX;
    double myOrientationAngle = 0.0;
    float myBalanceX = 0.0f;
    float myBalanceY = 0.0f;
    std::int32_t myBreakAtEnd = 0;
    double myFFX;
    double myFFY;
    bool myIsTemporaryBreakAtEnd = false;
    bool myIsConcatenationStitch = false;
    bool myIsConnectingStitch = false;
    bool myIsSecuringStitch = false;
    double myLowerBoundX;
    double myUpperBoundX;
    float myThreadTension = -1.0f;
    double myXDist;
    std::uint16_t myRefCount = 0;
};

} // namespace USP
