// The dump of a script run: snapshots of every object, the log and the recorded events, with
// numbers written alike on every machine (docs/command-line.md: "Dump"). Only the harness writes one; tests
// read the pieces through Harness.h.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zen {

class DumpWriter {
  public:
    // Text naming the run's data directory is written with "<data-dir>" in its place, so that
    // dumps of runs in different temporary directories compare equal.
    explicit DumpWriter(std::string dataDir);

    // Adds a snapshot of the runtime as it is now.
    void snapshot(const std::string& label);

    // The whole dump: the snapshots so far, the log and the event log, indented, ending in a newline.
    std::string text() const;

  private:
    std::string scrub(std::string text) const;
    nlohmann::json scrubJson(nlohmann::json j) const;

    std::string dataDir_;
    nlohmann::ordered_json snapshots_ = nlohmann::ordered_json::array();
};

}  // namespace zen
