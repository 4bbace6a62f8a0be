#pragma once
// The growable array a draw list keeps its vertices and indices in. It differs from a vector in
// one way the drawing needs: Grow hands out room at the end without first zeroing it, so a quad
// is written once, in place. For plain values only (copied as bytes).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class DrawBuffer {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  DrawBuffer() = default;
  DrawBuffer(const DrawBuffer& o) { *this = o; }
  DrawBuffer& operator=(const DrawBuffer& o) {
    if (this != &o) {
      size_ = 0;
      std::copy(o.begin(), o.end(), Grow(o.size_));
    }
    return *this;
  }
  ~DrawBuffer() { std::allocator<T>().deallocate(data_, capacity_); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }

  void clear() { size_ = 0; }
  // `n` more elements at the end, for the caller to write every one of; returns the first.
  T* Grow(std::size_t n) {
    if (capacity_ - size_ < n) Reallocate(std::max({size_ + n, 2 * capacity_, std::size_t{256}}));
    T* at = data_ + size_;
    size_ += n;
    return at;
  }
  void push_back(const T& v) { *Grow(1) = v; }
  void Append(const T* from, std::size_t n) {
    if (n) std::memcpy(static_cast<void*>(Grow(n)), from, n * sizeof(T));
  }

 private:
  void Reallocate(std::size_t capacity) {
    T* next = std::allocator<T>().allocate(capacity);
    if (size_) std::memcpy(static_cast<void*>(next), data_, size_ * sizeof(T));
    std::allocator<T>().deallocate(data_, capacity_);
    data_ = next;
    capacity_ = capacity;
  }
  T* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace engine
