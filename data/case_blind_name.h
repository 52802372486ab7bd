#pragma once
// Data file names are case-blind, as on the systems the program's files come
// from: a name that does not exist as typed names the one file of its
// directory whose name differs from it only in case ("SALES.DAT" opens
// sales.dat).

#include <string>

// The name itself when it exists, or when no single file of its directory
// matches it without regard to case (none, or several); else that file's
// name, behind the directory part as it was typed.
std::string CaseBlindExistingName(const std::string& name);
