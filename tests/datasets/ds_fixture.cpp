#include "datasets/ds_fixture.h"

#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "datasets/dsfolder.h"
#include "platform/dialogseam.h"

namespace fs = std::filesystem;

namespace {

void NeedApp() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_datasets";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace

void DsTest::SetUp() {
    NeedApp();
    SeamSetResponder([this](QDialog* d) { messages.push_back(SeamDialogText(d)); });
    char tmpl[] = "/tmp/orvdsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    gDsFolder = dir;
}

void DsTest::TearDown() {
    SeamSetResponder({});
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::string DsTest::Put(const std::string& name, const ByteBuf& bytes) {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

ByteBuf DsTest::Get(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return ByteBuf(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> DsTest::Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> DsTest::TakeMessages() { return std::exchange(messages, {}); }

ByteBuf Bytes(const std::string& text) { return ByteBuf(text.begin(), text.end()); }
