// A row of the file control lists that keeps what it shows as plain fields
// and forms the shown texts only when the list asks for them: filling a
// folder of a thousand files stores no values per role. To everyone else it
// is an item like any other: a role set through setData from outside reads
// back as set, exactly as a plain item's does.
#pragma once

#include <QTreeWidgetItem>
#include <cstdint>
#include <string>

class FCtlRow : public QTreeWidgetItem {
public:
    // key and text as the item's key and text roles; the name column shows
    // text (pc: as a path, else as the instrument's characters) with the
    // icon of the image list; a dated row shows its date and time.
    FCtlRow(std::string key, std::string text, bool pc, const char* icon);
    void SetDateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    // Whether the item's own store answers for (column, role), set once that
    // role was written from outside.
    bool Stored(int column, int role) const;

    std::string key_, text_;
    const char* icon_;
    bool pc_;
    bool dated_ = false;
    int16_t when_[6] = {};  // year, month, day, hour, minute, second
    uint8_t stored_ = 0;    // bit c: display of column c; bit 3: the icon
};
