# Writes OUTPUT, a C++ source that holds the bytes of each file in FILES
# (separated by "|") as an array, and a function NAME() that answers them
# in that order as string views. Run with cmake -P.
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(views "")
set(index 0)
foreach(file IN LISTS files)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char File${index}[${size}] = {\n    ${bytes}};\n")
  string(APPEND views "      {reinterpret_cast<const char *>(File${index}), sizeof File${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Made by cmake/EmbedFiles.cmake at build time; not to be edited.
#include <string_view>
#include <vector>

namespace {
${arrays}} // namespace

std::vector<std::string_view> ${NAME}() {
  return {
${views}  };
}
")
# Unchanged bytes keep the object file up to date.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
