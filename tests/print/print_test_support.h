#pragma once
// Helpers of the printing tests: presenters that record what the job shows,
// a document to print, and the pages of a printed PDF as pdftoppm renders them.

#include "print/print_presenters.h"
#include "tests/support/program_state.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

class RecordingMessages final : public MessagePresenter {
public:
    void showMessage(std::string_view text, MessageIcon icon) override
    {
        texts.emplace_back(text);
        icons.push_back(icon);
    }
    std::vector<std::string> texts;
    std::vector<MessageIcon> icons;
};

class RecordingAbortDialog final : public AbortDialogPresenter {
public:
    void show() override { ++shown; }
    void setProgressText(std::string_view text) override { progress.emplace_back(text); }
    bool isCancelled() override
    {
        ++polls;
        return cancelAfterPolls > 0 && polls >= cancelAfterPolls;
    }
    void close() override { ++closed; }

    int shown = 0;
    int closed = 0;
    int polls = 0;
    int cancelAfterPolls = 0;  // 0: never cancel
    std::vector<std::string> progress;
};

// The page of a one-page PDF rendered by pdftoppm at 300 dpi; a null image
// when pdftoppm fails.
QImage RenderPdfPage(const std::string& pdfPath, const TemporaryFolder& scratch);

// COLORREF (0x00BBGGRR) of a pixel.
uint32_t ColorAt(const QImage& image, int x, int y);
