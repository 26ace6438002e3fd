// Internal to the scene file module (SceneFile, Template, SceneCheck): builds objects from
// scene-file JSON, collects every problem, resolves references once all objects exist, and
// tears everything down again when anything went wrong. Game code uses SceneFile.h/Template.h.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Template.h"

namespace zen::detail {

// One top-level load (a scene, a template, an instantiation) and the templates it pulls in. The
// outermost builder opens it; nested template checks share it, so each template is read and
// reported once per load and the object budget covers the whole expansion.
struct LoadSession {
    enum class State { Loading, Ok, Failed };
    struct Entry {
        std::shared_ptr<Template> tpl;
        State state = State::Loading;
    };
    size_t budget = 0;
    bool budgetReported = false;
    std::vector<std::string> problems;  // lines of templates that failed their own check
    std::map<std::string, Entry> files;
    std::map<std::pair<const void*, std::string>, Entry> inFile;
    std::vector<std::string> stack;  // templates being checked (cycle messages)
    static LoadSession* current;
};

class SessionScope {
  public:
    SessionScope();
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;
    LoadSession& session() { return *LoadSession::current; }
    bool outermost() const { return owner_ != nullptr; }

  private:
    std::unique_ptr<LoadSession> owner_;
};

// The file templates and in-file templates a load refers to. `forExpansion`: the caller builds
// the template's tree now, so a template that is still being checked is a cycle; a field merely
// pointing at it (a spawner naming its own template) is fine.
std::shared_ptr<const Template> fileTemplate(const std::string& path, bool forExpansion, std::string& error);
std::shared_ptr<const Template> inFileTemplate(const std::shared_ptr<const json>& doc, const json* section,
                                               const std::string& file, const std::string& key,
                                               bool forExpansion, std::string& error);
// Checks a template by building it once (held) and destroying it; lines into `problems`.
bool validateTemplate(const Template& t, std::vector<std::string>& problems);

// Parses with the size and nesting bounds; problems as "label: ..." lines.
bool parseJson(const std::string& label, const std::string& text, json& out,
               std::vector<std::string>& problems);
bool readJsonFile(const std::string& fsPath, const std::string& label, json& out,
                  std::vector<std::string>& problems);

class SceneBuilder final : public FieldReader {
  public:
    SceneBuilder();
    ~SceneBuilder() override;

    // Where the JSON being built is written: its file (for messages), the document that owns
    // it, its "templates" section and the label prefix of its objects ("#Key" inside an
    // in-file template).
    struct Unit {
        std::string file;
        std::shared_ptr<const json> doc;
        const json* templates = nullptr;
        std::string prefix;
    };

    // Builds the top-level objects of a scene file (names are resolved from these roots).
    void buildScene(const json& objects, const Unit& unit);
    // Checks every entry of a "templates" section.
    void checkInFileTemplates(const Unit& unit);
    // Builds a template's tree under `parent` with its own reference scope.
    GameObject* expand(const Template& t, Transform* parent, int depth);
    // Reports a problem of the unit as a whole ("file: field: message").
    void fileProblem(const Unit& unit, const std::string& field, const std::string& message);

    // Resolves references. On problems (or when !keep) destroys everything built; returns the
    // problems (template lines first), duplicates removed.
    bool finish(bool keep);
    const std::vector<std::string>& problems() const { return problems_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // FieldReader
    void error(const std::string& message) override;
    void resolve(const std::string& path, std::function<bool(GameObject*)> set,
                 const std::string& wanted) override;
    std::shared_ptr<const Asset> inFileAsset(const std::string& name, std::string& error) override;

  private:
    struct Scope {
        std::vector<std::pair<std::string, GameObject*>> roots;
    };
    struct Pending {
        Scope* scope;
        std::string path;
        std::function<bool(GameObject*)> set;
        std::string wanted;
        std::string where;
        Component* component;
        const FieldInfo* field;
        bool cancelled;
    };

    GameObject* buildObject(const json& j, Transform* parent, const std::string& parentLabel,
                            const std::string& slotLabel, int depth);
    void buildComponent(GameObject& g, const json& c, const std::string& label, size_t index,
                        std::vector<Component*>& claimed);
    void readAttribute(GameObject& g, const std::string& key, const json& v, const std::string& label);
    GameObject* create(const std::string& name, Transform* parent, const std::string& label);
    std::shared_ptr<const Template> templateFor(const json& ref, const std::string& label, bool forExpansion,
                                                std::string& error);
    void problem(const std::string& label, const std::string& field, const std::string& message);
    std::string where(const std::string& label, const std::string& field) const;

    SessionScope session_;
    const Unit* unit_ = nullptr;
    Scope* scope_ = nullptr;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Pending> pending_;
    std::vector<std::string> problems_;
    std::vector<GameObject*> roots_;  // top objects built (destroyed again on failure)
    std::vector<Ref<GameObject>> rootRefs_;
    // what error()/resolve() attribute to
    std::string curLabel_, curField_;
    Component* curComponent_ = nullptr;
    const FieldInfo* curFieldInfo_ = nullptr;
};

}  // namespace zen::detail
