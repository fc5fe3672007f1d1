/*
 * Counts calls to the allocation functions in one shared atomic, bumped before each call is
 * forwarded to glibc. Under AddressSanitizer, ThreadSanitizer or another C library a stub is built
 * instead, whose zero means nothing, so check Available() first. The total never falls and
 * includes failed calls; an operation's cost is the difference between two readings.
 */
#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)

namespace allocation_counter {
bool Available()
{
    return false;
}
std::uint64_t Count()
{
    return 0;
}
}  // namespace allocation_counter

#else

// glibc's own allocator under its internal names; the definitions below take the public names for
// the whole process (the executable comes first in symbol lookup), count, and forward.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Constant-initialized, so calls made before dynamic initializers run are counted too.
std::atomic<std::uint64_t> allocations{0};
void counted()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void *malloc(std::size_t size)
{
    counted();
    return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size)
{
    counted();
    return __libc_calloc(count, size);
}
void *realloc(void *pointer, std::size_t size)
{
    // Every call counts as one, whether or not the block moves.
    counted();
    return __libc_realloc(pointer, size);
}
void *memalign(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}
void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void **result, std::size_t alignment, std::size_t size)
{
    counted();
    void *pointer = __libc_memalign(alignment, size);
    // The error is handed back as the return value, and *result stays untouched.
    if (!pointer)
        return errno ? errno : ENOMEM;
    *result = pointer;
    return 0;
}
}

namespace allocation_counter {
bool Available()
{
    return true;
}
std::uint64_t Count()
{
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace allocation_counter

#endif
