#include "dbf/FileFormat.h"

void TDbfHeader::StampDate(int Year, int Month, int Day) {
  Bytes[DbfFormat::OffYear] = static_cast<uint8_t>((Year - 1900) & 0xFF);
  Bytes[DbfFormat::OffMonth] = static_cast<uint8_t>(Month);
  Bytes[DbfFormat::OffDay] = static_cast<uint8_t>(Day);
}

bool TDbfHeader::HasKnownVersion() const {
  return Version() == DbfFormat::Version3 || Version() == DbfFormat::Version3WithMemo;
}

size_t TDbfFieldDesc::NameLength() const {
  size_t N = 0;
  while (N < DbfFormat::FieldNameSize && Bytes[N] != 0)
    ++N;
  return N;
}
