#pragma once
// A coloured set of lines of the hoop geometry (outline, grids, cross-hair): a stored object
// "CLineCollection" with the attributes "Color" (0x00RRGGBB) and "Lines", a collection of nested
// "CLine" objects that the given factory (the hoop) creates while reading. Owns its lines. Owned by
// its hoop; read-only once the hoop is loaded.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <vector>

namespace SERI {
class IComplexTypeFactory;
}

namespace HGD {

class CLine;

class CLineCollection : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CLineCollection";

    // A null factory is a programming error (assertion).
    explicit CLineCollection(SERI::IComplexTypeFactory* factory);
    ~CLineCollection() override;
    CLineCollection(const CLineCollection&) = delete;
    CLineCollection& operator=(const CLineCollection&) = delete;

    // Deletes the lines before it reads others.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    std::uint32_t getColor() const { return m_color; }
    void setColor(std::uint32_t color) { m_color = color; }
    std::uint8_t getRed() const { return static_cast<std::uint8_t>(m_color >> 16); }
    std::uint8_t getGreen() const { return static_cast<std::uint8_t>(m_color >> 8); }
    std::uint8_t getBlue() const { return static_cast<std::uint8_t>(m_color); }

    const std::vector<CLine*>& getLines() const { return m_lines; }
    // Takes the line over (for owners that build a collection in code).
    void addLine(CLine* line) { m_lines.push_back(line); }
    // Deletes every line.
    void clear();

private:
    std::uint32_t m_color = 0;
    std::uint16_t m_objectId = 1;
    std::vector<CLine*> m_lines;
    SERI::IComplexTypeFactory* m_factory;
};

} // namespace HGD
