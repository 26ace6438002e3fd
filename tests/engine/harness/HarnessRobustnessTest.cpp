// Hostile scripts: each must stop with one clear line and exit 2, quickly, without running
// frames for ever or recursing through nesting.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"
#include "tests/support/HarnessFixture.h"

using namespace zen;

namespace {

class RobustnessCaller : public Behaviour {
    ZEN_COMPONENT(RobustnessCaller, Behaviour)
  public:
    void Say(const std::string& text) { Log::info("said " + text); }
};
ZEN_DEFINE_CLASS(RobustnessCaller) {
    b.method("Say", &RobustnessCaller::Say);
}

bool buildOne(const std::string&, int, std::string& name) {
    Runtime& rt = Runtime::get();
    GameObject* cam = rt.createObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->orthographicSize = 5;
    rt.createObject("Caller", nullptr, false)->addComponent<RobustnessCaller>();
    name = "Only";
    return true;
}

struct HarnessRobustnessTest : HarnessFixture {
    void SetUp() override { useBuildList({{"Only", "only"}}, buildOne); }
    static std::string steps(const std::string& s) { return R"({"start": 0, "steps": [)" + s + "]}"; }
};

}  // namespace

TEST_F(HarnessRobustnessTest, HostileScriptsStopQuicklyWithOneLine) {
    const std::string deep(200000, '[');
    const std::string deepEnd(200000, ']');
    struct Case {
        std::string script, expected;
    };
    const Case cases[] = {
        // Days of frames: refused before the first one runs.
        {steps(R"({"wait": 1e12})"), "steps[0] (wait): \"wait\" of 1000000000000.0 seconds is more than"},
        {steps(R"({"wait": 3600.5})"), "steps[0] (wait):"},
        {steps(R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1e12}})"),
         "steps[0] (drag): \"seconds\""},
        {steps(R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": -1}})"), "steps[0] (drag): \"seconds\""},
        // Beyond a double: the JSON library throws something other than a parse error for these.
        {steps(R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1e400}})"),
         "script: not valid JSON: number overflow parsing '1e400'"},
        {steps(R"({"wait": -1e999})"), "script: not valid JSON: number overflow"},
        // A build index that would wrap round to 0 as an int.
        {R"({"start": 4294967296, "steps": []})", "script: \"start\": no scene at build index 4294967296"},
        {R"({"start": 18446744073709551615, "steps": []})", "script: \"start\": no scene at build index"},
        {R"({"start": -1, "steps": []})", "script: \"start\": no scene at build index -1"},
        {R"({"start": 0, "screen": [0, 0], "steps": []})", "script: \"screen\" must be"},
        {R"({"start": 0, "screen": [-5, 100], "steps": []})", "script: \"screen\" must be"},
        {R"({"start": 0, "screen": [100000, 100], "steps": []})", "script: \"screen\" must be"},
        // Nesting deep enough to overflow the stack if anything walked it recursively.
        {steps(R"({"call": "Caller", "component": "RobustnessCaller", "method": "Say", "arg": )" + deep +
               deepEnd + "}"),
         "script: nested more than 64 levels deep"},
        {steps(R"({"wait": )" + deep + deepEnd + "}"), "script: nested more than 64 levels deep"},
        {deep, "script: nested more than 64 levels deep"},
        // Brackets inside strings are text, not nesting.
        {steps(R"({"snapshot": ")" + deep + R"("}, {"wait": 1e9})"), "steps[1] (wait):"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 120));
        auto started = std::chrono::steady_clock::now();
        ScriptResult r = run(c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_TRUE(r.dump.empty());
        EXPECT_EQ(Runtime::get().frameCount, 0) << "no frame runs for a refused script";
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    }
}

TEST(JsonNestingDepth, CountsOnlyStructureOutsideStrings) {
    EXPECT_EQ(jsonNestingDepth("1"), 0u);
    EXPECT_EQ(jsonNestingDepth(R"({"a": [1, {"b": []}]})"), 4u);
    EXPECT_EQ(jsonNestingDepth(R"(["[[[", "\"[[[", {}])"), 2u);
    EXPECT_EQ(jsonNestingDepth("]]]][["), 2u);
}

TEST_F(HarnessRobustnessTest, StepsAtTheLimitsStillRun) {
    // A zero-second drag is one down, one move and one up; the longest allowed wait runs.
    ScriptResult r = run(steps(R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": 0}},
        {"call": "Caller", "component": "RobustnessCaller", "method": "Say", "arg": "hi"},
        {"snapshot": "end"})"));
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(Runtime::get().frameCount, 4);
    EXPECT_TRUE(Log::contains("said hi"));
}
