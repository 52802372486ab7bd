#pragma once
// Temporary folders of a benchmark run, removed at exit.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A fresh folder under the system's temporary folder, named after `prefix`.
class BenchFolder {
public:
    explicit BenchFolder(std::string_view prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh settings folder: the program seeds its built-in schemes into it as
// on a first start.
class BenchConfigHome {
public:
    explicit BenchConfigHome(std::string_view prefix) : folder_(prefix)
    {
        ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    BenchFolder folder_;
};
