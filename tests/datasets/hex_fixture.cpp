/*
 * Turns hand-written hex text into the bytes of a dataset file, kept both as a whole and split by
 * section, together with the expected results noted in the text. The loader reads the file into a
 * parser and calls Element until the text is used up; Element calls Item, and Item calls Element
 * again for the contents of a group. All of them move one shared position forward, and a failure
 * travels up as false with its reason in the parser's error.
 */
#include "datasets/hex_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// An absolute path is returned as it is. A relative one is taken from the folder above the
// program's own: with the program at /src/build/t, tests/a.cpp gives /src/tests/a.cpp, whatever
// the working directory.
std::string HexSourcePath(const char* file) {
    const fs::path p(file);
    if (p.is_absolute()) return p.string();
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / p).lexically_normal().string();
}

namespace {

fs::path FixtureFolder() { return fs::path(HexSourcePath(__FILE__)).parent_path() / "fixtures"; }

struct Parser {
    std::string text;
    size_t at = 0;
    std::string section = "header";
    HexFixture* fx = nullptr;
    std::string error;

    // Returns false so that a caller can record the reason and give up in one statement.
    bool Fail(const std::string& why) {
        error = why + " near offset " + std::to_string(at);
        return false;
    }
    void SkipSpace() {
        for (;;) {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            if (at < text.size() && text[at] == '#') {
                while (at < text.size() && text[at] != '\n') ++at;
                // Blanks or another comment may follow, so the loop starts over after each
                // comment.
                continue;
            }
            return;
        }
    }
    // Ends at white space only, so a section name or a repetition count needs a blank or a line
    // end after it.
    std::string Word() {
        const size_t from = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        return text.substr(from, at - from);
    }
    // Bytes of one item, before any repetition.
    bool Item(std::vector<std::pair<std::string, ByteBuf>>& out) {
        // The caller has skipped the space and made sure that text is left, so this index is in
        // range.
        const char c = text[at];
        if (c == '(') {
            ++at;
            std::vector<std::pair<std::string, ByteBuf>> group;
            for (;;) {
                SkipSpace();
                if (at >= text.size()) return Fail("unclosed group");
                if (text[at] == ')') {
                    ++at;
                    break;
                }
                // Group members go through Element, so groups can nest and carry repetitions. A
                // section named inside a group stays in force after it.
                if (!Element(group)) return false;
            }
            out = group;
            return true;
        }
        if (c == '"') {
            const size_t end = text.find('"', at + 1);
            if (end == std::string::npos) return Fail("unclosed text");
            out = {{section, ByteBuf(text.begin() + long(at) + 1, text.begin() + long(end))}};
            at = end + 1;
            return true;
        }
        if (at + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(c)) &&
            std::isxdigit(static_cast<unsigned char>(text[at + 1]))) {
            // Both characters were checked as hex digits above, so stoi cannot throw here.
            out = {{section, ByteBuf{uint8_t(std::stoi(text.substr(at, 2), nullptr, 16))}}};
            at += 2;
            return true;
        }
        return Fail(std::string("unexpected '") + c + "'");
    }
    // An item with its repetition, or a directive.
    bool Element(std::vector<std::pair<std::string, ByteBuf>>& out) {
        if (text[at] == '@') {
            ++at;
            const std::string word = Word();
            if (word == "expect") {
                const size_t eol = text.find('\n', at);
                // Without a final line end eol is npos; substr cuts the oversized length down to
                // the rest of the text.
                std::istringstream line(text.substr(at, eol - at));
                at = eol == std::string::npos ? text.size() : eol;
                for (std::string kv; line >> kv;) {
                    const size_t eq = kv.find('=');
                    if (eq == std::string::npos) return Fail("expectation without '='");
                    fx->expect[kv.substr(0, eq)] = kv.substr(eq + 1);
                }
                return true;
            }
            static const char* const kSections[] = {"header", "sep", "nodes", "act", "ref", "misc", "drop", "end"};
            if (std::find(std::begin(kSections), std::end(kSections), word) == std::end(kSections))
                return Fail("unknown section " + word);
            section = word;
            return true;
        }
        std::vector<std::pair<std::string, ByteBuf>> one;
        if (!Item(one)) return false;
        int times = 1;
        if (at < text.size() && text[at] == '*') {
            ++at;
            const std::string n = Word();
            times = std::atoi(n.c_str());
            // atoi gives 0 for text that is no number, so that is refused here along with zero and
            // negative counts.
            if (times < 1) return Fail("bad repetition " + n);
        }
        for (int i = 0; i < times; ++i) out.insert(out.end(), one.begin(), one.end());
        return true;
    }
};

}  // namespace

bool HexFixtureLoad(const std::string& path, HexFixture& fx, std::string& error) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    fx = HexFixture{};
    fx.file = fs::path(path).filename().string();
    Parser p;
    p.text = s.str();
    p.fx = &fx;
    std::vector<std::pair<std::string, ByteBuf>> all;
    for (;;) {
        p.SkipSpace();
        if (p.at >= p.text.size()) break;
        if (!p.Element(all)) {
            error = fx.file + ": " + p.error;
            return false;
        }
    }
    // The pieces are in file order, each tagged with the section it was read in. A section that
    // comes up again is appended to.
    for (const auto& [sec, b] : all) {
        fx.bytes.insert(fx.bytes.end(), b.begin(), b.end());
        ByteBuf& into = fx.section[sec];
        into.insert(into.end(), b.begin(), b.end());
    }
    return true;
}

std::vector<std::string> HexFixturePaths() {
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(FixtureFolder()))
        if (e.path().extension() == ".hex") paths.push_back(e.path().string());
    // The directory iterator promises no order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

HexFixture HexFixtureNamed(const std::string& file) {
    HexFixture fx;
    std::string error;
    // ASSERT macros need a function returning void, so this reports the failure and still returns
    // fx.
    EXPECT_TRUE(HexFixtureLoad((FixtureFolder() / file).string(), fx, error)) << error;
    return fx;
}
