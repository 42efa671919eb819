// A bash completion script for the tool, from the command table: the
// commands, each command's options, the values of options that take a
// fixed list, and file names for the rest.
#include "tools/dbf/HelpText.h"

namespace {

// The words joined for compgen -W; every word of the table is a plain
// token (letters, digits, "-"), so single quotes around the list suffice.
std::string WordList(const std::vector<std::string> &Words) {
  std::string Text = "'";
  for (size_t I = 0; I < Words.size(); ++I)
    Text += (I ? " " : "") + Words[I];
  return Text + "'";
}

std::string CommandCase(const TCommandDef &C) {
  std::string Text = "    " + C.Name + ")\n        case $prev in\n";
  std::vector<std::string> Options;
  for (const TOptionDef &O : C.Options) {
    Options.push_back("--" + O.Name);
    if (!O.TakesValue())
      continue;
    Text += "        --" + O.Name + ") ";
    if (!O.Choices.empty())
      Text += "_dbf_words " + WordList(O.Choices) + "; ";
    Text += "return ;;\n";
  }
  Options.push_back("--help");
  Text += "        esac\n        options=" + WordList(Options) + " ;;\n";
  return Text;
}

} // namespace

std::string BashCompletion() {
  std::vector<std::string> Commands;
  for (const TCommandDef &C : CommandTable())
    Commands.push_back(C.Name);
  std::vector<std::string> First = Commands;
  First.insert(First.end(), {"help", "--help", "--version"});

  std::string Text = "# bash completion for dbf, made by 'dbf --bash-completion'\n"
                     "_dbf_words()\n"
                     "{\n"
                     "    mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\")\n"
                     "}\n"
                     "\n"
                     "_dbf()\n"
                     "{\n"
                     "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options i\n"
                     "    COMPREPLY=()\n"
                     "    # --name=VALUE arrives as three words: --name, = and VALUE.\n"
                     "    if [[ $cur == = ]]; then\n"
                     "        prev=${COMP_WORDS[COMP_CWORD-1]} cur=\n"
                     "    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then\n"
                     "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
                     "    fi\n"
                     "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
                     "        _dbf_words " + WordList(First) + "\n"
                     "        return\n"
                     "    fi\n"
                     "    case ${COMP_WORDS[1]} in\n"
                     "    help) [[ $COMP_CWORD -eq 2 ]] && _dbf_words " + WordList(Commands) + "\n"
                     "        return ;;\n";
  for (const TCommandDef &C : CommandTable())
    Text += CommandCase(C);
  Text += "    *) return ;;\n"
          "    esac\n"
          "    # After \"--\" every word is an argument.\n"
          "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
          "        [[ ${COMP_WORDS[i]} == -- ]] && options=\n"
          "    done\n"
          "    if [[ $cur == -* && -n $options ]]; then\n"
          "        _dbf_words \"$options\"\n"
          "        return\n"
          "    fi\n"
          "    compopt -o filenames 2>/dev/null\n"
          "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
          "}\n"
          "complete -F _dbf dbf\n";
  return Text;
}
