#include "rtl/TextSplit.h"

std::vector<std::string> SplitText(std::string_view Text, char Separator) {
  std::vector<std::string> Pieces;
  size_t Start = 0;
  for (;;) {
    const size_t At = Text.find(Separator, Start);
    Pieces.emplace_back(Text.substr(Start, At == std::string_view::npos ? At : At - Start));
    if (At == std::string_view::npos)
      return Pieces;
    Start = At + 1;
  }
}
