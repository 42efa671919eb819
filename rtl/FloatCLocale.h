// Locale-free number text. Creating the window toolkit's application object
// switches the C library to the user's locale, after which snprintf and
// strtold would use a regional decimal mark; these wrappers always work in
// the "C" locale, whatever the process or thread locale is.
#pragma once

#include "rtl/Extended.h"

#include <cstddef>
#include <locale.h>
#include <string>
#include <string_view>

// The "C" locale, made once; raises std::bad_alloc when it cannot be made.
locale_t CLocale();

// Writes Value as "%.*Le" (Digits after the point) into Buffer, NUL-ended;
// returns the length of the text.
int FormatExponentC(char *Buffer, std::size_t Size, Extended Value, int Digits);

// Reads a decimal number from Text as strtold does in the "C" locale,
// rounded to the nearest extended real (subnormals included). End receives
// the first character not read. Overflow is true when the number lies
// beyond the extended range; the result is then an infinity.
Extended ReadDecimalC(const char *Text, const char **End, bool &Overflow);

// A NUL-ended copy of a text for the C library's readers: on the stack when
// it is as short as a number cell (255 bytes) or a little longer.
class TNulEndedText {
public:
  explicit TNulEndedText(std::string_view Text);
  TNulEndedText(const TNulEndedText &) = delete;
  TNulEndedText &operator=(const TNulEndedText &) = delete;
  const char *Text() const { return FText; }

private:
  char FSmall[320];
  std::string FLarge;
  const char *FText;
};
