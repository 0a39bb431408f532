/*
 * Turns a tree of PlistValue nodes into XML property-list text. The of... builders each set a kind
 * and the one field that goes with it, and plistDocument puts the header and closing tag round
 * what the recursive writer appends to a single string. Nothing is checked on the way, so the
 * caller decides that the root is a dictionary.
 */
#include "tools/assetgen/Plist.h"

#include <cstdio>

namespace assetgen {
namespace {

// One pass over the input, so the ampersands it inserts are not escaped again: a<b&c becomes
// a&lt;b&amp;c. Quotes stay as they are, because the result is only put between tags and not in
// attributes.
std::string escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
    return out;
}

// Keeps six significant digits without trailing zeros: 0.5 gives 0.5, and 1234567 gives
// 1.23457e+06.
std::string formatReal(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

void write(const PlistValue& v, const std::string& indent, std::string& out) {
    switch (v.kind) {
        case PlistValue::Kind::Real:
            out += indent + "<real>" + formatReal(v.real) + "</real>\n";
            break;
        case PlistValue::Kind::Integer:
            out += indent + "<integer>" + std::to_string(v.integer) + "</integer>\n";
            break;
        case PlistValue::Kind::String:
            out += indent + "<string>" + escape(v.text) + "</string>\n";
            break;
        case PlistValue::Kind::Bool:
            out += indent + (v.flag ? "<true/>\n" : "<false/>\n");
            break;
        case PlistValue::Kind::Dict:
            out += indent + "<dict>\n";
            // Entries come out in vector order and repeated keys are not merged. Key and value are
            // siblings one level deeper, and the writer calls itself for a nested dictionary.
            for (const PlistEntry& entry : v.dict) {
                out += indent + "    <key>" + escape(entry.key) + "</key>\n";
                write(entry.value, indent + "    ", out);
            }
            out += indent + "</dict>\n";
            break;
    }
}

}  // namespace

PlistValue PlistValue::ofReal(double v) {
    PlistValue p;
    p.kind = Kind::Real;
    p.real = v;
    return p;
}

PlistValue PlistValue::ofInteger(long v) {
    PlistValue p;
    p.kind = Kind::Integer;
    p.integer = v;
    return p;
}

PlistValue PlistValue::ofString(std::string v) {
    PlistValue p;
    p.kind = Kind::String;
    p.text = std::move(v);
    return p;
}

PlistValue PlistValue::ofBool(bool v) {
    PlistValue p;
    p.kind = Kind::Bool;
    p.flag = v;
    return p;
}

PlistValue PlistValue::ofDict(std::vector<PlistEntry> entries) {
    PlistValue p;
    p.kind = Kind::Dict;
    p.dict = std::move(entries);
    return p;
}

std::string plistDocument(const PlistValue& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    write(root, "", out);
    out += "</plist>\n";
    return out;
}

}  // namespace assetgen
