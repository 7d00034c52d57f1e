// Each editor opened on a file and drawn offscreen: every cell holding a
// value of the file shows text, every other shown cell is blank, and the
// cells hold the file's values. Nothing is left in the program folder.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/ed_fixture.h"
#include "editors/edform.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"

namespace fs = std::filesystem;

namespace {

using EdPictureTest = EdTest;

// Every entry below folder with its size and time of change.
std::vector<std::string> FolderState(const fs::path& folder) {
    std::vector<std::string> state;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto size = it->is_regular_file(ec) ? it->file_size(ec) : 0;
        const auto time = fs::last_write_time(it->path(), ec).time_since_epoch().count();
        state.push_back(it->path().string() + " " + std::to_string(size) + " " + std::to_string(time));
    }
    std::sort(state.begin(), state.end());
    return state;
}

// Dark pixels inside the box, away from its frame.
int InkIn(const QImage& img, const QRect& box) {
    int ink = 0;
    for (int y = box.top() + 3; y <= box.bottom() - 3; ++y)
        for (int x = box.left() + 3; x <= box.right() - 3; ++x)
            if (qGray(img.pixel(x, y)) < 110) ++ink;
    return ink;
}

TEST_F(EdPictureTest, CellsShowTheFilesValues) {
    const struct {
        int16_t kind;
        std::string file;
        int cols, filledRows;
        std::vector<std::string> firstRow, lastRow;  // cells of the first and last filled rows
    } cases[] = {
        {kFileCable, "long.zqc", 2, 14, {"100", "0.1"}, {"1400", "0.23"}},
        {kFileLimit, "full.zql", 2, 25, {"1000000", "-30"}, {"25000000", "-54"}},
        {kFileChannels, "three.zqf", 5, 3, {"A", "5", "100", "4", "2.5"}, {"C", "40", "300", "2", "0.5"}},
    };
    const fs::path program = fs::canonical("/proc/self/exe").parent_path();
    const std::vector<std::string> before = FolderState(program);
    for (const auto& c : cases) {
        gEdPath = Fixture(c.file);
        ASSERT_TRUE(Run(c.kind, [&](EdForm& f) {
            const QImage img = f.grab().toImage();
            const int first = c.cols == 5 ? 1 : 1;
            for (int col = first; col <= c.cols; ++col) {
                EXPECT_EQ(Cell(f, col, 0)->text().toStdString(), c.firstRow[col - 1]) << c.file;
                EXPECT_EQ(Cell(f, col, c.filledRows - 1)->text().toStdString(), c.lastRow[col - 1]) << c.file;
            }
            for (int row = 0; row < gEdRowLimit; ++row)
                for (int col = 1; col <= c.cols; ++col) {
                    QLineEdit* box = Cell(f, col, row);
                    ASSERT_TRUE(box->isVisible());
                    const QRect r(box->mapTo(&f, QPoint(0, 0)) * img.devicePixelRatio(), box->size() * img.devicePixelRatio());
                    const bool filled = row < c.filledRows;
                    EXPECT_EQ(!box->text().isEmpty(), filled) << c.file << " " << col << "," << row;
                    if (filled)
                        EXPECT_GT(InkIn(img, r), 5) << c.file << " " << col << "," << row;
                    else
                        EXPECT_EQ(InkIn(img, r), 0) << c.file << " " << col << "," << row;
                }
        })) << c.file;
        EXPECT_TRUE(messages.empty()) << c.file;
    }
    EXPECT_EQ(FolderState(program), before);
}

}  // namespace
