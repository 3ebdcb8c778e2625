// Byte buffers for whole files and whole samples. Their bytes are left
// uninitialised (the reader that fills one writes every byte), and a large
// one comes straight from the kernel on 2 MB pages where it gives them: on
// these machines the first touch of each fresh 4 KB page costs more than
// copying the bytes into it, so a 48 MB sample took 12,000 page faults
// where it now takes 24.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// Memory of `bytes` bytes, never null (std::bad_alloc when none is left);
// its contents are unspecified. Release with FreeBlock and the same size.
void* AllocateBlock(size_t bytes);
void FreeBlock(void* block, size_t bytes);

// A std::allocator for TByteBlock: AllocateBlock's memory, and elements
// left uninitialised by resize (assign still fills).
template <class T>
struct TBlockAllocator {
  using value_type = T;
  TBlockAllocator() = default;
  template <class U>
  TBlockAllocator(const TBlockAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
  }
  template <class U>
  bool operator==(const TBlockAllocator<U>&) const noexcept {
    return true;
  }
};

using TByteBlock = std::vector<uint8_t, TBlockAllocator<uint8_t>>;
