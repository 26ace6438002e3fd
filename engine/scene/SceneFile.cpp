/*
 * Turns a scene's JSON into objects through a SceneBuilder and gathers what went wrong as text
 * lines. Control narrows from load, which vets the path, through loadPath, which reads the file,
 * to loadDocument, which sorts out the top-level keys and leaves the building to the builder. A
 * failed path check or read returns before the next stage starts. loadIntoScene wraps load and
 * sends the problems to the log.
 */
#include "engine/scene/SceneFile.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/scene/SceneBuilder.h"

namespace zen {

using detail::SceneBuilder;

SceneFile::Result SceneFile::loadDocument(const std::string& label, const std::shared_ptr<const json>& doc,
                                          bool keep) {
    Result r;
    SceneBuilder b;
    SceneBuilder::Unit unit{label, doc, nullptr, ""};
    const json& d = *doc;
    if (!d.is_object()) {
        b.fileProblem(unit, "", "a scene file is an object {\"objects\": [...]}");
    } else if (d.contains("template") && !d.contains("objects")) {
        b.fileProblem(unit, "", "this is a template file ({\"template\": ...}), not a scene");
    } else {
        // Only remembered in the loop and built after it: json iterates keys in sorted order, so
        // "objects" comes before "templates", and building at once would run with unit.templates
        // still null.
        const json* objects = nullptr;
        for (auto& [k, v] : d.items()) {
            if (k == "scene") {
                if (!v.is_string())
                    b.fileProblem(unit, k, "expected the scene's name");
                else
                    r.sceneName = v.get<std::string>();
            } else if (k == "objects") {
                if (!v.is_array())
                    b.fileProblem(unit, k, "expected a list of objects");
                else
                    objects = &v;
            } else if (k == "templates") {
                if (!v.is_object())
                    b.fileProblem(unit, k, "expected an object of named templates");
                else
                    unit.templates = &v;
            } else {
                b.fileProblem(unit, k, "unknown key");
            }
        }
        // A value of the wrong type was already reported in the loop, so only an absent key counts
        // as missing.
        if (!d.contains("objects")) b.fileProblem(unit, "objects", "missing");
        b.checkInFileTemplates(unit);
        if (objects) b.buildScene(*objects, unit);
    }
    // Reached from every branch, even when nothing was built. Problems are read afterwards so that
    // lines added by finish are included.
    r.ok = b.finish(keep);
    r.problems = b.problems();
    if (r.ok && keep) r.roots = b.roots();
    return r;
}

SceneFile::Result SceneFile::loadPath(const std::string& fsPath, const std::string& label, bool keep) {
    auto doc = std::make_shared<json>();
    Result r;
    if (!detail::readJsonFile(fsPath, label, *doc, r.problems)) return r;
    return loadDocument(label, doc, keep);
}

SceneFile::Result SceneFile::load(const std::string& file, bool keep) {
    if (!isSafeRelativePath(file)) {
        Result r;
        r.problems.push_back(file + ": a scene file path must be relative to the content folder");
        return r;
    }
    return loadPath(Assets::fullPath(file), file, keep);
}

bool SceneFile::loadIntoScene(const std::string& file, int /*sceneId*/, std::string& name) {
    Result r = load(file, true);
    for (auto& p : r.problems) Log::error(p);
    // A file without a name leaves the caller's value untouched.
    if (r.ok && !r.sceneName.empty()) name = r.sceneName;
    return r.ok;
}

}  // namespace zen
