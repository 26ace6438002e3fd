// The desktop stand-ins of the three SDKs: they really show ads (sdk/desktop/AdScreen.h),
// write analytics events as JSON lines to "analytics.jsonl" in the data directory, answer as
// the simulation setting says (sdk/desktop/Simulation.h) and record every call and callback in
// the event log ("ads.primo.*", "ads.orbi.*", "analytics.*").
#pragma once

namespace sdkdesktop {

// Installs all three as the SDKs the game reaches (the app does this at start).
void installDesktopSdks();

}  // namespace sdkdesktop
