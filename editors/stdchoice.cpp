/*
 * Keeps a list at its table's entries plus at most one extra, whose item data carries the code a
 * text alone could not give back.
 */
#include "editors/stdchoice.h"

#include <QComboBox>

#include "platform/cp1252.h"

void StdChoiceShow(QComboBox* list, const EdColumnTable& table, uint8_t code, const std::string& text) {
    while (list->count() > int(table.size())) list->removeItem(list->count() - 1);
    if (EdColHasUnit(table, code)) {
        list->setCurrentIndex(EdColIndexOfUnit(table, code));
        return;
    }
    list->addItem(Cp1252ToQ(text), int(code));
    list->setCurrentIndex(list->count() - 1);
}

uint8_t StdChoiceCode(const QComboBox* list, const EdColumnTable& table) {
    const int pos = list->currentIndex();
    // Only a row past the table reads its item data; table rows and no selection (-1) go through
    // the table.
    if (pos >= int(table.size())) {
        bool ok = false;
        const int code = list->itemData(pos).toInt(&ok);
        if (ok && code >= 0 && code <= 255) return uint8_t(code);
    }
    return EdColUnitCode(table, int16_t(pos));
}
