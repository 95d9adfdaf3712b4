#include "platform/console/ConsoleScript.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Error.h"

namespace pa {

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw EngineError(where + ": " + what);
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// The byte offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t firstBadUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xbf;
        if (b < 0x80)
            len = 1;
        else if (b >= 0xc2 && b <= 0xdf)
            len = 2;
        else if (b >= 0xe0 && b <= 0xef) {
            len = 3;
            // No overlong forms, no surrogates.
            if (b == 0xe0) lo = 0xa0;
            if (b == 0xed) hi = 0x9f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            len = 4;
            if (b == 0xf0) lo = 0x90;
            if (b == 0xf4) hi = 0x8f;
        } else {
            return i;
        }
        if (i + len > s.size()) return i;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xbf)) return i;
        }
        i += len;
    }
    return std::string::npos;
}

// Words keep their quotes here so that an operand can tell "text" from a path.
std::vector<std::string> splitRaw(const std::string& line, const std::string& where) {
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            cur += c;
            inWord = true;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                cur += line[i];
                if (line[i] == '\\' && i + 1 < line.size()) cur += line[++i];
            }
            if (i >= line.size()) fail(where, "unterminated quoted string");
            cur += '"';
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(cur);
    return words;
}

// Removes the quotes of every "..." part of a word, decoding JSON escapes.
std::string unquote(const std::string& word, const std::string& where) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '"') {
            out += word[i];
            continue;
        }
        std::size_t j = i + 1;
        while (j < word.size() && word[j] != '"')
            j += word[j] == '\\' ? 2 : 1;
        std::string quoted = word.substr(i, j - i + 1);
        try {
            out += nlohmann::json::parse(quoted).get<std::string>();
        } catch (const nlohmann::json::exception&) {
            fail(where, "bad escape in " + quoted);
        }
        i = j;
    }
    return out;
}

ConsoleValue parseOperand(const std::string& raw, const std::string& where) {
    ConsoleValue v;
    double n;
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"' &&
        raw.find('"', 1) == raw.size() - 1) {
        v.kind = ConsoleValue::Kind::String;
        v.text = unquote(raw, where);
    } else if (raw == "true" || raw == "false") {
        v.kind = ConsoleValue::Kind::Bool;
        v.boolean = raw == "true";
    } else if (raw == "none") {
        v.kind = ConsoleValue::Kind::None;
    } else if (parseNumber(raw, n)) {
        v.kind = ConsoleValue::Kind::Number;
        v.number = n;
    } else {
        v.kind = ConsoleValue::Kind::Path;
        v.text = unquote(raw, where);
    }
    return v;
}

ConsoleExpr parseExpr(const std::vector<std::string>& raw, std::size_t from, std::size_t to,
                      const std::string& where) {
    if (to - from != 3) fail(where, "expected VALUE OP VALUE");
    static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">="};
    bool known = false;
    for (const char* op : kOps)
        known = known || raw[from + 1] == op;
    if (!known) fail(where, "unknown operator \"" + raw[from + 1] + "\" (use == != < <= > >=)");
    ConsoleExpr e;
    e.left = parseOperand(raw[from], where);
    e.op = raw[from + 1];
    e.right = parseOperand(raw[from + 2], where);
    e.source = raw[from] + " " + raw[from + 1] + " " + raw[from + 2];
    return e;
}

// The expression as the line has it: after the command word, before `until` (when
// given, the last occurrence), without surrounding blanks.
std::string asWritten(const std::string& line, const std::string& command,
                      const std::string& until) {
    std::size_t from = line.find(command) + command.size();
    std::size_t to = until.empty() ? std::string::npos : line.rfind(until);
    std::string text = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const char* blanks = " \t\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

ConsoleScript parseConsoleScript(const std::string& text, const std::string& fileLabel) {
    using Kind = ConsoleCommand::Kind;
    static const std::map<std::string, Kind> kKinds = {
        {"seed", Kind::Seed},           {"saveint", Kind::SaveInt}, {"savefloat", Kind::SaveFloat},
        {"clearsave", Kind::ClearSave}, {"load", Kind::Load},       {"stick", Kind::Stick},
        {"hold", Kind::Hold},           {"release", Kind::Release}, {"press", Kind::Press},
        {"frames", Kind::Frames},       {"seconds", Kind::Seconds}, {"until", Kind::Until},
        {"teleport", Kind::TeleportTo}, {"set", Kind::Set},         {"call", Kind::Call},
        {"expect", Kind::Expect},       {"dump", Kind::Dump}};

    ConsoleScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = fileLabel + ":" + std::to_string(lineNo);
        // Keys, references and texts end up in JSON output, which only UTF-8 can go into.
        if (std::size_t bad = firstBadUtf8(line); bad != std::string::npos)
            fail(where, "byte " + std::to_string(bad + 1) + " is not UTF-8 text");
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && quoted) {
                ++i;
            } else if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        std::vector<std::string> raw = splitRaw(line, where);
        if (raw.empty()) continue;
        auto it = kKinds.find(raw[0]);
        if (it == kKinds.end()) fail(where, "unknown command \"" + raw[0] + "\"");
        ConsoleCommand cmd{it->second};
        cmd.line = lineNo;
        for (std::size_t i = 1; i < raw.size(); ++i)
            cmd.words.push_back(unquote(raw[i], where));
        const std::size_t n = cmd.words.size();
        auto need = [&](std::size_t count, const char* usage) {
            if (n != count) fail(where, std::string("usage: ") + usage);
        };
        auto number = [&](std::size_t i, const char* what) {
            double v;
            if (!parseNumber(cmd.words[i], v))
                fail(where, std::string(what) + " must be a number, not \"" + cmd.words[i] + "\"");
            return v;
        };
        switch (cmd.kind) {
            case Kind::Seed:
                need(1, "seed N");
                cmd.numbers[0] = number(0, "the seed");
                if (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0]))
                    fail(where, "the seed is a whole number >= 0");
                break;
            case Kind::SaveInt:
                need(2, "saveint KEY V");
                cmd.numbers[0] = number(1, "the value");
                if (cmd.numbers[0] != std::floor(cmd.numbers[0]) ||
                    std::abs(cmd.numbers[0]) > 2147483647.0)
                    fail(where, "saveint takes a whole number");
                break;
            case Kind::SaveFloat:
                need(2, "savefloat KEY V");
                cmd.numbers[0] = number(1, "the value");
                break;
            case Kind::ClearSave:
                need(0, "clearsave");
                break;
            case Kind::Load:
                need(1, "load NAME");
                break;
            case Kind::Stick:
                need(2, "stick H V");
                cmd.numbers[0] = number(0, "H");
                cmd.numbers[1] = number(1, "V");
                break;
            case Kind::Hold:
                need(1, "hold KEY");
                break;
            case Kind::Release:
                need(1, "release KEY");
                break;
            case Kind::Press:
                need(1, "press METHOD");
                break;
            case Kind::Frames:
                need(1, "frames N");
                cmd.numbers[0] = number(0, "N");
                if (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0]) ||
                    cmd.numbers[0] > 1e8)
                    fail(where, "frames takes a whole number from 0 to 100000000");
                break;
            case Kind::Seconds:
                need(1, "seconds S");
                cmd.numbers[0] = number(0, "S");
                if (cmd.numbers[0] < 0 || cmd.numbers[0] > 1e6)
                    fail(where, "seconds takes 0 to 1000000");
                break;
            case Kind::Until:
                if (n != 5 || raw[4] != "within") fail(where, "usage: until EXPR within S");
                cmd.expr = parseExpr(raw, 1, 4, where);
                cmd.expr.source = asWritten(line, raw[0], " within ");
                cmd.numbers[0] = number(4, "S");
                if (cmd.numbers[0] < 0 || cmd.numbers[0] > 1e6)
                    fail(where, "within takes 0 to 1000000 seconds");
                break;
            case Kind::TeleportToRef:
            case Kind::TeleportTo:
                if (n == 2) {
                    cmd.kind = Kind::TeleportToRef;
                } else {
                    need(4, "teleport REF X Y Z | teleport REF REF2");
                    for (int i = 0; i < 3; ++i)
                        cmd.numbers[i] = number(static_cast<std::size_t>(i + 1), "a coordinate");
                }
                break;
            case Kind::Set:
                need(2, "set REF.SCRIPT.FIELD V");
                cmd.value = parseOperand(raw[2], where);
                break;
            case Kind::Call:
                need(1, "call REF.SCRIPT.METHOD");
                break;
            case Kind::Expect:
                cmd.expr = parseExpr(raw, 1, raw.size(), where);
                cmd.expr.source = asWritten(line, raw[0], "");
                break;
            case Kind::Dump:
                if (n > 1) fail(where, "usage: dump [REF]");
                break;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace pa
