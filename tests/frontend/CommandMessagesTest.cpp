// What the commands say to the person at the terminal: every line "zentavo <command>: ...", one
// wording for missing and unreadable files, positions instead of JSON-library text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrontendRun.h"

using frontendtest::run;
using frontendtest::scratch;
using frontendtest::sourcePath;
namespace fs = std::filesystem;

namespace {

// The single quotes are part of the string, so the path stays one argument when tests append their
// own options after it.
const std::string kFixture = "--content '" + sourcePath("tests/fixtures/frontend") + "'";

// Splits captured output with getline: a final newline adds no entry, so "a\n" gives one line and
// empty output gives none, but a blank line in between counts. That lets a size check of 1 also
// catch stray blank lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

// Runs a table of failing command lines and holds each to the same form. Exit code 2 goes with
// arguments or scripts that are malformed, 1 with content, scenes or files that are missing or
// unreadable; `save build` is the exception, giving 1 for bad JSON too.
TEST(CommandMessages, EveryMistakeGetsOneLineInTheCommandsVoice) {
    const std::string badJson = scratch("bad.json"), out = scratch("out.png"), dir = scratch("dir");
    std::ofstream(badJson) << "{\"steps\": [\n  {\"wait\": 1,}]}";
    // A folder given where a file is wanted exists but cannot be read, which separates "cannot
    // read file" from "no such file".
    fs::create_directories(dir);
    struct Case {
        std::string command, args;
        int exitCode;
        // A fragment looked for anywhere in the line, so rows ending in "column 14: " leave the
        // wording after the position open.
        std::string says;
    } cases[] = {
        {"check", "--content /nonexistent-dir", 1, "no content folder \"/nonexistent-dir\""},
        {"shot", kFixture + " --scene Frame --out '" + scratch("x.jpg") + "'", 2,
         "--out must name a .png file"},
        {"shot", kFixture + " --scene Frame --out '" + out + "' --script /nonexistent-dir/s.json", 1,
         "/nonexistent-dir/s.json: no such file"},
        {"shot", kFixture + " --scene Frame --out '" + out + "' --script '" + dir + "'", 1,
         dir + ": cannot read file"},
        {"shot", kFixture + " --scene Frame --out '" + out + "' --script '" + badJson + "'", 2,
         badJson + ": not valid JSON at line 2, column 14: "},
        {"shot", kFixture + " --scene", 2, "--scene"},
        {"script", "/nonexistent-dir/s.json", 1, "/nonexistent-dir/s.json: no such file"},
        {"script", "'" + dir + "'", 1, dir + ": cannot read file"},
        {"script", "'" + badJson + "'", 2, badJson + ": not valid JSON at line 2, column 14: "},
        {"script", "--seed -1 '" + badJson + "'", 2, "--seed must be a whole number"},
        {"script", "--seed 1.5 '" + badJson + "'", 2, "--seed must be a whole number"},
        {"save", "build '" + badJson + "' '" + scratch("o.dat") + "'", 1,
         badJson + ": not valid JSON at line 2, column 14: "},
        {"save", "dump /nonexistent-dir/x.dat", 1, "/nonexistent-dir/x.dat: no such file"},
        {"save", "build /nonexistent-dir/x.json '" + scratch("o.dat") + "'", 1,
         "/nonexistent-dir/x.json: no such file"},
        {"play", kFixture + " --seed -1", 2, "--seed must be a whole number"},
        {"play", kFixture + " --size 12", 2, "--size must be WxH"},
        // The scene is named before the missing display is.
        {"play", kFixture + " --scene Nope", 1, "no scene named \"Nope\""},
        {"play", kFixture + " --frobnicate", 2, "--frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + " " + c.args);
        // SDL's dummy video driver keeps the `play` rows from needing a display.
        auto r = run(c.command + " " + c.args, "SDL_VIDEODRIVER=dummy");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        auto lines = linesOf(r.err);
        // Must be an ASSERT: with no output, lines[0] below would read past the end of an empty
        // vector.
        ASSERT_EQ(lines.size(), 1u) << r.err;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test;
        // the other tests here use it the same way.
        EXPECT_EQ(lines[0].rfind("zentavo " + c.command + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("json.exception"), std::string::npos) << lines[0];
        // Checked after every row, so the trace names the first command that left a picture behind
        // in spite of failing.
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(CommandMessages, VersionHelpAndTheCheckersSummary) {
    auto v = run("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out.rfind("zentavo ", 0), 0u) << v.out;
    EXPECT_EQ(linesOf(v.out).size(), 1u);

    // Placeholders say what to write, never the parser's "TEXT".
    for (std::string command : {"play", "shot", "script", "check"}) {
        auto h = run(command + " --help");
        EXPECT_EQ(h.exitCode, 0) << command;
        EXPECT_EQ(h.out.find("TEXT"), std::string::npos) << h.out;
        EXPECT_EQ(h.out.find("UINT"), std::string::npos) << h.out;
    }
    auto shot = run("shot --help").out;
    for (const char* p : {"--size WxH", "--content DIR", "--out FILE.png", "--script FILE"})
        EXPECT_NE(shot.find(p), std::string::npos) << p << "\n" << shot;
    EXPECT_NE(run("play --help").out.find("--data-dir DIR"), std::string::npos);

    auto ok = run("check " + kFixture);
    EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
    // Compared whole, count included: a change to the fixture that alters how many files are
    // checked must change this line too.
    EXPECT_EQ(ok.out, "zentavo check: 2 files checked, no problems\n");
}

// The script's screen decides the picture's size unless --size is given, as in `zentavo script`.
TEST(CommandMessages, ShotTakesTheScriptsScreen) {
    // Both rounds write the same picture. If the second run left the first one's file in place,
    // its 320 x 200 would fail the 64 x 48 check.
    const std::string script = scratch("screen.json"), out = scratch("screen.png");
    std::ofstream(script) << R"({"screen": [320, 200], "steps": [{"wait": 0.1}]})";
    for (auto [size, w, h] :
         {std::tuple{std::string(), 320, 200}, std::tuple{std::string("64x48"), 64, 48}}) {
        auto r = run("shot " + kFixture + " --scene Frame --script '" + script + "'" +
                     (size.empty() ? "" : " --size " + size) + " --out '" + out + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // A PNG starts with an 8-byte signature, then the IHDR chunk's length and name (4 bytes
        // each), then width at byte 16 and height at byte 20, both big-endian. A width of 320 is
        // stored as 0, 0, 1, 64, and 1 << 8 | 64 gives 320 back. The zeroed buffer makes a missing
        // file read as size 0 and fail.
        std::ifstream png(out, std::ios::binary);
        unsigned char header[24] = {};
        png.read(reinterpret_cast<char*>(header), sizeof header);
        EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], w) << size;
        EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], h) << size;
    }
}

// A scene that does not load: `shot` names the loader's reasons, then the scene.
TEST(CommandMessages, ShotSaysWhyTheSceneDidNotLoad) {
    // Works on a copy so that the fixture other tests share stays whole. fs::copy without an
    // overwrite option throws on files that already exist, hence the removal at the end.
    const std::string content = scratch("content");
    fs::copy(sourcePath("tests/fixtures/frontend"), content, fs::copy_options::recursive);
    std::ofstream(content + "/scenes/frame.json")
        << R"({"scene": "Frame", "objects": [{"name": "Oops", "layer": "Nowhere"}]})";
    auto r = run("shot --content '" + content + "' --scene Frame --out '" + scratch("broken.png") + "'");
    EXPECT_EQ(r.exitCode, 1);
    auto lines = linesOf(r.err);
    // At least one reason plus the closing summary; lines.back() below also relies on the list not
    // being empty.
    ASSERT_GE(lines.size(), 2u) << r.err;
    for (auto& l : lines) EXPECT_EQ(l.rfind("zentavo shot: ", 0), 0u) << l;
    // The reason leads from the file to the object to the field, then quotes the value that was
    // refused.
    EXPECT_NE(r.err.find("scenes/frame.json: Oops: layer: unknown physics layer \"Nowhere\""),
              std::string::npos)
        << r.err;
    EXPECT_EQ(lines.back(), "zentavo shot: the scene \"Frame\" could not be loaded");
    fs::remove_all(content);
}

// The terminal of a game in a window shows warnings and errors only, each in the command's
// voice, and none of the sound libraries' own noise; --verbose shows every log line.
TEST(CommandMessages, PlayShowsOnlyWhatNeedsAttention) {
    frontendtest::VirtualDisplay display(640, 360);
    if (!display.ok()) GTEST_SKIP() << display.why();
    const std::string data = scratch("play-data"), shot = scratch("play.png");
    // Leak detection is off in the child because a LeakSanitizer report would add lines to stderr
    // and change the exit code, both of which are checked below.
    const std::string env = "DISPLAY=" + display.name() + " SDL_VIDEODRIVER=x11 LSAN_OPTIONS=detect_leaks=0";
    const std::string args = "play --scene Playroom --size 320x180 --seed 0 --data-dir '" + data +
                             "' --screenshot-after 0.2 '" + shot + "'";
    // No sound device at all: ALSA finds no card and says so at length.
    const std::string noCard = " SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/nonexistent-dir/asound.conf";
    auto r = run(args, env + noCard);
    // A missing sound card is no failure: the game still runs and exits with 0.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    for (auto& l : linesOf(r.err)) {
        EXPECT_EQ(l.rfind("zentavo play: warning: ", 0), 0u) << l;
        EXPECT_EQ(l.find("ALSA lib"), std::string::npos) << l;
    }
    // No line at all passes as well; what is ruled out is a second warning.
    EXPECT_LE(linesOf(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.find("first frame"), std::string::npos) << r.err;

    // The log reaches the terminal while the sound device is still being looked for.
    auto v = run(args + " --verbose", env + noCard);
    ASSERT_EQ(v.exitCode, 0) << v.err;
    // The same "first frame" text that must be absent from the quiet run. Finding it here shows
    // that the quiet run filtered it, not that its wording changed.
    EXPECT_NE(v.err.find("zentavo play: first frame on screen after "), std::string::npos) << v.err;
    EXPECT_NE(v.err.find("zentavo play: warning: audio: no sound device"), std::string::npos) << v.err;
    EXPECT_EQ(v.err.find("ALSA lib"), std::string::npos) << v.err;
    // Xvfb offers GL no GPU: the window draws with our rasteriser without loading GL first;
    // asked for GL, it gets it.
    EXPECT_NE(v.err.find("the display offers GL no GPU"), std::string::npos) << v.err;
    EXPECT_NE(v.err.find("drawing with SDL's software renderer"), std::string::npos) << v.err;
    // Audio goes to SDL's dummy driver this time, since only the choice of renderer is being
    // looked at.
    auto gl = run(args + " --verbose --renderer gl", env + " SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(gl.exitCode, 0) << gl.err;
    EXPECT_EQ(gl.err.find("the display offers GL no GPU"), std::string::npos) << gl.err;
    EXPECT_NE(gl.err.find("drawing with SDL's opengl"), std::string::npos) << gl.err;
    fs::remove_all(data);
}

// The checker decodes every picture a scene names (a PNG whose header is fine but whose data is
// cut short fails) and knows the project's sorting layers.
TEST(CommandMessages, CheckDecodesPicturesAndKnowsTheSortingLayers) {
    const std::string content = scratch("check-content");
    fs::create_directories(content + "/scenes");
    fs::create_directories(content + "/pictures");
    // Declares just two sorting layers, so "Front" is known below and "Nowhere" is not.
    std::ofstream(content + "/project.json") << R"({"sortingLayers": ["Default", "Front"],
        "buildList": [{"name": "S", "file": "scenes/s.json"}]})";
    const std::string box = sourcePath("tests/fixtures/scenefiles/pictures/box.png");
    fs::copy_file(box, content + "/pictures/good.png");
    {
        // Keeps the first half of the bytes: the header at the start survives while the image data
        // breaks off. The block closes both streams before the checker runs.
        std::ifstream in(box, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(content + "/pictures/cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    // "Good" is the control, with a whole picture and a known layer. "Cut" and "Lost" each carry
    // one mistake, so exactly two lines means that each mistake is reported once and "Good" not at
    // all.
    std::ofstream(content + "/scenes/s.json") << R"({"scene": "S", "objects": [
        {"name": "Good", "components": [{"type": "SpriteRenderer", "sprite": "pictures/good.png", "sortingLayerName": "Front"}]},
        {"name": "Cut", "components": [{"type": "SpriteRenderer", "sprite": "pictures/cut.png"}]},
        {"name": "Lost", "components": [{"type": "SpriteRenderer", "sprite": "pictures/good.png", "sortingLayerName": "Nowhere"}]}]})";
    auto r = run("check --content '" + content + "'");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // The checker's findings are read from stdout, unlike the error lines of the other commands,
    // which go to stderr.
    auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].rfind("scenes/s.json: Cut: SpriteRenderer.sprite: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("cannot decode"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1],
              "scenes/s.json: Lost: SpriteRenderer.sortingLayerName: unknown sorting layer \"Nowhere\"");
    fs::remove_all(content);
}

// Bytes from a save file reach the terminal escaped: one line, no raw NUL.
TEST(CommandMessages, HostileBytesAreEscapedInErrorLines) {
    std::ifstream in(sourcePath("fuzz/corpus/writer-mixed.dat"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t at = bytes.find("MyLevelData");
    // Also stops the test when the corpus file could not be opened, as the bytes are then empty
    // and nothing is found.
    ASSERT_NE(at, std::string::npos);
    // Overwrites the "L" and "e" of "MyLevelData" in place, so the file keeps its length and every
    // later byte its offset. The name becomes "My", NUL, ESC, "velData", and the message must
    // spell the two bytes as \x00 and \x1B.
    bytes[at + 2] = '\0';
    bytes[at + 3] = '\x1b';
    const std::string file = scratch("nul.dat");
    std::ofstream(file, std::ios::binary) << bytes;
    auto r = run("save dump '" + file + "'");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(linesOf(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("My\\x00\\x1BvelData"), std::string::npos) << r.err;
    // Searches for a char on purpose: the literal "\0" would count as an empty string, which is
    // found in any text.
    EXPECT_EQ(r.err.find('\0'), std::string::npos);
    // ESC starts terminal control sequences, so a raw one could change what the terminal displays.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}
