// Builds dBase table files byte by byte for tests, so that every fixture
// states exactly the bytes it stands for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace TestDbf {

struct FieldLayout {
  std::string Name;
  char Type;
  uint8_t Length;
  uint8_t Decimals = 0;
};

struct Image {
  uint8_t Version = 0x03;
  uint8_t Year = 124, Month = 1, Day = 2;
  uint8_t Language = 0x00;
  std::vector<FieldLayout> Fields;
  // Whole records, deletion flag first; each padded or cut to the record
  // length.
  std::vector<std::string> Records;
  int32_t StoredCount = -1;      // -1: the true count
  int HeaderLengthOverride = -1; // -1: 32 * fields + 33
  int RecordLengthOverride = -1; // -1: 1 + sum of lengths
  bool EndMark = true;

  int HeaderLength() const {
    return HeaderLengthOverride >= 0 ? HeaderLengthOverride
                                     : static_cast<int>(32 * Fields.size() + 33);
  }
  int RecordLength() const {
    if (RecordLengthOverride >= 0)
      return RecordLengthOverride;
    int N = 1;
    for (const auto &F : Fields)
      N += F.Length;
    return N;
  }

  std::string Bytes() const {
    std::string B(32, '\0');
    B[0] = static_cast<char>(Version);
    B[1] = static_cast<char>(Year);
    B[2] = static_cast<char>(Month);
    B[3] = static_cast<char>(Day);
    uint32_t Count = StoredCount >= 0 ? static_cast<uint32_t>(StoredCount)
                                      : static_cast<uint32_t>(Records.size());
    for (int i = 0; i < 4; ++i)
      B[static_cast<size_t>(4 + i)] = static_cast<char>(Count >> (8 * i));
    int HL = HeaderLength(), RL = RecordLength();
    B[8] = static_cast<char>(HL & 0xFF);
    B[9] = static_cast<char>(HL >> 8);
    B[10] = static_cast<char>(RL & 0xFF);
    B[11] = static_cast<char>(RL >> 8);
    B[29] = static_cast<char>(Language);
    for (const auto &F : Fields) {
      std::string D(32, '\0');
      D.replace(0, std::min<size_t>(F.Name.size(), 11), F.Name.substr(0, 11));
      D[11] = F.Type;
      D[16] = static_cast<char>(F.Length);
      D[17] = static_cast<char>(F.Decimals);
      B += D;
    }
    B += '\x0D';
    if (static_cast<int>(B.size()) < HL)
      B.append(static_cast<size_t>(HL) - B.size(), '\0');
    else
      B.resize(static_cast<size_t>(HL));
    for (std::string R : Records) {
      R.resize(static_cast<size_t>(RL), ' ');
      B += R;
    }
    if (EndMark)
      B += '\x1A';
    return B;
  }
};

// A live record from cell texts, each padded with blanks (or cut) to its
// field's length.
inline std::string Record(const Image &I, const std::vector<std::string> &Cells,
                          char Flag = ' ') {
  std::string R(1, Flag);
  for (size_t i = 0; i < I.Fields.size(); ++i) {
    std::string C = i < Cells.size() ? Cells[i] : std::string();
    C.resize(I.Fields[i].Length, ' ');
    R += C;
  }
  return R;
}

// A file in a fresh temporary directory, removed with its directory.
class TempFile {
public:
  explicit TempFile(const std::string &Name = "table.dbf") {
    char Dir[] = "/tmp/kolvena-test-XXXXXX";
    FDir = mkdtemp(Dir);
    FPath = FDir + "/" + Name;
  }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  ~TempFile() {
    std::string Cmd = "rm -rf '" + FDir + "'";
    if (std::system(Cmd.c_str()) != 0) {
    }
  }
  const std::string &Path() const { return FPath; }
  const std::string &Dir() const { return FDir; }
  void Write(const std::string &Bytes) const {
    std::ofstream(FPath, std::ios::binary | std::ios::trunc) << Bytes;
  }
  std::string Read() const {
    std::ifstream In(FPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }

private:
  std::string FDir;
  std::string FPath;
};

} // namespace TestDbf
