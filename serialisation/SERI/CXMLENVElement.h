#pragma once
// One element of an XMLENV document tree: name, character data, attributes and children in
// document order. Built by CXMLENVParser in the storage of the parsed document, which owns
// every element and text of it; pointers and texts stay valid until the parser parses again or
// ends. Names and texts are each followed by a zero byte, so that data() may be passed where a
// C string is wanted (a text holding a zero byte then reads as ending there).
// The XMLENV reader marks elements consumed as it takes them, so that each is read once; each
// element keeps cursors over its children, so that reading a collection in order looks at each
// child a bounded number of times (see NOTE 1 in the .cpp).
// Thread: the one that parsed the document. Trees may be deep: searching does not recurse.
#include "serialisation/SERI/CXMLENVArena.h"
#include "serialisation/SERI/CXMLENVAttribute.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <span>
#include <string>
#include <string_view>

namespace SERI {

class CXMLENVElement {
public:
    CXMLENVElement(const CXMLENVElement&) = delete;
    CXMLENVElement& operator=(const CXMLENVElement&) = delete;

    std::string_view getName() const { return {m_name, m_nameLength}; }
    // Leading white space dropped, the pieces around sub-elements joined.
    std::string_view getText() const { return {m_text, m_textLength}; }
    bool isConsumed() const { return m_consumed != 0; }
    std::span<const CXMLENVAttribute> getAttributes() const { return {m_attributes, m_attributeCount}; }
    std::span<CXMLENVElement* const> getChildren() const { return {m_children, m_childCount}; }
    std::size_t childCount() const { return m_childCount; }
    // Whether every child bears the same name as the first (letter case counts); false without
    // children. Settled when the tree is built, so that asking costs no look at the children.
    bool childrenShareOneName() const { return m_oneChildName != 0; }

    // The first child that is not consumed and whose name equals name, letter case ignored;
    // when no direct child matches, each child that is not consumed is searched the same way,
    // in order, depth first. With consume the element found is marked consumed. Null when none.
    CXMLENVElement* findChild(const char* name, bool consume);
    // The first attribute whose name equals name, letter case ignored; null when none. Most
    // elements have no attributes: that answer costs no call.
    const CXMLENVAttribute* findAttribute(const char* name) const
    {
        return m_attributeCount == 0 ? nullptr : findAmongAttributes(name);
    }
    // Adds one per direct child to the count of its name (exact names).
    void countChildNames(std::map<std::string, std::int32_t>& counts) const;
    // Only for an element with text and without children: appends one child "e" per
    // white-space separated word of the text, in order. Answers the number of children made.
    std::int32_t splitText();

    // The elements that findChild has looked at on the calling thread so far: the children it
    // compared and the elements it entered. Tests read it before and after a read to show that
    // reading is linear in the document's size.
    static std::uint64_t visitCount();

private:
    friend class CXMLENVParser;
    struct Memo;
    // In front of each child array: the search cursors.
    struct Cursors {
        // Of the names asked for last, made at the first search that needs them.
        Memo* memos;
        // Every child before it is consumed.
        std::uint32_t firstLive;
    };

    explicit CXMLENVElement(CXMLENVArena& arena) : m_arena(&arena) {}
    // A new element with an empty name and text, in the storage of arena.
    static CXMLENVElement* make(CXMLENVArena& arena)
    {
        return new (arena.allocate(sizeof(CXMLENVElement), alignof(CXMLENVElement))) CXMLENVElement(arena);
    }
    // Room for count child pointers (count > 0) behind their cursors, in the storage of arena.
    static CXMLENVElement** makeChildArray(CXMLENVArena& arena, std::size_t count)
    {
        static_assert(sizeof(Cursors) % alignof(CXMLENVElement*) == 0, "child pointers follow their cursors");
        auto* block = static_cast<std::byte*>(
            arena.allocate(sizeof(Cursors) + count * sizeof(CXMLENVElement*), alignof(Cursors)));
        new (block) Cursors{nullptr, 0};
        return reinterpret_cast<CXMLENVElement**>(block + sizeof(Cursors));
    }
    // Only for an element with children: the cursors made with its child array.
    Cursors& cursors()
    {
        return *reinterpret_cast<Cursors*>(reinterpret_cast<std::byte*>(m_children) - sizeof(Cursors));
    }

    // The first child that is not consumed and matches, looked for from the cursors; null when
    // none. memo receives the cursors for the name when the search used them.
    CXMLENVElement* directMatch(const char* name, std::uint64_t& visits, Memo*& memo);
    // The search below the children, after directMatch missed with the cursors memo.
    CXMLENVElement* descend(const char* name, Memo* memo, std::uint64_t& visits);
    const CXMLENVAttribute* findAmongAttributes(const char* name) const;
    Memo* memoFor(const char* name);
    Memo* makeMemo(const char* representative);

    // Texts are at most 4 GiB - 1 long (see CXMLENVAttribute::length32).
    const char* m_name = "";
    const char* m_text = "";
    const CXMLENVAttribute* m_attributes = nullptr;
    // Preceded by its Cursors when there are children.
    CXMLENVElement** m_children = nullptr;
    CXMLENVArena* m_arena;
    std::uint32_t m_nameLength = 0;
    std::uint32_t m_textLength = 0;
    std::uint32_t m_childCount = 0;
    std::uint32_t m_attributeCount : 30 = 0;
    std::uint32_t m_consumed : 1 = 0;
    std::uint32_t m_oneChildName : 1 = 0;
};

} // namespace SERI
