#pragma once
// What another program pastes from our clipboard must be, byte for byte,
// what `vantrel --export` writes of the same chart at the same size: the
// PNG from the same encoder, the metafile file, the SVG document.

#include <filesystem>
#include <span>
#include <string>

// The name office suites read metafiles under.
inline const std::string kOfficeWmf = "application/x-openoffice-wmf;windows_formatname=\"Image WMF\"";
// The chart both the copy and the export draw.
inline const std::string kExample = VANTREL_EXAMPLES "/sales.dat";

struct PastedPicture {
    std::string target;     // the MIME type asked for
    std::string extension;  // of the export it must equal: png, wmf, svg
    std::filesystem::path file;
};

// Exports `dataFile` at width x height into `folder` once per extension and
// compares each pasted file with it.
void ExpectPastedAsExported(std::span<const PastedPicture> pastes, const std::filesystem::path& folder,
                            const std::string& dataFile, int width, int height);
