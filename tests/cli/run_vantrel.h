#pragma once
// Runs the real vantrel executable, as a user does, and captures its output.

#include <string>

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Vantrel(const std::string& arguments);
