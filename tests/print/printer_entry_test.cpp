/*
 * Follows the default printer from its source to its parts. One group of tests splits entries of
 * the form device,driver,port, and the other reads and writes the entry in win.ini under a
 * temporary configuration home. CUPS is consulted when win.ini has no such entry, and those tests
 * first shut out the printers of the machine.
 */
#include "platform/kernel/cups_default_destination.h"
#include "platform/kernel/profile.h"
#include "print/printer_entry.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Makes a missing part (null) differ from an empty one, and keeps a null pointer out of
// std::string, which must not be built from one.
std::string Text(const char* part) { return part ? part : "<none>"; }

TEST(SplitPrinterEntry, DeviceDriverAndPort)
{
    // The first two commas separate the parts and blanks after them are dropped. "Laser,,LPT1:"
    // has an empty driver, whereas "Laser" alone has none.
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
        // One byte fewer than the buffer is copied, so the zero it was filled with still ends a
        // long entry.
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
        // The default text cannot be mistaken for an entry, so a result of "<default>" means that
        // neither win.ini nor CUPS named a printer.
        GetProfileString("windows", "device", "<default>", buffer);
        return buffer.data();
    }

    TemporaryConfigHome home;
};

TEST_F(PlatformProfileTest, TheDeviceEntryOfWinIni)
{
    // File, section and key names differ in case from those asked for, and blanks surround the
    // equals sign. The device key under [fonts] comes first and must be passed over.
    home.WriteSettings("[fonts]\ndevice=no\n\n[Windows]\nload=\nDevice = PDF file,PDF,/tmp/chart.pdf\n", "WIN.INI");
    EXPECT_EQ(ReadDevice(), "PDF file,PDF,/tmp/chart.pdf");
}

TEST_F(PlatformProfileTest, AnEmptyEntryMeansNoPrinter)
{
    home.WriteSettings("[windows]\ndevice=\n", "win.ini");
    std::array<char, 80> buffer{};
    // The result is the number of characters copied, so an empty entry gives 0.
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer), 0);
}

TEST_F(PlatformProfileTest, WritesGoToWinIni)
{
    ASSERT_TRUE(WriteProfileString("windows", "device", "Office,CUPS,office"));
    // The file did not exist before, so the write also has to create it and its section.
    EXPECT_EQ(home.ReadSettings("win.ini"), "[windows]\ndevice=Office,CUPS,office\n");
    EXPECT_EQ(ReadDevice(), "Office,CUPS,office");
}

}  // namespace

namespace {

// Where win.ini names no printer, CUPS is asked. Its answer with a default
// queue is checked against a real scheduler (CupsPrint in print_cups_test);
// here no scheduler answers and LPDEST names a queue nobody has.
TEST_F(PlatformProfileTest, WithoutAnEntryOrACupsDefaultTheDefaultIsGiven)
{
    NoSystemPrinters noPrinters;
    ::setenv("LPDEST", "office", 1);
    // LPDEST alone is not enough: a queue that cannot be found is not returned as the default.
    EXPECT_EQ(CupsDefaultDestination(), "");
    EXPECT_EQ(ReadDevice(), "<default>");
    // Written after the first read, so the same surroundings are tried without an entry and then
    // with an empty one.
    home.WriteSettings("[windows]\ndevice=\n", "win.ini");
    EXPECT_EQ(ReadDevice(), "") << "an entry, even an empty one, wins over CUPS";
    ::unsetenv("LPDEST");
}

TEST_F(PlatformProfileTest, CupsSaysWhyAQueueCannotBeUsed)
{
    NoSystemPrinters noPrinters;
    // An empty text would mean that the queue can be used. The wording depends on CUPS and is not
    // compared.
    EXPECT_NE(CupsDestinationProblem("no-such-queue"), "");
}

}  // namespace
