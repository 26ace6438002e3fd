// Runs automation scripts against the monetisation fixture scenes with the desktop stand-in
// SDKs, and reads the dump back: log texts and recorded events in order.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct AdsRun {
    int exitCode = -1;
    std::string error;
    nlohmann::json dump;
    std::vector<std::string> log;  // texts in order
    std::vector<nlohmann::json> events;

    // Events of a type (prefix match with a trailing '*': "ads.primo.*").
    std::vector<nlohmann::json> of(const std::string& type) const;
    // Index of the first log line equal to `text` at or after `from`; -1 if none.
    int line(const std::string& text, int from = 0) const;
    size_t count(const std::string& text) const;
    // Index of the first event of `type` (and field values) at or after `from`; -1 if none.
    int event(const std::string& type, const nlohmann::json& fields = nlohmann::json::object(),
              int from = 0) const;
};

struct AdsScript : ::testing::Test {
    std::string dataDir;  // kept for the run when set (reads analytics.jsonl afterwards)
    void SetUp() override;
    void TearDown() override;
    // `script` without "start" starts in "AdsHome".
    AdsRun run(nlohmann::json script);
};
