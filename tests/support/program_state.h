#pragma once
// Test support: temporary files and settings folders that clean up after
// themselves, and the machine's printers hidden. The program-start state of
// the globals is in tests/support/layer_state.h.

#include <filesystem>
#include <string>
#include <vector>
#include <string_view>

// A fresh folder, removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the folder and returns its full path.
    std::string Write(std::string_view name, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

// Hides the machine's printers for the object's lifetime: CUPS is pointed at
// a server that does not exist and LPDEST and PRINTER are cleared, so that a
// test without a printer entry finds no default queue, never prints on a
// real printer and never opens a printer's own dialog.
class NoSystemPrinters {
public:
    NoSystemPrinters();
    ~NoSystemPrinters();
    NoSystemPrinters(const NoSystemPrinters&) = delete;
    NoSystemPrinters& operator=(const NoSystemPrinters&) = delete;

private:
    struct Saved {
        const char* name;
        std::string value;
        bool present = false;
    };
    std::vector<Saved> saved_;
};

// Points XDG_CONFIG_HOME at a fresh folder for the object's lifetime, so the
// settings file lives in settingsFolder() = <folder>/vantrel.
class TemporaryConfigHome {
public:
    TemporaryConfigHome();
    ~TemporaryConfigHome();
    TemporaryConfigHome(const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

    std::filesystem::path settingsFolder() const { return folder_.path() / "vantrel"; }
    // Writes VANTREL.INI (or another name) into the settings folder.
    void WriteSettings(std::string_view contents, std::string_view name = "VANTREL.INI") const;
    std::string ReadSettings(std::string_view name = "VANTREL.INI") const;

private:
    TemporaryFolder folder_;
    std::string previous_;
    bool hadPrevious_ = false;
};
