// The step kinds of a script. Each kind is one entry of stepKinds(): its name (the key that
// makes a step of that kind), the other keys it accepts, how it is parsed and how it runs.
// Adding a step is adding an entry there (and a line in docs/command-line.md's step table); the runner,
// the refusal of unknown steps and keys, and the error lines need nothing more.
#pragma once
#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace zen {

class DumpWriter;
class GameObject;

// A script that cannot run: exit code 2 for a malformed script, 1 for one that cannot run here;
// `line` is the one line that says why ("steps[3] (press): ...").
struct ScriptError {
    int exitCode;
    std::string line;
};

// What the parse and run functions of step `index` share: error lines that name the step.
class StepAt {
  public:
    StepAt(size_t index, const std::string& kind)
        : prefix_("steps[" + std::to_string(index) + "] (" + kind + "): ") {}
    [[noreturn]] void fail(const std::string& what) const { throw ScriptError{2, prefix_ + what}; }

  private:
    std::string prefix_;
};

// Reading a step's keys; each refuses a bad value with a line naming the key.
class StepParser : public StepAt {
  public:
    using StepAt::StepAt;
    Vec2 point(const nlohmann::json& j, const std::string& key) const;        // [x, y], finite
    double seconds(const nlohmann::json& j, const std::string& key) const;    // 0 to an hour
    std::string text(const nlohmann::json& j, const std::string& key) const;  // non-empty
    // The index of the word `j` is; otherwise refused: "key" must be "a", "b" or "c".
    size_t oneOf(const nlohmann::json& j, const std::string& key,
                 const std::vector<std::string>& words) const;
    void onlyKeys(const nlohmann::json& j, const std::vector<std::string>& allowed) const;
};

enum class StepPhase { Down, Move, Up };  // as a step names them: "down", "move", "up"

// What a step may do when it runs.
class StepRun : public StepAt {
  public:
    StepRun(size_t index, const std::string& kind, DumpWriter& dump) : StepAt(index, kind), dump_(dump) {}
    DumpWriter& dump() const { return dump_; }
    // One frame, unless the game has quit.
    void frame() const;
    // Frames until `seconds` of game time have passed, stopping when the game quits.
    void frames(double seconds) const;
    static long framesFor(double seconds);
    // With `on`, each frame also runs the screen drawing passes (ScriptOptions::drawnFrames).
    static void setDrawnFrames(bool on);
    // A world point through the main camera as it is now; screen points pass unchanged.
    Vec2 toScreen(Vec2 pos, bool screenSpace) const;
    // Finger 0, or mouse button 0 with `pointer`.
    void feed(bool pointer, StepPhase phase, Vec2 at) const;
    GameObject& object(const std::string& path) const;

  private:
    DumpWriter& dump_;
};

struct StepKind {
    std::string name;
    std::vector<std::string> keys;  // accepted beside `name`; any other key is refused
    // Reads the step (`value`: the value of its name; its keys are already checked) into what
    // run() gets; refuses it through the parser's fail().
    std::function<std::any(const nlohmann::json& value, const nlohmann::json& step, const StepParser&)> parse;
    std::function<void(const std::any& parsed, StepRun&)> run;
    bool runsAfterQuit = false;  // the others are skipped once the game has quit
};

// In the order kinds are named when a step has two ("more than one step kind").
const std::vector<StepKind>& stepKinds();

struct Step {
    const StepKind* kind = nullptr;
    std::any args;
};

// Finds the step's kind, refuses keys it does not accept, parses it.
Step parseStep(const nlohmann::json& j, size_t index);
void runStep(const Step& step, size_t index, DumpWriter& dump);

}  // namespace zen
