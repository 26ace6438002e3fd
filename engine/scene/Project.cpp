/*
 * Turns a JSON project file into Settings, gathering problems in one list instead of stopping at
 * the first, and pushes good settings into Layers, SortingLayers and Runtime. Both load and check
 * go through parse: load applies the result only when the list stayed empty, while check applies
 * nothing and adds a test that the listed scene files exist. The settings live in those global
 * owners, so a later apply replaces what an earlier one set.
 */
#include "engine/scene/Project.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SafePath.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"

namespace zen {

namespace {
// JSON quoting escapes quotes and line breaks inside a name, so a message that quotes it stays on
// one line.
std::string q(const std::string& s) {
    return nlohmann::json(s).dump();
}

// Reports every bad entry in one pass. `out` also receives empty and duplicate names, and a
// non-string entry is left out, so positions in `out` match the file only when this returns true.
bool nameList(const std::string& label, const std::string& key, const nlohmann::json& v, size_t max,
              bool allowEmpty, std::vector<std::string>& out, std::vector<std::string>& problems) {
    if (!v.is_array()) {
        problems.push_back(label + ": " + key + ": expected a list of names");
        return false;
    }
    if (v.size() > max) {
        problems.push_back(label + ": " + key + ": at most " + std::to_string(max) + " entries");
        return false;
    }
    bool ok = true;
    std::set<std::string> seen;
    for (size_t i = 0; i < v.size(); ++i) {
        std::string at = label + ": " + key + "[" + std::to_string(i) + "]: ";
        if (!v[i].is_string()) {
            problems.push_back(at + "expected a name");
            ok = false;
            continue;
        }
        std::string n = v[i].get<std::string>();
        // Blanks skip the duplicate test: with allowEmpty, ["Default", "", "", "UI"] passes
        // although "" occurs twice.
        if (n.empty() && !allowEmpty) {
            problems.push_back(at + "expected a non-empty name");
            ok = false;
        } else if (!n.empty() && !seen.insert(n).second) {
            problems.push_back(at + q(n) + " is listed twice");
            ok = false;
        }
        out.push_back(n);
    }
    return ok;
}
// A scene's name is its save file's name in the data directory ("<name>.dat"): nothing that
// climbs out of it, breaks a log line, or is too long for the file system beside its suffixes.
constexpr size_t kMaxSceneNameBytes = 100;
// Returns the reason as the end of a sentence, or null when the name can be used. Length is
// counted in bytes: 40 characters of three bytes each make 120 and are refused. ".." is refused
// anywhere, so "a..b" fails too.
const char* unsavableSceneName(const std::string& name) {
    if (name.size() > kMaxSceneNameBytes) return "longer than 100 bytes";
    if (name.find_first_of("/\\") != std::string::npos) return "holds a path separator";
    if (name.find("..") != std::string::npos) return "holds \"..\"";
    // Unsigned matters: as a signed char, each byte of a non-ASCII UTF-8 letter would be negative
    // and pass for a control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "holds a control character";
    return nullptr;
}

}  // namespace

// Success means that `problems` did not grow, so the caller may pass a list that already holds
// entries. On failure `out` keeps whatever could be read; check relies on that, load throws it
// away.
bool Project::parse(const std::string& label, const nlohmann::json& doc, Settings& out,
                    std::vector<std::string>& problems) {
    size_t before = problems.size();
    if (!doc.is_object()) {
        problems.push_back(label + ": a project file is an object {\"layers\": ..., \"buildList\": ...}");
        return false;
    }
    for (auto& [k, v] : doc.items()) {
        if (k == "layers") {
            // Padding gives each of the 32 layer indexes a name: six names are followed by 26
            // empty ones.
            if (nameList(label, k, v, 32, true, out.layers, problems)) out.layers.resize(32);
        } else if (k == "sortingLayers") {
            // The search for "Default" runs only on a list that is otherwise sound. An empty list
            // gets this far and is refused, as it lacks "Default".
            if (nameList(label, k, v, 1024, false, out.sortingLayers, problems) &&
                std::find(out.sortingLayers.begin(), out.sortingLayers.end(), "Default") ==
                    out.sortingLayers.end())
                problems.push_back(label + ": sortingLayers: the list must contain \"Default\"");
        } else if (k == "buildList") {
            if (!v.is_array()) {
                problems.push_back(label + ": buildList: expected a list of {\"name\": ..., \"file\": ...}");
                continue;
            }
            std::set<std::string> names;
            for (size_t i = 0; i < v.size(); ++i) {
                std::string at = label + ": buildList[" + std::to_string(i) + "]";
                const auto& e = v[i];
                if (!e.is_object()) {
                    problems.push_back(at + ": expected {\"name\": ..., \"file\": ...}");
                    continue;
                }
                BuildEntry b;
                for (auto& [ek, ev] : e.items()) {
                    if (ek == "name") {
                        if (!ev.is_string() || ev.get_ref<const std::string&>().empty())
                            problems.push_back(at + ".name: expected a non-empty string");
                        else if (const char* why = unsavableSceneName(ev.get_ref<const std::string&>()))
                            problems.push_back(at + ".name: " + q(ev.get<std::string>()) +
                                               " cannot name the scene's save file: " + why);
                        else if (!names.insert(ev.get<std::string>()).second)
                            problems.push_back(at + ".name: " + q(ev.get<std::string>()) +
                                               " is listed twice");
                        else
                            b.name = ev.get<std::string>();
                    } else if (ek == "file") {
                        if (!ev.is_string() || !isSafeRelativePath(ev.get<std::string>()))
                            problems.push_back(at + ".file: expected a path relative to the content folder");
                        else
                            b.file = ev.get<std::string>();
                    } else if (ek == "reserved") {
                        if (!ev.is_boolean())
                            problems.push_back(at + ".reserved: expected true or false");
                        else
                            b.reserved = ev.get<bool>();
                    } else {
                        problems.push_back(at + "." + ek + ": unknown key");
                    }
                }
                // These tests wait until all keys are read, because whether "file" is required
                // depends on "reserved". They ask the JSON entry rather than `b`, so a name or
                // file that was present but rejected is not reported a second time as missing.
                if (!e.contains("name")) problems.push_back(at + ".name: missing");
                if (b.reserved && e.contains("file"))
                    problems.push_back(
                        at + ".file: a reserved slot has no file (drop \"reserved\" once the scene exists)");
                else if (!b.reserved && !e.contains("file"))
                    problems.push_back(at + ".file: missing");
                // Kept even when a field was bad, so that check can still look for its file.
                out.buildList.push_back(b);
            }
        } else {
            problems.push_back(label + ": " + k + ": unknown key");
        }
    }
    return problems.size() == before;
}

// Empty name lists leave the current names alone, but the build list is replaced even by an empty
// one.
void Project::apply(const Settings& s) {
    if (!s.layers.empty()) Layers::setNames(s.layers);
    if (!s.sortingLayers.empty()) SortingLayers::setNames(s.sortingLayers);
    Runtime::get().buildList = s.buildList;
    installSceneLoader();
}

void Project::installSceneLoader() {
    Runtime::get().sceneFileLoader = &SceneFile::loadIntoScene;
}

bool Project::load(const std::string& contentRoot, std::string& error) {
    // The content root is set before anything is read and stays set when loading fails.
    Assets::setContentRoot(contentRoot);
    std::string file = (std::filesystem::path(contentRoot) / "project.json").string();
    nlohmann::json doc;
    std::vector<std::string> problems;
    Settings s;
    if (detail::readJsonFile(file, file, doc, problems) && parse(file, doc, s, problems)) {
        apply(s);
        return true;
    }
    error.clear();
    // Line breaks go between the problems only, so the text has none at its end.
    for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    return false;
}

std::vector<std::string> Project::reservedNotes(const std::string& projectFile, const Settings& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.buildList.size(); ++i)
        if (s.buildList[i].reserved)
            out.push_back(projectFile + ": buildList[" + std::to_string(i) + "]: " + q(s.buildList[i].name) +
                          " is reserved (no scene built yet)");
    return out;
}

std::vector<std::string> Project::check(const std::string& projectFile, const std::string& contentRoot) {
    nlohmann::json doc;
    std::vector<std::string> problems;
    Settings s;
    if (!detail::readJsonFile(projectFile, projectFile, doc, problems)) return problems;
    // The result is ignored on purpose: the file tests below run on whatever could be parsed, so
    // one run shows both kinds of problem.
    parse(projectFile, doc, s, problems);
    for (size_t i = 0; i < s.buildList.size(); ++i) {
        const std::string& f = s.buildList[i].file;
        std::error_code ec;
        // An empty path belongs to a reserved slot or to an entry parse has already reported. With
        // `ec` a file system error counts as "no such file" instead of throwing.
        if (!f.empty() && !std::filesystem::is_regular_file(std::filesystem::path(contentRoot) / f, ec))
            problems.push_back(projectFile + ": buildList[" + std::to_string(i) + "].file: no such file " +
                               q(f));
    }
    return problems;
}

}  // namespace zen
