// The dBase III container: a 32-byte header, 32-byte field descriptors, a
// terminator, fixed-length records and an end-of-file mark. Decoded from
// and encoded to bytes explicitly; no packed structs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace DbfFormat {
constexpr size_t HeaderSize = 32;
constexpr size_t DescriptorSize = 32;
constexpr size_t FieldNameSize = 11; // name and its NUL
constexpr uint8_t Terminator = 0x0D;
constexpr uint8_t EndOfFileMark = 0x1A;
constexpr char LiveFlag = 0x20;
constexpr char DeletedFlag = 0x2A;
constexpr uint8_t Version3 = 0x03;
constexpr uint8_t Version3WithMemo = 0x83;
// The smallest header length that leaves room for a terminator.
constexpr uint16_t MinHeaderLength = HeaderSize + 1;

// Header offsets.
constexpr size_t OffVersion = 0, OffYear = 1, OffMonth = 2, OffDay = 3, OffRecordCount = 4,
                 OffHeaderLength = 8, OffRecordLength = 10, OffLanguage = 29;
// Descriptor offsets.
constexpr size_t OffType = 11, OffFieldOffset = 12, OffLength = 16, OffDecimals = 17;
} // namespace DbfFormat

inline uint16_t ReadLE16(const uint8_t *P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }
inline uint32_t ReadLE32(const uint8_t *P) {
  return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
         (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24);
}
inline void WriteLE16(uint8_t *P, uint16_t V) {
  P[0] = static_cast<uint8_t>(V);
  P[1] = static_cast<uint8_t>(V >> 8);
}
inline void WriteLE32(uint8_t *P, uint32_t V) {
  for (int i = 0; i < 4; ++i)
    P[i] = static_cast<uint8_t>(V >> (8 * i));
}

// The header image as read; the working parts are decoded on demand so that
// every other byte is written back exactly as it came.
struct TDbfHeader {
  std::array<uint8_t, DbfFormat::HeaderSize> Bytes{};

  uint8_t Version() const { return Bytes[DbfFormat::OffVersion]; }
  uint8_t Month() const { return Bytes[DbfFormat::OffMonth]; }
  int32_t RecordCount() const {
    return static_cast<int32_t>(ReadLE32(&Bytes[DbfFormat::OffRecordCount]));
  }
  void SetRecordCount(int32_t N) {
    WriteLE32(&Bytes[DbfFormat::OffRecordCount], static_cast<uint32_t>(N));
  }
  uint16_t HeaderLength() const { return ReadLE16(&Bytes[DbfFormat::OffHeaderLength]); }
  uint16_t RecordLength() const { return ReadLE16(&Bytes[DbfFormat::OffRecordLength]); }
  uint8_t LanguageByte() const { return Bytes[DbfFormat::OffLanguage]; }
  // Year - 1900 kept to its low 8 bits, month and day.
  void StampDate(int Year, int Month, int Day);
  bool HasKnownVersion() const;
};

// One field descriptor in memory: the 32 bytes as read, with the name
// translated to Windows text and bytes 12-15 holding the field's offset in
// a record.
struct TDbfFieldDesc {
  std::array<uint8_t, DbfFormat::DescriptorSize> Bytes{};

  // The name: the bytes before the first NUL, at most 11.
  size_t NameLength() const;
  char Type() const { return static_cast<char>(Bytes[DbfFormat::OffType]); }
  uint8_t Length() const { return Bytes[DbfFormat::OffLength]; }
  uint8_t Decimals() const { return Bytes[DbfFormat::OffDecimals]; }
  uint32_t Offset() const { return ReadLE32(&Bytes[DbfFormat::OffFieldOffset]); }
  void SetOffset(uint32_t Offset) { WriteLE32(&Bytes[DbfFormat::OffFieldOffset], Offset); }
  char *NameBytes() { return reinterpret_cast<char *>(Bytes.data()); }
  const char *NameBytes() const { return reinterpret_cast<const char *>(Bytes.data()); }
};
