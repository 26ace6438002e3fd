// The one check for names relative to the content folder or the data directory.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SafePath.h"

using namespace zen;

TEST(SafePathTest, NamesThatCouldLeaveTheFolderAreRefused) {
    struct Case {
        std::string name;
        bool path, file;  // isSafeRelativePath, isSafeRelativeFileName
    };
    const std::string longName(5000, 'a');
    const Case cases[] = {
        {"pictures/duck.svg", true, true},
        {"Farm.dat", true, true},
        {".hidden", true, true},
        {"saves/.prefs.json.tmpAb12Cd", true, true},
        {"./duck.svg", true, true},
        {"a//b.png", true, true},
        {"a..b.png", true, true},  // dots inside a name climb nowhere
        {"...", true, true},
        {longName, true, true},  // too long for the file system: it fails to open, inside the folder
        {longName + "/" + longName, true, true},
        {"folder/", true, false},
        {".", true, false},
        {"saves/.", true, false},
        {"", false, false},
        {"..", false, false},
        {"../escape.dat", false, false},
        {"a/../../escape.dat", false, false},
        {"saves/..", false, false},
        {"/etc/passwd", false, false},
        {"//server/share", false, false},
        {std::string("inside.png\0/../../x", 19), false, false},
        {std::string("\0", 1), false, false},
        {"sub\\..\\..\\inside.png", false, false},
        {"sub\\inside.wav", false, false},
        {"C:\\x", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size() > 80 ? c.name.substr(0, 20) + "..." : c.name);
        EXPECT_EQ(isSafeRelativePath(c.name), c.path);
        EXPECT_EQ(isSafeRelativeFileName(c.name), c.file);
    }
}
