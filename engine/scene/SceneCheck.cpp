/*
 * Gathers problem lines from the project file, scenes and templates into one list, prints each
 * distinct line and turns the list into an exit code. The run step loads the project before any
 * check, because scenes are checked against the layers it sets up. It then hands over either the
 * named files or the whole content folder. Scenes are loaded with keep off, so their objects do
 * not outlive the check.
 */
#include "engine/scene/SceneCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"

namespace zen {

namespace fs = std::filesystem;

std::vector<std::string> SceneCheck::checkFile(const std::string& path) {
    std::vector<std::string> problems;
    if (fs::path(path).filename() == "project.json") {
        fs::path dir = fs::path(path).parent_path();
        return Project::check(path, dir.empty() ? "." : dir.string());
    }
    auto doc = std::make_shared<json>();
    if (!detail::readJsonFile(path, path, *doc, problems)) return problems;
    // A document holding both "template" and "objects" goes down the scene path, as does one that
    // is not an object.
    if (doc->is_object() && doc->contains("template") && !doc->contains("objects")) {
        Template::check(path, doc, problems);
        return problems;
    }
    return SceneFile::loadDocument(path, doc, /*keep*/ false).problems;
}

std::vector<std::string> SceneCheck::checkContent(const std::string& contentRoot, size_t* filesChecked) {
    // Starts at 1 for project.json, which counts even when it cannot be read. With two existing
    // scenes and three templates the total is 6; a build entry with an empty file name adds
    // nothing.
    size_t files = 1;
    fs::path root(contentRoot);
    std::string projectFile = (root / "project.json").string();
    std::vector<std::string> problems = Project::check(projectFile, contentRoot);
    json doc;
    std::vector<std::string> ignored;
    Project::Settings s;
    // The check above already reported these problems, so this second read only fills the build
    // list and drops its messages.
    if (detail::readJsonFile(projectFile, projectFile, doc, ignored))
        Project::parse(projectFile, doc, s, ignored);
    for (const BuildEntry& e : s.buildList) {
        std::error_code ec;
        if (e.file.empty() || !fs::is_regular_file(root / e.file, ec)) continue;  // reported above
        auto r = SceneFile::load(e.file, /*keep*/ false);
        ++files;
        problems.insert(problems.end(), r.problems.begin(), r.problems.end());
    }
    std::error_code ec;
    std::vector<std::string> templates;
    if (fs::is_directory(root / "templates", ec))
        for (auto& f : fs::recursive_directory_iterator(root / "templates", ec))
            if (f.is_regular_file() && f.path().extension() == ".json")
                templates.push_back(fs::relative(f.path(), root, ec).generic_string());
    // Directory iteration has no specified order; sorting keeps the output the same between runs
    // and machines.
    std::sort(templates.begin(), templates.end());
    for (auto& t : templates) {
        std::vector<std::string> lines;
        Template::load(t, lines);
        problems.insert(problems.end(), lines.begin(), lines.end());
        ++files;
    }
    if (filesChecked) *filesChecked = files;
    return problems;
}

int SceneCheck::run(const std::vector<std::string>& files, const std::string& contentRoot, std::ostream& out,
                    size_t* filesChecked) {
    std::vector<std::string> problems;
    std::string error;
    if (!Project::load(contentRoot, error)) {
        // keep checking with the default layers; the project's own lines say what is wrong
        Assets::setContentRoot(contentRoot);
        Project::installSceneLoader();
        problems.push_back(error);
    }
    std::vector<std::string> notes;
    if (files.empty()) {
        auto p = checkContent(contentRoot, filesChecked);
        problems.insert(problems.end(), p.begin(), p.end());
        std::string projectFile = (fs::path(contentRoot) / "project.json").string();
        json doc;
        std::vector<std::string> ignored;
        Project::Settings s;
        // Notes need a project that parses; unlike the build list loop, nothing is taken from a
        // failed parse.
        if (detail::readJsonFile(projectFile, projectFile, doc, ignored) &&
            Project::parse(projectFile, doc, s, ignored))
            notes = Project::reservedNotes(projectFile, s);
    } else {
        if (filesChecked) *filesChecked = files.size();
        for (const auto& f : files) {
            auto p = checkFile(f);
            problems.insert(problems.end(), p.begin(), p.end());
        }
    }
    for (auto& n : notes) out << n << "\n";
    // The project's own problems may come twice (loading it, then checking it): say each once.
    std::vector<std::string> said;
    for (auto& p : problems) {
        // Compares the raw text and keeps first-seen order: A, B, A prints as A, B.
        if (std::find(said.begin(), said.end(), p) != said.end()) continue;
        said.push_back(p);
        out << printable(p) << "\n";
    }
    out.flush();
    return problems.empty() ? 0 : 1;
}

}  // namespace zen
