#include "rtl/FloatCLocale.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <new>

locale_t CLocale() {
  static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (Locale == locale_t{})
    throw std::bad_alloc();
  return Locale;
}

namespace {

// Switches the calling thread to the "C" locale for the lifetime of the
// object (snprintf has no variant that takes a locale).
class TCLocaleScope {
public:
  TCLocaleScope() : FPrevious(uselocale(CLocale())) {}
  ~TCLocaleScope() { uselocale(FPrevious); }
  TCLocaleScope(const TCLocaleScope &) = delete;
  TCLocaleScope &operator=(const TCLocaleScope &) = delete;

private:
  locale_t FPrevious;
};

} // namespace

int FormatExponentC(char *Buffer, std::size_t Size, Extended Value, int Digits) {
  TCLocaleScope Scope;
  return std::snprintf(Buffer, Size, "%.*Le", Digits, Value);
}

Extended ReadDecimalC(const char *Text, const char **End, bool &Overflow) {
  char *Stop = nullptr;
  const int SavedErrno = errno;
  errno = 0;
  const Extended Value = strtold_l(Text, &Stop, CLocale());
  // ERANGE also reports underflow, whose rounded result is kept.
  Overflow = errno == ERANGE && std::isinf(Value);
  errno = SavedErrno;
  *End = Stop;
  return Value;
}

TNulEndedText::TNulEndedText(std::string_view Text) {
  if (Text.size() >= sizeof FSmall) {
    FLarge.assign(Text);
    FText = FLarge.c_str();
  } else {
    Text.copy(FSmall, Text.size());
    FSmall[Text.size()] = '\0';
    FText = FSmall;
  }
}
