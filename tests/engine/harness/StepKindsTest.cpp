// The table of step kinds against what scripts may say: every kind has a working example here,
// every key it declares is read, any other key is refused, and docs/command-line.md lists every kind.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/harness/Harness.h"
#include "engine/harness/Steps.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIButton.h"
#include "tests/support/HarnessFixture.h"

using namespace zen;
using nlohmann::json;

namespace {

// Target of the call example, which reaches it by text: the class name and the bound method name
// must match the strings in that example.
class StepKindsProbe : public Behaviour {
    ZEN_COMPONENT(StepKindsProbe, Behaviour)
  public:
    int total = 0;
    void Add(int n) { total += n; }
};
ZEN_DEFINE_CLASS(StepKindsProbe) {
    b.method("Add", &StepKindsProbe::Add);
}

// Creates each object the examples name: Thing for press, release and call, Button for click, and
// a tagged camera for steps that give world positions. The name handed back must equal the start
// scene in runSteps.
bool buildScene(const std::string&, int, std::string& name) {
    Runtime& rt = Runtime::get();
    GameObject* cam = rt.createObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 5;
    GameObject* thing = rt.createObject("Thing", nullptr, false);
    thing->addComponent<BoxCollider2D>();
    thing->addComponent<StepKindsProbe>();
    rt.createObject("Button", nullptr, false)->addComponent<UIButton>();
    name = "Steps";
    return true;
}

// A script in which step `at` is a working step of the kind; the steps before it prepare it.
struct Example {
    std::string kind;
    json steps;
    // Zero-based, and repeated in the refusal text: release needs a press first, so its index is 1
    // and its errors begin with "steps[1] (release): ".
    size_t at;
};

// Returns a reference to one static list, so begin() and end() taken from separate calls belong to
// the same container.
const std::vector<Example>& examples() {
    static const std::vector<Example> e = {
        {"wait", json::parse(R"([{"wait": 0.1}])"), 0},
        {"touch", json::parse(R"([{"touch": "down", "world": [0, 0]}])"), 0},
        {"pointer", json::parse(R"([{"pointer": "down", "screen": [10, 10]}])"), 0},
        {"drag", json::parse(R"([{"drag": {"from": [0, 0], "to": [1, 1], "seconds": 0.1}}])"), 0},
        {"press", json::parse(R"([{"press": "Thing"}])"), 0},
        {"release", json::parse(R"([{"press": "Thing"}, {"release": "Thing"}])"), 1},
        {"click", json::parse(R"([{"click": "Button"}])"), 0},
        {"call",
         json::parse(R"([{"call": "Thing", "component": "StepKindsProbe", "method": "Add", "arg": 2}])"), 0},
        {"key", json::parse(R"([{"key": "back"}])"), 0},
        {"app", json::parse(R"([{"app": "pause"}])"), 0},
        {"snapshot", json::parse(R"([{"snapshot": "now"}])"), 0},
    };
    return e;
}

struct StepKindsTest : HarnessFixture {
    void SetUp() override { useBuildList({{"Steps", "steps"}}, buildScene); }
    // Wraps the steps in a complete script and dumps it to text, so each case passes through
    // parsing as well. The pointer example at [10, 10] lies inside the 800 by 600 screen.
    static ScriptResult runSteps(const json& steps) {
        return run(json{{"start", "Steps"}, {"screen", {800, 600}}, {"steps", steps}}.dump());
    }
};

}  // namespace

TEST_F(StepKindsTest, EveryKindAcceptsItsKeysAndRefusesAnyOther) {
    for (const StepKind& kind : stepKinds()) {
        SCOPED_TRACE(kind.name);
        auto example = std::find_if(examples().begin(), examples().end(),
                                    [&](const Example& e) { return e.kind == kind.name; });
        // Must stop the test here, because the iterator is dereferenced below.
        ASSERT_NE(example, examples().end()) << "a new step kind needs an example in this test";
        ScriptResult ran = runSteps(example->steps);
        EXPECT_EQ(ran.exitCode, 0) << ran.error;

        const std::string prefix = "steps[" + std::to_string(example->at) + "] (" + kind.name + "): ";
        // Works on a copy, since the shared example is used again for each key.
        json extra = example->steps;
        extra[example->at]["nonsense"] = 1;
        ScriptResult refused = runSteps(extra);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.error, prefix + "unknown key \"nonsense\"");

        // A declared key is one the kind reads: a value of the wrong shape is refused by name.
        for (const std::string& key : kind.keys) {
            SCOPED_TRACE(key);
            json wrong = example->steps;
            // Indexing adds the key when the example lacks it, so optional keys are tried too, not
            // just those the example uses.
            wrong[example->at][key] = json{{"wrong", true}};
            ScriptResult r = runSteps(wrong);
            EXPECT_EQ(r.exitCode, 2);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // starts-with test.
            EXPECT_EQ(r.error.rfind(prefix, 0), 0u) << r.error;
            EXPECT_EQ(r.error.find("unknown key"), std::string::npos) << r.error;
            EXPECT_NE(r.error.find("\"" + key + "\""), std::string::npos) << r.error;
        }
    }
    EXPECT_EQ(examples().size(), stepKinds().size()) << "an example of a kind that is not in the table";
}

TEST(StepKindsReadme, TheReadmeStepTableListsEveryKind) {
    std::ifstream in(std::string(ZEN_SOURCE_DIR) + "/docs/command-line.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    size_t from = readme.find("| step | effect |");
    ASSERT_NE(from, std::string::npos);
    // The table ends at the first blank line. Without one, find gives npos and substr takes the
    // rest of the text.
    size_t to = readme.find("\n\n", from);
    std::string table = readme.substr(from, to - from);
    // Every `{"name": ...}` opening a cell of the table names a step kind.
    std::set<std::string> listed;
    // Captures lowercase letters only, so `{"wait": 0.1}` yields wait. A kind with a digit,
    // capital or underscore in its name would need a wider pattern.
    std::regex cell(R"(`\{"([a-z]+)\")");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), cell); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);
    std::set<std::string> kinds;
    for (const StepKind& k : stepKinds()) kinds.insert(k.name);
    // Comparing whole sets fails both for a kind the document leaves out and for a documented kind
    // that no longer exists.
    EXPECT_EQ(listed, kinds);
}
