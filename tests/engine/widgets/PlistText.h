#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// An XML property list with one dictionary. Values go in as written: "<real>3</real>".
inline std::string plistText(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries) {
        xml += "<key>" + key + "</key>" + value + "\n";
    }
    return xml + "</dict></plist>\n";
}

inline std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}

}  // namespace engine::test
