#include "serialisation/SERI/CXMLENVElement.h"

#include "framework/BTI/TextUtilities.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace SERI {

// The search cursors of one element for one name (see NOTE 1).
struct CXMLENVElement::Memo {
    // The name of an element that a search for this name found: it stands for every name equal
    // to it, letter case ignored. It lives in the document's storage.
    const char* name;
    Memo* next;
    // Every child before it whose name matches is consumed.
    std::uint32_t direct;
    // Every child before it that is not consumed holds no match, neither itself nor below it.
    std::uint32_t descent;
};

// Elements and attributes are released with the document's storage, never one by one.
static_assert(std::is_trivially_destructible_v<CXMLENVElement>);
static_assert(std::is_trivially_destructible_v<CXMLENVAttribute>);

namespace {

// The most names an element keeps cursors for; a search for another name reuses the cursors of
// the name asked for longest ago.
constexpr int kMemosPerElement = 4;

thread_local std::uint64_t t_visits = 0;

// The parser's white space: bytes from 128 up never are.
bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool sameName(const char* elementName, const char* name)
{
    return BTI::equalsIgnoreCase(elementName, name);
}

// The descent's stack: a few frames in place, deeper trees on the heap.
template <class Frame>
class DescentStack {
public:
    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    Frame& operator[](std::size_t index) { return index < kInPlace ? m_inPlace[index] : m_more[index - kInPlace]; }
    Frame& back() { return (*this)[m_size - 1]; }
    void push(const Frame& frame)
    {
        if (m_size < kInPlace) {
            m_inPlace[m_size] = frame;
        } else {
            m_more.push_back(frame);
        }
        ++m_size;
    }
    void pop()
    {
        --m_size;
        if (m_size >= kInPlace) {
            m_more.pop_back();
        }
    }

private:
    static constexpr std::size_t kInPlace = 32;
    Frame m_inPlace[kInPlace];
    std::vector<Frame> m_more;
    std::size_t m_size = 0;
};

} // namespace

std::uint64_t CXMLENVElement::visitCount()
{
    return t_visits;
}

CXMLENVElement::Memo* CXMLENVElement::memoFor(const char* name)
{
    Memo*& first = cursors().memos;
    Memo* before = nullptr;
    for (Memo* memo = first; memo != nullptr; before = memo, memo = memo->next) {
        if (sameName(memo->name, name)) {
            if (before != nullptr) {
                before->next = memo->next;
                memo->next = first;
                first = memo;
            }
            return memo;
        }
    }
    return nullptr;
}

CXMLENVElement::Memo* CXMLENVElement::makeMemo(const char* representative)
{
    Cursors& own = cursors();
    int count = 0;
    Memo** last = &own.memos;
    while (*last != nullptr && (*last)->next != nullptr) {
        ++count;
        last = &(*last)->next;
    }
    Memo* memo = nullptr;
    if (*last == nullptr || count + 1 < kMemosPerElement) {
        memo = static_cast<Memo*>(m_arena->allocate(sizeof(Memo), alignof(Memo)));
    } else {
        // The cursors of the name asked for longest ago are reused.
        memo = *last;
        *last = nullptr;
    }
    memo->name = representative;
    memo->direct = own.firstLive;
    memo->descent = own.firstLive;
    memo->next = own.memos;
    own.memos = memo;
    return memo;
}

CXMLENVElement* CXMLENVElement::directMatch(const char* name, std::uint64_t& visits, Memo*& memo)
{
    memo = nullptr;
    if (m_childCount == 0) {
        return nullptr;
    }
    std::uint32_t& firstLive = cursors().firstLive;
    while (firstLive < m_childCount && m_children[firstLive]->m_consumed) {
        ++firstLive;
        ++visits;
    }
    if (firstLive == m_childCount) {
        return nullptr;
    }
    // Read in order, the child asked for is the first one not consumed.
    CXMLENVElement* first = m_children[firstLive];
    ++visits;
    if (sameName(first->m_name, name)) {
        return first;
    }
    memo = memoFor(name);
    std::uint32_t index = firstLive + 1;
    if (memo != nullptr) {
        index = std::max(index, memo->direct);
    }
    for (; index < m_childCount; ++index) {
        CXMLENVElement* child = m_children[index];
        ++visits;
        if (!child->m_consumed && sameName(child->m_name, name)) {
            if (memo == nullptr) {
                memo = makeMemo(child->m_name);
            }
            memo->direct = index;
            return child;
        }
    }
    if (memo != nullptr) {
        memo->direct = m_childCount;
    }
    return nullptr;
}

CXMLENVElement* CXMLENVElement::findChild(const char* name, bool consume)
{
    if (name == nullptr) {
        return nullptr;
    }
    // Read in document order, the child asked for is the first one not consumed: that answer
    // needs neither the cursors of names nor a search.
    if (m_childCount != 0) {
        std::uint32_t& firstLive = cursors().firstLive;
        std::uint32_t live = firstLive;
        while (live < m_childCount && m_children[live]->m_consumed) {
            ++live;
        }
        if (live < m_childCount) {
            CXMLENVElement* first = m_children[live];
            if (sameName(first->m_name, name)) {
                t_visits += live - firstLive + 1;
                firstLive = live;
                if (consume) {
                    first->m_consumed = 1;
                }
                return first;
            }
        }
    }
    std::uint64_t visits = 0;
    Memo* memo = nullptr;
    CXMLENVElement* found = directMatch(name, visits, memo);
    if (found == nullptr) {
        found = descend(name, memo, visits);
    }
    t_visits += visits;
    if (found != nullptr && consume) {
        found->m_consumed = 1;
    }
    return found;
}

CXMLENVElement* CXMLENVElement::descend(const char* name, Memo* memo, std::uint64_t& visits)
{
    // Each element entered has had its direct children looked at, and its direct search missed.
    struct Frame {
        CXMLENVElement* element;
        Memo* memo;
        std::uint32_t next;
    };
    DescentStack<Frame> stack;
    auto enter = [&stack](CXMLENVElement* element, Memo* known) {
        if (element->m_childCount == 0) {
            return;
        }
        std::uint32_t next = element->cursors().firstLive;
        if (known != nullptr) {
            next = std::max(next, known->descent);
        }
        if (next < element->m_childCount) {
            stack.push({element, known, next});
        }
    };
    enter(this, memo);
    CXMLENVElement* found = nullptr;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        CXMLENVElement* element = frame.element;
        if (frame.next == element->m_childCount) {
            if (frame.memo != nullptr) {
                frame.memo->descent = element->m_childCount;
            }
            stack.pop();
            continue;
        }
        CXMLENVElement* child = element->m_children[frame.next++];
        ++visits;
        if (child->m_consumed) {
            continue;
        }
        Memo* childMemo = nullptr;
        found = child->directMatch(name, visits, childMemo);
        if (found != nullptr) {
            break;
        }
        enter(child, childMemo);
    }
    if (found == nullptr) {
        return nullptr;
    }
    // Every element on the way down missed directly, and held no match before the child the
    // search went into.
    for (std::size_t level = 0; level < stack.size(); ++level) {
        Frame& frame = stack[level];
        Memo* known = frame.memo;
        if (known == nullptr) {
            known = frame.element->makeMemo(found->m_name);
        }
        known->direct = frame.element->m_childCount;
        known->descent = frame.next - 1;
    }
    return found;
}

const CXMLENVAttribute* CXMLENVElement::findAmongAttributes(const char* name) const
{
    for (const CXMLENVAttribute& attribute : getAttributes()) {
        if (sameName(attribute.getName().data(), name)) {
            return &attribute;
        }
    }
    return nullptr;
}

void CXMLENVElement::countChildNames(std::map<std::string, std::int32_t>& counts) const
{
    for (const CXMLENVElement* child : getChildren()) {
        ++counts[std::string(child->getName())];
    }
}

std::int32_t CXMLENVElement::splitText()
{
    if (m_textLength == 0 || m_childCount != 0) {
        return 0;
    }
    const std::string_view text = getText();
    // Calls each(word) for each word in order: once to count them, once to make the children.
    const auto forEachWord = [text](auto each) {
        std::size_t position = 0;
        while (position < text.size()) {
            while (position < text.size() && isWhite(text[position])) {
                ++position;
            }
            const std::size_t start = position;
            while (position < text.size() && !isWhite(text[position])) {
                ++position;
            }
            if (position > start) {
                each(text.substr(start, position - start));
            }
        }
    };
    std::size_t count = 0;
    forEachWord([&count](std::string_view) { ++count; });
    if (count == 0) {
        return 0;
    }
    CXMLENVElement** items = makeChildArray(*m_arena, count);
    std::size_t index = 0;
    forEachWord([this, items, &index](std::string_view word) {
        CXMLENVElement* item = make(*m_arena);
        item->m_name = "e";
        item->m_nameLength = 1;
        item->m_text = m_arena->copyText(word);
        item->m_textLength = CXMLENVAttribute::length32(word.size());
        items[index++] = item;
    });
    m_children = items;
    m_childCount = static_cast<std::uint32_t>(count);
    m_oneChildName = 1;
    return static_cast<std::int32_t>(count);
}

} // namespace SERI

// NOTE 1: A search looks at the first child not consumed first: reading in document order, that
// is the one asked for, and Cursors::firstLive moves over the consumed ones once. Otherwise the element
// keeps, per name asked for, how far its direct children are known to hold no match that is not
// consumed, and how far its children are known to hold none below them; consuming only ever takes
// elements away, so what was once known to hold no match holds none for good. A collection read
// item by item, a map whose entries are found one level down, and an element whose children
// of other names are never read, are each read with every child looked at a few times in all.
// The cursors are kept for a few names per element (the representative is the name of an element
// found, which lives as long as the document); a name that is found nowhere leaves no cursor,
// so a search for a missing name looks at what is not consumed below the element each time, as
// the reader does once per absent optional member.
