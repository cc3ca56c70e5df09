/*
 * Creates a uniquely named directory in the constructor and deletes its whole tree in the
 * destructor, so the object must outlive the use of its path. Two helpers read and write whole
 * files in binary mode, byte for byte.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testutil
{

class TempFolder
{
public:
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/mf-engine-platform-XXXXXX";
        // mkdtemp fills in the X's in place, so pattern then holds the real name; on failure _path
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr)
            _path = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!_path.empty())
            std::filesystem::remove_all(_path, error);
    }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name_) const { return _path + "/" + name_; }

private:
    std::string _path;
};

inline std::string ReadFile(const std::string& path_)
{
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path_, const std::string& content_)
{
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << content_;
}

} // namespace testutil
