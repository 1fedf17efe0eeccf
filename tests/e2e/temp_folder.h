// A folder of a test's own under the system's temporary one: made empty, only its owner's (as
// XDG_RUNTIME_DIR must be), and removed with everything in it when the object goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

struct TempFolder {
    std::string path;

    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "varlune-test-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
        path = name;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
