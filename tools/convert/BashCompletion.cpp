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
    case TValueKind::Category:
      Text += "_kolvena_convert_offer < <(\"$program\" \"${context[@]}\" --list 2>/dev/null); return ;;\n";
      break;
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
         "# The lines of standard input that start with the word typed, quoted\n"
         "# for the shell.\n"
         "_kolvena_convert_offer()\n"
         "{\n"
         "    local line\n"
         "    COMPREPLY=()\n"
         "    while IFS= read -r line; do\n"
         "        [[ $line == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$line\")\")\n"
         "    done\n"
         "}\n"
         "\n"
         "_kolvena_convert()\n"
         "{\n"
         "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} program=${COMP_WORDS[0]} i\n"
         "    local -a context=()\n"
         "    COMPREPLY=()\n"
         "    # The database and language already chosen serve the look-ups too.\n"
         "    for ((i = 1; i + 1 < COMP_CWORD; i++)); do\n"
         "        case ${COMP_WORDS[i]} in\n"
         "        --table | --lang) context+=(\"${COMP_WORDS[i]}\" \"${COMP_WORDS[i+1]}\") ;;\n"
         "        esac\n"
         "    done\n"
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
         "    # A unit: the symbols and names of the units that hold the word.\n"
         "    _kolvena_convert_offer < <(\"$program\" \"${context[@]}\" --search \"$cur\" 2>/dev/null |\n"
         "        cut -f1,2 | tr '\\t' '\\n' | sort -u)\n"
         "}\n"
         "complete -F _kolvena_convert kolvena-convert\n";
}
