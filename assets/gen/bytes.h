// Little-endian fields of the RIFF and BMP files the generator writes.
#pragma once
#include <cstdint>
#include <vector>

namespace art {

inline void putLe16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x & 0xFF));
  v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
}

inline void putLe32(std::vector<uint8_t>& v, uint32_t x) {
  putLe16(v, x & 0xFFFF);
  putLe16(v, x >> 16);
}

}  // namespace art
