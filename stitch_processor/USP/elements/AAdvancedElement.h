#pragma once
// The element with children: the common base of the combination, the pattern and the segment.
// It keeps the children (one level below its own), the title, the scale and translate operands,
// the extents that the levels compute from their stitch points and the repeat condition, and
// turns the element operations that concern a subtree into walks over the children.
// Thread: the processor's. Owns one reference of each child; a child points back uncounted.
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/CFloatPoint.h"
#include "stitch_processor/USP/elements/CFloatRect.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace USP {

class AAdvancedElement : public AElement {
public:
    // Clears the children's parent links before it lets them go (see NOTE 1 in the .cpp).
    ~AAdvancedElement() override;

    void acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool recursive) override;
    void acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool recursive) override;
    // Sets the child's parent and appends it; nothing for null. A child that is not exactly one
    // level below this element stops the program.
    void addChild(const ElementPtr& child) override;
    // Releases and removes every child and clears the parent links that point here.
    void clearChildren() override;
    void collectActions(CElementVector& actions) override;
    // This element or the direct child asked for; null otherwise.
    AElement* findChild(const AElement* element) override;
    // True when any child answers true (all are asked).
    bool isReferencing(const CElementPointer& position, CElementPointer& owner) override;
    void getBoundingBox(CFloatRect& box) const override;
    ElementPtr getChild(std::int32_t index) const override;
    std::int32_t getChildCount() const override;
    std::int32_t getDescendantCount() const override;
    std::int32_t getChildIndex(const AElement* element) const override;
    CElementVector* getChildren() override;
    std::int32_t getCompositeCount(bool withChildren) const override;
    bool getCurrentLength(double& length) override; // stops
    bool getCurrentWidth(double& width) override;   // stops
    float getMinX() const override;
    float getMaxStepX() const override;
    float getMaxX() const override;
    void getEndPoint(CFloatPoint& point) const override;
    bool hasSkippedActions() const override;
    std::int32_t getMaxSpeed() const override;
    float getMinFFX() const override;
    float getMaxFFXRange() const override;
    float getMaxFFX() const override;
    float getMinY() const override;
    float getMaxStepY() const override;
    float getMaxY() const override;
    RepeatConditionPtr getMyRepeatCondition() const override;
    void getStartPoint(CFloatPoint& point) const override;
    bool getScaledExtendY(double& extent) override; // stops
    void getScalerX(OperandPtr& scaler) override;
    void getScalerY(OperandPtr& scaler) override;
    const char* getTitle() const override;
    void getTitle(const char* title) const override;
    void getTitle(std::string& title) const override;
    void getTranslatorX(OperandPtr& translator) override;
    // The own connections, then each child's, after setting the child's parent here: a read
    // tree has no parent links.
    void initializeLinks() override;
    // As addChild, before the child at index (index == count appends; above it nothing).
    void insertChild(const ElementPtr& child, std::int32_t index) override;
    // The condition's verdict; false without condition.
    bool isRepeatPending() override;
    // With a condition: whether it would not be fulfilled after the end point's Y step, scaled
    // by the scaler Y; false without condition.
    bool isRepeatRequired() override;
    bool isRepeatable() const override;
    // Clears the parent link and releases the element when it is a direct child.
    // Recursive: the children's preProcess, process and postProcess (each round stopping at the
    // first failure) before or after the element's own linkPropertiesIfNeeded.
    bool process(bool force, bool recursive, bool childrenFirst) override;
    void removeChild(const AElement* child) override;
    // Clears the processed flag and the repeat condition in force first; recursive: every child
    // is reset (also after a failure), before or after the element's unlinkProperties.
    bool reset(bool recursive, bool childrenFirst) override;
    void resetRepeatCondition() override;
    bool resolveReferenceInformation(const CElementPointer& position, bool inserted) override;
    bool resolveReverseReferenceInformation() override;
    void reverseChildren(bool recursive) override;
    // As reset, with rewindSelf in place of unlinkProperties and without clearing anything.
    bool rewind(bool recursive, bool childrenFirst) override;
    void setMaxStepX(float step) override;
    void setParameterNotifier(IParameterNotifier* notifier) override;
    void setTitle(const std::string& title) override;
    void updateRepeatRemainder() override;
    bool checkConsistencyOfChildren(bool recursive, bool childrenFirst) override;
    bool checkInitializationOfChildren(bool recursive, bool childrenFirst) override;

    // False for the two reverse-Y ids when their state output's parameter reads true; true
    // otherwise.
    virtual bool isReverseYAllowed(std::int32_t id);
    virtual bool acceptsChildren() const;
    virtual float getStoredValue() const;
    virtual void setStoredValue(float value);

    // One more reference of every child: for a level that read its children inline.
    void acquireChildren();

protected:
    AAdvancedElement(float x, float y, const std::string& title);

    // The start of the levels' extents computation: max step X through setMaxStepX and every
    // other step, extreme and range 0, no skipped actions, and the own SEW_MAX_SPEED as max speed
    // when it has a value (otherwise the max speed stays).
    void startExtents();
    // What linking a level does so far: the consistency check, the extents and, when both pass,
    // the scope sets. False at the first failure.
    bool linkCheckedExtents();
    // Own USER values; without any, whether a child has user settings.
    bool hasOwnOrChildUserSettings() const;

    // Reads the element's attributes and takes a reference of every child read. A stored tree is
    // outside input: a child that is not one level below fails the read with an Error trace (the
    // refusal text, then the child's type name). Answers whether the read went well.
    bool readStoredElement(SERI::IInputStreamer& streamer, const char* refusal);
    // Declares the attribute "Property", then the children; a reader that looks for attributes
    // by name, below the element too, takes the children first (see NOTE 2 in the .cpp).
    void addPropertiesAndChildren(SERI::ISerContext& context);

    // Gives the new copy of this element clones of the properties and deep copies of the
    // children; answers it.
    ElementPtr completeCopy(AAdvancedElement* copy) const;

    // Registers the element on the link and remembers it, so that unlinking and the destructor
    // can withdraw it (see NOTE 3 in the .cpp); nothing for null.
    void observe(const OperandPtr& link);
    // Withdraws the element from every link it observes.
    void stopObserving();
    // Binds the parameter through a new control link under its id, as control input or state
    // output; observed: the element watches the link.
    void linkParameter(const PARI::ParameterPtr& parameter, bool asStateOutput, bool observed = false);
    // The same on the own property of the id (getProperty); false without one.
    bool linkProperty(std::uint16_t id, bool asStateOutput, bool observed = false);
    // The link of the scale state output of the id (1 without it), reversed by each reverse-Y
    // input found that the element allows.
    OperandPtr buildReversibleScalerY(std::uint16_t scaleId);

    // Gives a clone of the control input's parameter the dynamic range lo to hi for the parameter
    // notifier, then the input's own parameter. An input without a parameter is a programming error.
    void publishControlInputRange(std::uint16_t inputId, float lo, float hi);
    // One axis of the scale's admissible range: the range the actions allow (calculateScaleRangeX
    // or Y) held within 0 to 100 becomes the dynamic range of the scale output of scaleId (its
    // property without one). Each error names what was empty.
    struct ScaleRangeCheck {
        bool checked; // an axis that is not checked is passed over
        bool alongX;
        std::uint16_t scaleId;
        std::int32_t actionError;
        const char* actionInfo; // the actions' minimum above their maximum
        std::int32_t rangeError;
        const char* rangeInfo; // nothing left within 0 to 100
    };
    // The axes in turn; at the first empty range the error goes to the error manager and the
    // answer is false.
    bool limitScaleToActionRanges(std::initializer_list<ScaleRangeCheck> checks);
    // The error manager's onError, when there is one.
    static void reportError(std::int32_t code, const char* info);

    CElementVector m_children;
    CFloatRect m_boundingBox;
    OperandPtr m_scalerX;
    OperandPtr m_scalerY;
    std::string m_title;
    OperandPtr m_translatorX;
    float m_minX = 0.0f;
    float m_maxStepX = -1.0f;
    float m_maxX = 0.0f;
    CFloatPoint m_endPoint;
    bool m_hasSkippedActions = false;
    float m_storedValue = 0.0f;
    std::int32_t m_maxSpeed = 2147483647;
    float m_minFFX = 0.0f;
    float m_maxFFXRange = -1.0f;
    float m_maxFFX = 0.0f;
    float m_minY = 0.0f;
    float m_maxStepY = -1.0f;
    float m_maxY = 0.0f;
    RepeatConditionPtr m_repeatCondition;
    RepeatConditionPtr m_preparedRepeatCondition;
    CFloatPoint m_startPoint;
    std::vector<OperandPtr> m_observedLinks;

private:
    // Asserts that the child fits one level below this element and sets its parent.
    void adopt(AElement& child);
    // The children's preProcess, process and postProcess rounds.
    bool processChildren(bool force, bool recursive, bool childrenFirst);
};

} // namespace USP
