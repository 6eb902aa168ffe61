#pragma once
// The stored form of one combination, "ElementTreePacker": the combination itself, one pattern
// reference per pattern (the patterns follow as objects of their own in the reference pass) and
// the TEMP-layer values of every element ("UserProperties"); and the packer of one parameter
// layer of a tree into a byte string. One instance per process, made on first use; creating
// "ElementTreePacker" through the global class factory also yields it. The stitch-pattern
// manager gives it the error manager, the element factory and the operand factory (none owned).
// The combination is shared with callers through its counted pointer; the references are owned.
// Thread: the sewing controller's (the storage handler's while a storage request reads or writes
// it for that thread, which waits).
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/supply/IElementTreePacker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace USP {

class CPatternReference;
class IElementFactory;
class IErrorManager;
class IOperandFactory;

class CElementTreePacker : public IElementTreePacker, public CUspService<CElementTreePacker> {
public:
    // The stored version.
    static constexpr std::int32_t kVersion = 2;

    // Reads a stored combination: a new combination, its references, the referenced patterns as
    // its children, then the TEMP values. Stored data is outside input: an element that cannot
    // be created, a missing combination or a bad stream ends the read with a failed status and
    // an Error trace; the packer then holds the combination read so far without patterns
    // when the references failed. A missing element factory is a programming error.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "ElementTreePacker"; }
    // Writes the held combination; an empty packer fails the streamer (Error trace).
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    // "Combination" (the held combination) and "PatternReference" (the references).
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    std::int32_t getVersion() const override { return m_version; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    void setVersion(std::int32_t version) override { m_version = version; }

    void clearLayer(std::int32_t layer) override;
    ElementPtr getCombination() const override { return m_combination; }
    ElementPtr getPattern(std::int32_t index) const override;
    ElementPtr getPatternCopy(std::int32_t index) const override;
    void packLayer(std::int32_t layer, std::string& bytes) override;
    void preparePatternReferences() override;
    void reset() override;
    void setCombination(const ElementPtr& combination) override;
    void transferTempToUser() override;
    bool unpackLayer(std::int32_t layer, const std::string& bytes) override;
    void updateCombinationChildren() override;

    std::int32_t getPatternReferenceCount() const { return static_cast<std::int32_t>(m_references.size()); }
    // The reference at the index (owned by the packer), or null.
    const CPatternReference* getPatternReference(std::int32_t index) const;

    void setErrorManager(IErrorManager* manager) { m_errorManager = manager; }
    IErrorManager* getErrorManager() const { return m_errorManager; }
    void setElementFactory(IElementFactory* factory) { m_elementFactory = factory; }
    IElementFactory* getElementFactory() const { return m_elementFactory; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }

    // Registers the creator of "ElementTreePacker" (the singleton) with the global class
    // factory; once per process, later calls do nothing.
    static void registerClass();
    // A packer apart from the one instance, with its factories, for the storage handler's thread
    // (the maker of the user's stitch classes, see NOTE 4 in the source); null while there is no
    // instance with an element factory. The caller owns it.
    static std::unique_ptr<SERI::IComplexType> createDetached();

private:
    friend class CUspService<CElementTreePacker>;
    CElementTreePacker() = default;
    ~CElementTreePacker() override;

    void deleteReferences();
    // The layer's values from the bytes; false when they could not be read whole.
    bool readLayer(std::int32_t layer, const std::string& bytes);

    std::uint16_t m_objectId = 0;
    std::int32_t m_version = kVersion;
    ElementPtr m_combination;
    std::vector<CPatternReference*> m_references;
    IErrorManager* m_errorManager = nullptr;
    IElementFactory* m_elementFactory = nullptr;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
