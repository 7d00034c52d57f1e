// What a file dialog's detail view shows cut, and Qt's remembered dialog
// settings moved aside for a test: Qt keeps the column widths there, so a
// folder of the test's own, empty, makes the dialog open as on a first run
// and leaves the user's own file alone.
#pragma once

#include <QDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/eventloop.h"

class FileDlgSettingsAside {
public:
    FileDlgSettingsAside() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }
    ~FileDlgSettingsAside() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    QTemporaryDir folder_;
};

// The texts of every column after the name that the open dialog d shows
// narrower than they are; rows gets how many files it lists once at least
// wantRows are listed (the folder is read in the background).
inline std::vector<QString> FileDlgCutTexts(QDialog* d, int wantRows, int& rows) {
    std::vector<QString> cut;
    rows = 0;
    auto* list = d->findChild<QTreeView*>("treeView");
    auto* model = d->findChild<QFileSystemModel*>();
    if (!list || !model) return {QStringLiteral("(no detail view)")};
    for (int i = 0; i < 500 && model->rowCount(list->rootIndex()) < wantRows; ++i) {
        DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    DoEvents();
    rows = model->rowCount(list->rootIndex());
    QHeaderView* h = list->header();
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int c = 1; c < h->count(); ++c)
        for (int r = 0; r < rows; ++r) {
            const QString text = model->index(r, c, list->rootIndex()).data().toString();
            if (h->sectionSize(c) < list->fontMetrics().horizontalAdvance(text) + margins) cut.push_back(text);
        }
    return cut;
}
