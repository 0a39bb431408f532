#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct PlistEntry;

// A property-list value: the few kinds the pack's sheets and particle files use.
struct PlistValue {
    enum class Kind { Real, Integer, String, Bool, Dict };
    Kind kind = Kind::String;
    double real = 0;
    long integer = 0;
    bool flag = false;
    std::string text;
    std::vector<PlistEntry> dict;

    static PlistValue ofReal(double v);
    static PlistValue ofInteger(long v);
    static PlistValue ofString(std::string v);
    static PlistValue ofBool(bool v);
    static PlistValue ofDict(std::vector<PlistEntry> entries);
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

// Apple's XML property-list text with the given dictionary as its root.
std::string plistDocument(const PlistValue& root);

}  // namespace assetgen
