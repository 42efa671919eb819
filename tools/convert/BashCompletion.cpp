// A bash completion script from the option table. Categories and units'
// symbols come from the program itself (--list, --search), so that they
// follow the unit database it reads.
#include "tools/convert/ConvertDocs.h"

#include "tools/convert/OptionTable.h"

namespace {

std::string Words(const std::vector<std::string> &List) {
  std::string Text;
  for (const std::string &W : List)
    Text += (Text.empty() ? "" : " ") + W;
  return "'" + Text + "'";
}

std::string ValueCases() {
  std::string Text;
  for (const TConvertOptionDef &O : ConvertOptions()) {
    if (!O.TakesValue())
      continue;
    Text += "    --" + O.Long + ") ";
    switch (O.Value) {
    case TValueKind::Choice: Text += "_kolvena_convert_words " + Words(O.Choices) + "; return ;;\n"; break;
    case TValueKind::File:
      Text += "compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); return ;;\n";
      break;
    case TValueKind::Category: Text += "_kolvena_convert_lines \"$program\" --list; return ;;\n"; break;
    case TValueKind::Text:
    case TValueKind::None: Text += "return ;;\n"; break;
    }
  }
  return Text;
}

} // namespace

std::string BashCompletion() {
  std::vector<std::string> Options;
  for (const TConvertOptionDef &O : ConvertOptions())
    if (!O.Hidden) {
      Options.push_back("--" + O.Long);
      if (O.Short)
        Options.push_back(std::string("-") + O.Short);
    }
  return "# bash completion for kolvena-convert, made by 'kolvena-convert --bash-completion'\n"
         "_kolvena_convert_words()\n"
         "{\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\")\n"
         "}\n"
         "\n"
         "# The lines that the program prints (the first column of each), those\n"
         "# that start with the word typed, quoted for the shell.\n"
         "_kolvena_convert_lines()\n"
         "{\n"
         "    local line\n"
         "    COMPREPLY=()\n"
         "    while IFS= read -r line; do\n"
         "        [[ $line == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$line\")\")\n"
         "    done < <(\"$@\" 2>/dev/null | cut -f1 | sort -u)\n"
         "}\n"
         "\n"
         "_kolvena_convert()\n"
         "{\n"
         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} program=${COMP_WORDS[0]}\n"
         "    COMPREPLY=()\n"
         "    # --name=VALUE arrives as three words: --name, = and VALUE.\n"
         "    if [[ $cur == = ]]; then\n"
         "        cur=\n"
         "    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then\n"
         "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
         "    fi\n"
         "    case $prev in\n" +
         ValueCases() +
         "    esac\n"
         "    if [[ $cur == -* && $cur != -[0-9.,]* ]]; then\n"
         "        _kolvena_convert_words " + Words(Options) + "\n"
         "        return\n"
         "    fi\n"
         "    # A unit: the symbols of the units whose names hold the word.\n"
         "    _kolvena_convert_lines \"$program\" --search \"$cur\"\n"
         "}\n"
         "complete -F _kolvena_convert kolvena-convert\n";
}
