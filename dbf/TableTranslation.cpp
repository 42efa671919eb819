#include "dbf/DBFTable.h"

#include "dbf/Translation.h"

#include <cstring>

int TDBFTable::TranslateText(const char *Src, char *Dest, bool ToTable) {
  if (ToTable)
    TranslateBetween(Src, Dest, lngAnsi, FLanguage);
  else
    TranslateBetween(Src, Dest, FLanguage, lngAnsi);
  return static_cast<int>(std::strlen(Dest));
}
