#include "platform/kernel/profile.h"
#include "print/printer_entry.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

std::string Text(const char* part) { return part ? part : "<none>"; }

TEST(SplitPrinterEntry, DeviceDriverAndPort)
{
    const struct {
        const char* entry;
        const char* device;
        const char* driver;
        const char* port;
    } cases[] = {
        {"Office,CUPS,office", "Office", "CUPS", "office"},
        {"PDF file, PDF,  /tmp/a,b.pdf", "PDF file", "PDF", "/tmp/a,b.pdf"},  // the port keeps its commas
        {"Laser,DRVNAME", "Laser", "DRVNAME", "<none>"},
        {"Laser", "Laser", "<none>", "<none>"},
        {"Laser,,LPT1:", "Laser", "", "LPT1:"},
    };
    for (const auto& c : cases) {
        std::array<char, 80> buffer{};
        std::strncpy(buffer.data(), c.entry, buffer.size() - 1);
        const PrinterEntry parts = SplitPrinterEntry(buffer);
        EXPECT_EQ(Text(parts.device), c.device) << c.entry;
        EXPECT_EQ(Text(parts.driver), c.driver) << c.entry;
        EXPECT_EQ(Text(parts.port), c.port) << c.entry;
    }
}

class PlatformProfileTest : public ::testing::Test {
protected:
    std::string ReadDevice()
    {
        std::array<char, 80> buffer{};
        GetProfileString("windows", "device", "<default>", buffer);
        return buffer.data();
    }

    TemporaryConfigHome home;
};

TEST_F(PlatformProfileTest, TheDeviceEntryOfWinIni)
{
    home.WriteSettings("[fonts]\ndevice=no\n\n[Windows]\nload=\nDevice = PDF file,PDF,/tmp/chart.pdf\n", "WIN.INI");
    EXPECT_EQ(ReadDevice(), "PDF file,PDF,/tmp/chart.pdf");
}

TEST_F(PlatformProfileTest, AnEmptyEntryMeansNoPrinter)
{
    home.WriteSettings("[windows]\ndevice=\n", "win.ini");
    std::array<char, 80> buffer{};
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer), 0);
}

TEST_F(PlatformProfileTest, WritesGoToWinIni)
{
    ASSERT_TRUE(WriteProfileString("windows", "device", "Office,CUPS,office"));
    EXPECT_EQ(home.ReadSettings("win.ini"), "[windows]\ndevice=Office,CUPS,office\n");
    EXPECT_EQ(ReadDevice(), "Office,CUPS,office");
}

}  // namespace

namespace {

// A stand-in for the CUPS client's lpstat, first on PATH while it lives.
class FakeLpstat {
public:
    explicit FakeLpstat(std::string_view report) : previousPath_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        const std::string script = folder_.Write("lpstat", "#!/bin/sh\n[ \"$1\" = -d ] && printf '" +
                                                               std::string(report) + "\\n'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder_.path().string() + ":" + previousPath_).c_str(), 1);
    }
    ~FakeLpstat() { ::setenv("PATH", previousPath_.c_str(), 1); }

private:
    TemporaryFolder folder_;
    std::string previousPath_;
};

TEST_F(PlatformProfileTest, WithoutAnEntryTheCupsDefaultIsThePrinter)
{
    FakeLpstat lpstat("system default destination: office");
    EXPECT_EQ(ReadDevice(), "office,CUPS,office");
    home.WriteSettings("[windows]\ndevice=\n", "win.ini");
    EXPECT_EQ(ReadDevice(), "") << "an entry, even an empty one, wins over CUPS";
}

TEST_F(PlatformProfileTest, WithoutAnEntryOrACupsDefaultTheDefaultIsGiven)
{
    FakeLpstat lpstat("no system default destination");
    EXPECT_EQ(ReadDevice(), "<default>");
}

}  // namespace
