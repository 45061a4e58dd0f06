// The parser's tree memory: gumbo's allocations counted, listed and freed.

#include "reader/TreeMemory.h"

#include <malloc.h>

#include <cstdlib>

namespace velliton::detail {

// Frees every block still listed, whether from a finished tree or from a parse left by a jump. The
// output parse returned is invalid afterwards.
TreeMemory::~TreeMemory()
{
    while (m_head) {
        Block *next = m_head->next;
        std::free(m_head);
        m_head = next;
    }
}

GumboOutput *TreeMemory::parse(std::string_view document)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &TreeMemory::allocate;
    options.deallocator = &TreeMemory::deallocate;
    options.userdata = this;
    options.max_errors = 0;
    // When allocate jumps here, parse returns null. The blocks made so far stay on the list until
    // the destructor frees them.
    if (setjmp(m_exhausted) != 0)
        return nullptr;
    return gumbo_parse_with_options(&options, document.data(), document.size());
}

void *TreeMemory::allocate(void *self, std::size_t size)
{
    auto &memory = *static_cast<TreeMemory *>(self);
    // Tested in this order so the subtraction never wraps, since usable sizes can push m_used past
    // the budget. For example, with a budget of 1000 and 990 used, a request of 20 exceeds the 10
    // left.
    if (memory.m_used > memory.m_budget || size > memory.m_budget - memory.m_used)
        std::longjmp(memory.m_exhausted, 1);
    auto *block = static_cast<Block *>(std::malloc(sizeof(Block) + size));
    if (!block)
        std::longjmp(memory.m_exhausted, 1);
    block->prev = nullptr;
    block->next = memory.m_head;
    if (memory.m_head)
        memory.m_head->prev = block;
    memory.m_head = block;
    // The header is counted too, in the heap's usable size, the same figure deallocate takes back.
    memory.m_used += malloc_usable_size(block);
    if (memory.m_used > memory.m_peak)
        memory.m_peak = memory.m_used;
    return block + 1;
}

void TreeMemory::deallocate(void *self, void *pointer)
{
    if (!pointer)
        return;
    auto &memory = *static_cast<TreeMemory *>(self);
    // The header sits just before the pointer allocate returned, so unlinking takes constant time.
    Block *block = static_cast<Block *>(pointer) - 1;
    if (block->prev)
        block->prev->next = block->next;
    else
        memory.m_head = block->next;
    if (block->next)
        block->next->prev = block->prev;
    memory.m_used -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace velliton::detail
