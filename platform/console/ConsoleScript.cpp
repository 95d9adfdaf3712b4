/*
 * Turns scenario text into checked commands without touching a game. parseConsoleScript takes one
 * line at a time: it refuses malformed UTF-8, cuts the comment, splits the rest into words that
 * still carry their quotes, and looks the first word up in kCommands. The entry found gives the
 * kind, the word count and a callback that fills the half-built command through Line. Arguments
 * exist both raw and unquoted, because quotes decide whether an operand is text or a path. Bad
 * input ends the parse with an EngineError, so a caller gets the whole script or none of it.
 */
#include "platform/console/ConsoleScript.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/Constants.h"
#include "platform/core/Error.h"

namespace pa {

// The floor test refuses 2.5 and NaN, which equals nothing; infinity passes it and is stopped by
// the range. A double holds both bounds exactly, so 2147483647 is accepted and 2147483648 is not.
bool fitsInt(double v) {
    return v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0;
}

// NaN and infinity both fail this one comparison. Only size matters, not precision: 1e-60 passes
// although it becomes zero as a float.
bool fitsFloat(double v) {
    return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

namespace {

// Callers rely on this never returning: the code after a failed check goes on as if the check had
// held.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw EngineError(where + ": " + what);
}

// The whole word must be consumed, so "12abc" is refused, and so is "1e999", which strtod turns
// into infinity. `out` may have been overwritten even when the result is false.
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
        // The range allowed for the second byte; some lead bytes narrow it below, while later
        // bytes may use all of 0x80 to 0xbf.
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
            // A second byte above 0x8f here would encode a value past U+10FFFF, the end of
            // Unicode.
            if (b == 0xf4) hi = 0x8f;
        } else {
            // Reached by continuation bytes standing alone, by 0xc0 and 0xc1, which could only
            // begin overlong forms, and by 0xf5 and up.
            return i;
        }
        // A sequence cut off by the end of the line is reported at its lead byte, as is one with a
        // wrong byte inside. The test also keeps the loop below within the string.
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
            // Blanks inside quotes belong to the word, and a quoted part may sit in the middle of
            // one: `a"b c"d` is a single word.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                cur += line[i];
                // The character after a backslash is copied along with it, so an escaped quote
                // does not end the string.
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
        // Steps over escapes in pairs to find the closing quote. splitRaw has already refused
        // words without one, so the substring below is a complete JSON string.
        while (j < word.size() && word[j] != '"')
            j += word[j] == '\\' ? 2 : 1;
        std::string quoted = word.substr(i, j - i + 1);
        try {
            out += nlohmann::json::parse(quoted).get<std::string>();
        } catch (const nlohmann::json::exception&) {
            fail(where, "bad escape in " + quoted);
        }
        // Leaves `i` on the closing quote, which the loop's increment then passes. `a"b c"d` comes
        // out as `ab cd`.
        i = j;
    }
    return out;
}

// The order of the tests matters: quoted text comes first, so "true" or "5" in quotes stays a
// string instead of becoming a literal.
ConsoleValue parseOperand(const std::string& raw, const std::string& where) {
    ConsoleValue v;
    double n;
    // The second quote mark must be the last character. `"a"."b"` also begins and ends with
    // quotes, but its second one is at index 2, so it is a path.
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
        // Whatever is left is a path, `inf` included, since parseNumber refuses it. Whether the
        // path leads anywhere is not checked here.
        v.kind = ConsoleValue::Kind::Path;
        v.text = unquote(raw, where);
    }
    return v;
}

ConsoleExpr parseExpr(const std::vector<std::string>& raw, std::size_t from, std::size_t to,
                      const std::string& where) {
    // Takes the words in [from, to). Operands and operator must be separated by blanks: `a==b` is
    // one word and fails here.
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
    // A plain joined form; the `until` and `expect` parsers replace it with the text from
    // asWritten.
    e.source = raw[from] + " " + raw[from + 1] + " " + raw[from + 2];
    return e;
}

// The expression as the line has it: after the command word, before `until` (when
// given, the last occurrence), without surrounding blanks.
std::string asWritten(const std::string& line, const std::string& command,
                      const std::string& until) {
    std::size_t from = line.find(command) + command.size();
    // For `until p.x > 3 within 5`, `from` is 5 and `to` is 13, which leaves ` p.x > 3` to be
    // trimmed. Searching from the end keeps a quoted " within " in an operand from cutting the
    // expression short.
    std::size_t to = until.empty() ? std::string::npos : line.rfind(until);
    std::string text = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const char* blanks = " \t\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// What a command's parser sees of its line.
struct Line {
    // The members are references to locals of parseConsoleScript, so a Line must not outlive the
    // parse call it is made for.
    const std::string& where;
    // The line without its comment, as written.
    const std::string& text;
    // Its words with their quotes; raw[0] is the command.
    const std::vector<std::string>& raw;
    // Its kind and words are set before the callback runs. Being a reference, it can be written
    // through a const Line.
    ConsoleCommand& cmd;

    // This member hides the free function of the same name, so the call has to name the namespace.
    [[noreturn]] void fail(const std::string& what) const { pa::fail(where, what); }
    // Counts arguments only, while `raw` also holds the command: words[i] is the unquoted raw[i +
    // 1].
    std::size_t count() const { return cmd.words.size(); }
    // `i` indexes cmd.words and is not checked; the table's word count, or the callback's own
    // count test, has to come first.
    double number(std::size_t i, const char* what) const {
        double v;
        if (!parseNumber(cmd.words[i], v))
            fail(std::string(what) + " must be a number, not \"" + cmd.words[i] + "\"");
        return v;
    }
    // A number that a float holds: a bigger one, infinity or NaN is refused.
    double finiteFloat(std::size_t i, const char* what) const {
        const double v = number(i, what);
        if (!fitsFloat(v))
            fail(std::string(what) + " must be a finite number a float can hold, not \"" +
                 cmd.words[i] + "\"");
        return v;
    }
};

using Kind = ConsoleCommand::Kind;

struct CommandEntry {
    std::string_view name;
    // The arguments, as the usage text and the console guide show them.
    std::string_view arguments;
    // The kind a command starts with; the teleport callback may change it.
    Kind kind;
    // Checks the words and fills the command; the word count is already checked against
    // `wordCount` unless that is kAnyCount.
    void (*parse)(const Line&);
    std::size_t wordCount;
};

// The largest size_t, a count no line reaches. Callbacks of such entries must check the count
// themselves before indexing words.
constexpr std::size_t kAnyCount = ~std::size_t{0};

// For commands whose words need no check beyond their number. `load NAME` uses it too, and its
// name simply stays in words[0].
void noArguments(const Line&) {}

// The first word as a whole number in [0, max]; `complaint` otherwise.
void wholeAtLeastZero(const Line& l, const char* what, double max, const char* complaint) {
    double& v = l.cmd.numbers[0];
    v = l.number(0, what);
    if (v < 0 || v != std::floor(v) || v > max) l.fail(complaint);
}

// The console's commands, in the order the console guide lists them.
const CommandEntry kCommands[] = {
    {"seed", "N", Kind::Seed,
     [](const Line& l) {
         // Digits are read exactly, up to the player's own --seed bound, so that a recorded
         // session replays whatever seed it had; a double reads exactly only up to 2^53.
         const std::string& word = l.cmd.words[0];
         const char* end = word.data() + word.size();
         // For `1e3` this stops at the `e` with seed 1, so the test below also asks that the whole
         // word was read.
         const auto [stop, error] = std::from_chars(word.data(), end, l.cmd.seed);
         if (error == std::errc() && stop == end && l.cmd.seed <= kMaxSeed) return;
         // Other spellings go through a double: `1e3` gives 1000. The limit is 2^53, up to which a
         // double holds each whole number.
         wholeAtLeastZero(l, "the seed", 9007199254740992.0,
                          "the seed is a whole number from 0 to 9223372036854775807 (in digits "
                          "past 2^53)");
         // Replaces whatever the digit reader left behind; the value is whole and in range by now,
         // so the cast is exact.
         l.cmd.seed = static_cast<std::uint64_t>(l.cmd.numbers[0]);
     },
     1},
    {"saveint", "KEY V", Kind::SaveInt,
     [](const Line& l) {
         double& v = l.cmd.numbers[0];
         v = l.number(1, "the value");
         if (!fitsInt(v)) l.fail("saveint takes a whole number from -2147483648 to 2147483647");
     },
     2},
    {"savefloat", "KEY V", Kind::SaveFloat,
     [](const Line& l) { l.cmd.numbers[0] = l.finiteFloat(1, "the value"); }, 2},
    {"clearsave", "", Kind::ClearSave, noArguments, 0},
    {"load", "NAME", Kind::Load, noArguments, 1},
    {"stick", "H V", Kind::Stick,
     [](const Line& l) {
         l.cmd.numbers[0] = l.finiteFloat(0, "H");
         l.cmd.numbers[1] = l.finiteFloat(1, "V");
     },
     2},
    {"hold", "KEY", Kind::Hold, noArguments, 1},
    {"release", "KEY", Kind::Release, noArguments, 1},
    {"press", "METHOD", Kind::Press, noArguments, 1},
    {"touch", "down|move|up ID X Y", Kind::Touch,
     [](const Line& l) {
         const std::string& phase = l.cmd.words[0];
         if (phase != "down" && phase != "move" && phase != "up")
             l.fail("touch takes down, move or up, not \"" + phase + "\"");
         double id = l.number(1, "the pointer id");
         if (id < 0 || id != std::floor(id) || id > 2147483647.0)
             l.fail("the pointer id is a whole number from 0 to 2147483647");
         // The phase stays in words[0], so the numbers sit one place lower than their words: id,
         // X, Y in numbers[0] to numbers[2].
         l.cmd.numbers[0] = id;
         l.cmd.numbers[1] = l.finiteFloat(2, "X");
         l.cmd.numbers[2] = l.finiteFloat(3, "Y");
     },
     4},
    {"cancel", "", Kind::Cancel, noArguments, 0},
    {"screen", "W H", Kind::Screen,
     [](const Line& l) {
         for (std::size_t i = 0; i < 2; ++i) {
             double& v = l.cmd.numbers[i];
             v = l.number(i, i == 0 ? "W" : "H");
             if (!(v >= 1.0 && v <= 65536.0)) l.fail("screen takes sizes from 1 to 65536");
         }
     },
     2},
    {"enter", "NAME", Kind::Enter, noArguments, 1},
    {"timescale", "S", Kind::TimeScale,
     [](const Line& l) {
         double& v = l.cmd.numbers[0];
         v = l.number(0, "S");
         if (!(v >= 0.0 && v <= static_cast<double>(kMaxTimeScale)))
             l.fail("timescale takes 0 to " + std::to_string(static_cast<int>(kMaxTimeScale)));
     },
     1},
    {"tick", "S", Kind::Tick,
     [](const Line& l) {
         double& v = l.cmd.numbers[0];
         v = l.number(0, "S");
         if (!(v >= 0.0 && v <= 1.0)) l.fail("tick takes 0 to 1 second");
     },
     1},
    {"frames", "N", Kind::Frames,
     [](const Line& l) {
         wholeAtLeastZero(l, "N", 1e8, "frames takes a whole number from 0 to 100000000");
     },
     1},
    {"seconds", "S", Kind::Seconds,
     [](const Line& l) {
         double& v = l.cmd.numbers[0];
         v = l.number(0, "S");
         if (v < 0 || v > 1e6) l.fail("seconds takes 0 to 1000000");
     },
     1},
    {"until", "EXPR within S", Kind::Until,
     [](const Line& l) {
         // With five arguments raw has six entries, so raw[4] exists once the count has passed;
         // the count must be tested first.
         if (l.count() != 5 || l.raw[4] != "within") l.fail("usage: until EXPR within S");
         l.cmd.expr = parseExpr(l.raw, 1, 4, l.where);
         l.cmd.expr.source = asWritten(l.text, l.raw[0], " within ");
         double& v = l.cmd.numbers[0];
         // Word 4 is the time: the expression takes words 0 to 2 and `within` is word 3.
         v = l.number(4, "S");
         if (v < 0 || v > 1e6) l.fail("within takes 0 to 1000000 seconds");
     },
     kAnyCount},
    {"teleport", "REF X Y Z", Kind::TeleportTo,
     [](const Line& l) {
         if (l.count() == 2) {
             // The two-reference form shares this parser, so the kind from the table is replaced
             // and both references stay in words.
             l.cmd.kind = Kind::TeleportToRef;
             return;
         }
         if (l.count() != 4) l.fail("usage: teleport REF X Y Z | teleport REF REF2");
         for (int i = 0; i < 3; ++i)
             l.cmd.numbers[i] = l.finiteFloat(static_cast<std::size_t>(i + 1), "a coordinate");
     },
     kAnyCount},
    {"teleport", "REF REF2", Kind::TeleportToRef, nullptr, 0},
    {"set", "REF.SCRIPT.FIELD V", Kind::Set,
     [](const Line& l) { l.cmd.value = parseOperand(l.raw[2], l.where); }, 2},
    {"call", "REF.SCRIPT.METHOD", Kind::Call, noArguments, 1},
    {"expect", "EXPR", Kind::Expect,
     [](const Line& l) {
         // The count is left to parseExpr: a bare `expect` passes an empty range and fails there.
         l.cmd.expr = parseExpr(l.raw, 1, l.raw.size(), l.where);
         l.cmd.expr.source = asWritten(l.text, l.raw[0], "");
     },
     kAnyCount},
    {"dump", "[REF]", Kind::Dump,
     [](const Line& l) {
         if (l.count() > 1) l.fail("usage: dump [REF]");
     },
     kAnyCount},
};

// The first entry of a command name (the one that parses it).
const CommandEntry* findCommand(std::string_view name) {
    // Entries without a parser exist only for the command list; skipping them sends both forms of
    // teleport to the first entry.
    for (const CommandEntry& c : kCommands)
        if (c.name == name && c.parse) return &c;
    return nullptr;
}

std::string usageOf(const CommandEntry& c) {
    return c.arguments.empty() ? std::string(c.name)
                               : std::string(c.name) + " " + std::string(c.arguments);
}

}  // namespace

std::string consoleCommandList() {
    std::string out;
    // Entries without a parser are not skipped here, so both forms of teleport are listed.
    for (const CommandEntry& c : kCommands)
        out += (out.empty() ? "`" : ", `") + usageOf(c) + "`";
    return out;
}

ConsoleScript parseConsoleScript(const std::string& text, const std::string& fileLabel) {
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
        // Follows the same quote and escape rules as splitRaw, so both agree on where a string
        // ends: `"a#b"` keeps its `#`.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && quoted) {
                ++i;
            } else if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == '#' && !quoted) {
                // Cutting before the split lets a comment hold an unpaired quote. The UTF-8 check
                // has already run, so it covers comments too.
                line.resize(i);
                break;
            }
        }
        std::vector<std::string> raw = splitRaw(line, where);
        // Blank and comment-only lines yield no command but have been counted, so reported line
        // numbers match the text.
        if (raw.empty()) continue;
        const CommandEntry* entry = findCommand(raw[0]);
        if (!entry) fail(where, "unknown command \"" + raw[0] + "\"");
        ConsoleCommand cmd{entry->kind};
        cmd.line = lineNo;
        for (std::size_t i = 1; i < raw.size(); ++i)
            cmd.words.push_back(unquote(raw[i], where));
        // Must come before the callback, which indexes words without checking.
        if (entry->wordCount != kAnyCount && cmd.words.size() != entry->wordCount)
            fail(where, "usage: " + usageOf(*entry));
        entry->parse(Line{where, line, raw, cmd});
        // The move comes last, since the callback fills `cmd` through a reference.
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace pa
