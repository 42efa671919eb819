#include "tools/convert/ConvertTool.h"

#include "dbf/DBFTable.h"
#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "tools/convert/Batch.h"
#include "tools/convert/CommandLine.h"
#include "tools/convert/ConvertDocs.h"
#include "tools/convert/ConvertFailure.h"
#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/Converter.h"
#include "tools/convert/Listing.h"
#include "tools/convert/OptionTable.h"
#include "tools/convert/TableLocation.h"
#include "tools/convert/UnitLookup.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr TWording NoDatabase = {"databáze jednotek nenalezena v %s (jinou udává --table FILE)",
                                 "no unit database at %s (--table FILE names another)"};
constexpr TWording NothingFound = {"žádná jednotka neobsahuje '%s'", "no unit holds '%s'"};
constexpr TWording NotePrefix = {"poznámka: ", "note: "};
constexpr TWording OutputLost = {"výstup nelze zapsat", "the output could not be written"};

// Opens the unit database for reading only; its own failures name the
// file, and the system's reason where it refuses the file.
void OpenUnitDatabase(TDBFTable &Table, const std::optional<std::string> &Given, bool Czech) {
  std::string File = Given.value_or(InstalledUnitDatabase());
  if (File.empty()) {
    std::string Places;
    for (const std::string &P : UnitDatabasePlaces())
      Places += (Places.empty() ? "" : ", ") + P;
    throw EConvertFailure(StatusUsageProblem, Filled(In(NoDatabase, Czech), {Places}));
  }
  Table.SetFileName(File);
  Table.SetReadOnly(true);
  Table.SetHideDeleted(true);
  try {
    Table.Open();
  } catch (const std::exception &E) {
    const std::string Reason = ::access(File.c_str(), R_OK) != 0 ? std::string(" (") + std::strerror(errno) + ")" : "";
    throw EConvertFailure(StatusUsageProblem, File + ": " + MessageOf(E) + Reason);
  }
}

class TSession {
public:
  TSession(const TConvertArgs &Args, bool Czech, std::istream &In, std::ostream &Out, std::ostream &Err)
      : A(Args), FCzech(Czech), FIn(In), FOut(Out), FErr(Err) {}

  int Run() {
    OpenUnitDatabase(FTable, A.Table, FCzech);
    try {
      FCatalog.Load(FTable);
    } catch (const EConvertFailure &) {
      throw;
    } catch (const std::exception &E) {
      throw EConvertFailure(StatusUsageProblem, FTable.FileName() + ": " + MessageOf(E));
    }
    if (A.List)
      return Print(A.ListCategory
                       ? UnitList(FCatalog, FindCategory(FCatalog, *A.ListCategory, FCzech), A.Old, Json(), FCzech)
                       : CategoryList(FCatalog, Json(), FCzech));
    if (A.Search) {
      const std::string Found = SearchList(FCatalog, *A.Search, Json(), FCzech);
      if (Found.empty())
        throw EConvertFailure(StatusUnitProblem, Filled(In(NothingFound, FCzech), {*A.Search}));
      return Print(Found);
    }
    TConverterOptions Options;
    Options.Czech = FCzech;
    Options.Old = A.Old;
    Options.Style = A.Style;
    Options.Form = A.Form;
    if (A.Category)
      Options.Category = FindCategory(FCatalog, *A.Category, FCzech);
    TConverter Converter(FTable, FCatalog, Options);
    if (A.Batch())
      return Finished(RunBatch(Converter, FCatalog, FIn, FOut, FErr, Json(), FCzech));
    std::string Note;
    const std::string Answer = Converter.Answer(RequestFromArgs(A.Positional, FCatalog, FCzech), Note);
    if (!Note.empty())
      FErr << (std::string(ProgramName) + ": " + In(NotePrefix, FCzech) + Note + "\n");
    return Print(Answer);
  }

  int Print(const std::string &Text) {
    FOut << Text;
    return Finished(0);
  }

  // Output cut short (a full disk, a closed pipe) is no success.
  int Finished(int Status) {
    if (!FOut.flush())
      throw EConvertFailure(StatusUsageProblem, In(OutputLost, FCzech));
    return Status;
  }

private:
  bool Json() const { return A.Style == TOutputStyle::Json; }

  const TConvertArgs &A;
  bool FCzech;
  std::istream &FIn;
  std::ostream &FOut;
  std::ostream &FErr;
  TDBFTable FTable;
  TUnitCatalog FCatalog;
};

} // namespace

int RunConvert(const std::vector<std::string> &Args, std::istream &In, std::ostream &Out, std::ostream &Err) {
  const bool DefaultCzech = CzechFromEnvironment();
  bool Czech = DefaultCzech;
  try {
    const TConvertArgs A = ParseConvertArgs(Args, DefaultCzech);
    Czech = A.Czech.value_or(DefaultCzech);
    TSession Session(A, Czech, In, Out, Err);
    if (A.Help)
      return Session.Print(HelpText(Czech));
    if (A.Version)
      return Session.Print(VersionText() + "\n");
    if (A.ManSynopsis)
      return Session.Print(ManSynopsis());
    if (A.BashCompletion)
      return Session.Print(BashCompletion());
    return Session.Run();
  } catch (const EConvertFailure &F) {
    Err << (std::string(ProgramName) + ": " + F.what() + "\n");
    return F.Status();
  } catch (const std::exception &E) {
    Err << (std::string(ProgramName) + ": " + MessageOf(E) + "\n");
    return StatusUsageProblem;
  }
}
