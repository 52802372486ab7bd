#pragma once
// How the batch commands say that a step failed, the one way throughout
// cli/: a step returns a Problem, empty when it went well, else the words
// for the user and the exit status the command ends with. What the system
// and the platform report as a std::error_code becomes a Problem where the
// file it concerns is known (Problem::InFile), and the command reports it
// once, at its end (Report).

#include <string>
#include <system_error>
#include <utility>

inline constexpr int kBatchFailure = 1;     // the command could not do its work
inline constexpr int kBatchUsageError = 2;  // the arguments were not good

class [[nodiscard]] Problem {
public:
    Problem() = default;  // none: the step went well

    // The command could not do its work (exit status 1).
    static Problem Failed(std::string message) { return Problem(kBatchFailure, false, std::move(message)); }
    // An argument was not good (exit status 2; the report adds the hint to --help).
    static Problem BadArguments(std::string message) { return Problem(kBatchUsageError, true, std::move(message)); }
    // Good arguments that the document refuses, as the window's dialogs
    // would (exit status 2, no hint: the options are right, the file is not
    // one they fit).
    static Problem Refused(std::string message) { return Problem(kBatchUsageError, false, std::move(message)); }
    // "subject: the error's text", a failure; none when there is no error.
    static Problem InFile(const std::string& subject, std::error_code error)
    {
        return error ? Failed(subject + ": " + error.message()) : Problem();
    }

    explicit operator bool() const { return status_ != 0; }
    int status() const { return status_; }
    const std::string& message() const { return message_; }
    bool wantsHelpHint() const { return helpHint_; }

private:
    Problem(int status, bool helpHint, std::string message)
        : status_(status), helpHint_(helpHint), message_(std::move(message))
    {
    }

    int status_ = 0;
    bool helpHint_ = false;
    std::string message_;
};

// Writes "vantrel: MESSAGE" on stderr, with "Try 'vantrel --help'" after
// bad arguments, and returns the exit status: 0 (and nothing written) for
// no problem.
int Report(const Problem& problem);
