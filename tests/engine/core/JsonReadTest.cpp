/*
 * Checks JSON reading from the text up to the file. The nesting scan and the parser are tried on
 * strings, where a failure must give its kind, line, column and reason; the bounded file readers
 * are tried on real files, folders, a FIFO, a device and a link. The last test joins the halves:
 * one call reads and parses, and its error must carry the message of whichever half failed. Tests
 * that need files make them in a temporary folder of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "engine/core/JsonRead.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

TEST(JsonFile, ParseStopsAtTheFirstMistakeWithItsLineAndColumn) {
    using K = JsonError::Kind;
    // Lines and columns count from 1, and a text that ends too early is reported one past its last
    // character: the seven characters of {"a": 1 give column 8. For nesting, the position is that
    // of the first bracket over the limit, so 1024 allowed levels put it at column 1025.
    struct Case {
        std::string text;
        size_t depth;
        K kind;
        size_t line, column;
        std::string what;  // start of the reason
    } cases[] = {
        {"{\"steps\": [\n  {\"wait\": 1,}]}", kMaxJsonDepth, K::Syntax, 2, 14,
         "syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"{\"a\": 1", kMaxJsonDepth, K::Syntax, 1, 8,
         "syntax error while parsing object - unexpected end of input"},
        {"", kMaxJsonDepth, K::Syntax, 1, 1, "syntax error while parsing value - unexpected end of input"},
        {"{} x", kMaxJsonDepth, K::Syntax, 1, 4, "syntax error while parsing value - invalid literal"},
        {"\"\xff\"", kMaxJsonDepth, K::Syntax, 1, 2, "syntax error while parsing value - invalid string"},
        // The library would end the text at the NUL and take the rest for nothing.
        {std::string("{}\0{\"a\": 1", 10), kMaxJsonDepth, K::Syntax, 1, 3,
         "syntax error while parsing value - unexpected NUL byte"},
        {"[1,\n 1e400]", kMaxJsonDepth, K::Number, 2, 6, "number overflow parsing '1e400'"},
        // The bracket one level too deep, wherever it stands.
        {"[[[1]]]", 2, K::TooDeep, 1, 3, "nested deeper than 2 levels"},
        {"[\n {\"a\":\n  [{}]}]", 2, K::TooDeep, 3, 3, "nested deeper than 2 levels"},
        {std::string(100000, '['), kMaxJsonDepth, K::TooDeep, 1, 1025, "nested deeper than 1024 levels"},
        // A mistake before the nesting goes too deep is the one reported.
        {"[x" + std::string(2000, '['), kMaxJsonDepth, K::Syntax, 1, 2, "syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        auto started = std::chrono::steady_clock::now();
        // Starts as a filled array, so the null check below proves that a failed parse clears the
        // old value instead of leaving it for the caller.
        nlohmann::json out = {1, 2};
        JsonError e;
        EXPECT_FALSE(parseJson(c.text, out, e, c.depth));
        EXPECT_TRUE(out.is_null());
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.column, c.column);
        EXPECT_EQ(e.what.rfind(c.what, 0), 0u) << e.what;
        EXPECT_EQ(e.message().rfind(
                      "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ", 0),
                  0u);
        // The library begins its messages with an exception name and number, which must not reach
        // the reader.
        EXPECT_EQ(e.message().find("json.exception"), std::string::npos) << e.message();
        // Bounds the time as well as the answer: 100000 open brackets must be given up on quickly.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
}

TEST(JsonFile, ValidTextsRoundTripUpToTheDepthLimit) {
    // The texts are compared with dump(), which writes no spaces, and nlohmann::json sorts its
    // keys. A new text has to be compact and have its keys in order, or it will not come back the
    // same.
    const std::string texts[] = {
        R"({"a":[1,2.5,"x\"]",null,true],"b":{"c":-3}})",
        "[[1]]",            // exactly two levels deep
        R"(["[[[[{{{{"])",  // brackets in strings are text
        "17",
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t);
        nlohmann::json out;
        JsonError e;
        ASSERT_TRUE(parseJson(t, out, e, 2)) << e.message();
        EXPECT_FALSE(e);
        EXPECT_EQ(out.dump(), t);
    }
    // The other document types of the library parse the same way.
    nlohmann::ordered_json ordered;
    JsonError e;
    ASSERT_TRUE(parseJson(std::string_view(R"({"z":1,"a":2})"), ordered, e));
    // The ordered type keeps z ahead of a, where the plain one would sort them, so equality shows
    // that the text went straight into the caller's type.
    EXPECT_EQ(ordered.dump(), R"({"z":1,"a":2})");
}

TEST(JsonFile, NestingScanSkipsStrings) {
    EXPECT_EQ(jsonNesting("1").deepest, 0u);
    EXPECT_EQ(jsonNesting(R"({"a": [1, {"b": []}]})").deepest, 4u);
    // The outer array and the empty object make two levels. The second string holds an escaped
    // quote; if that ended the string, the brackets after it would be counted.
    EXPECT_EQ(jsonNesting(R"(["[[[", "\"[[[", {}])").deepest, 2u);
    // This is an offset from 0, unlike the column in a JsonError: the third bracket is at 2 here
    // and at column 3 there. With nothing too deep it is npos.
    EXPECT_EQ(jsonNesting("[[[", 2).tooDeepAt, 2u);
    EXPECT_EQ(jsonNesting("[[", 2).tooDeepAt, std::string::npos);
}

TEST(JsonFile, OnlyRegularFilesWithinTheBoundAreRead) {
    zentest::TempDir dir("jsonfile");
    using K = FileError::Kind;
    dir.write("ok.json", "{\"a\": 1}");
    // 65 bytes, exactly the bound used below, so it must still be read, while the next file is one
    // byte over.
    dir.write("bound.json", std::string(64, ' ') + "1");
    dir.write("big.json", std::string(66, ' '));
    fs::create_directories(dir / "folder.json");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink(dir / "ok.json", dir / "link.json");
    struct Case {
        fs::path path;
        bool followSymlinks;
        K kind;
        std::string message;
    } cases[] = {
        {dir / "none.json", true, K::Missing, "no such file"},
        {dir / "ok.json/inside", true, K::Missing, "no such file"},
        {dir / "folder.json", true, K::NotAFile, "cannot read file: not a regular file"},
        {dir / "fifo.json", true, K::NotAFile, "cannot read file: not a regular file"},  // and no hang
        {"/dev/zero", true, K::NotAFile, "cannot read file: not a regular file"},  // and no endless read
        {dir / "big.json", true, K::TooLarge, "file larger than 65 bytes"},
        {dir / "link.json", false, K::Symlink, "cannot read file: a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        FileError e;
        // The link is refused only when following is turned off; the later read of the same link
        // uses the default and gets the target's text. A path that goes through a regular file,
        // ok.json/inside, counts as missing.
        EXPECT_FALSE(readFileBounded(c.path, 65, e, c.followSymlinks));
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.message(), c.message);
    }
    FileError e;
    EXPECT_EQ(readFileBounded(dir / "bound.json", 65, e), std::string(64, ' ') + "1");
    EXPECT_EQ(readFileBounded(dir / "link.json", 65, e), "{\"a\": 1}");
    EXPECT_FALSE(e);
    if (::geteuid() != 0) {
        fs::permissions(dir / "ok.json", fs::perms::none);
        EXPECT_FALSE(readFileBounded(dir / "ok.json", 65, e));
        EXPECT_EQ(e.message(), "cannot read file: Permission denied");
    }
    // A header probe reads the start of a file of any size, and still only of a regular file.
    EXPECT_EQ(readFileHead(dir / "big.json", 10, e), std::string(10, ' '));
    EXPECT_EQ(readFileHead(dir / "ok.json", 100, e), "{\"a\": 1}");
    EXPECT_FALSE(readFileHead(dir / "fifo.json", 10, e));
    EXPECT_EQ(e.kind, K::NotAFile);
    // 16 shifted by 20 bits is 16777216 bytes; the text picks the largest unit that fits, so 65536
    // below is given in KiB.
    EXPECT_EQ(byteSizeText(16u << 20), "16 MiB");
    EXPECT_EQ(byteSizeText(64u << 10), "64 KiB");
}

TEST(JsonFile, ReadJsonFileSaysWhichHalfFailed) {
    zentest::TempDir dir("jsonfile");
    dir.write("ok.json", "{\"a\": [1, 2]}");
    dir.write("bad.json", "{\n\"a\" 1}");
    dir.write("deep.json", std::string(100000, '['));
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"none.json", "no such file"},
        {"bad.json",
         "line 2, column 5: syntax error while parsing object separator - unexpected number literal; "
         "expected ':'"},
        {"deep.json", "line 1, column 1025: nested deeper than 1024 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json out;
        JsonFileError e;
        EXPECT_FALSE(readJsonFile(dir / c.name, out, e));
        EXPECT_TRUE(e);
        EXPECT_EQ(e.message(), c.message);
    }
    nlohmann::json out;
    JsonFileError e;
    ASSERT_TRUE(readJsonFile(dir / "ok.json", out, e)) << e.message();
    EXPECT_EQ(out, nlohmann::json::parse("{\"a\": [1, 2]}"));
    // The file that has just been read holds 13 bytes, so only the limit passed in can make it
    // fail now.
    EXPECT_FALSE(readJsonFile(dir / "ok.json", out, e, JsonLimits{.maxBytes = 4}));
    EXPECT_EQ(e.message(), "file larger than 4 bytes");
}
