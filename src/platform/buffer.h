// An owned, zero-filled byte buffer whose allocation can fail without exceptions, so that sizes
// read from damaged packages never abort the installer.
#pragma once
#include <cstdint>
#include <cstdlib>

namespace platform {

class Buffer {
 public:
  Buffer() = default;
  ~Buffer() { std::free(data_); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  bool Allocate(uint32_t size) {
    std::free(data_);
    size_ = 0;
    data_ = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
    if (data_) size_ = size;
    return data_ != nullptr;
  }
  void Release() { std::free(data_); data_ = nullptr; size_ = 0; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  uint32_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
};

}  // namespace platform
