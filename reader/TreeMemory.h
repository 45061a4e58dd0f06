#pragma once

// The parser's tree memory: every block gumbo asks for is counted against a
// budget and kept on one list, so a document that needs too much is refused
// before the system runs out, and the whole tree is freed in one pass without
// gumbo's recursive walk.

#include <gumbo.h>

#include <csetjmp>
#include <cstddef>
#include <string_view>

namespace velliton::detail {

class TreeMemory {
public:
    explicit TreeMemory(std::size_t budget) : m_budget(budget) {}
    TreeMemory(const TreeMemory &) = delete;
    TreeMemory &operator=(const TreeMemory &) = delete;
    ~TreeMemory();

    // Parses the document, or returns null when the budget runs out; gumbo
    // has no way to fail an allocation, so the parse is left by a jump, and
    // what it had built is freed with the rest.
    GumboOutput *parse(std::string_view document);
    // The most the parse held at once, in the heap's own block sizes.
    std::size_t peak() const { return m_peak; }

private:
    // Two links keep the block 16-byte aligned; its size is the heap's to tell.
    struct alignas(16) Block {
        Block *prev;
        Block *next;
    };

    static void *allocate(void *self, std::size_t size);
    static void deallocate(void *self, void *pointer);

    std::size_t m_budget;
    std::size_t m_used = 0;
    std::size_t m_peak = 0;
    Block *m_head = nullptr;
    std::jmp_buf m_exhausted;
};

}  // namespace velliton::detail
