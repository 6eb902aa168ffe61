#pragma once
// The base of every node of the element tree: a combination (level 1, the root), its patterns
// (2), their segments (3) and the segments' actions (4, one stitch point each). It keeps the link
// to the parent (not counted), the element's own properties (parameters, looked up through the
// parents), its control inputs and state outputs, and the stitch-point data the actions use.
// Operations that only some levels answer report the misuse and stop the program here.
// Thread: the sewing controller's, which runs the processor; no locks, the count is a plain
// 16-bit counter. Elements are shared through ElementPtr; a parent holds its children.
#include "parameters/PARI/CParameter.h"
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/operands/IControlLinkObserver.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PARI {
class CParamIdKeySet;
class CRwParamSet;
class IParameterSet;
} // namespace PARI

namespace USP {

class CElementVector;
class CFloatRect;
class COperandMap;
class IElementFactory;
class IErrorManager;
struct CFloatPoint;

class AElement : public SERI::IComplexType, public IControlLinkObserver {
public:
    // The levels, as getType answers them.
    enum ELevel : std::int32_t {
        eCombination = 1,
        ePattern = 2,
        eSegment = 3,
        eAction = 4,
    };
    // The count of a destroyed element.
    static constexpr std::uint16_t kDestroyedCount = 0xFFFF;
    // A control input or state output: a parameter id and the link bound to it.
    using Link = std::pair<std::int32_t, OperandPtr>;
    // The machine's control inputs or state outputs that the processor hands to a combination.
    using MachineLinkMap = std::map<std::uint32_t, OperandPtr>;

    // Stops the program when the element is still referenced; marks the count destroyed.
    ~AElement() override;

    // Serialisation. Only combinations and patterns keep an object id and a version: the other
    // levels stop here.
    const char* getName() const override = 0;
    std::uint16_t getObjectId() const override;
    std::int32_t getVersion() const override;
    void setObjectId(std::uint16_t objectId) override;
    void setVersion(std::int32_t version) override;

    // Nothing here: only segments react to their links.
    void onControlLinkChanged(std::uint16_t parameterId) override;

    // The element interface. Unless a comment says otherwise, the base body answers for an
    // element that has no such thing (a neutral value or nothing), and "stops" means the call is
    // a programming error: the text is traced at level Error and the program ends.

    // Inserts the ids of the own control inputs (children too, when recursive, where there are).
    virtual void acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool recursive);
    // Fills the key set with the parameter ids of the reference properties.
    virtual void acquireRefProperties(PARI::CParamIdKeySet& keys); // stops
    virtual void acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool recursive);
    virtual void addChild(const ElementPtr& child); // stops
    // Nothing for a null operand or one that is not a control link (type 2); otherwise replaces
    // the control input of that id.
    virtual void addControlInput(std::int32_t id, const OperandPtr& operand);
    virtual void appendPatternOffsetProperties();
    // When the parameter has a value (TEMP with fall-through), min and max become its minimum
    // and maximum; otherwise they keep their values.
    virtual void calculateBounds(double& min, double& max, const PARI::ParameterPtr& parameter);
    virtual bool calculateExtents();
    virtual void clearChildren();
    // Appends every action of the subtree, in order.
    virtual void collectActions(CElementVector& actions) = 0;
    virtual void configureSecuringStitches();
    // This element when it is the one asked for, else null (children too, where there are).
    virtual AElement* findChild(const AElement* element);
    virtual void findCoordinateExtremaX(double& largestNegative, double& smallestPositive, double& mostNegative,
                                        double& mostPositive, std::int32_t unused, std::int32_t segmentIndex); // stops
    virtual void findCoordinateExtremaY(double& largestNegative, double& smallestPositive, double& mostNegative,
                                        double& mostPositive, std::int32_t unused, std::int32_t segmentIndex); // stops
    // Whether a reference operand below the element follows the pattern or segment at the
    // position to another place; owner then names the element that holds it.
    virtual bool isReferencing(const CElementPointer& position, CElementPointer& owner);
    virtual double getAscender();         // stops
    virtual double getBaselinePosition(); // stops
    // A cleared rectangle.
    virtual void getBoundingBox(CFloatRect& box) const;
    virtual ElementPtr getChild(std::int32_t index) const;
    virtual std::int32_t getChildCount() const;
    virtual std::int32_t getDescendantCount() const;
    // -1 for null or an element that is not a child.
    virtual std::int32_t getChildIndex(const AElement* element) const;
    virtual CElementVector* getChildren();
    // 1, plus one per direct child when withChildren.
    virtual std::int32_t getCompositeCount(bool withChildren) const;
    virtual double getOriginX(); // stops
    // The operand of the own control input of that id, or null.
    virtual OperandPtr getControlInput(std::int32_t id) const;
    virtual bool getCurrentLength(double& length); // stops
    virtual bool getCurrentWidth(double& width);   // stops
    virtual double getDescender();                 // stops
    // Both 0.
    virtual void getDesignRange(double& min, double& max);
    virtual float getFirstAbsoluteX();      // stops
    virtual float getFirstAbsoluteY();      // stops
    virtual bool getHeight(double& height); // stops
    virtual float getLastAbsoluteX();       // stops
    virtual float getLastAbsoluteY();       // stops
    virtual float getMinX() const;
    virtual float getMaxStepX() const;
    virtual float getMaxX() const;
    virtual void getEndPoint(CFloatPoint& point) const = 0;
    virtual bool hasSkippedActions() const;
    virtual double getAuxiliaryX() const;
    // -1: no limit known.
    virtual std::int32_t getMaxSpeed() const;
    virtual bool isAuxiliaryElement() const;
    virtual ElementPtr getDesignAction(std::int32_t index) const;
    virtual std::int32_t getDesignActionCount() const;
    virtual float getMinFFX() const;
    virtual float getMaxFFXRange() const;
    virtual float getMaxFFX() const;
    virtual float getMinY() const;
    virtual float getMaxStepY() const;
    virtual float getMaxY() const;
    // The repeat condition in force; null here, with a note at level Info.
    virtual RepeatConditionPtr getMyRepeatCondition() const;
    virtual void getStartPoint(CFloatPoint& point) const = 0;
    // The own parameter of that id (shared), or null; not through the parents.
    virtual PARI::ParameterPtr getProperty(std::uint16_t id) const;
    // A clone of the own parameter of that id, or null.
    virtual PARI::ParameterPtr getPropertyCopy(std::uint16_t id) const;
    virtual std::int32_t getElongationFactor() const;
    virtual OperandPtr getRefExtX() const;
    virtual OperandPtr getRefExtY() const;
    virtual OperandPtr getRefOffX() const;
    virtual OperandPtr getRefProperty(std::uint16_t id) const;
    virtual std::int32_t getRefPropertyCount(); // stops
    virtual COperandMap* getRefPropertyMap();   // stops
    virtual std::int32_t getRepeatCount() = 0;
    virtual std::int32_t getRepeatCountRemainder() = 0;
    virtual std::int32_t getRepeatCountSnapshot(double& snapshot); // stops
    virtual bool getScaledExtendY(double& extent);                 // stops
    virtual void getScalerX(OperandPtr& scaler);                   // stops
    virtual void getScalerY(OperandPtr& scaler);                   // stops
    // The operand of the own state output of that id, or null.
    virtual OperandPtr getStateOutput(std::int32_t id) const;
    virtual const char* getTitle() const = 0;
    // Takes the pointer by value and hands nothing back.
    virtual void getTitle(const char* title) const = 0;
    virtual void getTitle(std::string& title) const = 0;
    virtual void getTranslatorX(OperandPtr& translator); // stops
    // The level: 1 combination, 2 pattern, 3 segment, 4 action.
    virtual std::int32_t getType() const = 0;
    virtual bool isMirroredVertical(bool inherited) = 0;
    virtual bool getWidth(double& width); // stops
    virtual void getXAdjustedAccordingPatternSpaceSymmetry(double& x);
    virtual bool hasUserSettings() const;
    virtual bool hasExtentReferences() const;
    // Whether the own parameter set holds the id.
    virtual bool hasProperty(std::uint16_t id) const;
    virtual bool hasRefProperty(std::uint16_t id); // stops
    // Restores what a read tree lacks: here the operands' connections.
    virtual void initializeLinks();
    virtual void insertChild(const ElementPtr& child, std::int32_t index); // stops
    virtual void invertOffsetX();
    virtual bool isGenerated() const;
    virtual bool isRepeatPending();
    virtual bool isRepeatRequired();
    virtual bool isRepeatable() const;
    virtual ElementPtr makeDeepCopy() const = 0;
    virtual void mirrorVertical(double firstX, double y, bool rotated, bool mirrored);
    // May change the Y step so that a measured or counted length is met; skip: a snapshot walk.
    virtual bool needsFillGapY(double& yStep, bool skip); // stops
    virtual void notifyRecordingFinished();
    virtual bool postProcess();
    virtual bool preProcess();
    virtual void prepare();
    // Links the element (its linkProperties, when forced or not yet processed); with children
    // and recursive, the children too, before or after the element: see AAdvancedElement.
    virtual bool process(bool force, bool recursive, bool childrenFirst);
    virtual void removeChild(const AElement* child);  // stops
    virtual void removeRefProperty(std::uint16_t id); // stops
    virtual void resetAccumulatedLength();
    virtual void resetLmsLength();
    // Drops the element's links (unlinkProperties); true. Elements with children reset them too.
    virtual bool reset(bool recursive, bool childrenFirst);
    virtual void resetRepeatCondition();
    virtual bool resolveReferenceInformation(const CElementPointer& position, bool inserted);
    virtual bool resolveReverseReferenceInformation();
    virtual void reverseChildren(bool recursive);
    // The element's rewindSelf. Elements with children rewind them too.
    virtual bool rewind(bool recursive, bool childrenFirst);
    virtual void setOriginX(double x);       // stops
    virtual void setFirstAbsoluteX(float x); // stops
    virtual void setLastAbsoluteX(float x);  // stops
    virtual void setMaxStepX(float step);
    virtual void setAuxiliaryX(double x);
    virtual void setIgnoredValue(double value);
    virtual void setElongationFactor(std::int32_t factor);
    // Keeps the notifier (not owned); elements with children pass it on.
    virtual void setParameterNotifier(IParameterNotifier* notifier);
    virtual void setRefExtX(const OperandPtr& operand);                       // stops
    virtual void setRefExtY(const OperandPtr& operand);                       // stops
    virtual void setRefOffX(const OperandPtr& operand);                       // stops
    virtual bool setRefProperty(std::uint16_t id, const OperandPtr& operand); // stops
    virtual void setRefPropertyMap(const COperandMap& map);                   // stops
    virtual void setTitle(const std::string& title) = 0;
    virtual void setupLengthControl();
    // A segment in length-control mode 5 recomputes its length data; nothing here.
    virtual void applyLengthControl();
    virtual bool updateHasUserSettings();
    virtual void updatePatternLengths(bool upward);
    virtual void updatePatternTaperingLengthRecordingResult(bool upward);
    virtual void updateRepeatCounters();
    virtual void updateRepeatRemainder();
    virtual void updateSegmentTaperingAngle(double angle);
    virtual void updateSegmentTaperingCenterLinePosition(double position);
    virtual void updateTapering();
    virtual void updateTaperingLength();
    virtual bool checkConsistency() = 0;
    virtual bool checkInitialization() = 0;
    virtual void connectOperands();
    virtual void forwardRepeatRemainder();
    virtual bool linkProperties() = 0;
    virtual void unlinkProperties() = 0;
    virtual bool rewindSelf() = 0;
    virtual bool canBeChecked() const;
    // Whether each child passes its tree check; true without children.
    virtual bool checkConsistencyOfChildren(bool recursive, bool childrenFirst);
    virtual bool checkInitializationOfChildren(bool recursive, bool childrenFirst);

    // The ids of the machine's control inputs or state outputs: asked of the root, which holds
    // them (nothing here when the root holds none).
    virtual void getMachineControlInputKeys(PARI::CParamIdKeySet& keys);
    virtual void getMachineStateOutputKeys(PARI::CParamIdKeySet& keys);
    // Handed to the root, which keeps a copy.
    virtual void setMachineControlInputs(const MachineLinkMap& links);
    virtual void setMachineStateOutputs(const MachineLinkMap& links);

    // The building blocks of linkProperties. Each binds the own properties of its ids (not the
    // parents'; a missing one is skipped) through new control links and answers true; each
    // unlink removes the pairs of those ids whether bound or not.
    virtual bool linkBalance();
    virtual bool linkElongation();
    virtual bool linkBreakAtEnd();
    virtual bool linkPermanentReverseY();
    virtual bool linkPresserFootPressure();
    virtual bool linkSnapshotSegmentLength();
    virtual bool linkSpeed();
    virtual bool linkTemporaryReverseY();
    virtual bool linkThreadTension();
    virtual bool linkUpperBalanceY();
    virtual void unlinkBalance();
    virtual void unlinkElongation();
    virtual void unlinkBreakAtEnd();
    virtual void unlinkPermanentReverseY();
    virtual void unlinkPresserFootPressure();
    virtual void unlinkSnapshotSegmentLength();
    virtual void unlinkSpeed();
    virtual void unlinkTemporaryReverseY();
    virtual void unlinkThreadTension();
    virtual void unlinkUpperBalanceY();

    // The scope sets: the own ids that the machine also drives (change set, re-evaluated while
    // the processor is inside the element) and the rest (enter/exit set, re-evaluated on entering
    // and leaving it).
    virtual void calculateControlInputScope();
    virtual void calculateStateOutputScope();
    // Both, control inputs first.
    void calculateScopeSets();
    void clearScopeSets();
    const std::vector<std::int32_t>& getControlInputChangeSet() const { return m_controlInputChangeSet; }
    const std::vector<std::int32_t>& getControlInputEnterSet() const { return m_controlInputEnterExitSet; }
    const std::vector<std::int32_t>& getControlInputExitSet() const { return m_controlInputEnterExitSet; }
    const std::vector<std::int32_t>& getStateOutputChangeSet() const { return m_stateOutputChangeSet; }
    const std::vector<std::int32_t>& getStateOutputEnterSet() const { return m_stateOutputEnterExitSet; }
    const std::vector<std::int32_t>& getStateOutputExitSet() const { return m_stateOutputEnterExitSet; }

    // The range of scale factors that the element's smallest and largest steps allow under the
    // linked minimum and maximum step parameters (0 to 100 as far as nothing restricts it).
    virtual void calculateScaleRangeX(double& min, double& max);
    virtual void calculateScaleRangeY(double& min, double& max);
    // The range of the linked parameter (through the parents). A missing link is a warning and
    // leaves the defaults (-10000, 10000; the machine Y range keeps the caller's values); an
    // inverted range is an error and answers false.
    bool getRestrictedRangeX(double& min, double& max);
    bool getSewableRange(double& min, double& max);
    bool getMachineRangeX(double& min, double& max);
    bool getMachineRangeY(double& min, double& max);
    // Stores min and max, rounded to 0.001, as the parameter's run-time range; nothing for null.
    virtual void updateDynamicRange(float min, float max, const PARI::ParameterPtr& parameter);
    // The same on the own property of the id, narrowed to its current range first.
    virtual void updateDynamicRange(float min, float max, std::uint16_t id);

    // Clears the layer in the parameters of the own set, of the control inputs and of the state
    // outputs, adding each one that lost a value to changed. Nothing without an own set.
    void clearParameterLayer(std::int32_t layer, PARI::IParameterSet& changed);
    // USER := a copy of TEMP for every such parameter that has a TEMP value. Nothing without an
    // own set.
    void saveTemporaryValues();

    // The repetition as the processor's walk asks it. An element has a repeat condition when it
    // is repeatable; it needs another repetition while that condition is not in its last one.
    bool hasRepeatCondition() const { return isRepeatable(); }
    bool needsAnotherRepetition() const;
    // Whether the condition, where there is one, is in its last repetition (true without one).
    bool isInLastRepetition() const;
    // Starts the repeat condition over.
    void restartRepetition() { resetRepeatCondition(); }
    // Brings the repetition state in line with a new walk position; false when it cannot be
    // restored. Nothing to restore here.
    virtual bool updateRepetitionState(bool recursive, bool childrenFirst);
    // The walk leaves the element upwards; nothing here.
    virtual void notifyLeave();
    // The element completed its last repetition; nothing here.
    virtual void notifyPassCompleted();

    // The nearest ancestor (not the element) that is repeatable and has a repeat pending; null
    // when there is none.
    void getPendingRepeatAncestor(ElementPtr& ancestor) const;
    // Whether the element is that ancestor.
    bool isPendingRepeatOwner(const AElement* element) const;
    // Whether the element is the nearest repeatable ancestor.
    bool isRepeatOwner(const AElement* element) const;

    // When forced or not yet processed: unlinkProperties, then processed := linkProperties.
    // Answers the processed flag.
    bool linkPropertiesIfNeeded(bool force);
    // The element's check and, when recursive, its children's, in the order asked. The
    // consistency check stops at the first failure; the initialisation check visits everyone.
    bool checkConsistencyTree(bool recursive, bool childrenFirst);
    bool checkInitializationTree(bool recursive, bool childrenFirst);

    // Reference counting (see the head comment). A count that would wrap, a release without a
    // reference and a release of null stop the program; the last release deletes.
    AElement* addRef();
    std::uint16_t getRefCount() const { return m_refCount; }
    static void release(AElement* element);
    // For ElementPtr.
    void release() { release(this); }

    AElement* getParent() const { return m_parent; }
    void setParent(AElement* parent) { m_parent = parent; }
    AElement* getRoot();
    // Whether the pointer holds this very element.
    bool isSame(const ElementPtr& element) const;

    // The indices of the element and its ancestors under their parents: (pattern, segment,
    // action), -1 where the element stops above that level. False when an ancestor is found
    // destroyed (traced at level Error; outputs unchanged) or the tree is deeper than four.
    bool getElementNumbers(std::int32_t& patternNumber, std::int32_t& segmentNumber, std::int32_t& actionNumber) const;
    // Puts the titles of the element and its ancestors in front of path, root first, joined by
    // " || ".
    void buildTitlePath(std::string& path) const;
    void getTitlePath(std::string& path) const;

    // The property of that id held by the element or the nearest ancestor; null when none does.
    PARI::ParameterPtr findProperty(std::uint16_t id) const;
    bool isPropertyDefined(std::uint16_t id) const;
    // Adds the parameter to the own set, replacing one of the same id; nothing for null.
    void setProperty(const PARI::ParameterPtr& parameter);
    // Replaces the own properties by clones of the set's; nothing for an empty set.
    void setProperties(const PARI::IParameterSet& properties);
    // Removes the own property; the set goes with its last parameter.
    void removeProperty(std::uint16_t id);
    std::int32_t getPropertyCount() const;
    PARI::CRwParamSet& ensurePropertySet();
    void deleteProperties();
    // The own parameter set, or null.
    const PARI::CRwParamSet* getProperties() const { return m_properties.get(); }
    PARI::CRwParamSet* getProperties() { return m_properties.get(); }

    // The link of the control input or state output of that id on the element or the nearest
    // ancestor that has one; null when none does.
    OperandPtr findControlInput(std::int32_t id) const;
    OperandPtr findStateOutput(std::int32_t id) const;
    // As addControlInput, on the state outputs.
    void addStateOutput(std::int32_t id, const OperandPtr& operand);
    void removeControlInput(std::int32_t id);
    void removeStateOutput(std::int32_t id);

    double getAppliedElongationSizeFactor() const { return m_appliedElongationSizeFactor; }
    void setAppliedElongationSizeFactor(double factor) { m_appliedElongationSizeFactor = factor; }
    double getElongationSizeFactor() const { return m_elongationSizeFactor; }
    void setElongationSizeFactor(double factor) { m_elongationSizeFactor = factor; }
    double getAppliedStitchDensity() const { return m_appliedStitchDensity; }
    void setAppliedStitchDensity(double density) { m_appliedStitchDensity = density; }
    bool isProcessed() const { return m_processed; }
    IParameterNotifier* getParameterNotifier() const { return m_parameterNotifier; }

    // The last delivered SEW_SCALE_MEASURE_Y when it has a value; otherwise value stays.
    static void getScaleMeasureY(double& value);

    // Property predicates, each a lookup through the parents.
    bool hasLengthControlMode() const;
    bool isLmsActive() const;
    bool hasLms() const { return isLmsActive(); }
    bool isManualActive() const;
    bool isMmCounterActive() const;
    bool hasMmCounter() const { return isMmCounterActive(); }
    bool isStitchCounterActive() const;
    bool hasStitchCounter() const { return isStitchCounterActive(); }
    bool isTaperingActive() const;
    bool hasInitialWidth() const;
    bool isCombinationMode() const;
    bool isManualLengthControl() const;
    bool isAutomaticLengthControl() const;

    // The process-wide services every element reaches; none is owned.
    static void setElementFactory(IElementFactory* factory) { s_elementFactory = factory; }
    static void setErrorManager(IErrorManager* manager) { s_errorManager = manager; }
    static void setOperandFactory(IOperandFactory* factory) { s_operandFactory = factory; }
    static IElementFactory* getElementFactory() { return s_elementFactory; }
    static IErrorManager* getErrorManager() { return s_errorManager; }
    static IOperandFactory* getOperandFactory() { return s_operandFactory; }

    // Debug dumps at level Info; nothing in the system calls them.
    void dumpProperties();
    void dumpScopeSets() const;

    // The stitch point of an action: X and Y steps and the fabric feed X.
    float getX() const { return m_x; }
    float getY() const { return m_y; }
    float getFFX() const { return m_ffx; }
    // Stored as 32-bit floats. The edit commands move the steps of every level.
    void setX(double x) { m_x = static_cast<float>(x); }
    void setY(double y) { m_y = static_cast<float>(y); }
    // What the segment derives for a stitch point from the next one: the running X sum up to it,
    // the next point's FFX and Y. Npy stays 0.
    float getNpx() const { return m_npx; }
    float getNpy() const { return m_npy; }
    float getSecondFfx() const { return m_secondFfx; }
    float getSecondFfy() const { return m_secondFfy; }
    void setDerivedValues(float npx, float secondFfx, float secondFfy)
    {
        m_npx = npx;
        m_secondFfx = secondFfx;
        m_secondFfy = secondFfy;
    }

protected:
    // The error a level's checkInitialization reports while the element is not processed.
    static constexpr std::int32_t kErrorNotProcessed = 34;
    // The repeat count that stands for "endless".
    static constexpr std::int32_t kRepeatEndless = 9999;

    // The TEMP value with fall-through of the parameter as long; false when it has none.
    static bool readCurrentLong(const PARI::ParameterPtr& parameter, std::int32_t& value);
    // The own property of the count id, 0 read as endless; 0 without it.
    std::int32_t readRepeatCount(std::uint16_t countId) const;
    // The state output of the remainder id; 0 without it, endless while it and the own count
    // property read 0.
    std::int32_t readRepeatRemainder(std::uint16_t remainderId, std::uint16_t countId) const;
    // Error 34 with the level's name while the element is not processed.
    bool checkProcessed(const char* levelName) const;

    AElement(float x, float y);
    AElement(const AElement&) = delete;
    AElement& operator=(const AElement&) = delete;

    // Declares the own parameter set as the attribute "Property", created through the element
    // factory when read (null when the element has none).
    void addPropertyAttribute(SERI::ISerContext& context);

    // The level name of the dumps; "" for another value.
    static const char* levelName(std::int32_t type);
    // For a level that is not mirrored itself: false, or when the inherited value is asked, the
    // parent's (false without parent).
    bool inheritedMirroring(bool inherited);

    float m_x;
    float m_ffx = 0.0f;
    float m_y;
    float m_secondFfx = 0.0f;
    float m_secondFfy = 0.0f;
    float m_npx = 0.0f;
    float m_npy = 0.0f;
    bool m_processed = false;
    std::vector<std::int32_t> m_controlInputChangeSet;
    std::vector<Link> m_controlInputs;
    std::vector<std::int32_t> m_controlInputEnterExitSet;
    std::vector<std::int32_t> m_stateOutputChangeSet;
    std::vector<Link> m_stateOutputs;
    std::vector<std::int32_t> m_stateOutputEnterExitSet;
    IParameterNotifier* m_parameterNotifier = nullptr;

private:
    static OperandPtr findLink(const std::vector<Link>& links, std::int32_t id);
    static void putLink(std::vector<Link>& links, std::int32_t id, const OperandPtr& operand);
    static void removeLink(std::vector<Link>& links, std::int32_t id);
    // The TEMP value with fall-through of the parameter the link carries, as long; false when
    // there is no link, parameter or value.
    static bool readLinkedLong(const OperandPtr& link, std::int32_t& value);
    // Binds the own property of the id through a new control link, as control input or state
    // output; observed: the element registers as the link's observer. False when there is no
    // such property.
    bool linkOwnProperty(std::uint16_t id, bool asStateOutput, bool observed = false);
    // Removes the control input, unregistering the element from its link first.
    void unlinkObserved(std::uint16_t id);
    // The range query of the table: the link found, the warning and error codes.
    bool readRange(const OperandPtr& link, std::uint16_t id, std::int32_t warning, std::int32_t error, double& min,
                   double& max);
    void calculateScaleRange(bool alongX, double& min, double& max);

    std::uint16_t m_refCount = 0;
    AElement* m_parent = nullptr;
    double m_appliedElongationSizeFactor = 1.0;
    double m_elongationSizeFactor = 1.0;
    double m_appliedStitchDensity = 0.3;
    std::unique_ptr<PARI::CRwParamSet> m_properties;

    static IElementFactory* s_elementFactory;
    static IErrorManager* s_errorManager;
    static IOperandFactory* s_operandFactory;
};

} // namespace USP
