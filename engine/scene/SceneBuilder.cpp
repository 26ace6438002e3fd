/*
 * Turns parsed scene and template JSON into inactive objects, all or nothing: problems are
 * collected as text while building goes on, and finish() destroys the result if there were some.
 * buildScene() or expand() creates objects and fills in fields, but only queues references by
 * path; finish() looks these up once their targets exist, so it has to be called last. A template
 * is checked before use by a trial build in a second SceneBuilder. Builders nested this way share
 * one LoadSession, which holds the object budget, the state of each template, the cycle stack and
 * the problem lines.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/JsonRead.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SafePath.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"

namespace zen::detail {

// The session of the load in progress, null between loads. It is a plain static without a lock, so
// loads have to stay on one thread.
LoadSession* LoadSession::current = nullptr;

// The first scope creates the session and owns it; scopes opened while it lives find `current` set
// and join. That is how a template loaded halfway through a scene draws on the scene's object
// budget and sees which templates are still loading.
SessionScope::SessionScope() {
    if (!LoadSession::current) {
        owner_ = std::make_unique<LoadSession>();
        owner_->budget = SceneFile::maxObjects;
        LoadSession::current = owner_.get();
    }
}

// Only the owner clears `current`. If a nested scope did so, the rest of the outer load would
// start over with a fresh budget and an empty cycle stack.
SessionScope::~SessionScope() {
    if (owner_) LoadSession::current = nullptr;
}

namespace {

// Dumping as a JSON string adds the quotes and escapes control characters, so a name holding a
// line break still gives a one-line message.
std::string quote(const std::string& s) {
    return json(s).dump();
}

// Lists the stack from the first appearance of `again`, leaving out what merely led to the cycle:
// stack a, b, c with `again` = b gives "b -> c -> b".
std::string cycleText(const std::vector<std::string>& stack, const std::string& again) {
    std::string s;
    auto it = std::find(stack.begin(), stack.end(), again);
    for (; it != stack.end(); ++it) s += *it + " -> ";
    return s + again;
}

// Global cache of checked file templates (cleared with the asset cache).
std::map<std::string, std::shared_ptr<const Template>>& templateCache() {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    static int epoch = -1;
    // The epoch is compared on each call, so a cleared asset cache empties this one at its next
    // use. Templates already handed out live on through their shared pointers.
    if (epoch != Assets::cacheEpoch()) {
        cache.clear();
        epoch = Assets::cacheEpoch();
    }
    return cache;
}

// Structure of a template file: {"template": OBJ, "templates"?: {...}}.
std::shared_ptr<Template> templateFromDocument(const std::string& label,
                                               const std::shared_ptr<const json>& doc,
                                               std::vector<std::string>& problems) {
    if (!doc->is_object() || !doc->contains("template")) {
        problems.push_back(label + ": a template file is {\"template\": {...}}");
        return nullptr;
    }
    // Failures are noted in `ok` instead of returning at once, so one pass reports every bad key
    // of the file.
    bool ok = true;
    for (auto& [k, v] : doc->items()) {
        if (k == "template") {
            if (!v.is_object()) {
                problems.push_back(label + ": template: expected an object");
                ok = false;
            }
        } else if (k == "templates") {
            if (!v.is_object()) {
                problems.push_back(label + ": templates: expected an object of named templates");
                ok = false;
            }
        } else {
            problems.push_back(label + ": " + k + ": unknown key");
            ok = false;
        }
    }
    if (!ok) return nullptr;
    auto tIt = doc->find("templates");
    const json* section = tIt != doc->end() ? &*tIt : nullptr;
    // The template and its section are pointers into the parsed document, so `doc` is passed along
    // to keep them alive and must not be changed afterwards. The empty key marks a whole-file
    // template; expand() tells it from a "#Key" one by that.
    return std::make_shared<Template>(doc, &doc->at("template"), section, label, "");
}

}  // namespace

// ---------------------------------------------------------------- JSON with bounds

bool parseJson(const std::string& label, const std::string& text, json& out,
               std::vector<std::string>& problems) {
    // Checked here too, for text that did not come through readJsonFile() and its bounded read.
    if (text.size() > SceneFile::maxFileBytes) {
        problems.push_back(label + ": file larger than " + byteSizeText(SceneFile::maxFileBytes));
        return false;
    }
    JsonError error;
    if (zen::parseJson(text, out, error, static_cast<size_t>(SceneFile::maxJsonDepth))) return true;
    problems.push_back(label + ": line " + std::to_string(error.line) + ", column " +
                       std::to_string(error.column) + ": malformed JSON: " + error.what);
    return false;
}

bool readJsonFile(const std::string& fsPath, const std::string& label, json& out,
                  std::vector<std::string>& problems) {
    FileError error;
    auto text = zen::readFileBounded(fsPath, SceneFile::maxFileBytes, error);
    if (!text) {
        problems.push_back(label + ": " + error.message());
        return false;
    }
    return parseJson(label, *text, out, problems);
}

// ---------------------------------------------------------------- template lookups

bool validateTemplate(const Template& t, std::vector<std::string>& problems) {
    // Checks by building for real: the template is expanded without a parent, the in-file
    // templates beside it are checked, and finish(false) resolves references and then destroys the
    // objects even on success. The trial objects count against the budget of the session in
    // progress.
    SceneBuilder b;
    b.expand(t, nullptr, 0);
    if (t.templatesSection()) {
        SceneBuilder::Unit unit{t.file(), t.document(), t.templatesSection(), ""};
        b.checkInFileTemplates(unit);
    }
    bool ok = b.finish(false);
    problems.insert(problems.end(), b.problems().begin(), b.problems().end());
    return ok;
}

std::shared_ptr<const Template> fileTemplate(const std::string& path, bool forExpansion, std::string& error) {
    // Lookup goes from cheap to costly: the cache of checked templates, then the session (loading
    // or failed ones), then the disk. On failure the result is null with a short `error` for the
    // place of use, while the detailed lines go to the session once, however many places name the
    // template.
    auto& cache = templateCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    SessionScope scope;
    LoadSession& s = scope.session();
    if (auto it = s.files.find(path); it != s.files.end()) {
        switch (it->second.state) {
            case LoadSession::State::Ok:
                return it->second.tpl;
            case LoadSession::State::Loading:
                // A field that merely refers to a template still being checked can have the
                // pointer now, so a template may name itself in a field. Expanding it at this
                // point would recurse without end, so that is reported as a cycle.
                if (!forExpansion) return it->second.tpl;
                error = "template cycle: " + cycleText(s.stack, path);
                return nullptr;
            case LoadSession::State::Failed:
                // A template pointer is set only if the file could be read and had the right
                // structure, so it tells a template that failed its trial build from a file that
                // failed earlier.
                error = it->second.tpl ? "the template has problems" : "the template file has problems";
                return nullptr;
        }
    }
    // Refused before the disk is touched. Neither this failure nor a missing file leaves a session
    // entry, so the caller's message is the only report of it.
    if (!isSafeRelativePath(path)) {
        error = "asset path must be relative to the content folder";
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::exists(Assets::fullPath(path), ec)) {  // anything else: the reader says why
        error = "no such file";
        return nullptr;
    }
    auto& entry = s.files[path];
    auto doc = std::make_shared<json>();
    std::vector<std::string> lines;
    // `entry.tpl` is set before validation starts, because a reference from the template to itself
    // is answered from this entry while it is loading.
    if (!readJsonFile(Assets::fullPath(path), path, *doc, lines) ||
        !(entry.tpl = templateFromDocument(path, doc, lines))) {
        entry.state = LoadSession::State::Failed;
        s.problems.insert(s.problems.end(), lines.begin(), lines.end());
        error = "the template file has problems";
        return nullptr;
    }
    // On the stack only while its trial build runs; cycleText() reads the chain from here.
    s.stack.push_back(path);
    bool ok = validateTemplate(*entry.tpl, lines);
    s.stack.pop_back();
    auto& e = s.files[path];  // validation may have added entries
    e.state = ok ? LoadSession::State::Ok : LoadSession::State::Failed;
    if (!ok) {
        s.problems.insert(s.problems.end(), lines.begin(), lines.end());
        error = "the template has problems";
        return nullptr;
    }
    // Only a template that passed gets into the lasting cache. Failures are remembered for the
    // session alone, so a later load reads the file again.
    templateCache()[path] = e.tpl;
    return e.tpl;
}

std::shared_ptr<const Template> inFileTemplate(const std::shared_ptr<const json>& doc, const json* section,
                                               const std::string& file, const std::string& key,
                                               bool forExpansion, std::string& error) {
    // Works like fileTemplate(), with the section's address and the key as identity instead of a
    // path. `key` comes without its leading '#'.
    if (!section || !section->is_object() || !section->contains(key)) {
        error = "no template " + quote("#" + key) + " in this file";
        return nullptr;
    }
    // Checked in-file templates stay shared while anything holds their file (a copy naming its
    // own template gets the same one): while an entry lives, its document and address do too.
    static std::map<std::pair<const void*, std::string>, std::weak_ptr<const Template>> shared;
    auto id = std::make_pair(static_cast<const void*>(section), key);
    if (auto it = shared.find(id); it != shared.end()) {
        if (auto t = it->second.lock()) return t;
        // An expired entry has to go: its document is freed, and another document's section could
        // later sit at the same address.
        shared.erase(it);
    }
    SessionScope scope;
    LoadSession& s = scope.session();
    // The file is part of the label, so "#Gun" in two files gives two distinct names in the cycle
    // stack, such as "a.json#Gun" and "b.json#Gun".
    std::string label = file + "#" + key;
    if (auto it = s.inFile.find(id); it != s.inFile.end()) {
        switch (it->second.state) {
            case LoadSession::State::Ok:
                return it->second.tpl;
            case LoadSession::State::Loading:
                if (!forExpansion) return it->second.tpl;
                error = "template cycle: " + cycleText(s.stack, label);
                return nullptr;
            case LoadSession::State::Failed:
                error = "the template has problems";
                return nullptr;
        }
    }
    const json& obj = section->at(key);
    auto& entry = s.inFile[id];
    if (!obj.is_object()) {
        entry.state = LoadSession::State::Failed;
        s.problems.push_back(file + ": #" + key + ": expected an object");
        error = "the template has problems";
        return nullptr;
    }
    entry.tpl = std::make_shared<Template>(doc, &obj, section, file, key);
    std::vector<std::string> lines;
    s.stack.push_back(label);
    bool ok = validateTemplate(*entry.tpl, lines);
    s.stack.pop_back();
    auto& e = s.inFile[id];
    e.state = ok ? LoadSession::State::Ok : LoadSession::State::Failed;
    if (!ok) {
        s.problems.insert(s.problems.end(), lines.begin(), lines.end());
        error = "the template has problems";
        return nullptr;
    }
    if (shared.size() > 4096)  // drop the expired ones now and then
        for (auto it = shared.begin(); it != shared.end();)
            it = it->second.expired() ? shared.erase(it) : std::next(it);
    // Held weakly, so this table does not keep documents in memory; the template lasts as long as
    // its users do.
    shared[id] = e.tpl;
    return e.tpl;
}

// ---------------------------------------------------------------- builder

SceneBuilder::SceneBuilder() = default;
SceneBuilder::~SceneBuilder() = default;

// Builds the prefix of a problem line and leaves out empty parts: file a.json, label Enemy/Gun and
// field Light.range give "a.json: Enemy/Gun: Light.range". Outside a unit the file reads "?".
std::string SceneBuilder::where(const std::string& label, const std::string& field) const {
    std::string s = unit_ ? unit_->file : std::string("?");
    if (!label.empty()) s += ": " + label;
    if (!field.empty()) s += ": " + field;
    return s;
}

void SceneBuilder::problem(const std::string& label, const std::string& field, const std::string& message) {
    problems_.push_back(where(label, field) + ": " + message);
}

// Takes the file from the argument, so it also works when no unit is being built and `unit_` is
// null.
void SceneBuilder::fileProblem(const Unit& unit, const std::string& field, const std::string& message) {
    problems_.push_back(unit.file + (field.empty() ? "" : ": " + field) + ": " + message);
}

// For field readers, which know neither object nor field: the place is whatever readAttribute() or
// buildComponent() set just before calling them.
void SceneBuilder::error(const std::string& message) {
    problem(curLabel_, curField_, message);
}

// Queues a reference instead of looking it up, since the target may come later in the file. The
// scope and the location text are captured now because both will have moved on by finish();
// component and field are kept so that an overriding value can cancel the entry. `set` returns
// false if the object found does not fit.
void SceneBuilder::resolve(const std::string& path, std::function<bool(GameObject*)> set,
                           const std::string& wanted) {
    pending_.push_back({scope_, path, std::move(set), wanted, where(curLabel_, curField_), curComponent_,
                        curFieldInfo_, false});
}

std::shared_ptr<const Asset> SceneBuilder::inFileAsset(const std::string& name, std::string& error) {
    if (!unit_) {
        error = "no file";
        return nullptr;
    }
    // `name` has to begin with '#', which is cut off here. The lookup is not for expansion, so a
    // template still being checked may be referred to.
    return inFileTemplate(unit_->doc, unit_->templates, unit_->file, name.substr(1), false, error);
}

GameObject* SceneBuilder::create(const std::string& name, Transform* parent, const std::string& label) {
    LoadSession& s = session_.session();
    // The budget spans the whole session, templates included. Once it is used up each further
    // object is refused, but only the first refusal adds a line.
    if (s.budget == 0) {
        if (!s.budgetReported) {
            s.budgetReported = true;
            problem(label, "", "more than " + std::to_string(SceneFile::maxObjects) + " objects in one load");
        }
        return nullptr;
    }
    --s.budget;
    // Created inactive, so awake and onEnable do not run on half-filled components or on objects
    // that finish() may yet destroy.
    GameObject* g = Runtime::get().createObject(name, parent, /*activate*/ false);
    // Only parentless objects are recorded for undoing; children go with their root. The Ref
    // beside the pointer turns null if the object is destroyed in the meantime.
    if (!parent) {
        roots_.push_back(g);
        rootRefs_.emplace_back(g);
    }
    return g;
}

std::shared_ptr<const Template> SceneBuilder::templateFor(const json& ref, const std::string& label,
                                                          bool forExpansion, std::string& error) {
    if (!ref.is_string() || ref.get_ref<const std::string&>().empty()) {
        error = "expected a template file path or \"#Name\"";
        return nullptr;
    }
    const std::string& s = ref.get_ref<const std::string&>();
    // A '#' name is looked up in the file being built, not in the file that asked for the
    // expansion. This needs a current unit, so call it only inside buildScene() or expand().
    if (s[0] == '#')
        return inFileTemplate(unit_->doc, unit_->templates, unit_->file, s.substr(1), forExpansion, error);
    return fileTemplate(s, forExpansion, error);
}

void SceneBuilder::buildScene(const json& objects, const Unit& unit) {
    const Unit* prevUnit = unit_;
    Scope* prevScope = scope_;
    unit_ = &unit;
    // Held by pointer because queued references keep the scope's address until finish(), while
    // `scopes_` may grow and move its elements.
    scopes_.push_back(std::make_unique<Scope>());
    scope_ = scopes_.back().get();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* g =
            buildObject(objects[i], nullptr, unit.prefix, "objects[" + std::to_string(i) + "]", 0);
        if (g) scope_->roots.emplace_back(g->name, g);
    }
    unit_ = prevUnit;
    scope_ = prevScope;
}

void SceneBuilder::checkInFileTemplates(const Unit& unit) {
    if (!unit.templates) return;
    for (auto& [key, v] : unit.templates->items()) {
        // The message is dropped on purpose. Going through the lookup also checks templates that
        // no object uses, and the session states stop templates that list each other from
        // recursing.
        std::string err;
        inFileTemplate(unit.doc, unit.templates, unit.file, key, false, err);
        // a failing template's own lines are in the session; a cycle is reported where it is used
    }
}

GameObject* SceneBuilder::expand(const Template& t, Transform* parent, int depth) {
    Unit unit{t.file(), t.document(), t.templatesSection(), t.key().empty() ? "" : "#" + t.key()};
    const Unit* prevUnit = unit_;
    Scope* prevScope = scope_;
    unit_ = &unit;
    // Each copy gets its own scope, so a path written in the template finds the objects of that
    // copy and not those of the scene or of another copy.
    scopes_.push_back(std::make_unique<Scope>());
    scope_ = scopes_.back().get();
    GameObject* g = buildObject(t.object(), parent, unit.prefix, "template", depth);
    // Entered before buildObject() applies the copy's own name. A template Enemy copied as Boss
    // can still use "Enemy/Gun" inside, while the surrounding file says "Boss/Gun".
    if (g) scope_->roots.emplace_back(g->name, g);
    if (g && parent && !prevUnit) {  // instantiated under an existing object: still ours to undo
        roots_.push_back(g);
        rootRefs_.emplace_back(g);
    }
    unit_ = prevUnit;
    scope_ = prevScope;
    return g;
}

GameObject* SceneBuilder::buildObject(const json& j, Transform* parent, const std::string& parentLabel,
                                      const std::string& slotLabel, int depth) {
    std::string slot = parentLabel.empty() ? slotLabel : parentLabel + "/" + slotLabel;
    // Valid depths are 0 to maxObjectDepth - 1. A template copy keeps the depth of the slot it
    // fills, so nesting inside templates counts towards the same limit.
    if (depth >= SceneFile::maxObjectDepth) {
        problem(slot, "",
                "objects nested deeper than " + std::to_string(SceneFile::maxObjectDepth) + " levels");
        return nullptr;
    }
    if (!j.is_object()) {
        problem(slot, "", "expected an object {\"name\": ...}");
        return nullptr;
    }
    std::string name;
    bool nameOk = false;
    auto nameIt = j.find("name");
    if (nameIt != j.end()) {
        if (!nameIt->is_string() || nameIt->get_ref<const std::string&>().empty()) {
            problem(slot, "name", "expected a non-empty string");
        } else {
            name = nameIt->get<std::string>();
            // '/' separates names in reference paths, so a name holding one could not be reached.
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be taken for control characters.
            bool bad = std::any_of(name.begin(), name.end(),
                                   [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20; });
            if (bad)
                problem(slot, "name", quote(name) + ": a name may not contain '/' or control characters");
            else
                nameOk = true;
        }
    }
    std::shared_ptr<const Template> tpl;
    auto tplIt = j.find("template");
    if (tplIt != j.end()) {
        std::string err;
        tpl = templateFor(*tplIt, nameOk ? (parentLabel.empty() ? name : parentLabel + "/" + name) : slot,
                          true, err);
        if (!tpl) {
            std::string ref = tplIt->is_string() ? tplIt->get<std::string>() : tplIt->dump();
            problem(nameOk ? (parentLabel.empty() ? name : parentLabel + "/" + name) : slot, "template",
                    (tplIt->is_string() ? ref + ": " : "") + err);
        }
    }
    // With a "template" key present its failure is already reported, so "missing" is added only
    // when both keys are absent. A named object whose template failed goes on as a plain object,
    // which brings out the problems in the rest of its entry; finish() removes it.
    if (nameIt == j.end() && !tpl) {
        if (tplIt == j.end()) problem(slot, "name", "missing");
        return nullptr;
    }
    if (nameIt != j.end() && !nameOk) return nullptr;

    GameObject* g = nullptr;
    if (tpl) {
        // The template is built in full first; the keys of this entry are then applied on top, so
        // they win. Without a "name" the copy keeps the template's.
        g = expand(*tpl, parent, depth);
        if (!g) return nullptr;
        if (nameOk) g->name = name;
    } else {
        g = create(name, parent, slot);
        if (!g) return nullptr;
    }
    std::string label = parentLabel.empty() ? g->name : parentLabel + "/" + g->name;

    for (auto& [key, v] : j.items()) {
        if (key == "name" || key == "template" || key == "components" || key == "children") continue;
        readAttribute(*g, key, v, label);
    }

    auto compIt = j.find("components");
    if (compIt != j.end()) {
        if (!compIt->is_array()) {
            problem(label, "components", "expected a list of components");
        } else {
            // Starts empty for each entry, also on a template copy. The components the template
            // made are thus unclaimed again, and this entry can override them.
            std::vector<Component*> claimed;
            for (size_t i = 0; i < compIt->size(); ++i) buildComponent(*g, (*compIt)[i], label, i, claimed);
        }
    }

    auto childIt = j.find("children");
    if (childIt != j.end()) {
        if (!childIt->is_array()) {
            problem(label, "children", "expected a list of objects");
        } else {
            // Children are added after those from the template and never merged with them by name.
            for (size_t i = 0; i < childIt->size(); ++i)
                buildObject((*childIt)[i], &g->transform(), label, "children[" + std::to_string(i) + "]",
                            depth + 1);
        }
    }
    return g;
}

void SceneBuilder::readAttribute(GameObject& g, const std::string& key, const json& v,
                                 const std::string& label) {
    // Sets the place that error() and resolve() use. The component is cleared so that a reference
    // queued from here is not tied to the last component built.
    curLabel_ = label;
    curField_ = key;
    curComponent_ = nullptr;
    curFieldInfo_ = nullptr;
    if (key == "tag") {
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            problem(label, key, "expected a non-empty string");
        else
            g.tag = v.get<std::string>();
    } else if (key == "layer") {
        if (v.is_string()) {
            int l = Layers::nameToLayer(v.get<std::string>());
            if (l < 0)
                problem(label, key, "unknown physics layer " + v.dump());
            else
                g.layer = l;
        } else if (v.is_number_integer()) {
            // Range-checked before narrowing: 4294967296 cast straight to a 32-bit int would turn
            // into layer 0.
            long long l = v.get<long long>();
            if (l < 0 || l > 31)
                problem(label, key, "layer index must be 0..31");
            else
                g.layer = static_cast<int>(l);
        } else {
            problem(label, key, "expected a physics layer name or index");
        }
    } else if (key == "active") {
        bool on = true;
        // The value is applied only if the read succeeds; after a failed read the object keeps
        // what it had, perhaps from its template.
        if (FieldCodec<bool>::read(v, on, *this)) g.setActive(on);
    } else if (key == "position") {
        Vec3 p;
        if (FieldCodec<Vec3>::read(v, p, *this)) g.transform().setLocalPosition(p);
    } else if (key == "rotation") {
        Quat q;
        if (FieldCodec<Quat>::read(v, q, *this)) g.transform().setLocalRotation(q);
    } else if (key == "scale") {
        Vec3 s;
        if (FieldCodec<Vec3>::read(v, s, *this)) g.transform().setLocalScale(s);
    } else {
        problem(label, key, "unknown key");
    }
}

void SceneBuilder::buildComponent(GameObject& g, const json& c, const std::string& label, size_t index,
                                  std::vector<Component*>& claimed) {
    std::string slot = "components[" + std::to_string(index) + "]";
    if (!c.is_object()) {
        problem(label, slot, "expected an object {\"type\": \"ClassName\", ...}");
        return;
    }
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) {
        problem(label, slot, "missing \"type\" (the class name)");
        return;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    const ClassInfo* ci = ClassInfo::find(type);
    if (!ci) {
        problem(label, slot, "unknown class " + quote(type));
        return;
    }
    if (ci == &Transform::staticClass()) {
        problem(label, slot,
                "the transform is set with \"position\", \"rotation\" and \"scale\" on the object");
        return;
    }
    if (!ci->create) {
        problem(label, slot, "class " + type + " cannot be added (abstract)");
        return;
    }
    // An existing component of the class that no earlier entry took: one added as a requirement
    // of an earlier component, or (on a template copy) the template's own, whose fields this
    // entry overrides.
    Component* comp = nullptr;
    // Matches the exact class, not a derived one. With one Light already on the object and two
    // Light entries, the first entry takes the existing one and the second adds another.
    for (Component* existing : g.components())
        if (&existing->classInfo() == ci &&
            std::find(claimed.begin(), claimed.end(), existing) == claimed.end()) {
            comp = existing;
            break;
        }
    if (!comp) {
        comp = g.addComponent(*ci);
        if (!comp) {
            problem(label, slot, "class " + type + " cannot be added");
            return;
        }
        // addComponent() may hand back a component that is already there. If an earlier entry took
        // it, going on would overwrite that entry's fields.
        if (std::find(claimed.begin(), claimed.end(), comp) != claimed.end()) {
            problem(label, slot, "only one " + type + " is allowed on an object");
            return;
        }
    }
    claimed.push_back(comp);

    for (auto& [key, v] : c.items()) {
        if (key == "type") continue;
        curLabel_ = label;
        curField_ = type + "." + key;
        curComponent_ = comp;
        curFieldInfo_ = nullptr;
        if (key == "enabled") {
            bool on = true;
            if (FieldCodec<bool>::read(v, on, *this)) comp->setEnabled(on);
            continue;
        }
        const FieldInfo* f = ci->findField(key);
        if (!f) {
            problem(label, curField_, "unknown field");
            continue;
        }
        if (!f->sceneData) {
            problem(label, curField_, "run-time state; scene files cannot set it");
            continue;
        }
        // Set before the read so that resolve() can tag references with this field. The cancelling
        // below also has to come first: a read may queue several references, and they would
        // otherwise be dropped at once.
        curFieldInfo_ = f;
        // a later value of the same field (template override) replaces earlier references
        for (auto& p : pending_)
            if (p.component == comp && p.field == f) p.cancelled = true;
        // A sorting layer the project does not list would be drawn on "Default" without a word.
        if (key == "sortingLayerName" && v.is_string() && SortingLayers::order(v.get<std::string>()) < 0) {
            problem(label, curField_, "unknown sorting layer " + v.dump());
            continue;
        }
        f->read(*comp, v, *this);
    }
    // Cleared so that nothing queued later is mistaken for a reference of this component's last
    // field.
    curComponent_ = nullptr;
    curFieldInfo_ = nullptr;
}

namespace {
enum class Found { Ok, Missing, Ambiguous, BadPath };
}

// Resolves the queued references, gathers the problem lines and decides the fate of the objects.
// `keep` false is a trial run that destroys them even without problems. With `keep` true and no
// problems they stay, still inactive, for the caller to activate.
bool SceneBuilder::finish(bool keep) {
    for (auto& p : pending_) {
        if (p.cancelled) continue;
        // walk the path: first name among the scope's roots, then children by name
        std::vector<std::string> parts;
        size_t start = 0;
        Found f = Found::Ok;
        while (true) {
            size_t slash = p.path.find('/', start);
            std::string part =
                p.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // An empty part makes the whole path bad: "", "/A", "A/" and "A//B" all end here.
            if (part.empty()) f = Found::BadPath;
            parts.push_back(part);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        GameObject* at = nullptr;
        std::string ambiguousName, ambiguousUnder;
        if (f == Found::Ok) {
            int count = 0;
            for (auto& [n, g] : p.scope->roots)
                if (n == parts[0]) {
                    if (!at) at = g;
                    ++count;
                }
            if (count == 0) f = Found::Missing;
            if (count > 1) {
                // Two matches are an error rather than a silent pick of the first. Since children
                // are compared by their present names, a copy that adds a second Gun beside the
                // template's makes the template's own "Enemy/Gun" ambiguous.
                f = Found::Ambiguous;
                ambiguousName = parts[0];
            }
            for (size_t i = 1; i < parts.size() && f == Found::Ok; ++i) {
                GameObject* next = nullptr;
                count = 0;
                for (Transform* c : at->transform().children())
                    if (c->gameObject().name == parts[i]) {
                        if (!next) next = &c->gameObject();
                        ++count;
                    }
                if (count == 0) f = Found::Missing;
                if (count > 1) {
                    f = Found::Ambiguous;
                    ambiguousName = parts[i];
                    ambiguousUnder = at->name;
                }
                // Null when nothing matched, but `f` is then no longer Ok, so the loop ends before
                // `at` is used.
                at = next;
            }
        }
        switch (f) {
            case Found::BadPath:
                problems_.push_back(p.where + ": " + quote(p.path) +
                                    " is not an object path (names joined by '/')");
                break;
            case Found::Missing:
                problems_.push_back(p.where + ": no object " + quote(p.path));
                break;
            case Found::Ambiguous:
                problems_.push_back(
                    p.where + ": " + quote(p.path) + " is ambiguous: several objects named " +
                    quote(ambiguousName) +
                    (ambiguousUnder.empty() ? " at the top" : " under " + quote(ambiguousUnder)));
                break;
            case Found::Ok:
                if (!p.set(at))
                    problems_.push_back(
                        p.where + ": object " + quote(p.path) + " has no " +
                        (p.wanted.empty() ? std::string("such component") : p.wanted + " component"));
                break;
        }
    }
    pending_.clear();

    // Nested builders leave the session's lines alone; the outermost one takes them and puts them
    // first, so the cause inside a template precedes the lines about its use.
    if (session_.outermost()) {
        auto& s = session_.session().problems;
        problems_.insert(problems_.begin(), s.begin(), s.end());
        s.clear();
    }
    // Drops repeated lines and keeps the first of each in its place; the set only answers whether
    // a line was seen.
    std::set<std::string> seen;
    std::vector<std::string> unique;
    for (auto& p : problems_)
        if (seen.insert(p).second) unique.push_back(p);
    problems_ = std::move(unique);

    bool ok = problems_.empty();
    if (!ok || !keep) {
        // Destroyed at once and not at the end of the frame, so no part of a refused build remains
        // after the return. Roots go in reverse order of creation, and those already gone are
        // skipped through their Ref.
        for (auto it = rootRefs_.rbegin(); it != rootRefs_.rend(); ++it)
            if (GameObject* g = it->get()) Runtime::get().destroyImmediate(g);
        roots_.clear();
        rootRefs_.clear();
    }
    return ok;
}

}  // namespace zen::detail
