/*
 * Answers a list's questions about a row from plain fields. data() looks first whether the column
 * and role were written from outside and then leaves them to the item's own store; otherwise it
 * forms the value from the fields. Key and text written through setData go into the fields, so a
 * new text also changes the shown name, unless that was set by itself.
 */
#include "instrfiles/fctlrow.h"

#include <QByteArray>
#include <utility>

#include "files/fctlnames.h"
#include "frame/imglst.h"
#include "instrfiles/fctllists.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace {

constexpr uint8_t kIconBit = 1u << 3;

bool IsShown(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }

// The bit of (column, role) among the stored ones, 0 for a role the row
// never forms itself.
uint8_t BitOf(int column, int role) {
    // Columns 0, 1 and 2 give the bits 1, 2 and 4. Display and edit role share a bit because
    // QTreeWidgetItem keeps them as one value.
    if (IsShown(role) && column >= 0 && column < 3) return uint8_t(1u << column);
    if (role == Qt::DecorationRole && column == 0) return kIconBit;
    return 0;
}

}  // namespace

FCtlRow::FCtlRow(std::string key, std::string text, bool pc, const char* icon)
    : QTreeWidgetItem(QTreeWidgetItem::UserType), key_(std::move(key)), text_(std::move(text)), icon_(icon), pc_(pc) {
    if (pc) setFlags(flags() | Qt::ItemIsEditable);
}

void FCtlRow::SetDateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second) {
    when_[0] = year;
    when_[1] = month;
    when_[2] = day;
    when_[3] = hour;
    when_[4] = minute;
    when_[5] = second;
    dated_ = true;
    emitDataChanged();
}

bool FCtlRow::Stored(int column, int role) const {
    const uint8_t bit = BitOf(column, role);
    return bit != 0 && (stored_ & bit) != 0;
}

QVariant FCtlRow::data(int column, int role) const {
    if (Stored(column, role)) return QTreeWidgetItem::data(column, role);
    if (column == 0) {
        if (role == kFCtlKeyRole) return QByteArray::fromStdString(key_);
        if (role == kFCtlTextRole) return QByteArray::fromStdString(text_);
        if (IsShown(role)) return pc_ ? FsPathToQ(text_) : Cp1252ToQ(text_);
        if (role == Qt::DecorationRole) return ImgLstIcon(icon_);
    } else if (dated_ && IsShown(role)) {
        if (column == 1) return QString::fromStdString(FCtlDateText(when_[0], when_[1], when_[2]));
        if (column == 2) return QString::fromStdString(FCtlTimeText(when_[3], when_[4], when_[5]));
    }
    return QTreeWidgetItem::data(column, role);
}

void FCtlRow::setData(int column, int role, const QVariant& value) {
    if (column == 0 && (role == kFCtlKeyRole || role == kFCtlTextRole)) {
        (role == kFCtlKeyRole ? key_ : text_) = value.toByteArray().toStdString();
        emitDataChanged();
        return;
    }
    // The bit is set before the base call, which announces the change: a list that asks at that
    // moment must already get the stored value.
    stored_ |= BitOf(column, role);
    QTreeWidgetItem::setData(column, role, value);
}
