// Standard output as the tool writes it: a buffer over a file descriptor
// that keeps the system's reason when a write fails (a full disk, a closed
// pipe), so that the failure can say why, as other tools do.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class TFdOutputBuffer : public std::streambuf {
public:
  explicit TFdOutputBuffer(int Fd);
  ~TFdOutputBuffer() override { sync(); }
  // The errno of the first write that failed; 0 while none has.
  int Failure() const { return FFailure; }

protected:
  int overflow(int C) override;
  int sync() override;

private:
  bool Drain();

  int FFd;
  int FFailure = 0;
  std::vector<char> FBuffer;
};

// Why the output of Out could not be written, as the system says it ("No
// space left on device"); empty when Out is no TFdOutputBuffer or it does
// not know.
std::string OutputFailureReason(const std::ostream &Out);
