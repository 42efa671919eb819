#include "tools/dbf/FdOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

TFdOutputBuffer::TFdOutputBuffer(int Fd) : FFd(Fd), FBuffer(64 * 1024) {
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

bool TFdOutputBuffer::Drain() {
  const char *At = pbase();
  while (At < pptr() && FFailure == 0) {
    const ssize_t N = ::write(FFd, At, static_cast<size_t>(pptr() - At));
    if (N > 0)
      At += N;
    else if (N < 0 && errno != EINTR)
      FFailure = errno;
    else if (N == 0)
      FFailure = EIO;
  }
  // What could not be written is dropped; the stream reports the failure.
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
  return FFailure == 0;
}

int TFdOutputBuffer::overflow(int C) {
  if (!Drain())
    return traits_type::eof();
  if (!traits_type::eq_int_type(C, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(C);
    pbump(1);
  }
  return traits_type::not_eof(C);
}

int TFdOutputBuffer::sync() { return Drain() ? 0 : -1; }

std::string OutputFailureReason(const std::ostream &Out) {
  const auto *Buffer = dynamic_cast<const TFdOutputBuffer *>(Out.rdbuf());
  return Buffer && Buffer->Failure() != 0 ? std::strerror(Buffer->Failure()) : "";
}
