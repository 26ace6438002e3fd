// A fresh folder for one test, removed with everything in it when the object goes.
#pragma once
#include <filesystem>
#include <string>

namespace zentest {

class TempDir {
  public:
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes `text` to a file in the folder (folders on the way are made) and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

}  // namespace zentest
