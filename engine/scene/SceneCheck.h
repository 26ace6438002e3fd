// The checker behind `zentavo check`: loads files exactly as the game does, keeps nothing, and
// returns every problem as a "file: object/path: field: message" line.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace zen {

class SceneCheck {
  public:
    // A scene file, a template file ({"template": ...}) or a project file (named project.json),
    // told apart by content; `path` is a file system path and names the file in messages.
    static std::vector<std::string> checkFile(const std::string& path);
    // The content folder as a whole: project.json, every scene of its build list and every
    // template under templates/.
    // `filesChecked`, when given, receives how many files were read.
    static std::vector<std::string> checkContent(const std::string& contentRoot,
                                                 size_t* filesChecked = nullptr);
    // The command: loads <contentRoot>/project.json first (its layers are what scenes name), then
    // checks `files` (or the whole content folder when there are none). Prints each problem on
    // `out` once; returns the exit code (0 clean, 1 problems). Reserved build list slots are listed
    // first as notes; they do not make the exit code 1.
    static int run(const std::vector<std::string>& files, const std::string& contentRoot, std::ostream& out,
                   size_t* filesChecked = nullptr);
};

}  // namespace zen
