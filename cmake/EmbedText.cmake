# Writes a text file's bytes into a C++ header as one constexpr char array, so
# that a script kept as a file of its own is compiled into the program.
# The file's opening comment (its first lines that start with "//", and one
# empty line after them) is the file's note to its reader and is left out.
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<array name> -P EmbedText.cmake
foreach(var INPUT OUTPUT NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedText.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${INPUT}" text)
string(REGEX MATCH "^(//[^\n]*\n)+\n?" note "${text}")
string(LENGTH "${note}" noteSize)
file(READ "${INPUT}" hex OFFSET ${noteSize} HEX)

# Every byte as \xNN, sixteen to a line of adjacent string literals.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
string(REPEAT "...." 16 line)
string(REGEX REPLACE "(${line})" "\\1\"\n    \"" escaped "${escaped}")

cmake_path(GET INPUT FILENAME source)
file(WRITE "${OUTPUT}" "// Made from ${source} by EmbedText.cmake at build time.
#pragma once

namespace velliton::detail {

inline constexpr char ${NAME}[] =
    \"${escaped}\";

}  // namespace velliton::detail
")
