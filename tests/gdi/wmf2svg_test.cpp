// An outside reader of our metafile files: libwmf's wmf2svg must open a
// saved recording and make an SVG of it that holds the scene's shapes, in
// order, where the scene put them and in its colours.

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/metafile.h"
#include "tests/gdi/scene.h"
#include "tests/support/outside_programs.h"

namespace {

struct SvgElement {
    std::string name;
    std::map<std::string, std::string> attributes;  // the style attribute's properties too, as "style:fill"
};

// The elements inside the root, in document order, and the root itself
// first; an empty list when the text is not well-formed XML.
std::vector<SvgElement> ParseSvg(const std::string& text)
{
    std::vector<SvgElement> elements;
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        SvgElement element{reader.name().toString().toStdString(), {}};
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const std::string name = attribute.name().toString().toStdString();
            const std::string value = attribute.value().toString().toStdString();
            element.attributes[name] = value;
            if (name != "style") continue;
            std::istringstream properties(value);
            for (std::string property; std::getline(properties, property, ';');) {
                const size_t colon = property.find(':');
                if (colon == std::string::npos) continue;
                auto trimmed = [](std::string s) {
                    s.erase(0, s.find_first_not_of(' '));
                    s.erase(s.find_last_not_of(' ') + 1);
                    return s;
                };
                element.attributes["style:" + trimmed(property.substr(0, colon))] = trimmed(property.substr(colon + 1));
            }
        }
        elements.push_back(std::move(element));
    }
    if (reader.hasError()) return {};
    return elements;
}

// The numbers of a points attribute ("x,y x,y ..."), in order.
std::vector<double> Numbers(std::string text)
{
    for (char& c : text)
        if (c == ',') c = ' ';
    std::istringstream in(text);
    std::vector<double> numbers;
    for (double n; in >> n;) numbers.push_back(n);
    return numbers;
}

struct ExpectedShape {
    const char* element;
    std::map<std::string, double> geometry;  // in the scene's units
    std::vector<double> points;              // for polygon and polyline
    const char* fill;                        // nullptr: none asked for
    const char* stroke;
};

// What tests/gdi/scene.h draws, in its order; the colours by the names
// wmf2svg gives the nearest named colour. The clip is not an element: the
// reader leaves it out.
const std::vector<ExpectedShape> kScene = {
    {"rect", {{"x", 0}, {"y", 0}, {"width", 64}, {"height", 48}}, {}, "silver", "none"},
    {"rect", {{"x", 4}, {"y", 40}, {"width", 10}, {"height", -20}}, {}, "crimson", "black"},
    {"ellipse", {{"cx", 28}, {"cy", 9}, {"rx", 8}, {"ry", 5}}, {}, "crimson", "black"},
    {"polygon", {}, {40, 30, 60, 30, 44, 44, 50, 24, 56, 44}, "crimson", "black"},
    {"polyline", {}, {2, 2, 10, 12, 18, 2, 26, 12}, nullptr, "black"},
    {"line", {{"x1", 2}, {"y1", 46}, {"x2", 62}, {"y2", 36}}, {}, nullptr, "royalblue"},
    {"line", {{"x1", 62}, {"y1", 36}, {"x2", 62}, {"y2", 18}}, {}, nullptr, "royalblue"},
    {"ellipse", {{"cx", 28}, {"cy", 25}, {"rx", 18}, {"ry", 15}}, {}, "white", "royalblue"},
    {"line", {{"x1", 0}, {"y1", 0}, {"x2", 63}, {"y2", 47}}, {}, nullptr, "black"},
};

// wmf2svg maps the picture's bounds onto its own with a slight scale and a
// half-unit offset, so its coordinates lie within a unit of ours.
constexpr double kReaderSlack = 1.0;

double Number(const SvgElement& element, const std::string& attribute)
{
    const auto found = element.attributes.find(attribute);
    return found == element.attributes.end() ? NAN : std::strtod(found->second.c_str(), nullptr);
}

TEST(Wmf2Svg, ReadsASavedRecording)
{
    if (!ProgramInstalled("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (Debian package libwmf-bin)";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-gdi-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    const auto wmf = folder / "scene.wmf";

    const HDC dc = CreateMetaFile(nullptr);
    gdi_test::DrawScene(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_TRUE(SaveMetaFileFile(metafile, wmf));
    DeleteMetaFile(metafile);

    const Wmf2SvgRun converted = RunWmf2Svg(wmf, folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.errors, "");
    const std::vector<SvgElement> elements = ParseSvg(converted.svg);
    ASSERT_FALSE(elements.empty()) << "not well-formed XML:\n" << converted.svg;

    // The root at the window extent the scene sets, then its description.
    EXPECT_EQ(elements[0].name, "svg");
    EXPECT_EQ(elements[0].attributes.at("width"), "64");
    EXPECT_EQ(elements[0].attributes.at("height"), "48");
    std::vector<SvgElement> shapes;
    for (size_t i = 1; i < elements.size(); ++i)
        if (elements[i].name != "desc") shapes.push_back(elements[i]);
    ASSERT_EQ(shapes.size(), kScene.size()) << converted.svg;

    for (size_t i = 0; i < kScene.size(); ++i) {
        const ExpectedShape& expected = kScene[i];
        const SvgElement& shape = shapes[i];
        SCOPED_TRACE(testing::Message() << "shape " << i << ": " << expected.element);
        ASSERT_EQ(shape.name, expected.element);
        for (const auto& [attribute, value] : expected.geometry)
            EXPECT_NEAR(Number(shape, attribute), value, kReaderSlack) << attribute;
        if (!expected.points.empty()) {
            const std::vector<double> points = Numbers(shape.attributes.at("points"));
            ASSERT_EQ(points.size(), expected.points.size());
            for (size_t p = 0; p < points.size(); ++p) EXPECT_NEAR(points[p], expected.points[p], kReaderSlack) << p;
        }
        if (expected.fill) {
            EXPECT_EQ(shape.attributes.at("style:fill"), expected.fill);
        }
        EXPECT_EQ(shape.attributes.at("style:stroke"), expected.stroke);
    }
    // The 3-unit pen stays about three units wide, the others about one.
    EXPECT_NEAR(Number(shapes[5], "style:stroke-width"), 3.0, 0.1);
    EXPECT_NEAR(Number(shapes[8], "style:stroke-width"), 1.0, 0.1);
}

}  // namespace
