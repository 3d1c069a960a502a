/*
 * Converts the settings store between its in-memory keys and its text form, and holds the rules
 * for finding and merging entries. Parsing cuts the text at newlines, gathers comment and blank
 * lines until a key or value line claims them, and stores entries through EnsureSettingsKey and
 * PutSettingsValue, so repeated ones merge. Formatting walks the same vectors in order and writes
 * paths, names and texts through one escaping routine, which Unescape reverses. Both directions
 * work on strings alone and touch no file.
 */
#include "platform/settings/settings_file.h"

#include "platform/base/ascii.h"

#include <cstdint>

namespace plat {

namespace {

// Escaping '%' keeps a literal percent from being read back as an escape, escaping '"' lets
// TakeQuoted stop at the first quote it meets, and escaping control bytes keeps a newline inside a
// value from splitting its line.
bool NeedsEscape(unsigned char c)
{
    return c < 0x20 || c >= 0x7F || c == '%' || c == '"';
}

void AppendEscaped(std::string& out, std::string_view bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (char ch : bytes) {
        // A plain char may be signed, and a byte such as 0xE9 would then give a negative index
        // into kHex. As unsigned it splits into 14 and 9, written "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

void AppendQuoted(std::string& out, std::string_view bytes)
{
    out += '"';
    AppendEscaped(out, bytes);
    out += '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes AppendEscaped; false on a '"' or a broken %HH (a damaged or hand-mangled file).
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') return false;
        if (c != '%') {
            out += c;
            continue;
        }
        // An escape needs two characters after the '%', so a text ending in "%" or "%4" is refused
        // before the digits are read.
        if (text.size() - i < 3) return false;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Reads a quoted, escaped text at the start of `line` and moves past it.
bool TakeQuoted(std::string_view& line, std::string& out)
{
    if (line.empty() || line.front() != '"') return false;
    // A quote inside the text is stored as %22, so the next raw quote must be the closing one.
    // `line` moves only on success.
    size_t end = line.find('"', 1);
    if (end == std::string_view::npos || !Unescape(line.substr(1, end - 1), out)) return false;
    line.remove_prefix(end + 1);
    return true;
}

bool TakeWord(std::string_view& line, std::string_view word)
{
    // substr clamps at the end of the line, so a line shorter than the word just fails to match.
    if (line.substr(0, word.size()) != word) return false;
    line.remove_prefix(word.size());
    return true;
}

void SkipSpaces(std::string_view& line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
}

bool ParseDword(std::string_view text, uint32_t& out)
{
    // Ten digits are enough for 4294967295, and the largest ten-digit number still fits the 64-bit
    // sum, so the range check after the loop is reliable. Signs and spaces are refused, trailing
    // ones included.
    if (text.empty() || text.size() > 10) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > UINT32_MAX) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// `"name" = string "text"` and its kin; false when the line is anything else.
bool ParseValueLine(std::string_view line, std::string& name, SettingValue& value)
{
    if (!TakeQuoted(line, name)) return false;
    SkipSpaces(line);
    if (!TakeWord(line, "=")) return false;
    SkipSpaces(line);
    std::string text;
    if (TakeWord(line, "dword ")) {
        uint32_t number = 0;
        if (!ParseDword(line, number)) return false;
        value = SettingValue::FromDword(number);
        return true;
    }
    bool terminated;
    if (TakeWord(line, "string-unterminated "))
        terminated = false;
    else if (TakeWord(line, "string "))
        terminated = true;
    else
        return false;
    // Anything after the closing quote, even a space, makes the line bad.
    if (!TakeQuoted(line, text) || !line.empty()) return false;
    value.type = SettingType::String;
    value.data.assign(text.begin(), text.end());
    if (terminated) value.data.push_back(0);
    return true;
}

}  // namespace

std::string_view TrimKeyPath(std::string_view key)
{
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return key;
}

// Compares against stored paths as they are, relying on EnsureSettingsKey having trimmed them. The
// pointer is good only until a key is added to or removed from the vector.
SettingsStore::Key* FindSettingsKey(std::vector<SettingsStore::Key>& keys, std::string_view key)
{
    key = TrimKeyPath(key);
    for (SettingsStore::Key& k : keys) {
        if (EqualsNoCase(k.path, key)) return &k;
    }
    return nullptr;
}

// Appending may move the whole vector, so references and pointers to other keys must not be kept
// across this call.
SettingsStore::Key& EnsureSettingsKey(std::vector<SettingsStore::Key>& keys, std::string_view key)
{
    if (SettingsStore::Key* found = FindSettingsKey(keys, key)) return *found;
    keys.push_back({std::string(TrimKeyPath(key)), {}, {}});
    return keys.back();
}

void PutSettingsValue(SettingsStore::Key& key, std::string_view name, const SettingValue& value)
{
    for (SettingsStore::Value& v : key.values) {
        if (EqualsNoCase(v.name, name)) {
            // Only the type and bytes change; the entry keeps its place, its first spelling and
            // its comments.
            v.value = value;
            return;
        }
    }
    key.values.push_back({std::string(name), value, {}});
}

namespace {

void AppendLines(std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) out += line + "\n";
}

}  // namespace

std::string FormatSettings(const std::vector<SettingsStore::Key>& keys,
                           const std::vector<std::string>& tail)
{
    bool anyComment = !tail.empty();
    for (const SettingsStore::Key& key : keys) anyComment = anyComment || !key.comments.empty();
    std::string out;
    // Once this heading has been written and read back it counts as a comment of the first key, or
    // as the tail when there are no keys, so it is not added twice.
    if (!anyComment)
        out = "# Vivarn settings. Written by the program; edit while it is not running.\n";
    for (const SettingsStore::Key& key : keys) {
        // A key read from the file keeps the lines above it; a new one gets a blank line.
        if (key.comments.empty())
            out += "\n";
        else
            AppendLines(out, key.comments);
        out += "[";
        AppendEscaped(out, key.path);
        out += "]\n";
        for (const SettingsStore::Value& v : key.values) {
            AppendLines(out, v.comments);
            AppendQuoted(out, v.name);
            const std::vector<uint8_t>& data = v.value.data;
            uint32_t number = 0;
            if (v.value.GetDword(number)) {
                out += " = dword " + std::to_string(number) + "\n";
                continue;
            }
            // The final zero is expressed by the word, not the text: bytes 'D',0 become string
            // "D", a lone zero becomes string "", and no bytes at all become string-unterminated
            // "". Only one zero is taken off, so 'D',0,0 becomes string "D%00".
            bool terminated = !data.empty() && data.back() == 0;
            out += terminated ? " = string " : " = string-unterminated ";
            AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(data.data()),
                                               data.size() - (terminated ? 1 : 0)));
            out += "\n";
        }
    }
    AppendLines(out, tail);
    return out;
}

bool ParseSettings(const std::string& text, std::vector<SettingsStore::Key>& keys,
                   std::vector<std::string>& tail, int& badLine)
{
    keys.clear();
    tail.clear();
    badLine = 0;
    // An index, not a pointer: appending keys moves them.
    size_t current = SIZE_MAX;
    std::vector<std::string> comments;  // waiting for the line they stand above
    std::string_view rest(text);
    int lineNumber = 0;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline; taking all of `rest` then ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNumber;
        // Comments are kept byte for byte, a line end's '\r' with them.
        const std::string_view raw = line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view content = line;
        SkipSpaces(content);
        if (content.empty() || content.front() == '#') {
            comments.emplace_back(raw);
            continue;
        }
        line = content;

        bool ok = false;
        // Only the last character closes the path, so a ']' inside it needs no escape: "[a]b]"
        // names the key "a]b". A path that is empty or nothing but backslashes is refused.
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            std::string path;
            ok = Unescape(line.substr(1, line.size() - 2), path) && !TrimKeyPath(path).empty();
            if (ok) {
                SettingsStore::Key& key = EnsureSettingsKey(keys, path);
                // A path seen earlier in the file, in any case, yields the existing key, so
                // `current` can go back to an earlier index and the values that follow join that
                // key.
                current = static_cast<size_t>(&key - keys.data());
                // Added to the comments already there, so a repeated key line loses none of them.
                key.comments.insert(key.comments.end(), comments.begin(), comments.end());
            }
        } else if (current != SIZE_MAX) {
            std::string name;
            SettingValue value;
            ok = ParseValueLine(line, name, value);
            if (ok) {
                SettingsStore::Key& key = keys[current];
                PutSettingsValue(key, name, value);
                // PutSettingsValue does not say which entry it used, so the value is looked up
                // again by name. Names are unique within a key, so one entry matches.
                for (SettingsStore::Value& v : key.values) {
                    if (EqualsNoCase(v.name, name))
                        v.comments.insert(v.comments.end(), comments.begin(), comments.end());
                }
            }
        }
        // Also reached by a value line that stands before the first key. One bad line discards all
        // the keys read so far, and `tail` is still empty at this point.
        if (!ok) {
            keys.clear();
            badLine = lineNumber;
            return false;
        }
        comments.clear();
    }
    tail = std::move(comments);
    return true;
}

}  // namespace plat
