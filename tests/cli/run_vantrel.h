#pragma once
// Runs the real vantrel executable, as a user does, and captures its output.

#include <string>

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// arguments are shell words (quoted where they need it); feed, if given, is
// a command whose output is piped into vantrel's standard input; environment
// holds the words `env` gets before the program ("-u DISPLAY TMPDIR=/x").
Outcome Vantrel(const std::string& arguments, const std::string& feed = "", const std::string& environment = "");

// The same with another program of the build in vantrel's place.
Outcome RunProgram(const std::string& executable, const std::string& arguments, const std::string& feed = "",
                   const std::string& environment = "");
