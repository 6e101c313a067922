#pragma once

#include <string>

// Names the program's desktop entry as a handler of the comic types in the
// user's list of file handlers, and as their default unless the user chose
// another program. A list that cannot be read or understood is left as it is.
void ListProgramAsHandler(const std::string& configHome);
