#pragma once
// What the print job shows the user, behind two small interfaces: the window
// program shows its abort dialog and message boxes, the batch tool writes to
// stderr. The job decides what is shown and when; a presenter only shows it.

#include <string_view>

enum class MessageIcon { Information, Error };

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // One message with the program's caption, owned by the main window.
    virtual void showMessage(std::string_view text, MessageIcon icon) = 0;
};

// The modeless dialog that shows a job's progress and lets the user cancel.
class AbortDialogPresenter {
public:
    virtual ~AbortDialogPresenter() = default;
    // Shows the dialog with an empty progress text.
    virtual void show() = 0;
    // Shows the text at once, e.g. "59% complete".
    virtual void setProgressText(std::string_view text) = 0;
    // Handles what is pending for the program's windows (the dialog's Cancel
    // among it) and tells whether the user has cancelled the job.
    virtual bool isCancelled() = 0;
    virtual void close() = 0;
};
