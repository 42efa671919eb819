#include "tools/convert/Batch.h"

#include "tools/convert/AnswerText.h"
#include "tools/convert/ConvertFailure.h"
#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/OptionTable.h"

namespace {

constexpr TWording LinePrefix = {"řádek %s: ", "line %s: "};
constexpr TWording NotePrefix = {"poznámka: ", "note: "};
constexpr size_t WriteSize = 64 * 1024;

} // namespace

int RunBatch(TConverter &Converter, const TUnitCatalog &Catalog, std::istream &Input, std::ostream &Out,
             std::ostream &Err, bool Json, bool Czech) {
  std::string Held, Line, Note;
  const auto Deliver = [&] {
    Out.write(Held.data(), static_cast<std::streamsize>(Held.size()));
    Out.flush();
    Held.clear();
  };
  const auto Tell = [&](long Number, const std::string &Message) {
    Deliver(); // the answers before it come first
    Err << (std::string(ProgramName) + ": " + Filled(In(LinePrefix, Czech), {std::to_string(Number)}) + Message + "\n");
  };
  bool Failed = false;
  for (long Number = 1; std::getline(Input, Line); ++Number) {
    if (Number == 1 && Line.rfind("\xEF\xBB\xBF", 0) == 0)
      Line.erase(0, 3); // a byte order mark
    if (Line.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    if (Line.back() == '\r')
      Line.pop_back();
    try {
      Note.clear();
      Held += Converter.Answer(RequestFromLine(Line, Catalog, Czech), Note);
      if (!Note.empty())
        Tell(Number, In(NotePrefix, Czech) + Note);
    } catch (const EConvertFailure &F) {
      Failed = true;
      if (Json)
        Held += JsonErrorLine(Number, Line, F.what(), F.Status());
      else
        Tell(Number, F.what());
    }
    if (Held.size() >= WriteSize || Input.rdbuf()->in_avail() <= 0)
      Deliver();
  }
  Deliver();
  return Failed ? StatusUnitProblem : 0;
}
