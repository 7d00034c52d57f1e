/*
 * Helpers for the dataset list tests: they build small dataset files, make, search and select in a
 * list widget, answer message boxes and split simulator transcripts. Items are found by their text
 * in column 0. A DsAnswers object holds the state a test shares with its responder, so it must
 * outlive the responder.
 */
#include "datasets/dslists_fixture.h"

#include <QApplication>

#include "datasets/dslists.h"

ByteBuf DsMinimalFile(const std::string& name, int version, char flag, int type) {
    std::string header = "'" + name + "'," + std::to_string(version) + ",2026,12,1,10,0,0,'" + flag + "'," +
                         std::to_string(type);
    // Version 6 ends at the type, version 7 adds three texts, and later versions put a subtype
    // before them.
    if (version > 7) header += ",0";
    if (version >= 7) header += ",'13','123456','v3.03'";
    ByteBuf b(header.begin(), header.end());
    for (uint8_t c : ByteBuf{',', '#', '0', 0xD4, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00}) b.push_back(c);
    return b;
}

SeamResponder DsAnswers::Responder(std::function<void(QDialog*)> other) {
    return [this, other](QDialog* d) {
        if (d->objectName() != "FmMsg") {
            if (other) other(d);
            return;
        }
        texts.push_back(SeamDialogText(d));
        if (queue.empty()) return;
        const std::string button = queue.front();
        // Taken off before the click, so a box opened by that click gets the next answer.
        queue.pop_front();
        if (auto* b = d->findChild<QPushButton*>(QString::fromStdString(button))) b->click();
    };
}

std::unique_ptr<QTreeWidget> DsMakeList() {
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(3);
    // Lets DsSelect select several items at once.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

std::vector<std::string> DsListTexts(QTreeWidget* list) {
    std::vector<std::string> v;
    for (int i = 0; i < list->topLevelItemCount(); ++i) v.push_back(list->topLevelItem(i)->text(0).toStdString());
    return v;
}

QTreeWidgetItem* DsListItem(QTreeWidget* list, const std::string& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).toStdString() == text) return list->topLevelItem(i);
    return nullptr;
}

void DsSelect(QTreeWidget* list, const std::vector<std::string>& texts) {
    list->clearSelection();
    for (const std::string& t : texts)
        if (QTreeWidgetItem* item = DsListItem(list, t)) {
            item->setSelected(true);
            // NoUpdate moves the current item without disturbing the selection built so far.
            list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
}

std::vector<std::string> DsRxLines(std::string rx) {
    // Drops the enclosing first and last characters. A CR is written as a backslash and an r,
    // hence the + 2 below; text behind the last one is left out.
    if (rx.size() >= 2) rx = rx.substr(1, rx.size() - 2);
    std::vector<std::string> lines;
    for (size_t at = 0;;) {
        const size_t cr = rx.find("\\r", at);
        if (cr == std::string::npos) break;
        lines.push_back(rx.substr(at, cr - at));
        at = cr + 2;
    }
    return lines;
}
