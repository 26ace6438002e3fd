// What `play` and `shot` share: where the content is, the window size argument, and which scene
// of the build list to start.
#pragma once
#include <string>

namespace app {

// `--content DIR` when given, else ./content if it holds a project, else the source tree's.
std::string contentRootFor(const std::string& option);

// "1280x720" -> 1280, 720. Exit code 0 when it is a usable size, 2 when the text is not WxH,
// 1 when it is but cannot be used (a side of 0 or above 16384 pixels).
int parseSize(const std::string& text, int& width, int& height, std::string& error);

// Reads the project under `contentRoot` (layers, sorting layers, build list, scene loader).
bool loadProject(const std::string& contentRoot, std::string& error);

// A scene name from the build list or a build index ("0"); -1 with a reason when there is none.
int resolveScene(const std::string& nameOrIndex, std::string& error);

}  // namespace app
